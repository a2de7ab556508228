#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class KeyPlayClass;
class MidiCntrState;

//==============================================================================
/**
    The strip along the bottom of the main window: the instrument's status
    text and the computer-keyboard note player. It is also the handle that
    pulls the hidden on-screen keyboard up: a press reports 124, every drag
    step 125 and the release 126, each with the vertical drag offset; the main
    window reads reportCode and dragOffset during the broadcast.
    Message thread only.
*/
class AppFoot  : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    explicit AppFoot (MidiCntrState& state);
    ~AppFoot() override;

    enum Code { pressCode = 124, dragCode = 125, releaseCode = 126 };

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override  {}

    /** Sets the status text and repaints the text's strip. */
    void setStatusText (const juce::String& text);

    //==============================================================================
    MidiCntrState& cntrState;
    std::unique_ptr<KeyPlayClass> keyPlayer;
    juce::String statusText;
    int textX = 10, textY = 5;
    int fontHeight = 10;
    int reportCode = 0;
    int dragOffset = 0;

private:
    void report (int code, int offset);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppFoot)
};
