/*
 * Draws and runs one control whose look and gestures are chosen by a style number: label box, LED,
 * knob, fader, slider or button. InitBounds fixes the style and loads its pictures, and applyRange
 * derives the handle step and drag sensitivity from the range. Mouse handlers turn gestures into a
 * value that showValue clamps and stores; report then queues a word for the owner and UpdateSTATE
 * sends the edit to the instrument. Owners may also write the value and range fields directly, so
 * painting and gestures first call followOwnerChanges to bring the derived state up to date.
 */
#include "TmxCont.h"

#include "controller/MidiCntrState.h"
#include "widgets/ControlSteps.h"
#include "widgets/PictureList.h"
#include "widgets/StylePictures.h"

namespace
{
    // The pictures this control's own styles load into imageA, imageB and
    // imageC (beside the styles every control shares). The knob paints from
    // the shared copies in the controller's image holder.
    const StylePictures tmxStylePictures[] =
    {
        { 54,  { "VuxResor_labelBoxL", "VuxResor_labelBoxR", "LabelGlass_lableGlass" } },
        { 3,   { "VuxResor_m77_knob_108", "knob_tolva_x4xshadow" } },
        { 4,   { nullptr, "VuxResor_m77_slid_v_thumbs" } },
        { 40,  { nullptr, "VuxResor_wix_thumb_h" } },
        { 50,  { "VuxResor_box_l", "VuxResor_box_r", "LabelGlass_lableGlass" } },
        { 51,  { "Com_But_com_butUp", "Com_But_com_butDn" } },
        { 52,  { "Com_But_com_butUp", "Com_But_com_butDn" } },
        { 55,  { "TmxCont_newFace_m", "TmxCont_newFace_l", "TmxCont_newFace_r" } },
        { 203, { "TmxCont_comButUp", "TmxCont_comButDn" } },
    };

    // Travel of the handles in pixels: the fader's 132 steps below its top
    // position 1, the slider's 109 steps right of its left position 10.
    constexpr double faderTravel = 132.0, sliderTravel = 109.0;
    // With the travels above, faderPos runs from 1 (maximum) to 133 (minimum) for the fader, and
    // from 10 (minimum) to 119 (maximum) for the slider.
    constexpr int faderTop = 1, sliderLeft = 10;

    // Edits of these parameter groups come in pairs that the instrument keeps
    // apart by the last address byte; a linked control sends both halves.
    bool isPairedParameter (int address3, int address4)
    {
        // With address3 at 3, an address4 of 5 or 12 is paired, while 9 to 11 fall between the two
        // groups and are not.
        return address3 == 3 && ((address4 >= 3 && address4 <= 8) || (address4 >= 12 && address4 <= 16));
    }

    // A computed value as an int, saturated instead of overflowing when a wide
    // range and a long drag multiply into something an int cannot hold.
    int saturatedValue (double v)
    {
        // Truncation is towards zero, so 3.9 gives 3 and -3.9 gives -3. Clamping before the cast
        // matters because converting an out-of-range double to int is undefined; 3e9 becomes
        // 2147483647.
        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                                   (double) std::numeric_limits<int>::max(), std::trunc (v));
    }
}

//==============================================================================
TmxCont::TmxCont (MidiCntrState& state)
    : cntrState (state)
{
}

TmxCont::~TmxCont()
{
    stopTimer();
}

// Turns a layout length into screen pixels, dropping the fraction: 11 at scale 1.5 is 16.5 and
// becomes 16.
int TmxCont::px (float layoutLength) const noexcept
{
    return (int) (layoutLength * scale);
}

