#pragma once

// The words the controller state hands its editors through guiParamQueue
// (64 bits) and guiEventQueue (32 bits), as the tests expect and take them.

#include "controller/MidiCntrState.h"

#include <vector>

/** The display word of a parameter value: marker 1, the index and the value
    in 16 bits each. */
inline juce::uint64 paramWord (int index, int value)
{
    return ((juce::uint64) 1 << 48) | ((juce::uint64) (juce::uint16) index << 32) | (juce::uint16) value;
}

/** The display events of the instrument coming on line and going off line. */
constexpr juce::uint32 onLineEvent = 0x03000000, offLineEvent = 0x04000000;

/** Everything waiting in guiParamQueue, taken as the editor takes it. */
inline std::vector<juce::uint64> takeParamWords (MidiCntrState& state)
{
    std::vector<juce::uint64> words;
    state.guiParamQueue.drain ([&] (juce::uint64 w) { words.push_back (w); });
    return words;
}

/** Everything waiting in guiEventQueue, taken as the editor takes it. */
inline std::vector<juce::uint32> takeEventWords (MidiCntrState& state)
{
    std::vector<juce::uint32> words;
    state.guiEventQueue.drain ([&] (juce::uint32 w) { words.push_back (w); });
    return words;
}
