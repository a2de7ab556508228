/*
 * Turns mouse events into listener calls and paints a push button in the look that its style
 * selects. The constructor loads the pictures for the style, the mouse handlers keep `pressed` and
 * notify the listeners, and paint hands over to one painter that reads `pressed` and `lit`.
 * Several painters lay out from posW and posH, so SetPosition has to run before they can draw.
 * Reporting is the last step of each handler, and nothing of the button is touched after it.
 */
#include "VuxBut_ZT4.h"

#include "VareskResources.h"
#include "widgets/PictureList.h"

namespace
{
    // One table row: data[slot] and size[slot] belong to the same picture. A null pointer marks an
    // empty slot, and a shorter initialiser leaves the remaining slots null. Sizes are held as
    // addresses and read when a button is built.
    struct StyleImages
    {
        int style;
        const unsigned char* data[6];
        const int* size[6];
    };

   // Both macros paste the same picture name, which keeps a picture and its size matched in the
   // table below.
   #define VARESK_PIC(name) resource_##name##_pix
   #define VARESK_PIC_SIZE(name) &resource_##name##_pix_size

    // The images each style loads into its slots 0-5.
    const StyleImages styleImages[] =
    {
        { 6,  { VARESK_PIC (VuxBut_button_up_l), VARESK_PIC (VuxBut_button_up_r), VARESK_PIC (VuxBut_button_dn_l),
                VARESK_PIC (VuxBut_button_dn_r), VARESK_PIC (VuxBut_iLed_round_off), VARESK_PIC (VuxBut_iLed_round_white) },
              { VARESK_PIC_SIZE (VuxBut_button_up_l), VARESK_PIC_SIZE (VuxBut_button_up_r), VARESK_PIC_SIZE (VuxBut_button_dn_l),
                VARESK_PIC_SIZE (VuxBut_button_dn_r), VARESK_PIC_SIZE (VuxBut_iLed_round_off), VARESK_PIC_SIZE (VuxBut_iLed_round_white) } },
        { 23, { VARESK_PIC (VuxResor_qv6_but_200x50), VARESK_PIC (VuxResor_qv6_but_off_200x50), VARESK_PIC (VuxResor_qv6_but_on_red_200x50),
                VARESK_PIC (VuxResor_qv6_but_on_blue_200x50), VARESK_PIC (VuxResor_qv6_but_on_cyan_200x50), nullptr },
              { VARESK_PIC_SIZE (VuxResor_qv6_but_200x50), VARESK_PIC_SIZE (VuxResor_qv6_but_off_200x50), VARESK_PIC_SIZE (VuxResor_qv6_but_on_red_200x50),
                VARESK_PIC_SIZE (VuxResor_qv6_but_on_blue_200x50), VARESK_PIC_SIZE (VuxResor_qv6_but_on_cyan_200x50), nullptr } },
        { 24, { VARESK_PIC (VuxResor_qv6But_nl_dk) }, { VARESK_PIC_SIZE (VuxResor_qv6But_nl_dk) } },
        { 25, { VARESK_PIC (VuxResor_qv6But_nl_bk) }, { VARESK_PIC_SIZE (VuxResor_qv6But_nl_bk) } },
    };

   #undef VARESK_PIC
   #undef VARESK_PIC_SIZE

    // colours of the vector looks
    constexpr juce::uint32 vectorFace = 0xff292929, idleOutline = 0xff7e7e7e,
                           litOutline = 0xff0063e8, litPressedOutline = 0xff0096d7;
}

// Style 7 is stored as 12, so later tests of `style` must look for 12; a test for 7 would not
// match.
VuxBut::VuxBut (juce::String t, int buttonId, int buttonStyle, bool noPressed, float fontH, int faceH)
    : id (buttonId),
      faceHeight (faceH),
      text (std::move (t)),
      style (buttonStyle == 7 ? 12 : buttonStyle),
      fontHeight (fontH),
      noPressedLook (noPressed)
{
    // A style without a row loads nothing. Style 20 is one of these: paintTwoImage draws from
    // images[0] and images[1], which have to be filled from outside.
    for (auto& entry : styleImages)
        if (entry.style == style)
            for (int slot = 0; slot < 6; ++slot)
                if (entry.data[slot] != nullptr)
                    images[slot] = PictureList::load (entry.data[slot], *entry.size[slot]);

    if (style == 6)
        hasLed = true;

    if (style == 23)
        litVariant = 0;

    if (style == 140)
    {
        downTextColour = 0xffffffff;
        // Where this child covers the button it receives the mouse itself, so presses arrive
        // through buttonClicked instead of mouseDown. A framework button clicks on release by
        // default, unlike the other styles. It gets no text of its own; paintOverChildren supplies
        // the caption.
        innerButton = new juce::TextButton();
        innerButton->setVisible (true);
        addAndMakeVisible (innerButton);
        // Connected edges make the framework draw the left and right sides square, without rounded
        // corners.
        innerButton->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        innerButton->addListener (this);
        innerButton->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff5a6163));
        innerButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff000000));
    }
}

