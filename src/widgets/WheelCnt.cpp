/*
 * Turns drags and wheel steps into a value and shows the film-strip frame that matches it. User
 * input goes through moveTo, which reports changes, while showValue updates the same value and
 * frame silently, so a value followed from elsewhere is not sent back.
 */
#include "WheelCnt.h"

#include "VareskResources.h"

WheelCnt::WheelCnt (int initialValue, int shouldSpringBack, int, bool)
    : filmStrip (VARESK_LAZY_PICTURE (WheelCnt_modWheelfilmstrip))
{
    value = initialValue < 0 ? 127.0f : (float) juce::jmin (initialValue, 127);
    frame = frameFor (value);
    springBack = shouldSpringBack != 0;
    setOpaque (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

WheelCnt::~WheelCnt() = default;

void WheelCnt::moveTo (float v)
{
    if (v == value)
        return;

    v = juce::jlimit (minValue, maxValue, v);
    // Checked again after clamping: at 127, a request for 140 becomes 127 and must not report a
    // change.
    if (v == value)
        return;

    value = v;
    frame = frameFor (v);
    sendChangeMessage();
    repaint();
}

void WheelCnt::showValue (int v)
{
    const auto clamped = juce::jlimit (minValue, maxValue, (float) v);

    if (clamped == value)
        return;

    value = clamped;
    frame = frameFor (clamped);
    repaint();
}

void WheelCnt::mouseDown (const juce::MouseEvent& e)
{
    downY = e.y;
    downValue = (int) value;
}

void WheelCnt::mouseDrag (const juce::MouseEvent& e)
{
    // Measured from the press, not the previous event: pressed at 64, 10 pixels up gives 74.
    moveTo ((float) (downValue + (downY - e.y)));
}

void WheelCnt::mouseUp (const juce::MouseEvent&)
{
    // With the maximum at 127, 63.5 rounds up to the centre 64.
    if (springBack)
        moveTo (std::ceil (maxValue / 2.0f));
}

void WheelCnt::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0)
        moveTo ((float) (int) (value + 1.0f));
    else if (wheel.deltaY < 0)
        moveTo ((float) (int) (value - 1.0f));
}

void WheelCnt::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0e0d0d));
    g.setColour (juce::Colours::black);
    // Frame 17, for value 64, starts at x 1157.
    g.drawImage (filmStrip, 0, 0, drawW, drawH, 1 + 68 * frame, 0, 65, 260);
}
