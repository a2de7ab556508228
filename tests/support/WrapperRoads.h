#pragma once

// The two roads by which the framework's VST3 wrapper hands a host's change
// of a parameter to the plug-in: with the processed block's parameter changes
// (the audio road), and from its edit controller when the host sets the value
// there (the controller road, on the message thread, passed over while the
// host's transport plays). Either road hands the change over only when the
// parameter does not already read it.

#include <juce_audio_processors/juce_audio_processors.h>

#include <thread>

namespace wrapperroads
{
    enum class Road { audio, controller };

    /** Hands a change over by one road, as the wrapper does. The audio road
        runs on a thread of its own, as a host's processing does. */
    inline void deliver (juce::AudioProcessorParameter& parameter, float normalised, Road road)
    {
        auto handOver = [&]
        {
            if (parameter.getValue() != normalised)
                parameter.setValue (normalised);
        };

        if (road == Road::controller)
        {
            handOver();
            return;
        }

        std::thread audio (handOver);
        audio.join();
    }

    /** One host change: the controller road first, as the host's edit
        controller gets it before the next processing call, then the audio
        road; while the transport plays, the audio road alone. */
    inline void hostChange (juce::AudioProcessorParameter& parameter, float normalised, bool playing)
    {
        if (! playing)
            deliver (parameter, normalised, Road::controller);

        deliver (parameter, normalised, Road::audio);
    }
}