VuxBut::~VuxBut()
{
    // Null for the other styles, where the delete does nothing. The child removes itself from this
    // component, which is still intact while the destructor body runs.
    delete innerButton;
}

//==============================================================================
void VuxBut::reportToListeners()
{
    callLastFirst (*this, listeners, [this] (vuxbutListener& l) { l.Action_Button (this, id); });
}

void VuxBut::press()
{
    reportToListeners();
}

void VuxBut::mouseDown (const juce::MouseEvent&)
{
    // With noPressedLook the face stays as it is during a press, but the press is still reported.
    if (! noPressedLook)
        pressed = true;

    repaint();

    // With fireOnRelease the report waits for mouseUp, which lets the user cancel by moving off
    // the button.
    if (! fireOnRelease)
        reportToListeners();
}

void VuxBut::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;
    repaint();

    // The accepted area starts one pixel outside the left and top edges: a button 50 wide accepts
    // x from -1 to 49.
    auto p = e.getPosition();
    if (fireOnRelease && p.x >= -1 && p.x < getWidth() && p.y >= -1 && p.y < getHeight())
        reportToListeners();
}

void VuxBut::mouseEnter (const juce::MouseEvent&)
{
    // Hovering is reported for this one id, through the same callback as a click. hoverCode tells
    // the listener which edge was crossed, 777 on entering and 778 on leaving, so it must be set
    // before the report.
    if (id == 777)
    {
        hoverCode = 777;
        reportToListeners();
    }
}

void VuxBut::mouseExit (const juce::MouseEvent&)
{
    if (id == 777)
    {
        hoverCode = 778;
        reportToListeners();
    }
}

void VuxBut::buttonClicked (juce::Button* b)
{
    if (b == innerButton)
        reportToListeners();
}

void VuxBut::DropShadow (juce::Graphics& g, int xOffset)
{
    // The owner calls this from its own paint, where the framework does not skip hidden children,
    // so visibility is tested here.
    if (! isVisible() || (style != 24 && style != 25))
        return;

    // Coordinates are the owner's, hence posX and posY. With posH 30 and faceHeight 20 the shadow
    // starts 5 pixels below posY and is 21 high, so it shows one row below the face.
    g.setColour (juce::Colour (0x55000000));
    g.fillRoundedRectangle ((float) (posX + xOffset + 1), (float) (posY + (posH - faceHeight) / 2),
                            (float) (posW - 1), (float) (faceHeight + 1), 3.0f);
}

//==============================================================================
void VuxBut::drawCaption (juce::Graphics& g, juce::uint32 colour, int x, int y, int w, int h) const
{
    g.setColour (juce::Colour (colour));
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    g.drawText (text, x, y, w, h, juce::Justification::centred, false);
}

// The styles that draw pictures, and so have a plain look beside their own.
static bool hasImageLook (int style)
{
    return style == 6 || style == 12 || style == 20 || style == 23 || style == 24 || style == 25;
}

void VuxBut::paint (juce::Graphics& g)
{
    // Clearing imageLook has no effect on style 11, style 140 or the generic looks, which continue
    // to the switch below.
    if (! imageLook && hasImageLook (style))
    {
        paintPlain (g);
        return;
    }

    switch (style)
    {
        case 6:   paintBarWithLed (g); break;
        case 11:  paintAppBar (g); break;
        case 12:  paintDialog (g); break;
        case 20:  paintTwoImage (g); break;
        case 23:  paintWide (g); break;
        case 24:
        case 25:  paintPlainImage (g); break;
        default:
            if (style <= 100)
                paintGeneric (g);
            break;  // other codes above 100 (140 included) paint nothing here
    }
}

void VuxBut::paintOverChildren (juce::Graphics& g)
{
    // Children paint after paint(), so a caption drawn there would be hidden by the inner button.
    if (style >= 140)
        drawCaption (g, textColour, 0, 0, getWidth(), getHeight());
}

