/*
 * Draws a parameter control and turns gestures into proposals that its owner may accept. The mouse
 * handlers go through proposeValue, cycle or SwitchGesture, which store a candidate in
 * proposedValue and report it to the listeners as a packed word. `value` itself moves when
 * ValueHasChanged is called, which also updates the handle position and the text. InitializeMe has
 * to come first, because it sets the range, style and step that the other methods rely on. paint
 * then picks a painter by style.
 */
#include "VuxCont.h"

#include "widgets/ControlSteps.h"
#include "widgets/EditorImages.h"
#include "widgets/FeelandLook_QV6.h"
#include "widgets/PictureList.h"
#include "widgets/SelectionMessage.h"
#include "widgets/StylePictures.h"
#include "widgets/VuxResor.h"

namespace
{
    // The pictures this control's own styles load into its slots (beside the
    // styles every control shares); the knob, the fader cap and the two-state
    // button draw from the shared image holder instead.
    const StylePictures vuxStylePictures[] =
    {
        { 10,  { nullptr, "VuxResor_wix_thumb" } },      // slot 0: the owner's track
        { 200, { "VuxCont_mixerOutmup", "VuxCont_mixerOutsup", "VuxCont_mixerOutmdn", "VuxCont_mixerOutsdn" } },
        { 201, { "VuxCont_mixerOutp0", "VuxCont_mixerOutp1", "VuxCont_mixerOutp2" } },
        { 202, { "VuxCont_fxslotSm" } },
        { 203, { "VuxCont_comButUp", "VuxCont_comButDn" } },
    };

    // Drawbar pull for the organ's nine-step bars, values 1 to 8.
    const float drawbarStops[] = { -14.0f, -25.0f, -36.0f, -46.0f, -55.0f, -67.0f, -78.0f, -91.0f };

    // Vertical travel of the faders in pixels, per style.
    struct FaderTravel { int style, offset; float travel; };
    // The offset is used at half its size when a drag turns the pointer's row into a value; the
    // travel fixes how many value units one pixel stands for.
    const FaderTravel faderTravels[] = { { 4, 13, 133.0f }, { 10, 13, 137.0f }, { 77, 41, 109.0f } };
}

VuxCont::VuxCont (VareskAudioProcessor* p)
    : processor (p)
{
}

VuxCont::~VuxCont() = default;

VuxResor* VuxCont::sharedImages() const
{
    // Asked for again at each use. The painters test the result for null and then leave out just
    // the shared pictures, still drawing their text.
    return EditorImages::holderOf (processor);
}

//==============================================================================
void VuxCont::InitializeMe (int newId, juce::String newCaption, int x, int y, int w, int h, int min, int max, int newStyle)
{
    id = newId;
    caption = newCaption;
    width = w;
    height = h;
    placeX = (float) x; placeY = (float) y; placeW = (float) w; placeH = (float) h;
    minValue = min;
    maxValue = max;
    // Starting one below the range makes the first proposal count as a change even when it is the
    // minimum: with min 0 the value is -1, and proposing 0 is reported.
    value = min - 1;
    trackX = 0;
    hasCaption = caption.isNotEmpty();
    homeX = x;
    homeY = y;

    // Colours are reset on each call, so an owner's own colours have to be assigned afterwards.
    captionColour = 0xddffffff;
    valueTextColour = 0xffffffff;
    if (newStyle == 0)   valueTextColour = 0xfffcfcfc;
    if (newStyle == 8)   valueTextColour = 0xffdadada;
    if (newStyle == 203) { captionColour = 0xff555555; valueTextColour = 0xff6e6e6e; }

    setBounds (x, y, w, h);
    // Must be set before loadImages, which looks the pictures up by style.
    style = newStyle;
    loadImages();

    if (style == 3)
    {
        knobFrame = 0;
        // For the knob, step holds the whole range, not units per pixel; it is passed on when the
        // knob frame is worked out.
        step = (float) (max - min);
    }
    else if (style == 9)
    {
        knobFrame = 2;
    }

    for (auto& f : faderTravels)
        if (f.style == style)
        {
            faderOffset = f.offset;
            // Value units per pixel: style 4 with a range of 0 to 127 gives 127 / 133, about 0.95.
            // It has to be set before faderPositionFor, which divides by it.
            step = (float) (max - min) / f.travel;
            faderPos = faderPositionFor (min);
        }
}

