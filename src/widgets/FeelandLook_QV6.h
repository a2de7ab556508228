#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** Shared drawing helpers and textures that every panel paints with. */
class FeelAndLook
{
public:
    FeelAndLook() = default;
    ~FeelAndLook() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeelAndLook)
};