void VuxBut::paintBarWithLed (juce::Graphics& g)
{
    const int w = posW, h = posH;
    // drawImage uses the opacity of the current colour, so an opaque colour is set first; the hue
    // does not matter.
    g.setColour (juce::Colours::black);
    // Pictures are stored at twice the drawn size. The body is drawn 100 wide whatever the
    // button's width, the component's bounds cut it off, and the right end then goes over the cut
    // edge.
    g.drawImage (images[pressed ? 2 : 0], 0, h - 20, 100, 20, 0, 0, 200, 40);
    g.drawImage (images[pressed ? 3 : 1], w - 5, h - 20, 5, 20, 0, 0, 10, 40);

    if (text.isNotEmpty())
    {
        // 34 is the 20-pixel bar plus a 14-pixel caption row; a lower button has no room for both
        // and puts its caption on the bar.
        if (h < 34)
            drawCaption (g, textColour, 0, h - 20, w, 20);
        else
            drawCaption (g, textColour, 0, 0, w, 14);   // caption above a bottom-aligned bar
    }

    if (hasLed)
    {
        if (lit)
        {
            g.setColour (juce::Colours::black);
            g.drawImage (images[5], w - 16, h - 14, 12, 8, 0, 0, 19, 12);
        }
        else
        {
            // The alpha of this colour dims the unlit LED to 0.4; full opacity is restored after
            // it.
            g.setColour (juce::Colour (0x66000000));
            g.drawImage (images[4], w - 13, h - 13, 9, 6, 0, 0, 19, 12);
            g.setColour (juce::Colours::black);
        }
    }
}

void VuxBut::paintAppBar (juce::Graphics& g)
{
    const int w = posW, h = posH;
    // The face is inset by 2 pixels at the sides, which leaves room for the half of the outline
    // that falls outside it.
    auto face = juce::Rectangle<int> (2, h - 20, w - 4, 19).toFloat();

    g.setColour (juce::Colour (vectorFace));
    g.fillRoundedRectangle (face, 2.0f);

    // A press shows only while the button is lit; the idle outline is the same either way.
    g.setColour (juce::Colour (lit ? (pressed ? litPressedOutline : litOutline) : idleOutline));
    g.drawRoundedRectangle (face, 2.0f, 2.0f);

    if (text.isNotEmpty())
        drawCaption (g, textColour, 0, h - 20, w, 19);
}

void VuxBut::paintDialog (juce::Graphics& g)
{
    const int w = posW, h = posH;
    // Centres the face in the placed height: posH 40 with faceHeight 22 gives a top of 9.
    const int faceTop = (h - faceHeight) / 2;
    auto face = juce::Rectangle<int> (2, faceTop, w - 4, faceHeight).toFloat();

    g.setColour (juce::Colour (vectorFace));
    g.fillRoundedRectangle (face, 2.0f);

    if (! pressed)
    {
        g.setColour (juce::Colour (lit ? litOutline : idleOutline));
        g.drawRoundedRectangle (face, 2.0f, 2.0f);
    }
    else
    {
        g.setColour (juce::Colour (lit ? litPressedOutline : idleOutline));
        g.drawRoundedRectangle (face, 2.0f, 2.0f);
        // Drawn after the wider outline, so that a thin lighter line lies along its middle.
        g.setColour (juce::Colour (0xff363636));
        g.drawRoundedRectangle (face, 1.0f, 1.0f);
    }

    if (text.isNotEmpty())
        drawCaption (g, lit ? 0xff71adff : 0xffc8c8c8, 0, faceTop, w, faceHeight);
}

void VuxBut::paintWide (juce::Graphics& g)
{
    const int W = getWidth();
    // The 25-pixel face is centred and moves down one pixel while pressed: posH 29 gives 2, or 3
    // when pressed.
    const int y = (pressed ? 1 : 0) + (posH - 25) / 2;

    g.setColour (juce::Colours::black);

    const juce::Image* face = nullptr;
    if (! lit)
        face = &images[1];
    else if (litVariant >= 0 && litVariant <= 2)
        face = &images[2 + litVariant];    // red, blue, cyan; other variants show only the frame

    if (face != nullptr)
        g.drawImage (*face, 2, y, W - 4, 25, 0, 0, 196, 50);

    // The frame goes over the coloured face, so the order matters. Its source width follows the
    // button at two source pixels per drawn one, 152 for a button 80 wide, so it is cut to length
    // instead of stretched. The right end comes from a fixed column, 192.
    g.drawImage (images[0], 0, y, W - 4, 25, 0, 0, 2 * (W - 4), 50);
    g.drawImage (images[0], W - 4, y, 12, 25, 192, 0, 25, 50);

    g.setColour (juce::Colour (0xff191922));
    g.drawRect (0, y, W, 25, 1);

    if (text.isNotEmpty())
        drawCaption (g, textColour, 0, y, posW, 30);
}