//==============================================================================
void TmxCont::InitBounds (int x, int y, int w, int h, int newStyle)
{
    // These stay in unscaled layout units; the paint and hit-test code multiplies by scale where
    // it uses them.
    placeX = (float) x; placeY = (float) y; placeW = (float) w; placeH = (float) h;
    style = newStyle;
    homeX = x;
    homeY = y;

    // Both defaults come before the switch, so a style that sets one colour, or none, still starts
    // from known values.
    captionColour = 0xddffffff;
    valueTextColour = 0xffffffff;

    switch (style)
    {
        case 0: case 54: case 55:  valueTextColour = 0xfffcfcfc; break;
        case 8:                    valueTextColour = 0xffdadada; break;
        case 53:                   valueTextColour = 0xffdddddd; valueJustification = 33; valueFontSize = 12.0f; break;
        case 203:                  captionColour = 0xff555555; valueTextColour = 0xff6e6e6e; break;
        default: break;
    }

    // A null name leaves its slot untouched, which is how styles 4 and 40 fill imageB alone. The
    // loop reads three of the four names because the control has three image slots.
    if (auto* pictures = StylePictures::find (style, tmxStylePictures))
        for (int slot = 0; slot < 3; ++slot)
            if (pictures->names[slot] != nullptr)
                (slot == 0 ? imageA : slot == 1 ? imageB : imageC) = PictureList::load (pictures->names[slot]);

    if (style == 1 || style == 101)
    {
        // one lit face serves every LED colour the owners ask for
        if (ledVariant < 0 || ledVariant > 4)
            imageB = {};

        if (style == 1)
            captionJustification = juce::Justification::left;
    }

    if (style == 9)   knobFrame = 2;
    if (style == 4)   handleSize = 14;
    // The slider's track takes the right-hand part of the control and the value text the rest: a
    // width of 250 puts sliderX at 100.
    if (style == 40)  { handleSize = 41; sliderX = (int) (placeW - 150.0f); }

    // Runs after the style, colours and handle size are set, because it derives from them and may
    // replace the value colour for style 50. An earlier call would have that colour overwritten by
    // the default above.
    applyRange (true);
    setBounds (x, y, w, h);
}

// Compares the fields with the copies taken when the handle was last placed, and returns true if
// it had to be placed again. The range is tested first because applyRange ends in placeHandle,
// which also catches up with a changed value.
bool TmxCont::followOwnerChanges()
{
    if (minValue != rangeMinSeen || maxValue != rangeMaxSeen)
        applyRange (false);
    else if (value != valueSeen)
        placeHandle();
    else
        return false;

    return true;
}

// Derives everything that depends on the range. With placing set, as InitBounds does, derived
// settings are written unconditionally; otherwise a setting is replaced if it still holds what was
// derived last time, so an owner's own choice survives.
void TmxCont::applyRange (bool placing)
{
    rangeMinSeen = minValue;
    rangeMaxSeen = maxValue;

    // Short ranges move one step per 15 px. A sensitivity the owner set itself
    // is the one longer ranges use, and a later range change leaves it alone.
    if (dragSensitivity != derivedSensitivity)
        baseSensitivity = dragSensitivity;

    // An owner's sensitivity of 2 set before placement becomes 15 while maxValue is 14 or less,
    // and returns to 2 from baseSensitivity once maxValue grows to 127. The test is on maxValue,
    // not on the span.
    if (placing || dragSensitivity == derivedSensitivity)
        dragSensitivity = derivedSensitivity = (maxValue <= 14 ? 15.0f : baseSensitivity);

    if (style == 50)
    {
        const juce::uint32 colour = rangeSpan() < 4 ? 0xffeeeeee : 0xffdadada;

        // A colour that differs from the last derived one was set by the owner and is kept.
        if (placing || valueTextColour == derivedValueColour)
            valueTextColour = derivedValueColour = colour;
    }

    const auto span = (double) rangeSpan();

    // For the fader and slider, step is value units per pixel of travel: a span of 66 over the
    // fader's 132 pixels gives 0.5. The knob instead keeps the whole span, which
    // ControlSteps::knobFrame takes.
    if (style == 3)   step = (float) span;
    if (style == 4)   step = (float) (span / faderTravel);
    if (style == 40)  step = (float) (span / sliderTravel);

    placeHandle();
}

