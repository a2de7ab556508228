/*
 * Checks which MIDI clock, stop, continue and song position messages a host transport produces,
 * and at which sample offsets. The early tests drive one QZ_MidiClock directly, block by block,
 * through runBlock; the clock remembers the previous blocks, so the order of calls inside a test
 * matters. The last two go through the whole processor to an emulated instrument, where the send
 * delay and the clock option come into play as well.
 */
#include <gtest/gtest.h>

#include "controller/MIDI_PORTS_Control.h"
#include "controller/QZ_MidiClock.h"
#include "emulator/EmulatedInstrument.h"
#include "plugin/PluginProcessor.h"
#include "support/DeviceMessages.h"
#include "support/PlacedEvents.h"
#include "support/TestDataFolder.h"

namespace
{
    using Transport = juce::AudioPlayHead::CurrentPositionInfo;

    const Bytes stopBytes { 0xFC }, continueBytes { 0xFB }, clockBytes { 0xF8 };

    // Resetting first leaves the fields not set here, looping among them, at JUCE's defaults, so a
    // test that needs a loop has to add it.
    Transport transportAt (double ppq, bool playing, double bpm)
    {
        Transport t;
        t.resetToDefault();
        t.ppqPosition = ppq;
        t.isPlaying = playing;
        t.bpm = bpm;
        return t;
    }

    // The clock comes in by reference because its state must carry over from one call to the next.
    // The buffer is new on each call, so the result holds this block's messages alone, with
    // positions counted from the block's start.
    std::vector<PlacedEvent> runBlock (QZ_MidiClock& midiClock, const Transport& t, double sampleRate, int numSamples)
    {
        juce::MidiBuffer buffer;
        midiClock.addBlockMessages (t, sampleRate, numSamples, buffer);
        return eventsOf (buffer);
    }

    std::vector<int> clockOffsets (const std::vector<PlacedEvent>& events)
    {
        std::vector<int> offsets;

        for (auto& e : events)
            if (e.bytes == clockBytes)
                offsets.push_back (e.position);

        return offsets;
    }
}

//==============================================================================
TEST (MidiClockRounding, SongPositionsRoundUpAndIntervalsTieToEven)
{
    struct Position { double quarterNotes; juce::int64 sixteenths; };
    // A quarter note has four sixteenths: 1.1 gives 4.4 and rounds up to 5, while 1.25 is exactly
    // 5 and stays. Rounding is towards the later position for negative values too, so -0.1 (-0.4
    // sixteenths) gives 0.
    for (auto c : { Position { 0.0, 0 }, Position { 1.1, 5 }, Position { 1.25, 5 }, Position { 4.0, 16 },
                    Position { 4.01, 17 }, Position { -0.1, 0 }, Position { -1.0, -4 } })
        EXPECT_EQ (QZ_MidiClock::songPositionFor (c.quarterNotes), c.sixteenths) << c.quarterNotes;

    struct Interval { double sampleRate, bpm; juce::int64 samples; };
    // The interval is sampleRate * 60 / (bpm * 24), as MIDI has 24 clocks per quarter note: 48000
    // * 60 / 2880 = 1000. A tempo of zero or below gives 0, meaning no interval.
    for (auto c : { Interval { 44100.0, 100.0, 1102 },     // 1102.5: down to even
                    Interval { 3.0, 1.0, 8 },               // 7.5: up to even
                    Interval { 48000.0, 120.0, 1000 },
                    Interval { 44100.0, 0.0, 0 },
                    Interval { 44100.0, -10.0, 0 } })
        EXPECT_EQ (QZ_MidiClock::clockIntervalFor (c.sampleRate, c.bpm), c.samples) << c.sampleRate << " " << c.bpm;

    // Song positions keep only their low 14 bits.
    QZ_MidiClock midiClock;
    // 4096.25 quarter notes are 16385 sixteenths, one past what 14 bits can count, so the position
    // sent wraps to 1.
    EXPECT_EQ (runBlock (midiClock, transportAt (4096.25, false, 120.0), 48000.0, 64),
               (std::vector<PlacedEvent> { { 0, stopBytes }, { 0, songPosition (16385 & 0x3FFF) } }));
}