void VuxCont::loadImages()
{
    // A style without a row loads nothing, and a null name leaves its slot as it was, so a picture
    // the owner put there survives.
    if (auto* pictures = StylePictures::find (style, vuxStylePictures))
        for (int slot = 0; slot < (int) std::size (pictures->names); ++slot)
            if (pictures->names[slot] != nullptr)
                images[slot] = PictureList::load (pictures->names[slot]);
}

int VuxCont::faderPositionFor (int v) const
{
    // a range whose minimum equals its maximum has no travel: step is 0
    auto units = step != 0.0f ? (float) (maxValue - v) / step : 0.0f;
    // Positions count down from the top, so the maximum sits at 1 and smaller values lie lower. In
    // style 4 with a range of 0 to 127, the value 0 lands about 133 pixels further down.
    return (int) (units + 1.0f);
}

// The owner's answer to a proposal, or a value from elsewhere. It reports nothing back, so calling
// it from a listener starts no loop.
void VuxCont::ValueHasChanged (int v, juce::String text)
{
    value = juce::jlimit (minValue, maxValue, v);

    // The drawbar, style 77, is left out because drawbarOffset works out its position from the
    // value at each paint.
    if (style == 4 || style == 10)
        faderPos = faderPositionFor (value);

    if (style == 3)
        knobFrame = ControlSteps::knobFrame (value, minValue, step);

    valueText = text;

    // With repaintOnChange off, the new state is kept and changePending marks it, so the owner can
    // choose when to redraw.
    if (repaintOnChange)
        repaint();
    else
        changePending = true;
}

float VuxCont::drawbarOffset() const
{
    // Negative offsets push the bar upwards: value 100 gives -(72 + 3) = -75.
    if (maxValue == 127)
        return -(0.72f * (float) value + 3.0f);

    // The table starts at value 1, so value 3 reads entry 2, -36. Value 0 and other ranges use the
    // resting offset of -3.
    if (maxValue == 8 && value >= 1 && value <= 8)
        return drawbarStops[value - 1];

    return -3.0f;
}

void VuxCont::SetBackground (juce::Image& ownerBackground)
{
    // An image needs a real size, and the copy is taken at this control's place in the owner's
    // picture, so the bounds must be set before this call.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    juce::Image copy (juce::Image::ARGB, getWidth(), getHeight(), true);
    {
        // The inner scope ends the drawing context before the finished picture is handed on.
        juce::Graphics g (copy);
        g.drawImage (ownerBackground, 0, 0, getWidth(), getHeight(), getX(), getY(), getWidth(), getHeight());
    }

    useBackground (copy);
}

void VuxCont::useBackground (const juce::Image& ownCopy)
{
    hasBackground = true;
    // An opaque component tells the framework not to paint what lies behind it, so the background
    // has to cover the whole area.
    setOpaque (true);
    background = ownCopy;
}

//==============================================================================
void VuxCont::report (int kind, int reportedValue)
{
    // Kinds sent from here: 1 a dragged or wheeled value, 2 and 3 the pointer entering and
    // leaving, 4 a click on the value box, 6 a switch, 7 a cycle step. The word is built once, so
    // all listeners get the same one even if the first of them changes this control.
    const auto word = SelectionMessage::build (kind, id, objType, channel, reportedValue);
    callLastFirst (*this, listeners, [this, word] (VuxContListener& l) { l.Value_SC_Changed (this, word); });
}

void VuxCont::proposeValue (int v)
{
    proposedValue = juce::jlimit (minValue, maxValue, v);

    // The comparison is with the accepted value and not with the last proposal, so a proposal the
    // owner did not take is reported again on the next movement.
    if (proposedValue != value)
        report (1, proposedValue);
}