// Moves the handle to match the value without changing the value or asking for a repaint; callers
// do that.
void TmxCont::placeHandle()
{
    // The handle follows the value as it lies in the range; with an empty
    // range (step 0) it stays where the minimum is.
    valueSeen = value;
    // The clamp affects the handle alone, so a value outside the range is drawn at the nearer end.
    // The inner jmax keeps the limits in order when maximum is below minimum.
    const auto shown = juce::jlimit ((double) minValue, (double) juce::jmax (minValue, maxValue), (double) value);
    const auto units = [&] (double distance) { return step != 0.0f ? distance / step : 0.0; };

    // The fader counts down from the maximum: range 0 to 66, step 0.5 and value 33 give 33 / 0.5 +
    // 1 = 67, mid-travel. The slider counts up from the minimum: range 0 to 109, step 1 and value
    // 50 give 60. An empty range needs its own case for the fader, since a distance of 0 would put
    // it at the top instead of at 133.
    if (style == 3)
        knobFrame = ControlSteps::knobFrame ((int) shown, minValue, step);
    else if (style == 4)
        faderPos = step != 0.0f ? saturatedValue (units (maxValue - shown) + faderTop) : faderTop + (int) faderTravel;
    else if (style == 40)
        faderPos = saturatedValue (units (shown - minValue) + sliderLeft);
}

//==============================================================================
bool TmxCont::showValue (int newValue)
{
    // a new range may have moved the handle even when the value stays
    const bool handleMoved = followOwnerChanges();

    // The minimum is applied last, so it wins if the two limits are ever crossed.
    auto v = juce::jmin (newValue, maxValue);
    v = juce::jmax (v, minValue);

    if (v == value)
    {
        if (handleMoved)
            repaint();

        return false;
    }

    // The value is stored before the handle is placed, so valueSeen matches it and the next
    // followOwnerChanges finds nothing to do. The true result tells Send_Change that there is
    // something to report.
    value = v;
    placeHandle();
    repaint();
    return true;
}

// Queues one word for the owner and wakes it. Since the word is built from the current value, the
// new value must be stored before this is called.
void TmxCont::report (int kind)
{
    // only value words carry the selection type and the value
    const bool valueWord = kind == 0x11;
    WidgetEvents::post (events, *this, SelectionMessage::build (kind, wordExtra, valueWord ? objType : 0,
                                                                channel, valueWord ? value : 0));
}

// The path for user edits. It stops when the clamped value equals the current one, so dragging on
// past the end of the range adds no words and sends no edits.
void TmxCont::Send_Change (int newValue)
{
    if (! showValue (newValue))
        return;

    report (0x11);
    UpdateSTATE();
}

// Unlike Send_Change, this reports and sends the edit even when the value stays the same. The two
// flags have no effect.
void TmxCont::setValue (int newValue, bool, bool)
{
    showValue (newValue);
    report (0x11);
    UpdateSTATE();
}

// Updates the display alone, with no word and no edit, so a value shown this way is not echoed
// back.
void TmxCont::ValueChanged (int newValue)
{
    showValue (newValue);
}

// Steps up by one and wraps from the maximum to the minimum: a 0 to 3 range goes 0, 1, 2, 3, 0.
// When both limits are equal, the step is clamped back and nothing is reported.
void TmxCont::cycle()
{
    if (value == minValue || value < maxValue)
        Send_Change (value + 1);
    else if (value == maxValue)
        Send_Change (minValue);
}

void TmxCont::Toggle()
{
    cycle();
    // Repaints even if the value did not change, because the pressed look has to go. JUCE paints
    // later, so by then mouseUp has cleared pressed although it does so after this call.
    repaint();
}

// Lets the user pick a value from the owner's chooser if one is set, else from the controller's
// parameter menu. Since the control can be gone when the menu returns, callers must not touch
// members afterwards either.
void TmxCont::setPopUpMenu()
{
    juce::Component::SafePointer<TmxCont> self (this);

    // the menu is modal: the owner may delete this control while it is open
    const int chosen = chooseFromMenu != nullptr ? chooseFromMenu (displayCode, minValue, maxValue)
                                                 : cntrState.zt3.ParameterMenus (displayCode, minValue, maxValue);

    // dismissed, or an item such as "NONE" that stands for no value
    if (self == nullptr || chosen < 0)
        return;

    // The choice is reported even if it equals the current value, so the owner learns of each
    // pick; no edit is sent from here.
    showValue (chosen);
    report (0x11);
}

// Changes no value itself: the word carries kind, extra and channel, with selection type and value
// left at 0, and the owner decides what follows.
void TmxCont::setPopObject()
{
    report (0x12);
}

