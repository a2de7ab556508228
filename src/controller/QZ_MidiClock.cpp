#include "QZ_MidiClock.h"

QZ_MidiClock::QZ_MidiClock()
    : clockMessage (std::make_unique<juce::MidiMessage> (juce::MidiMessage::midiClock())),
      continueMessage (std::make_unique<juce::MidiMessage> (juce::MidiMessage::midiContinue())),
      stopMessage (std::make_unique<juce::MidiMessage> (juce::MidiMessage::midiStop())),
      songPositionMessage (std::make_unique<juce::MidiMessage> (juce::MidiMessage::songPositionPointer (0)))
{
}

QZ_MidiClock::~QZ_MidiClock() = default;

juce::int64 QZ_MidiClock::songPositionFor (double quarterNotes)
{
    return (juce::int64) std::ceil (quarterNotes * 4.0);
}

juce::int64 QZ_MidiClock::clockIntervalFor (double sampleRate, double bpm)
{
    if (! (bpm > 0.0) || ! (sampleRate > 0.0))
        return 0;

    // nearbyint rounds halves to even in the default rounding mode.
    return (juce::int64) std::nearbyint (sampleRate * 60.0 / (bpm * 24.0));
}

double QZ_MidiClock::resumePositionFor (double quarterNotes)
{
    // During a pre-roll the instrument continues from the song's start.
    return juce::jmax (0.0, (double) songPositionFor (quarterNotes) / 4.0);
}

void QZ_MidiClock::addSongPosition (double quarterNotes, int offset, juce::MidiBuffer& out)
{
    // A pre-roll's negative position would wrap to a far sixteenth: it is the
    // song's start. Only the low 14 bits fit the message's two data bytes.
    const auto bounded = std::isfinite (quarterNotes) ? juce::jlimit (0.0, 1.0e12, quarterNotes) : 0.0;
    const auto v = (int) (songPositionFor (bounded) & 0x3FFF);
    *songPositionMessage = juce::MidiMessage::songPositionPointer (v);
    out.addEvent (*songPositionMessage, offset);
}

void QZ_MidiClock::addBlockMessages (const juce::AudioPlayHead::CurrentPositionInfo& transport,
                                     double sampleRate, int numSamples, juce::MidiBuffer& out)
{
    const auto p = transport.ppqPosition;

    // The tolerance in quarter notes; without a usable tempo the position stands
    // still, so only an exact match is continuous.
    const auto window = transport.bpm > 0.0 ? tolerance * transport.bpm / 60.0 : 0.0;
    const bool continuous = lastPosition - window <= p && p <= lastPosition + window;

    if (transport.isPlaying || transport.isRecording)
    {
        addPlayingBlock (transport, sampleRate, numSamples, continuous, out);
        return;
    }

    // Stopped: tell the instrument once when the transport stops or the locator moves.
    if (wasPlaying || ! continuous)
    {
        out.addEvent (*stopMessage, 0);
        addSongPosition (p, 0, out);
    }

    lastPosition = p;
    pendingFlags = continueDue;
    wasPlaying = false;
}

void QZ_MidiClock::addPlayingBlock (const juce::AudioPlayHead::CurrentPositionInfo& transport, double sampleRate,
                                    int numSamples, bool continuous, juce::MidiBuffer& out)
{
    const auto p = transport.ppqPosition;
    const auto bpm = transport.bpm;

    if (wasPlaying)
    {
        if (! continuous)
        {
            // The host jumped: position the instrument and continue at the next sixteenth.
            resumePosition = resumePositionFor (p);

            if (pendingFlags == 0)
                out.addEvent (*stopMessage, 0);

            addSongPosition (p, 0, out);
            pendingFlags = continueDue;
        }
    }
    else
    {
        resumePosition = resumePositionFor (p);

        if (! continuous)
            addSongPosition (resumePosition, 0, out);
    }

    const bool tempoUsable = bpm > 0.0 && sampleRate > 0.0;
    const auto quarterNotesPerSample = tempoUsable ? bpm / 60.0 / sampleRate : 0.0;
    const auto samplesPerQuarterNote = tempoUsable ? 60.0 / bpm * sampleRate : 0.0;
    const auto interval = clockIntervalFor (sampleRate, bpm);
    const auto blockStart = (juce::int64) std::floor (p * samplesPerQuarterNote + 0.5);
    const bool loopUsable = tempoUsable && transport.isLooping && transport.ppqLoopStart != transport.ppqLoopEnd;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto y = p + i * quarterNotesPerSample;
        lastPosition = y;

        if (y >= resumePosition)
        {
            if ((pendingFlags & continueDue) != 0)
            {
                out.addEvent (*continueMessage, i);
                pendingFlags &= (juce::uint8) ~continueDue;
            }

            if (loopUsable && (pendingFlags & stopSentAtLoopEnd) == 0)
            {
                const auto toLoopEnd = (juce::int64) std::floor (std::abs (transport.ppqLoopEnd - y) * samplesPerQuarterNote + 0.5);

                if (interval >= toLoopEnd)
                {
                    out.addEvent (*stopMessage, i);
                    pendingFlags |= stopSentAtLoopEnd;
                }
            }
        }

        if (clockEnabled && interval > 0 && (blockStart + i) % interval == 0)
            out.addEvent (*clockMessage, i);
    }

    wasPlaying = true;
}
