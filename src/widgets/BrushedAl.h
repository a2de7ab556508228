#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** Holder of the brushed-metal look filed under this name; the panels that use its pictures load them themselves. */
class BrushedAl  : public juce::Component
{
public:
    BrushedAl() = default;
    ~BrushedAl() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrushedAl)
};