void VuxCont::cycle()
{
    // Wraps from the maximum to the minimum: in a range of 0 to 3, 2 proposes 3 and 3 proposes 0.
    proposedValue = value >= maxValue ? minValue : value + 1;
    report (7, proposedValue);
}

void VuxCont::SwitchGesture()
{
    // Style 13 jumps between the ends of its range, and a value in between goes to the minimum:
    // with 0 to 127, 0 proposes 127 and 64 proposes 0. The other switches propose 0 or 1 whatever
    // their range.
    if (style == 13)
        proposedValue = value == minValue ? maxValue : minValue;
    else
        proposedValue = value == 0 ? 1 : 0;

    report (6, proposedValue);
}

//==============================================================================
void VuxCont::mouseEnter (const juce::MouseEvent&)
{
    if (hoverReports)
        report (2, 0);
}

void VuxCont::mouseExit (const juce::MouseEvent&)
{
    if (hoverReports)
        report (3, 0);
}

void VuxCont::mouseDown (const juce::MouseEvent& e)
{
    downX = e.x;
    downY = e.y;
    const auto s = scale;

    switch (style)
    {
        case 0:
            // The top rows belong to the caption and do not react. `pressed` just prepares the
            // click here; mouseUp reports it.
            if ((float) e.y > 10.0f * s)
                pressed = true;
            break;

        case 1:
            if ((float) e.x < 25.0f * s)
            {
                SwitchGesture();
                pressed = true;
                repaint();
            }
            break;

        case 3:
        case 9:
            dragging = true;
            dragStartValue = value;
            break;

        case 4:
        case 10:
        case 77:
            dragging = true;
            dragStartValue = value;
            // The fader caps are drawn differently while dragging, so the press must show at once.
            repaint();
            break;

        case 5:
            SwitchGesture();
            break;

        case 8:
            if ((float) e.y > 10.0f * s)
            {
                pressed = true;
                repaint();
            }
            break;

        case 13:
            SwitchGesture();
            pressed = true;
            repaint();
            break;

        case 101:
        {
            // The LED reacts in a centred zone 20 layout pixels wide: a control 60 wide at scale 1
            // takes x between 20 and 40.
            const int left = (width - 20) / 2;
            if (s * (float) left < (float) e.x && (float) e.x < s * (float) (left + 20))
            {
                SwitchGesture();
                pressed = true;
                repaint();
            }
            break;
        }

        case 200:
        case 201:
        case 203:
            // Shows the pressed face; the value step waits for mouseUp.
            pressed = true;
            repaint();
            break;

        default:
            break;
    }
}

void VuxCont::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // Subtracting half the offset places the handle around the pointer. For style 10 with 0 to
    // 127, y 74 gives 68 pixels, about 63 units, and so proposes 64.
    const int halfOffset = faderOffset / 2;

    switch (style)
    {
        case 3:
            // Small ranges need 15 pixels per unit, larger ones dragSensitivity pixels. Right and
            // up both raise the value: 30 pixels right and 15 up add 3. Each axis is truncated by
            // itself, so 14 pixels on both add nothing. Distances count from the press, so
            // returning to that point proposes the starting value again.
            if (maxValue <= 14)
                proposeValue (dragStartValue + (e.x - downX) / 15 + (-(e.y - downY)) / 15);
            else
                proposeValue (dragStartValue + (int) ((float) (e.x - downX) / dragSensitivity)
                                             - (int) ((float) (e.y - downY) / dragSensitivity));
            break;

        case 4:
        {
            // Faders follow the pointer's absolute row, not the distance since the press, so the
            // cap moves to the pointer on the first drag.
            auto v = maxValue - (int) ((float) (e.y - halfOffset) * step);
            if (hasCaption)
                v = (int) ((float) v + 14.0f * scale);
            proposeValue (v);
            break;
        }

        case 10:
        case 77:
            proposeValue (maxValue - (int) ((float) (e.y - halfOffset) * step));
            break;

        default:
            break;
    }
}

