#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** The plug-in's bank of 64 patches of 300 bytes and the working patch. */
class PlugBank
{
public:
    PlugBank() = default;
    ~PlugBank() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlugBank)
};
