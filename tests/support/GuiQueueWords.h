#pragma once

// The words the controller state hands its editors through guiParamQueue
// (64 bits) and guiEventQueue (32 bits), as the tests expect and take them.

#include "controller/DisplayWords.h"
#include "controller/MidiCntrState.h"

#include <vector>

using DisplayWords::paramWord;

/** The whole event words of the instrument coming on line and going off line. */
constexpr juce::uint32 onLineWord  = DisplayWords::eventWord (DisplayWords::onLineEvent),
                       offLineWord = DisplayWords::eventWord (DisplayWords::offLineEvent);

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