void TmxCont::setiPadCntr()
{
    report (0x13);
}

//==============================================================================
void TmxCont::sendEdit (int zoneByte, int lastAddressByte)
{
    // Sends the stored value, so showValue must have run first. The casts keep the low 8 bits of
    // each address part.
    cntrState.EditParameter (editSpecial, tpn110, channel, (juce::uint8) zoneByte, (juce::uint8) tpn112,
                             (juce::uint8) tpn113, (juce::uint8) lastAddressByte, 0, value);
}

// Sends the current value to the instrument. A tpn110 of 0 means the control edits no parameter,
// and the call does nothing.
void TmxCont::UpdateSTATE()
{
    if (tpn110 == 0)
        return;

    if (allZonesEdit)
    {
        // The loop index replaces tpn111 as the zone byte, giving sixteen edits for zones 0 to 15;
        // the early return leaves linkedEdit out of this mode.
        for (int zone = 0; zone < 16; ++zone)
            sendEdit (zone, tpn114);

        return;
    }

    sendEdit (tpn111, tpn114);

    // For example, tpn112 = 3, tpn113 = 5 and tpn114 = 0 send last byte 0 above and last byte 1
    // here, with the same value.
    if (linkedEdit)
        sendEdit (tpn111, (tpn114 == 0 && isPairedParameter (tpn112, tpn113)) ? 1 : tpn114);
}

void TmxCont::timerCallback()
{
    stopTimer();
}

//==============================================================================
void TmxCont::beginDrag()
{
    // The start value is the base for the relative drags of styles 3 and 50; styles 4 and 40 work
    // from the pointer's position instead.
    dragging = true;
    dragStartValue = value;
}

// Decides what the gesture will do: pressed arms an action for mouseUp, while dragging lets
// mouseDrag change the value. A press outside the style's active area sets neither.
void TmxCont::mouseDown (const juce::MouseEvent& e)
{
    // the owner handles the press itself (the multi selector's zone rows)
    if (clickThrough)
    {
        // No word is queued here, so the owner gets a change callback for which this press has
        // left nothing in the queue.
        sendChangeMessage();
        return;
    }

    downX = e.x;
    downY = e.y;

    // A new gesture starts unarmed: a press that the style ignores must not
    // let the release act on what an earlier press armed.
    pressed = false;
    dragging = false;

    // The owner may have changed the range since the last paint, and the drag needs the current
    // step and sensitivity.
    followOwnerChanges();

    const float x = e.position.x, y = e.position.y, s = scale;
    // Hit areas are layout units times scale: at scale 1.5 the caption row covers the top 18
    // pixels.
    const bool onCaption12 = hasCaptionRow() && y < 12.0f * s;

    switch (style)
    {
        case 0:
            if (! onCaption12)
                pressed = true;
            break;

        case 1:
            // The LED is drawn 24 units wide with its caption from 30 on, so a click on the
            // caption text does nothing.
            if (x < 25.0f * s)
            {
                pressed = true;
                repaint();
            }
            break;

        case 3:
        case 9:
            beginDrag();
            break;

        case 4:
            beginDrag();
            repaint();
            break;

        case 8:
            if (y > 10.0f * s)
            {
                pressed = true;
                repaint();
            }
            break;

        case 13: case 51: case 52: case 203:
            pressed = true;
            repaint();
            break;

        case 40:
            // Left of sliderX lies the value text, and a press there must not make the handle
            // jump.
            if ((hasCaptionRow() && y < 10.0f * s) || x < s * (float) sliderX)
                break;

            downX = e.x - sliderX;
            beginDrag();
            repaint();
            break;

        case 50:
            if (onCaption12)
                break;

            // A short range has too few values to drag through, so it steps at once on the press;
            // mouseUp then has nothing left to do for this style.
            if (rangeSpan() > 3)
            {
                beginDrag();
                repaint();
            }
            else
            {
                Toggle();
            }
            break;

        case 54:
            if (onCaption12)
                break;

            pressed = true;
            if (y > 10.0f * s)
                repaint();
            break;

        case 55:
            pressed = true;
            break;

        case 101:
        {
            // The active strip is 20 units wide and centred: a 60-unit control answers between 20
            // and 40, times scale.
            const float left = (placeW - 20.0f) / 2.0f;
            if (s * left < x && x < s * (left + 20.0f))
            {
                pressed = true;
                repaint();
            }
            break;
        }

        default:
            break;
    }
}