void VuxCont::mouseUp (const juce::MouseEvent& e)
{
    const bool releasedLow = (float) e.y > 13.0f * scale;

    switch (style)
    {
        case 0:
            // Carries the current value unchanged: a click on this box asks the owner to act and
            // proposes nothing.
            if (pressed && releasedLow)
                report (4, value);
            break;

        case 1:
        case 13:
        case 101:
            // These switched on mouse-down already, so the release just restores the face.
            if (pressed)
            {
                pressed = false;
                repaint();
            }
            break;

        case 8:
            if (pressed)
            {
                // Cleared before cycle reports, so that a listener sees the control already
                // released.
                pressed = false;
                if (releasedLow)
                {
                    cycle();
                    repaint();
                }
            }
            break;

        case 200:
        case 201:
        case 203:
            // The release position is not tested: once pressed, these step wherever the button is
            // let go.
            if (pressed)
            {
                pressed = false;
                cycle();
                repaint();   // the switches show a pressed face, so they redraw too
            }
            break;

        default:
            break;
    }

    // Common to all styles; style 0 depends on this to clear its `pressed`.
    dragging = false;
    pressed = false;
}

void VuxCont::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // One unit per wheel event whatever the size of the movement, in any style. At the ends of the
    // range the result equals the value, so nothing is reported.
    if (wheel.deltaY > 0)
        proposeValue (juce::jmin (value + 1, maxValue));
    else if (wheel.deltaY < 0)
        proposeValue (juce::jmax (value - 1, minValue));
}

//==============================================================================
void VuxCont::drawText (juce::Graphics& g, const juce::String& text, juce::uint32 colour, float fontHeight,
                        int x, int y, int w, int h, juce::Justification j) const
{
    g.setColour (juce::Colour (colour));
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    g.drawText (text, x, y, w, h, j, false);
}

void VuxCont::paint (juce::Graphics& g)
{
    // Drawn before the transform, because the copy was made at the component's real size and would
    // otherwise be scaled twice.
    if (hasBackground)
        g.drawImageAt (background, 0, 0);

    // every length is laid out at scale 1 and drawn through the scale factor
    if (scale != 1.0f)
        g.addTransform (juce::AffineTransform::scale (scale));

    // Styles 5 and 9 have no case, so they react to the mouse but show nothing beyond a
    // background.
    switch (style)
    {
        case 0:
        case 8:    Draw_Label (g); break;
        case 1:
        case 101:  paintLed (g); break;
        case 3:    paintKnob (g); break;
        case 4:    paintFader (g); break;
        case 10:   paintImageFader (g); break;
        case 13:   paintTwoStateButton (g); break;
        case 77:   paintDrawbar (g); break;
        case 200:
        case 201:  paintSmallSwitch (g); break;
        case 202:  paintEffectSlot (g); break;
        case 203:  paintCycleButton (g); break;
        default:   break;
    }
}

void VuxCont::Draw_Label (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    // The body is drawn at a fixed width and cut off by the bounds, the right end then covers the
    // cut, and the third picture is stretched over the whole box.
    g.drawImage (images[0], 0, 16, 200, 16, 0, 0, 200, 18);
    g.drawImage (images[1], width - 14, 16, 14, 16, 0, 0, 14, 18);
    g.drawImage (images[2], 0, 16, width, 18, 0, 0, 100, 18);

    drawText (g, caption, captionColour, 12.0f, 0, 0, width, 12);
    drawText (g, valueText, valueTextColour, 12.0f, 0, 16, width, 16);
}

void VuxCont::paintLed (juce::Graphics& g)
{
    const auto& led = value != 0 ? images[1] : images[0];
    // Any value other than 0 counts as on. The lit picture is drawn at 0.9 opacity and the unlit
    // one at 0.4.
    g.setOpacity (value != 0 ? (float) 0xe6 / 255.0f : (float) 0x66 / 255.0f);

    if (style == 1)
    {
        g.drawImage (led, (width - 19) / 2, (height - 12) / 2, 19, 12, 0, 0, 19, 12);
        g.setOpacity (1.0f);
        if (hasCaption)
            drawText (g, caption, captionColour, 12.0f, 36, 0, width, height, juce::Justification::topLeft);
    }
    else
    {
        g.drawImage (led, (width - 19) / 2, 0, juce::jmin (19, width), 12, 0, 0, 19, 12);
        g.setOpacity (1.0f);
        if (hasCaption)
            drawText (g, caption, captionColour, 12.0f, 0, 10, width, 16);
    }
}

