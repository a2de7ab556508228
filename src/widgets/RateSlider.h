#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The horizontal millisecond slider of the latency window, 200 x 18: a step
    arrow at each end that repeats every 100 ms while held, and a 164-px bar
    between them that maps the mouse x absolutely onto 0-1000 ms. Every change
    sends a change message; the owner reads `value`. Message thread only.
*/
class RateSlider  : public juce::Component,
                    public juce::ChangeBroadcaster,
                    public juce::Timer
{
public:
    RateSlider();
    ~RateSlider() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void timerCallback() override;
    void paint (juce::Graphics&) override;

    /** Width of the bar's part that the value reaches, in pixels. */
    int reachedWidth() const    { return (int) (value * pixelsPerUnit); }

    //==============================================================================
    bool leftHeld = false, rightHeld = false;
    bool dragging = false;
    float value = 0.0f;
    float minValue = 0.0f, maxValue = 1000.0f;
    float pixelsPerUnit = 164.0f / 1000.0f;
    int stepDirection = 1;
    int downX = 0;
    juce::Image imageDown, imageUp;

private:
    void setValueReported (float v);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RateSlider)
};
