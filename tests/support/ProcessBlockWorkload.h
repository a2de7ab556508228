#pragma once

#include "plugin/PluginProcessor.h"
#include "support/QuietMidiBackend.h"

//==============================================================================
/**
    A processor under a full processing load: the host's transport playing at
    120 BPM with the MIDI clock on and its output open, the host sending notes
    and a pitch wheel, and the instrument's messages waiting in hostMidiBuffer
    as the MIDI input thread leaves them. Every few seconds of song the host
    loops back, so stops, song positions and continues go out as well.
*/
struct ProcessBlockWorkload
{
    ProcessBlockWorkload (double sampleRate, int blockSize);
    ~ProcessBlockWorkload();

    /** Fills the host's and the instrument's MIDI for the next block (as the
        host and the MIDI input thread would, outside the processing call). */
    void prepareNextBlock();

    /** The processing call alone. */
    void process();

    struct PlayHead  : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override    { return info; }
        PositionInfo info;
    };

    QuietMidiBackend::Session midi;
    std::unique_ptr<VareskAudioProcessor> processor;
    PlayHead playHead;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer hostMidi;
    const double sampleRate;
    const int blockSize;
    juce::int64 blockCount = 0;
};