// Turns the pointer position into a value that may lie outside the range; showValue clamps it when
// Send_Change passes it on.
int TmxCont::dragValue (juce::Point<float> p) const
{
    const auto s = (double) scale;
    // A sensitivity of zero or less would divide by zero or reverse the drag, so it counts as one
    // pixel per unit.
    const auto sensitivity = dragSensitivity > 0.0f ? (double) dragSensitivity : 1.0;   // pixels per unit

    switch (style)
    {
        case 3:
        case 50:   // up and right increase
            // From a start value of 64 with sensitivity 2, moving 10 pixels up and 4 right gives
            // 64 + 5 + 2 = 71. The axes are truncated separately, so one pixel on each adds
            // nothing.
            return saturatedValue ((double) dragStartValue
                                   - std::trunc (((double) p.y - downY) / sensitivity)
                                   + std::trunc (((double) p.x - downX) / sensitivity));

        case 4:
            // The handle is held at its middle, hence half of handleSize. At scale 1 with maximum
            // 66 and step 0.5, y = 93 gives 73 - 7 = 66 pixels, 33 units and a value of 33.
            return saturatedValue ((double) maxValue - std::trunc (step * (std::trunc (p.y - 20.0 * s) - handleSize / 2)));

        case 40:
            // With sliderX 100, minimum 0 and step 1, x = 170 gives 170 - 100 - 20 = 50.
            return saturatedValue (((double) p.x - sliderX - handleSize / 2) * step + minValue);

        default:
            return value;
    }
}

void TmxCont::mouseDrag (const juce::MouseEvent& e)
{
    if (clickThrough || ! dragging)
        return;

    // Keeps the step right if the owner changes the range in the middle of a drag.
    followOwnerChanges();

    // Style 9 also begins a drag but is left out here, so it yields no values. Each event is
    // computed afresh from the press or the position, so rounding does not build up.
    if (style == 3 || style == 4 || style == 40 || style == 50)
        Send_Change (dragValue (e.position));
}

// Carries out what mouseDown armed. Most of the styles handled here test pressed alone, not where
// the release happened, so letting go outside the control still counts.
void TmxCont::mouseUp (const juce::MouseEvent& e)
{
    if (clickThrough)
        return;

    // Two units deeper than the press test: at scale 1 a press at y = 13 arms a label box, but a
    // release there opens no menu.
    const bool onCaption14 = hasCaptionRow() && e.position.y < 14.0f * scale;

    switch (style)
    {
        // These three keep their gesture state; the next press sets it again.
        case 0:
            if (pressed)
            {
                // Up to a span of 3 a click steps through the values, wherever it is released;
                // longer ranges open the menu.
                if (rangeSpan() <= 3)
                    Toggle();
                else if (! onCaption14)
                    setPopUpMenu();
            }
            // Returning here is required, not just a shortcut: the menu may have ended with this
            // control deleted, and the resets at the end of the method would write to freed
            // memory.
            return;

        case 54:
            if (pressed && ! onCaption14)
                setPopObject();
            return;

        case 55:
            if (pressed)
            {
                if (rangeSpan() <= 3)
                    Toggle();
                else
                    setiPadCntr();
            }
            return;

        case 1: case 13: case 101:
            if (pressed)
            {
                Toggle();
                pressed = false;
                repaint();
            }
            break;

        case 8: case 51: case 52: case 203:
            if (pressed)
                Toggle();
            break;

        default:
            break;
    }

    pressed = false;
    dragging = false;
}

// Only the sign of deltaY counts, so each wheel event moves one unit however large it is, and
// showValue stops it at the ends of the range.
void TmxCont::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // the wheel edits in every mode, click-through included
    if (wheel.deltaY > 0)
        Send_Change (value + 1);
    else if (wheel.deltaY < 0)
        Send_Change (value - 1);
}

