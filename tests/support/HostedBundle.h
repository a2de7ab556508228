#pragma once

// A plug-in's bundle as a VST3 host finds it.

#include <juce_audio_processors/juce_audio_processors.h>

/** <name>.vst3/Contents/<arch>/<name>.so: the bundle is three folders up. */
inline juce::File bundleOf (const juce::File& module)
{
    return module.getParentDirectory().getParentDirectory().getParentDirectory();
}

/** The bundle's plug-in; nothing unless it holds exactly one. */
inline std::unique_ptr<juce::PluginDescription> describe (const juce::File& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());
    return found.size() == 1 ? std::make_unique<juce::PluginDescription> (*found[0]) : nullptr;
}
