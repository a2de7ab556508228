#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VareskAudioProcessor;

//==============================================================================
/** One channel's small view on the controls page: where its 15 knobs, 15
    switches and two wheels stand. The page writes the values; a click on the
    view asks the page (through the change message) to show this channel.
    Message thread only.
*/
class ChannelCntrClass  : public juce::Component,
                          public juce::ChangeBroadcaster
{
public:
    ChannelCntrClass (VareskAudioProcessor* processor, int channelIndex);
    ~ChannelCntrClass() override;

    static constexpr int numControls = 15;
    static constexpr int firstSwitchIndex = 30;     // ChanCnt_QV6_Change: 30-44 are the switches

    /** Index 0-14 sets knob value index, 30-44 switch value index - 30; any
        other index is ignored. Repaints only when the value changed. */
    void ChanCnt_QV6_Change (int index, int value);

    /** The wheels' values (0-127); the area of that wheel is repainted. */
    void setPitchWheel (int value);
    void setModWheel (int value);

    /** Where a knob's or switch's mark column stands, and the wheel areas, in
        the view's own pixels. */
    juce::Rectangle<int> markColumnArea (int control) const;
    juce::Rectangle<int> wheelArea (int wheelX) const;

    /** Top of the wheel thumb for a value: the travel is multiplied before it
        is divided, so every value moves the thumb. */
    int thumbTop (int value) const;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    //==============================================================================
    VareskAudioProcessor* processor;
    int knobValues[numControls] {};
    int switchValues[numControls] {};
    int pitchWheelValue = 64;
    int modWheelValue = 0;
    int channel;
    static constexpr int markColumns[5] = { 52, 75, 98, 121, 144 };
    static constexpr int pitchWheelX = 32, modWheelX = 60, wheelTop = 62, wheelTravel = 60;
    float scale = 1.0f;
    juce::Image background, knobStrip, wheelThumb;

private:
    void setWheel (int& stored, int value, int wheelX);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelCntrClass)
};
