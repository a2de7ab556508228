#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/NeverEarlyTimer.h"

class MidiCntrState;

//==============================================================================
/**
    The about box, also the start-up splash: the product picture over the
    darkened window, the version and three credit lines. A click broadcasts;
    with a lifetime the end of that time broadcasts too, never before it (the
    splash stays its full time). The main window closes the box on either.
    Message thread only.
*/
class AboutPanel  : public juce::Component,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster,
                    public NeverEarlyTimer
{
public:
    /** lifetimeMs 0: the box stays until clicked. */
    AboutPanel (MidiCntrState& state, int lifetimeMs);
    ~AboutPanel() override;

    static constexpr int pictureWidth = 512, pictureHeight = 384, pictureTop = 200;
    static const char* const versionText;
    static const char* const creditLines[3];

    void changeListenerCallback (juce::ChangeBroadcaster*) override  {}
    void whenDue() override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override  {}

    /** Stops the timer if it runs (the owner does this before closing the box). */
    void stopLifetime();

    MidiCntrState& cntrState;
    bool timerRunning = false;
    std::unique_ptr<juce::Label> versionLabel;
    juce::Image picture;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