//==============================================================================
void TmxCont::set_ValCap (juce::Graphics& g, int y)
{
    // Here y is already in screen pixels, while the width and height are scaled inside; callers
    // pass y through px themselves.
    g.setColour (juce::Colour (valueTextColour));
    g.setFont (juce::Font ("Arial", valueFontSize * scale, valueFontStyle));
    g.drawText (cntrState.zt3.GetParDes (displayCode, value), 0, y, px (placeW), px (14),
                juce::Justification (valueJustification), false);
}

void TmxCont::set_Caption (juce::Graphics& g, int x, int y)
{
    if (! hasCaptionRow())
        return;

    g.setColour (juce::Colour (captionColour));
    g.setFont (juce::Font ("Arial", captionFontSize * scale, juce::Font::plain));
    g.drawText (caption, x, y, px (placeW), px (14), juce::Justification (captionJustification), false);
}

void TmxCont::paint (juce::Graphics& g)
{
    // Catches fields the owner wrote directly, so a plain repaint is enough to show them.
    followOwnerChanges();
    g.setOpacity (1.0f);

    switch (style)
    {
        case 0: case 8:  Draw_Label (g); break;
        case 1:          paintLed (g); break;
        case 3:          paintKnob (g); break;
        case 4:          paintFader (g); break;
        case 40:         paintSlider (g); break;
        case 50:         paintValueBox (g, 16, 18, 1); break;
        case 51: case 52: paintSectionButton (g); break;
        case 54:         paintStatusBox (g); break;
        case 55:         paintValueFace (g); break;
        case 101:        paintCentredLed (g); break;
        default:         break;   // 9, 13, 53, 203: invisible, the owner draws around them
    }
}

void TmxCont::Draw_Label (juce::Graphics& g)
{
    paintValueBox (g, 22, 22, 4);
}

// The height parameters differ in kind: boxHeight is the drawn height in layout units,
// pictureHeight the number of source rows, so style 50 squeezes 18 rows into 16.
void TmxCont::paintValueBox (juce::Graphics& g, int boxHeight, int pictureHeight, int textOffset)
{
    const int y0 = px (bodyTop());

    // The left piece is drawn 200 units wide whatever the control's width. The right end must
    // follow so that it covers the surplus, then the glass, and the text last to stay on top.
    g.drawImage (imageA, 0, y0, px (200), px ((float) boxHeight), 0, 0, 200, pictureHeight);
    g.drawImage (imageB, px (placeW - 14), y0, px (14), px ((float) boxHeight), 0, 0, 14, pictureHeight);
    g.drawImage (imageC, 0, y0, px (placeW), px (18), 0, 0, 100, pictureHeight);
    set_ValCap (g, px (bodyTop() + (float) textOffset));
    set_Caption (g, 0, 0);
}

void TmxCont::paintLed (juce::Graphics& g)
{
    // The opacity is 230/255, about 0.9, when lit and 102/255 = 0.4 when unlit. The caption is
    // unaffected, because set_Caption sets a colour with its own alpha.
    g.setOpacity (value != 0 ? (float) 0xe6 / 255.0f : (float) 0x66 / 255.0f);
    // The source area is measured on imageA even when imageB is drawn, so both pictures need the
    // same size.
    g.drawImage (value != 0 ? imageB : imageA, 0, px ((placeH - 16) / 2), px (24), px (16),
                 0, 0, imageA.getWidth(), imageA.getHeight());
    set_Caption (g, px (30), px ((placeH - 14) / 2));
}

void TmxCont::paintCentredLed (juce::Graphics& g)
{
    // Below a caption row, or else standing on the bottom edge: the whole LED
    // stays inside the control, so its state can always be seen.
    const float ledY = hasCaptionRow() ? 16.0f : placeH - 16.0f;

    g.setOpacity (value != 0 ? (float) 0xe6 / 255.0f : (float) 0x66 / 255.0f);
    g.drawImage (value != 0 ? imageB : imageA, px ((placeW - 24) / 2), px (ledY),
                 px (24), px (16), 0, 0, imageA.getWidth(), imageA.getHeight());
    set_Caption (g, 0, 0);
}

