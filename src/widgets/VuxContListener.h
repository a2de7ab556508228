#pragma once

#include <juce_core/juce_core.h>

class VuxCont;

//==============================================================================
/** Receives every gesture of a VuxCont as a SelectionMessage word,
    synchronously on the message thread. The control shows nothing new until
    the listener accepts the proposal and calls VuxCont::ValueHasChanged.
*/
class VuxContListener
{
public:
    virtual ~VuxContListener() = default;

    virtual void Value_SC_Changed (VuxCont* control, juce::uint64 eventWord) = 0;
};
