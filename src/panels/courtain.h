#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The translucent cover over a zone row that is not active: it darkens the
    row and takes its clicks, announcing each with a change message.
    Message thread only. */
class courtain  : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    courtain() = default;

    void paint (juce::Graphics& g) override             { g.fillAll (juce::Colour (0x99000000)); }
    void mouseDown (const juce::MouseEvent&) override   { sendChangeMessage(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (courtain)
};
