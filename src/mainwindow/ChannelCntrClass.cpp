/*
 * Draws one channel's knob positions, switch marks and wheel thumbs as a small picture, from
 * values the owner pushes in. The setters clamp a value to 0-127, compare it with the stored one
 * and, only on a change, store it and repaint the part that shows it. paint() reads nothing but
 * the stored values and the pictures fetched in the constructor, so the areas the setters repaint
 * must cover what paint() draws for that value. A click leaves all of this untouched and only
 * sends the change message.
 */
#include "ChannelCntrClass.h"

#include "plugin/PluginProcessor.h"
#include "widgets/PictureList.h"

namespace
{
    constexpr int viewWidth = 240, viewHeight = 79;
    constexpr int knobCell = 25, knobFrames = 64, knobDrawSize = 12;
    constexpr int thumbWidth = 13, thumbHeight = 17;
    constexpr juce::uint32 switchMarkColour = 0xff80d2ff, wheelSlotColour = 0xff777777,
                           channelNumberColour = 0xffcccccc, lightEdge = 0xff575c63;

    int clampedMidi (int value)     { return juce::jlimit (0, 127, value); }
}

ChannelCntrClass::ChannelCntrClass (VareskAudioProcessor* p, int channelIndex)
    : processor (p), channel (channelIndex)
{
    // JUCE paints nothing behind an opaque component, so paint() has to fill the whole view: the
    // background does that for 240 x 79 pixels, and a larger view would need more.
    setOpaque (true);

    if (processor != nullptr)
    {
        auto& shared = processor->cntrState.vuxResor.built();
        background = shared.channelView;
        knobStrip = shared.smallKnobStrip;
    }
    else
    {
        background = PictureList::load ("VuxResor_kontrol_240");
        knobStrip = PictureList::load ("VuxResor_m77_knob_25pix_");
    }

    wheelThumb = PictureList::load ("ChannelCntrClass_wheel_thumb");
}

ChannelCntrClass::~ChannelCntrClass() = default;

//==============================================================================
juce::Rectangle<int> ChannelCntrClass::markColumnArea (int control) const
{
    // The knob picture starts at x - 3 and is 12 wide, and the switch mark lies within that span,
    // so one column covers both. Control 7 is in column 2: x is 98 and the area runs from 95, 13
    // pixels wide.
    const int x = markColumns[(control % numControls) % 5];
    return { x - 3, 0, knobDrawSize + 1, viewHeight };
}

juce::Rectangle<int> ChannelCntrClass::wheelArea (int wheelX) const
{
    // The slot and every place of the thumb, from the slot's top down.
    const int x = (int) ((float) wheelX * scale);
    const int top = (int) ((float) wheelTop * scale);
    // The extra pixel takes in the edge of a scaled thumb; the minimum of 7 still covers the 6
    // pixel wide slot when the scale is small. At scale 1 the width is 14.
    const int width = juce::jmax (7, (int) std::ceil ((float) thumbWidth * scale) + 1);
    return { x, top, width, juce::jmax (1, viewHeight - top) };
}

int ChannelCntrClass::thumbTop (int value) const
{
    // A higher value stands higher up: at scale 1, 127 gives 62, 64 gives 91 and 0 gives 122.
    return (int) ((float) (wheelTravel + wheelTop) * scale
                  - (float) wheelTravel * scale * (float) value / 127.0f);
}

void ChannelCntrClass::ChanCnt_QV6_Change (int index, int value)
{
    const bool isKnob = juce::isPositiveAndBelow (index, numControls);
    const bool isSwitch = juce::isPositiveAndBelow (index - firstSwitchIndex, numControls);

    if (! isKnob && ! isSwitch)
        return;

    // Both kinds share the 0-14 numbering from here on: index 37 becomes control 7 of the
    // switches, while 15-29 have already returned.
    const int control = isKnob ? index : index - firstSwitchIndex;
    int& stored = isKnob ? knobValues[control] : switchValues[control];
    value = clampedMidi (value);

    if (stored == value)
        return;

    stored = value;

    // The first knob row's marks sit where the channel number's text may
    // reach: that row repaints the whole view.
    if (isKnob && control < 5)
        repaint();
    else
        repaint (markColumnArea (control));
}

void ChannelCntrClass::setWheel (int& stored, int value, int wheelX)
{
    value = clampedMidi (value);

    // Compared after clamping, so 200 on a wheel that already stands at 127 repaints nothing.
    if (stored == value)
        return;

    stored = value;
    repaint (wheelArea (wheelX));
}

void ChannelCntrClass::setPitchWheel (int value)    { setWheel (pitchWheelValue, value, pitchWheelX); }
void ChannelCntrClass::setModWheel (int value)      { setWheel (modWheelValue, value, modWheelX); }

//==============================================================================
void ChannelCntrClass::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

void ChannelCntrClass::paint (juce::Graphics& g)
{
    const float s = scale;
    g.drawImage (background, 0, 0, viewWidth, viewHeight, 0, 0, background.getWidth(), background.getHeight());

    g.setColour (juce::Colour (channelNumberColour));
    g.setFont (juce::Font ("Arial", 24.0f * s, juce::Font::plain));
    g.drawText (juce::String (channel + 1), (int) (12.0f * s), (int) (20.0f * s), 20, (int) (16.0f * s),
                juce::Justification::centredLeft, false);

    for (int k = 0; k < numControls; ++k)
    {
        const int x = markColumns[k % 5], row = k / 5;
        // Scales 0-127 to the strip's frames: 64 gives 31 and 127 gives 62. The limit keeps the
        // source rectangle inside the 64 frames.
        const int frame = juce::jlimit (0, knobFrames - 1, (int) ((float) knobValues[k] * 0.496f));
        g.drawImage (knobStrip, x - 3, 6 + knobCell * row, knobDrawSize, knobDrawSize,
                     knobCell * frame, 0, knobCell, knobCell);

        if (switchValues[k] > 0)
        {
            g.setColour (juce::Colour (switchMarkColour));
            g.drawRect (x - 1, 22 + knobCell * row, 7, 1, 1);
        }
    }

    const struct { int x, value; } wheels[] = { { pitchWheelX, pitchWheelValue }, { modWheelX, modWheelValue } };

    for (auto& wheel : wheels)
    {
        g.setColour (juce::Colour (wheelSlotColour));
        g.drawRect ((int) ((float) wheel.x * s), (int) ((float) wheelTop * s), 6, 36, 1);
        g.drawImage (wheelThumb, (int) ((float) wheel.x * s), thumbTop (wheel.value),
                     (int) ((float) thumbWidth * s), (int) ((float) thumbHeight * s),
                     0, 0, thumbWidth, thumbHeight);
    }

    g.setColour (juce::Colours::black);
    g.fillRect (0, getHeight() - 1, getWidth() - 1, 1);
    g.fillRect (getWidth() - 1, 0, 1, getHeight() - 1);
    // Drawn after the black edges, so the light colour wins in the top right and bottom left
    // corners that both reach.
    g.setColour (juce::Colour (lightEdge));
    g.fillRect (0, 0, getWidth(), 1);
    g.fillRect (0, 0, 1, getHeight());
}
