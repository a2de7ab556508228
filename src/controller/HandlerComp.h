#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    Never shown: only its broadcaster is used. MidiCntrState::setAutoParChange
    sends a change message through it after appending to hostParamQueue, and the
    processor, subscribed at creation, drains the queue on the message thread.
*/
class HandlerComp  : public juce::Component,
                     public juce::ChangeBroadcaster
{
public:
    HandlerComp() = default;
    ~HandlerComp() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HandlerComp)
};