TEST (MidiClock, StopsOnceThenStartsWithContinueAndAlignedClocks)
{
    QZ_MidiClock midiClock;
    const double rate = 44100.0, bpm = 100.0;

    // A new clock reports a stopped transport once even though nothing has played yet; the same
    // block repeated then sends nothing.
    EXPECT_EQ (runBlock (midiClock, transportAt (0.0, false, bpm), rate, 4096),
               (std::vector<PlacedEvent> { { 0, stopBytes }, { 0, songPosition (0) } }));
    EXPECT_TRUE (runBlock (midiClock, transportAt (0.0, false, bpm), rate, 4096).empty());

    const auto first = runBlock (midiClock, transportAt (0.0, true, bpm), rate, 4096);
    EXPECT_EQ (withoutClocks (first), (std::vector<PlacedEvent> { { 0, continueBytes } }));
    // The interval is 1102.5 samples rounded to 1102, and the clocks step by that whole number.
    EXPECT_EQ (clockOffsets (first), (std::vector<int> { 0, 1102, 2204, 3306 }));

    // The next block goes on where this one ended: clocks stay on multiples of
    // the interval counted from the song's start.
    const auto second = runBlock (midiClock, transportAt (4096 * bpm / 60.0 / rate, true, bpm), rate, 4096);
    // The block starts at sample 4096 of the song. The next multiple of 1102 is 4408, which lies
    // 312 samples into it.
    EXPECT_EQ (clockOffsets (second), (std::vector<int> { 312, 1414, 2516, 3618 }));
    EXPECT_TRUE (withoutClocks (second).empty());

    // Stopping sends stop and the position once.
    const auto stopAt = 8192 * bpm / 60.0 / rate;
    // At 100 bpm a quarter note is 26460 samples, so sample 8192 is about 1.24 sixteenths in and
    // the position rounds up to 2.
    EXPECT_EQ (runBlock (midiClock, transportAt (stopAt, false, bpm), rate, 4096),
               (std::vector<PlacedEvent> { { 0, stopBytes }, { 0, songPosition (2) } }));
    EXPECT_TRUE (runBlock (midiClock, transportAt (stopAt, false, bpm), rate, 4096).empty());
}

TEST (MidiClock, AMovedLocatorContinuesAtTheNextSixteenth)
{
    QZ_MidiClock midiClock;
    // Uses up the first stop and position, so that the next block shows the effect of the move
    // alone.
    runBlock (midiClock, transportAt (0.0, false, 120.0), 48000.0, 512);

    EXPECT_EQ (runBlock (midiClock, transportAt (1.1, false, 120.0), 48000.0, 512),
               (std::vector<PlacedEvent> { { 0, stopBytes }, { 0, songPosition (5) } }));

    // 0.15 quarter notes at 24000 samples per quarter note: sample 3600.
    const auto events = withoutClocks (runBlock (midiClock, transportAt (1.1, true, 120.0), 48000.0, 4096));
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].bytes, continueBytes);
    EXPECT_NEAR (events[0].position, 3600, 1);
}

TEST (MidiClock, AJumpDuringPlaybackStopsRepositionsAndContinues)
{
    QZ_MidiClock midiClock;
    // Quarter notes per sample, used to place each following block exactly where the previous one
    // ended.
    const double rate = 48000.0, bpm = 120.0, perSample = bpm / 60.0 / rate;
    runBlock (midiClock, transportAt (0.0, false, bpm), rate, 512);
    runBlock (midiClock, transportAt (0.0, true, bpm), rate, 512);

    // After the block at 0.0 the clock expects to go on near 0.02, so 10.3 counts as a jump. 10.3
    // * 4 = 41.2 rounds up to 42, which is quarter note 10.5 and lies beyond this block's 512
    // samples.
    EXPECT_EQ (withoutClocks (runBlock (midiClock, transportAt (10.3, true, bpm), rate, 512)),
               (std::vector<PlacedEvent> { { 0, stopBytes }, { 0, songPosition (42) } }));

    // The continue comes at 10.5, 4800 samples after the jump, with nothing else.
    std::vector<std::pair<int, Bytes>> later;

    // Eleven more blocks reach sample 6144, well past the expected 4800. Offsets are counted from
    // the jump; the continue falls in block 9, which starts at 4608.
    for (int block = 1; block < 12; ++block)
        for (auto& e : withoutClocks (runBlock (midiClock, transportAt (10.3 + block * 512 * perSample, true, bpm), rate, 512)))
            later.push_back ({ block * 512 + e.position, e.bytes });

    ASSERT_EQ (later.size(), 1u);
    EXPECT_EQ (later[0].second, continueBytes);
    EXPECT_NEAR (later[0].first, 4800, 1);
}

TEST (MidiClock, AHostLoopStopsBeforeItsEndAndContinuesAtItsStart)
{
    QZ_MidiClock midiClock;
    const double rate = 48000.0, bpm = 120.0;     // a clock every 1000 samples, 24000 per quarter note

    auto looping = [&] (double ppq)
    {
        auto t = transportAt (ppq, true, bpm);
        t.isLooping = true;
        t.ppqLoopStart = 4.0;
        t.ppqLoopEnd = 8.0;
        return t;
    };

    // Gives the clock the position 7.0 while stopped. It is a whole sixteenth, so playback can
    // continue at sample 0 of the next block.
    runBlock (midiClock, transportAt (7.0, false, bpm), rate, 512);

    // The last quarter note of the pass: continue at once, then a stop within
    // the last clock interval before the loop end.
    const auto pass = withoutClocks (runBlock (midiClock, looping (7.0), rate, 24000));
    ASSERT_EQ (pass.size(), 2u);
    EXPECT_EQ (pass[0], (PlacedEvent { 0, continueBytes }));
    EXPECT_EQ (pass[1].bytes, stopBytes);
    // The block ends exactly at the loop end, 24000 samples on, so the last 1000-sample interval
    // begins at 23000.
    EXPECT_NEAR (pass[1].position, 23000, 1);

    // Back at the loop start: position 16 and continue, no second stop.
    EXPECT_EQ (runBlock (midiClock, looping (4.0), rate, 4800),
               (std::vector<PlacedEvent> { { 0, songPosition (16) }, { 0, continueBytes }, { 0, clockBytes }, { 1000, clockBytes },
                                     { 2000, clockBytes }, { 3000, clockBytes }, { 4000, clockBytes } }));
}

