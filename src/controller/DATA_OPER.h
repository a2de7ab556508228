#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** The parameter map: per row the send kind, controller, group, sub-index, channel, range, display code and caption, and the current values of the 4394 host parameters. */
class DATA_OPER
{
public:
    DATA_OPER() = default;
    ~DATA_OPER() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DATA_OPER)
};
