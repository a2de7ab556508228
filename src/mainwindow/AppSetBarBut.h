#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

//==============================================================================
/**
    The three-bar button at the app bar's left edge. A plain click reports 128
    (the library window); a right click, or a click with a modifier key held,
    reports 127 (the arrangement menu). The owner reads the reported id after
    the broadcast. Message thread only.
*/
class AppSetBarBut  : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    explicit AppSetBarBut (MidiCntrState& state);
    ~AppSetBarBut() override;

    static constexpr int libraryId = 128;
    static constexpr int arrangementMenuId = 127;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    MidiCntrState& cntrState;
    int reportedId = 0;
    juce::OwnedArray<juce::Component> components;   // stays empty

private:
    bool menuClick = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppSetBarBut)
};
