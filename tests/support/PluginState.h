#pragma once

// A plug-in's state as its host reads it.

#include <juce_audio_processors/juce_audio_processors.h>

inline juce::MemoryBlock hostStateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}
