#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

//==============================================================================
/**
    Turns the host transport into MIDI clock, song position, stop and continue
    messages for the instrument, one processing block at a time. Its state
    carries from block to block; the first block always counts as a jump.

    Audio thread only (the processor holds processLock around it).
*/
class QZ_MidiClock
{
public:
    QZ_MidiClock();
    ~QZ_MidiClock();

    /** Adds this block's messages to out, at sample offsets within the block.
        The transport is the host's as of the previous block. */
    void addBlockMessages (const juce::AudioPlayHead::CurrentPositionInfo& transport,
                           double sampleRate, int numSamples, juce::MidiBuffer& out);

    /** Sixteenth notes for a position in quarter notes, rounded up. */
    static juce::int64 songPositionFor (double quarterNotes);

    /** Where playback continues after a stop or a jump to a position: the next
        sixteenth, and never before the song's start. */
    static double resumePositionFor (double quarterNotes);

    /** Samples between two clocks (24 per quarter note), to the nearest whole
        number with ties to even; 0 when the tempo gives no usable interval. */
    static juce::int64 clockIntervalFor (double sampleRate, double bpm);

    //==============================================================================
    bool clockEnabled = true;
    bool wasPlaying = false;
    double lastPosition = -999.0;       // quarter notes: far from any real start
    double tolerance = 0.001;           // seconds
    double resumePosition = 0.0;        // quarter notes
    juce::uint8 pendingFlags = 0;       // bit 0: stop sent at the loop end; bit 1: continue due

    std::unique_ptr<juce::MidiMessage> clockMessage;
    std::unique_ptr<juce::MidiMessage> continueMessage;
    std::unique_ptr<juce::MidiMessage> stopMessage;
    std::unique_ptr<juce::MidiMessage> songPositionMessage;

private:
    static constexpr juce::uint8 stopSentAtLoopEnd = 1, continueDue = 2;

    void addSongPosition (double quarterNotes, int offset, juce::MidiBuffer& out);
    void addPlayingBlock (const juce::AudioPlayHead::CurrentPositionInfo& transport, double sampleRate,
                          int numSamples, bool continuous, juce::MidiBuffer& out);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QZ_MidiClock)
};