TEST (MidiClock, NoTempoMeansNoClocks)
{
    QZ_MidiClock midiClock;
    runBlock (midiClock, transportAt (0.0, false, 0.0), 48000.0, 512);
    // With a tempo of 0 the interval is 0, and stepping by it would never leave the first clock.
    EXPECT_TRUE (clockOffsets (runBlock (midiClock, transportAt (0.0, true, 0.0), 48000.0, 512)).empty());
}

//==============================================================================
TEST (MidiClockSending, GoesToTheInstrumentWithTheSendDelayOnlyWhenTheOptionIsOn)
{
    TestDataFolder::clear();
    EmulatorSession session;
    EmulatorSession::saveEmulatorPortNames();

    for (bool option : { false, true })
    {
        VareskAudioProcessor processor;
        auto& cntr = processor.cntrState;
        ASSERT_TRUE (cntr.midiPorts->outputOpen);

        // Set before prepareToPlay, as are the option, rate and block size. Mode 402 at 48000 Hz
        // gives the 64 ms delay expected below.
        cntr.latencyMode = 402;
        cntr.clockOption = option;
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);

        juce::AudioBuffer<float> audio (2, 512);
        audio.clear();
        juce::MidiBuffer midi;

        // Drops whatever arrived during set-up, so that the checks see this one block's output.
        session.instrument->clearReceived();
        const auto startedAt = juce::Time::getMillisecondCounterHiRes();
        processor.processBlock (audio, midi);
        const auto endedAt = juce::Time::getMillisecondCounterHiRes();     // a busy machine may stretch the block

        if (! option)
        {
            // 150 ms is longer than the 64 ms send delay, so a message that was merely delayed
            // would still be caught.
            EXPECT_FALSE (session.instrument->waitForReceived (1, 150));
            EXPECT_FALSE (processor.midiClock.clockEnabled);
            continue;
        }

        ASSERT_TRUE (session.instrument->waitForReceived (2));
        EXPECT_EQ (session.instrument->getReceivedBytes(), (std::vector<Bytes> { stopBytes, songPosition (0) }));
        // The send happens somewhere between the two time stamps. If they were 1000 and 1010, the
        // due time would have to lie between 1061 and 1077, which includes 3 ms of tolerance at
        // either end.
        const auto dueMs = session.instrument->getReceived()[0].dueMs;
        EXPECT_GE (dueMs, startedAt + 64.0 - 3.0);
        EXPECT_LE (dueMs, endedAt + 64.0 + 3.0);
    }

    TestDataFolder::clear();
}

TEST (MidiClockSending, TheNextBlockFollowsTheHostsTransport)
{
    // Reports the same playing position on every call; the song does not advance between blocks.
    struct HostPlayHead : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setPpqPosition (0.0);
            info.setBpm (120.0);
            return info;
        }
    } hostPlayHead;

    TestDataFolder::clear();
    EmulatorSession session;
    EmulatorSession::saveEmulatorPortNames();

    VareskAudioProcessor processor;
    processor.cntrState.clockOption = true;
    // At 120 bpm and 48000 Hz a block of 1000 samples is exactly one clock interval, so the
    // playing block holds a single clock, at its start.
    processor.setRateAndBufferSizeDetails (48000.0, 1000);
    processor.prepareToPlay (48000.0, 1000);
    EXPECT_TRUE (processor.midiClock.clockEnabled);
    processor.setPlayHead (&hostPlayHead);

    juce::AudioBuffer<float> audio (2, 1000);
    juce::MidiBuffer midi;

    // The first block still works from the default (stopped) transport; the
    // second from the host's, copied at the end of the first.
    processor.processBlock (audio, midi);
    EXPECT_TRUE (processor.transportInfo.isPlaying);
    processor.processBlock (audio, midi);

    ASSERT_TRUE (session.instrument->waitForReceived (4));
    EXPECT_EQ (session.instrument->getReceivedBytes(),
               (std::vector<Bytes> { stopBytes, songPosition (0), continueBytes, clockBytes }));

    // Without a play head the transport falls back to the defaults.
    processor.setPlayHead (nullptr);
    processor.processBlock (audio, midi);
    EXPECT_FALSE (processor.transportInfo.isPlaying);
    EXPECT_EQ (processor.transportInfo.bpm, 120.0);

    processor.releaseResources();
    TestDataFolder::clear();
}