void VuxBut::paintPlainImage (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    // Unlike paintWide, this centres on the component's own height and not on posH.
    const int y = (pressed ? 1 : 0) + (H - 20) / 2;

    g.setColour (juce::Colours::black);
    g.drawImage (images[0], 0, y, W - 4, 20, 0, 0, 2 * (W - 4), 40);
    g.drawImage (images[0], W - 4, y, 12, 20, 192, 0, 20, 40);

    if (style == 24)
    {
        g.setColour (juce::Colour (0xff090911));
        g.drawRect (0, y, W, 20, 1);
    }

    if (text.isNotEmpty())
        drawCaption (g, style == 24 ? 0xffffffff : 0xff000000, 0, y, posW, 20);
}

void VuxBut::paintTwoImage (juce::Graphics& g)
{
    const int W = getWidth();
    const int y = (pressed ? 1 : 0) + (posH - 25) / 2;
    auto& image = images[lit ? 1 : 0];

    g.setColour (juce::Colours::black);
    g.drawImage (image, 0, y, W - 4, 25, 0, 0, 2 * (W - 4), 50);
    // The right end overlaps the last 4 pixels of the body and covers the place where it was cut.
    g.drawImage (image, W - 8, y, 8, 25, 184, 0, 16, 50);

    if (text.isNotEmpty())
        drawCaption (g, textColour, 0, y, posW, 30);
}

// The one-pixel edge of a generic face: raised when its top left is the light
// colour, sunk when it is the dark one.
static void drawBevel (juce::Graphics& g, float w, float h, juce::uint32 topLeft, juce::uint32 bottomRight)
{
    // The lines leave out the corner pixels, which makes the corners look slightly rounded.
    g.setColour (juce::Colour (topLeft));
    g.drawLine (1.0f, 0.0f, w - 1.0f, 0.0f);
    g.drawLine (0.0f, 1.0f, 0.0f, h - 1.0f);
    g.setColour (juce::Colour (bottomRight));
    g.drawLine (1.0f, h - 1.0f, w - 1.0f, h - 1.0f);
    g.drawLine (w - 1.0f, 1.0f, w - 1.0f, h - 1.0f);
}

void VuxBut::paintGeneric (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    const auto w = (float) W, h = (float) H;

    // Pressed and lit share one look: the edge colours swap places and the caption moves one pixel
    // right and down, so the box seems pushed in.
    if (pressed || lit)
    {
        g.setColour (juce::Colour (downFaceColour));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, 4.0f);

        drawBevel (g, w, h, darkEdgeColour, lightEdgeColour);

        drawCaption (g, downTextColour, 1, 1, W, H);
        return;
    }

    // Here litVariant holds a complete ARGB colour. Its default of 0 is fully transparent, so the
    // idle face stays invisible until a colour is set.
    g.setColour (juce::Colour ((juce::uint32) litVariant));
    g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 1.0f);

    drawCaption (g, textColour, 0, 0, W, H);

    drawBevel (g, w, h, lightEdgeColour, darkEdgeColour);
}

void VuxBut::paintPlain (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    // A faceHeight of 0 or less fills the component, and a larger one is limited to it. With H 30
    // and faceHeight 20 the face starts at y 5, or 6 when pressed.
    const int faceH = faceHeight > 0 ? juce::jmin (H, faceHeight) : H;
    const int y = (H - faceH) / 2 + (pressed ? 1 : 0);
    // The half-pixel inset puts the one-pixel outline on whole pixels, so it stays sharp.
    auto face = juce::Rectangle<float> (0.5f, (float) y + 0.5f, (float) W - 1.0f, (float) faceH - 1.0f);

    const auto top = juce::Colour (pressed ? 0xff1c1e22 : 0xff41454c);
    const auto bottom = juce::Colour (pressed ? 0xff2b2e33 : 0xff25272b);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, face.getY(), bottom, 0.0f, face.getBottom(), false));
    g.fillRoundedRectangle (face, 3.0f);

    if (! pressed)
    {
        g.setColour (juce::Colour (0x22ffffff));
        g.drawHorizontalLine (y + 1, face.getX() + 3.0f, face.getRight() - 3.0f);
    }

    g.setColour (juce::Colour (lit ? (pressed ? litPressedOutline : litOutline) : 0xff5c6068));
    g.drawRoundedRectangle (face, 3.0f, lit ? 1.5f : 1.0f);

    if (text.isNotEmpty())
        drawCaption (g, textColour, 0, y, W, faceH);
}
