#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The patches the plug-in ships with: five factory presets for the first
    slots of a new bank, and the empty patch for the other 59.
*/
class Factory_Presets_QV6
{
public:
    static constexpr int numPresets = 5;

    /** The 300-byte record of factory preset 0-4; the empty patch for any other. */
    static juce::MemoryBlock getPresetRecord (int preset);

    /** The 300-byte record that fills every slot without a preset. */
    static juce::MemoryBlock getEmptyPatch();
};
