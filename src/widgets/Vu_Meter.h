#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The level meter of a mixer strip. The owner sets `level` from a note's
    velocity and starts the timer; each tick lets the level fall by 8 and the
    timer stops once the meter is (nearly) dark. Message thread only.
*/
class Vu_Meter  : public juce::Component,
                  public juce::Timer
{
public:
    Vu_Meter();
    ~Vu_Meter() override;

    void timerCallback() override;
    void paint (juce::Graphics&) override;

    int level = 0;                      // 0-127
    float meterScale = 1.0f;
    juce::Image stripImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Vu_Meter)
};
