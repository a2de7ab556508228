#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** The control images that several widgets share: knob film strip and its shadow, fader caps, the wide two-state button faces. */
class VuxResor
{
public:
    VuxResor() = default;
    ~VuxResor() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuxResor)
};