void VuxCont::paintKnob (juce::Graphics& g)
{
    const int kx = width / 2 - 27;
    // Without a caption the whole knob moves up to use the free row; a knobY of -6 puts the
    // frame's top rows outside the control, where they are cut off.
    const int shadowY = hasCaption ? 20 : 4, knobY = hasCaption ? 10 : -6, textY = hasCaption ? 60 : 42;

    if (auto* shared = sharedImages())
    {
        g.setColour (juce::Colours::black);
        g.drawImage (shared->knobShadow, kx + 6, shadowY, 47, 47, 0, 0, 47, 47);
        // The strip holds its frames side by side, 108 pixels each, and they are drawn at half
        // size: frame 3 starts at x 324.
        const juce::Rectangle<int> frame (knobFrame * 108, 0, 108, 108);

        // At scale 1 (the mixer's knobs) the frame is scaled once per process,
        // not at every paint of every knob.
        if (scale == 1.0f)
            g.drawImageAt (EditorImages::lookOf (*processor).cutOnce (shared->knobStrip, frame, { 54, 54 }), kx, knobY);
        else
            g.drawImage (shared->knobStrip, kx, knobY, 54, 54, frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight());
    }

    if (hasCaption)
        drawText (g, caption, captionColour, 12.0f, 0, 0, width, 14);

    drawText (g, valueText, valueTextColour, 11.0f, 0, textY, width, 14);
}

void VuxCont::paint_Ticks (juce::Graphics& g, float y0)
{
    g.setColour (juce::Colour (0xffbbbbbb));

    // Long marks at the top, middle and bottom of the travel, 66 pixels apart; the short ones
    // below divide each half.
    for (float y : { 8.0f, 74.0f, 140.0f })
        g.fillRect (36.0f, y0 + y, 10.0f, 2.0f);

    for (float y : { 24.0f, 40.0f, 56.0f, 90.0f, 106.0f, 122.0f })
        g.fillRect (36.0f, y0 + y, 6.5f, 1.0f);
}

void VuxCont::paintFader (juce::Graphics& g)
{
    // A caption pushes the ticks, the slot and the cap down by the same 14 pixels; changing one of
    // them alone would put the cap out of line with its scale.
    paint_Ticks (g, hasCaption ? 14.0f : 0.0f);

    const juce::Rectangle<float> slot ((float) (15 + trackX), hasCaption ? 18.0f : 4.0f, 4.0f, 140.0f);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (slot, 3.0f);
    g.setColour (juce::Colour (0xff434242));
    g.drawRoundedRectangle (slot, 3.0f, 1.0f);

    // the cap painter scales y itself, so it gets the unscaled layout and scale 1 here
    if (auto* shared = sharedImages())
        shared->Draw_Sliders (g, trackX, hasCaption ? faderPos + 14 : faderPos,
                              dragging, 1.0f, capColour);

    drawText (g, caption, captionColour, 12.0f, 0, 0, width, 12);
    drawText (g, valueText, valueTextColour, 11.0f, 0, height - 14, width - 6, 12);
}

void VuxCont::paintImageFader (juce::Graphics& g)
{
    const int fx = (width - 28) / 2 + 7;
    const int top = hasCaption ? 12 : 0;

    g.setOpacity (1.0f);
    g.drawImage (images[0], fx, top, 28, 154, 0, 0, 28, 154);
    // The cap shifts one pixel to the right while it is held.
    g.drawImage (images[1], fx + (dragging ? 1 : 0), faderPos + top, 19, 41, 0, 0, 19, 41);

    if (hasCaption)
        drawText (g, caption, captionColour, 12.0f, 2, 0, width, 12);

    drawText (g, valueText, valueTextColour, 11.0f, 2, hasCaption ? 170 : 158, width, 12);
}

