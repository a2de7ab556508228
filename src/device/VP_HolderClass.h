#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The four per-channel controller lists of the channel's current program and
    effect chain (Synth, Prg Insert, Aux 1, Aux 2): for each list a block of 16
    counts (one per channel) and a block of 16 x 128 controller numbers.
*/
class VP_HolderClass
{
public:
    enum { numLists = 4, numChannels = 16, maxEntries = 128 };

    VP_HolderClass();

    juce::MemoryBlock counts[numLists];       // 16 bytes each
    juce::MemoryBlock controllers[numLists];  // 2048 bytes each: channel * 128 + entry

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VP_HolderClass)
};
