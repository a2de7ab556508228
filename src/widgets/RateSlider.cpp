/*
 * Turns mouse input into a clamped whole-number value by two routes: a press on an arrow starts a
 * timer that steps it, and a drag that began on the bar computes it from x. Both end in one setter
 * that stores, repaints and notifies listeners, and painting derives the bar from the stored
 * value.
 */
#include "RateSlider.h"

#include "widgets/PictureList.h"

namespace
{
    constexpr int barLeft = 18, barWidth = 164;
    constexpr int leftArrowEnd = 17, rightArrowStart = 183;
    constexpr int repeatMs = 100;
}

RateSlider::RateSlider()
{
    imageDown = PictureList::load ("RateSlider_rateSlider_dn");
    imageUp = PictureList::load ("RateSlider_rateSlider_up");
    setSize (200, 18);
}

RateSlider::~RateSlider()
{
    stopTimer();
}

void RateSlider::setValueReported (float v)
{
    // Drags beyond the bar's ends and steps past a limit are caught here; listeners are notified
    // even if the value stays the same.
    value = juce::jmin (maxValue, juce::jmax (0.0f, v));
    repaint();
    sendChangeMessage();
}

void RateSlider::mouseDown (const juce::MouseEvent& e)
{
    // The release leaves dragging set, so it is cleared here; otherwise a drag begun on an arrow
    // would also set the value from x.
    leftHeld = rightHeld = dragging = false;

    if (e.x <= leftArrowEnd || e.x >= rightArrowStart)
    {
        leftHeld = e.x <= leftArrowEnd;
        rightHeld = ! leftHeld;
        stepDirection = leftHeld ? -1 : 1;
        startTimer (repeatMs);      // the first step comes one period after the press
        return;
    }

    downX = e.x;
    dragging = true;
}

void RateSlider::mouseDrag (const juce::MouseEvent& e)
{
    // Single precision on purpose: 164 / 0.164f comes out at exactly 1000,
    // so the bar's right end reaches the maximum.
    if (dragging)
        setValueReported ((float) (int) ((float) (e.x - barLeft) / pixelsPerUnit));
}

void RateSlider::mouseUp (const juce::MouseEvent&)
{
    leftHeld = rightHeld = false;
    stopTimer();
    repaint();
}

void RateSlider::timerCallback()
{
    setValueReported ((float) (int) (value + (float) stepDirection));
}

void RateSlider::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);

    g.setOpacity (1.0f);
    g.drawImage (imageUp, 0, 0, 200, 18, 0, 0, 200, 18);
    if (leftHeld)
        g.drawImage (imageDown, 0, 0, 18, 18, 0, 0, 18, 18);
    if (rightHeld)
        g.drawImage (imageDown, 182, 0, 18, 18, 182, 0, 18, 18);

    // Black covers the part not reached: at 500 the reached width is 82, so the cover starts at x
    // 100 and is 82 wide.
    const int reached = reachedWidth();
    g.setColour (juce::Colours::black);
    g.fillRect (reached + barLeft, 1, barWidth - reached, 16);

    g.setColour (juce::Colour (0xfffff2ff));
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));
    g.drawText (juce::String ((int) value) + " ms", 28, 0, 140, 18, juce::Justification::centred, false);
}