void VuxCont::paintTwoStateButton (juce::Graphics& g)
{
    // The face is at most 60 wide and centred, and it hangs from the bottom edge, which leaves the
    // rows above for the caption.
    const int w = getWidth(), bw = juce::jmin (w, 60), bx = (w - bw) / 2, by = (int) (placeH - 28.0f);

    if (hasCaption)
        drawText (g, caption, captionColour, 12.0f, 0, 0, (int) placeW, 14);

    if (auto* shared = sharedImages())
    {
        g.setOpacity (1.0f);
        g.drawImage (value > 0 ? shared->wideButtonOnCyan : shared->wideButtonOff, bx + 2, by, bw - 4, 25, 0, 0, 196, 50);
        // The frame goes over the coloured face. Its source width is twice the drawn width, so a
        // narrower button gets a shorter piece at the same proportions, finished by the right end
        // below.
        g.drawImage (shared->wideButtonFrame, bx, by, bw - 4, 25, 0, 0, 2 * (bw - 4), 50);
        g.drawImage (shared->wideButtonFrame, bx + bw - 4, by, 12, 25, 192, 0, 25, 50);
    }

    g.setColour (juce::Colour (0xff191922));
    g.drawRect (bx, by, bw, 25, 1);

    if (faceLabel.isNotEmpty())
        drawText (g, faceLabel, 0xffffffff, 12.0f / scale, 0, by, (int) placeW, 30);
}

void VuxCont::paintDrawbar (juce::Graphics& g)
{
    const int w = getWidth(), bx = (w - 32) / 2;
    const float o = drawbarOffset();

    g.setColour (juce::Colour (0x44000000));
    // Both shadow pieces move with the pull and are drawn first, so that the bar covers all but
    // their edges.
    g.fillRect ((float) (bx + 5), o + 101.0f, 32.0f, 54.0f);
    g.fillRect ((float) (bx + 26), o, 8.0f, 100.0f);

    g.setColour (juce::Colours::black);
    g.drawImage (images[0], bx, (int) o, 32, 151, 0, 0, 32, 151);

    drawText (g, valueText, valueTextColour, 11.0f, 0, 150, w, 12);

    // the panel's edge shades the bar where it leaves the panel
    g.setColour (juce::Colour (0x44000000));
    g.fillRect (bx, 0, 32, 7);
    g.setColour (juce::Colour (0x33000000));
    g.fillRect (bx, 7, 32, 2);
    g.setColour (juce::Colour (0x22000000));
    g.fillRect (bx, 9, 32, 1);
}

void VuxCont::paintSmallSwitch (juce::Graphics& g)
{
    int slot = value == 0 ? 0 : 1;
    // Style 200 has separate pressed pictures for off (2) and on (3); style 201 has one pressed
    // picture, slot 2, for both.
    if (pressed)
        slot = (style == 200 && value != 0) ? 3 : 2;

    g.setOpacity (1.0f);
    g.drawImage (images[slot], 0, 0, 17, 11, 0, 0, 17, 11);
}

void VuxCont::paintEffectSlot (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    g.drawImage (images[0], (width - 54) / 2, height - 13, 54, 13, 0, 0, 54, 13);

    drawText (g, caption, captionColour, 12.0f, 0, 0, width, 12);
    // The font is divided by the scale, so the text keeps its size on screen while the slot grows.
    drawText (g, valueText, valueTextColour, 9.0f / scale, 0, height - 13, 54, 13);
}

void VuxCont::paintCycleButton (juce::Graphics& g)
{
    const auto name = valueNames[value];   // empty outside the list

    g.setOpacity (1.0f);
    // The pressed face uses the second picture with slightly larger text, one row higher than in
    // the idle face.
    if (pressed)
    {
        g.drawImage (images[1], 0, 0, 34, 11, 0, 0, 34, 11);
        drawText (g, name, captionColour, 10.0f, 0, 0, 34, 11);
    }
    else
    {
        g.drawImage (images[0], 0, 0, 34, 11, 0, 0, 34, 11);
        drawText (g, name, valueTextColour, 9.0f, 0, 1, 34, 11);
    }
}