void TmxCont::paintKnob (juce::Graphics& g)
{
    const int kx = (int) ((placeW - 54) / 2);
    auto& shared = cntrState.vuxResor.built();

    g.drawImage (shared.knobShadow, px ((float) kx + 6), px (20), px (47), px (47), 0, 0, 47, 47);
    g.setColour (juce::Colours::black);
    // The strip holds frames 108 pixels wide side by side, so frame 3 starts at x = 324; it is
    // drawn at half that size, times scale.
    g.drawImage (shared.knobStrip, px ((float) kx), (int) (30.0f - 20.0f * scale), px (54), px (54),
                 knobFrame * 108, 0, 108, 108);
    set_ValCap (g, px (65));
    set_Caption (g, 0, 0);
}

void TmxCont::paintFader (juce::Graphics& g)
{
    const auto s = scale;
    const int z = (int) (s * (placeW - 36) / 2);
    const juce::Rectangle<float> slot ((float) z + 16 * s, 20 * s, 4 * s, 140 * s);

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (slot, 3 * s);
    g.setColour (juce::Colour (0xff434242));
    g.drawRoundedRectangle (slot, 3 * s, s);

    g.setColour (juce::Colour (0xff999999));
    // The long marks are 66 apart, matching faderPos 1, 67 and 133: top, middle and bottom of the
    // travel.
    for (float y : { 24.0f, 90.0f, 156.0f })
        g.fillRect ((float) z + 36, y, 10.0f, 2.0f);
    for (float y : { 40.0f, 56.0f, 72.0f, 106.0f, 122.0f, 138.0f })
        g.fillRect ((float) z + 36, y, 6.5f, 1.0f);

    // the cap painter scales y and the cap's size itself
    cntrState.vuxResor.Draw_Sliders (g, z, faderPos + 18, dragging, s, 0);

    set_ValCap (g, px (170));
    set_Caption (g, 0, 0);
}

void TmxCont::paintSlider (juce::Graphics& g)
{
    g.drawImage (imageA, px ((float) sliderX), px (16), px (154), px (18), 0, 0, 154, 18);
    g.drawImage (imageB, px ((float) px ((float) (faderPos + sliderX))), px (16) + (dragging ? 1 : 0),
                 px (28), px (13), 0, 0, 41, 19);

    g.setColour (juce::Colour (valueTextColour));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    // The text is confined to the strip left of the track, the same area in which mouseDown
    // ignores presses.
    g.drawText (cntrState.zt3.GetParDes (displayCode, value), 0, 18, sliderX, 14,
                juce::Justification (valueJustification), false);
    set_Caption (g, 0, 0);
}

void TmxCont::paintSectionButton (juce::Graphics& g)
{
    g.drawImage (pressed ? imageB : imageA, 0, 0, px (34), px (11), 0, 0, 34, 11);

    // Any nonzero value counts as the second state, not just 1.
    const auto text = style == 51 ? (value != 0 ? "SEC." : "MAIN")
                                  : (value != 0 ? "POST" : "PRE");
    const int shift = pressed ? 1 : 0;   // the face looks pushed in

    g.setColour (juce::Colour (pressed ? 0xffc5c5c5 : 0xffebebeb));
    g.setFont (juce::Font ("Arial", 10.0f * scale, juce::Font::plain));
    g.drawText (text, px ((float) shift), px ((float) shift), px (34), px (11),
                style == 51 ? juce::Justification::centred : juce::Justification (valueJustification), false);
}

void TmxCont::paintStatusBox (juce::Graphics& g)
{
    const int y0 = px (bodyTop());

    g.drawImage (imageA, 0, y0, px (180), px (24), 0, 0, 180, 24);
    set_ValCap (g, px (bodyTop() + 5));
    set_Caption (g, 0, 0);
}

void TmxCont::paintValueFace (juce::Graphics& g)
{
    const int y0 = px (bodyTop());

    // The middle piece, 10 pixels wide, is stretched across the full width first; the two ends are
    // then drawn over it at their own proportions.
    g.drawImage (imageA, 0, y0, px (placeW), px (24), 0, 0, 10, 24);
    g.drawImage (imageB, 0, y0, px (10), px (24), 0, 0, 10, 24);
    g.drawImage (imageC, px (placeW - 10), y0, px (10), px (24), 0, 0, 10, 24);
    set_ValCap (g, px (bodyTop() + 4));
    set_Caption (g, 0, 0);
}
