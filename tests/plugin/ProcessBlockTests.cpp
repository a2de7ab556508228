/*
 * Runs the processor block by block and checks what leaves each block and what is queued for
 * display. Host MIDI should appear only as display words and note flags, while messages put into
 * hostMidiBuffer under stateLock come out of the next block that has samples. The clock tests
 * stand apart from the fixture: one builds a processor for each case against the emulated
 * instrument, the other calls the clock directly and reads sample positions.
 */
#include <gtest/gtest.h>

#include "emulator/EmulatedInstrument.h"
#include "plugin/PluginProcessor.h"
#include "support/DeviceMessages.h"
#include "support/GuiQueueWords.h"
#include "support/MessageLoop.h"
#include "support/PlacedEvents.h"
#include "support/TestDataFolder.h"

#include <thread>

namespace
{
    /** A processor with its buses on, prepared at 48 kHz. */
    struct ProcessBlockTest : public ::testing::Test
    {
        // The folder is emptied before the processor exists, because an instance reads its files
        // at creation. The rate is stored with setRateAndBufferSizeDetails first, since
        // prepareToPlay called directly does not set what getSampleRate returns.
        ProcessBlockTest()
        {
            TestDataFolder::clear();
            processor = std::make_unique<VareskAudioProcessor>();
            processor->enableAllBuses();
            processor->setRateAndBufferSizeDetails (48000.0, 512);
            processor->prepareToPlay (48000.0, 512);
        }

        ~ProcessBlockTest() override
        {
            // Closing writes the instance's files, so the processor has to go before the folder is
            // cleared; the other way round would leave files for the next test.
            processor.reset();
            TestDataFolder::clear();
        }

        // The MIDI input thread adds the instrument's messages this way: under
        // stateLock, at the millisecond counter of their arrival.
        void receiveFromInstrument (const juce::MidiMessage& m, juce::uint32 arrivalMs)
        {
            const juce::ScopedLock sl (processor->cntrState.stateLock);
            processor->cntrState.hostMidiBuffer.addEvent (m, (int) arrivalMs);
        }

        juce::MidiBuffer runBlock (juce::MidiBuffer hostMidi, int numSamples = 512)
        {
            juce::AudioBuffer<float> audio (2, numSamples);
            audio.clear();
            processor->processBlock (audio, hostMidi);
            return hostMidi;
        }

        std::unique_ptr<VareskAudioProcessor> processor;
    };
}

//==============================================================================
TEST_F (ProcessBlockTest, HostMidiIsShownAndHeldButNotPassedOn)
{
    using namespace DisplayWords;

    // A note of -1 means that no flag is checked. Channels are zero-based in the words, so status
    // 0x92 gives 2. Pitch bend joins two 7-bit halves, the low one first: 0x00, 0x40 is 0 + 64 *
    // 128 = 8192, and 0x7F, 0x7F is 127 + 127 * 128 = 16383.
    struct Case { Bytes message; std::vector<juce::uint32> words; int note; juce::uint8 flag; };
    const Case cases[] =
    {
        { { 0x92, 0x3C, 0x64 }, { eventWord (noteOnEvent, 2, 0x3C, 0x64) }, 60, 1 },
        { { 0x82, 0x3C, 0x40 }, { eventWord (noteOffEvent, 2, 0x3C) }, 60, 0 },
        { { 0x90, 0x40, 0x7F }, { eventWord (noteOnEvent, 0, 0x40, 0x7F) }, 64, 1 },
        { { 0x90, 0x40, 0x00 }, { eventWord (noteOffEvent, 0, 0x40) }, 64, 0 },     // note on, velocity 0
        { { 0xB5, 0x01, 0x40 }, { eventWord (controllerEvent, 5, 0x01, 0x40) }, -1, 0 },
        { { 0xE3, 0x00, 0x40 }, { eventWord (pitchBendEvent, 3, 0, 8192) }, -1, 0 },     // centred pitch wheel: 8192
        { { 0xEF, 0x7F, 0x7F }, { eventWord (pitchBendEvent, 15, 0, 16383) }, -1, 0 },
        { { 0xB0, 0x07, 0x64 }, {}, -1, 0 },                 // other controllers: nothing
        { { 0xD0, 0x40 }, {}, -1, 0 },
        { { 0xA0, 0x3C, 0x10 }, {}, -1, 0 },
        { { 0xC0, 0x05 }, {}, -1, 0 },
        { { 0xF8 }, {}, -1, 0 }
    };

    auto& cntr = processor->cntrState;
    // Drops words queued before the first case, which would otherwise be counted as its own.
    takeEventWords (cntr);

    for (const auto& c : cases)
    {
        juce::MidiBuffer hostMidi;
        hostMidi.addEvent (c.message.data(), (int) c.message.size(), 10);

        EXPECT_TRUE (runBlock (hostMidi).isEmpty());
        EXPECT_EQ (takeEventWords (cntr), c.words) << juce::String::toHexString (c.message.data(), (int) c.message.size());

        if (c.note >= 0)
        {
            EXPECT_EQ (cntr.noteStates[c.note], c.flag) << c.note;
        }
    }

    // All notes off clears every flag and shows a release of every note.
    juce::MidiBuffer held;
    for (int note : { 10, 60, 127 })
        held.addEvent (juce::MidiMessage::noteOn (4, note, (juce::uint8) 90), 0);
    held.addEvent (juce::MidiMessage::controllerEvent (4, 123, 0), 1);
    runBlock (held);

    const auto words = takeEventWords (cntr);
    // Three note-on words come first, then one release for each note from 0 to 127. Controller 123
    // adds no word of its own, and JUCE's channel 4 is 3 in the words.
    ASSERT_EQ (words.size(), 3u + 128u);
    EXPECT_EQ (words[3], eventWord (noteOffEvent, 3, 0x00));
    EXPECT_EQ (words.back(), eventWord (noteOffEvent, 3, 0x7F));

    for (int note = 0; note < 128; ++note)
        ASSERT_EQ (cntr.noteStates[note], 0) << note;
}

TEST_F (ProcessBlockTest, InstrumentMidiIsSpreadOverTheBlockByArrival)
{
    // Arrivals are in milliseconds, positions in samples. The expected values fit offset *
    // numSamples / (span + 1), rounded and kept below numSamples. For 1000, 1005, 1010 in 512
    // samples the span is 10, so 5 * 512 / 11 = 232.7 gives 233. For 0, 400, 1000 in 64 samples
    // the last, 63.94, would round to 64 and is held at 63.
    struct Case
    {
        const char* what;
        std::vector<juce::uint32> arrivals;
        int numSamples;
        std::vector<int> positions;
    };

    const Case cases[] =
    {
        { "three in 10 ms",           { 1000, 1005, 1010 },                  512, { 0, 233, 465 } },
        { "one",                      { 4242 },                              512, { 0 } },
        { "one time stamp",           { 77, 77 },                            64,  { 0, 0 } },
        { "longer than the block",    { 0, 400, 1000 },                      64,  { 0, 26, 63 } },
        { "counter past 2^31",        { 0x7FFFFFFEu, 0x80000001u, 0x80000008u }, 512, { 0, 140, 465 } },
        { "counter wrapping",         { 0xFFFFFFFBu, 0x00000005u },          512, { 0, 465 } }
    };

    for (const auto& c : cases)
    {
        std::vector<PlacedEvent> expected;

        for (size_t i = 0; i < c.arrivals.size(); ++i)
        {
            const auto note = juce::MidiMessage::noteOn (1, 40 + (int) i, (juce::uint8) 100);
            // MidiBuffer sorts by signed int, so 0x80000001 becomes negative and is stored ahead
            // of 0x7FFFFFFE. The expected order is still that of arrival: the difference across
            // the sign change is 3, and 3 * 512 / 11 = 139.6 gives 140. From 0xFFFFFFFB to 5 the
            // counter wraps and the difference is 10.
            receiveFromInstrument (note, c.arrivals[i]);
            expected.push_back ({ c.positions[i], { note.getRawData(), note.getRawData() + 3 } });
        }

        juce::MidiBuffer hostMidi;
        hostMidi.addEvent (juce::MidiMessage::noteOn (1, 100, (juce::uint8) 1), 3);     // shown, not passed on

        EXPECT_EQ (eventsOf (runBlock (hostMidi, c.numSamples)), expected) << c.what;
        EXPECT_TRUE (processor->cntrState.hostMidiBuffer.isEmpty()) << c.what;
    }

    // A block without samples leaves the messages for the next block.
    receiveFromInstrument (juce::MidiMessage::controllerEvent (1, 1, 64), 5000);
    EXPECT_TRUE (runBlock ({}, 0).isEmpty());
    EXPECT_EQ (eventsOf (runBlock ({}, 512)), (std::vector<PlacedEvent> { { 0, { 0xB0, 0x01, 0x40 } } }));
}

TEST_F (ProcessBlockTest, AudioPassesThroughUnchanged)
{
    juce::AudioBuffer<float> audio (2, 256);
    juce::Random random (7);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            audio.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    juce::AudioBuffer<float> original (audio);
    juce::MidiBuffer midi;
    processor->processBlock (audio, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (audio.getSample (ch, i), original.getSample (ch, i)) << ch << " " << i;

    // Without active inputs the outputs are silent.
    processor->disableNonMainBuses();
    processor->getBus (true, 0)->enable (false);
    // The buffer still holds the noise from the first block, so a magnitude of 0 shows that this
    // block cleared it and did not merely leave silence alone.
    processor->processBlock (audio, midi);
    EXPECT_EQ (audio.getMagnitude (0, 256), 0.0f);
}

TEST_F (ProcessBlockTest, TheEditorIsToldOnTheMessageThreadOnly)
{
    struct RecordingListener : public stateListener
    {
        void update_GUI_asyn() override
        {
            const std::lock_guard<std::mutex> sl (lock);
            threads.push_back (std::this_thread::get_id());
        }

        std::mutex lock;
        std::vector<std::thread::id> threads;
    } listener;

    auto& cntr = processor->cntrState;
    cntr.addStateListener (&listener);
    takeEventWords (cntr);

    std::thread audioThread ([this]
    {
        for (int block = 0; block < 20; ++block)
        {
            juce::MidiBuffer hostMidi;
            hostMidi.addEvent (juce::MidiMessage::noteOn (1, 60 + block, (juce::uint8) 100), 0);
            runBlock (hostMidi);
        }
    });
    // The test runs on the message thread and does not pump while it waits here, so a call
    // recorded by now would have been made outside the message loop.
    audioThread.join();

    {
        const std::lock_guard<std::mutex> sl (listener.lock);
        EXPECT_TRUE (listener.threads.empty());
    }

    // The pending notifier passes the flag on within its period; a loaded
    // machine may take several periods.
    messageloop::pumpUntil ([&]
    {
        const std::lock_guard<std::mutex> sl (listener.lock);
        return ! listener.threads.empty();
    });

    // The listener is local and ends before the fixture's processor, so it has to be taken off the
    // list first.
    cntr.removeStateListener (&listener);

    const std::lock_guard<std::mutex> sl (listener.lock);
    ASSERT_FALSE (listener.threads.empty());

    for (auto id : listener.threads)
        EXPECT_EQ (id, std::this_thread::get_id());

    EXPECT_EQ (takeEventWords (cntr).size(), 20u);
}

//==============================================================================
namespace
{
    struct ScriptedPlayHead : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override    { return info; }
        PositionInfo info;
    };
}

TEST (ProcessBlockClock, HostTransportEdgesReachTheInstrumentClean)
{
    struct Step { double ppq; bool playing; double bpm; int blocks; };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        std::vector<Bytes> expected;     // clocks left out
        bool expectClocks;
    };

    const Bytes stop { 0xFC }, resume { 0xFB };
    // Song positions count sixteenth notes, four to a quarter: 1.1 * 4 = 4.4 goes up to 5, 3.0
    // gives 12, and a place before the song gives 0. The tempo 0 case starts at 0, already
    // reported in the messages cleared below, so it begins with the continue. The steps must last
    // until the continue is due: a block at 120 bpm is 512 * 120 / 60 / 48000 = 0.0213 quarter
    // notes, so the pre-roll takes about 94 of its 100 blocks.
    const Case cases[] =
    {
        { "locator at 1.1, then play",
          { { 1.1, false, 120.0, 2 }, { 1.1, true, 120.0, 10 } },
          { stop, songPosition (5), resume }, true },
        { "pre-roll from -2 quarter notes",
          { { -2.0, false, 120.0, 2 }, { -2.0, true, 120.0, 100 } },
          { stop, songPosition (0), resume }, true },
        { "tempo 0",
          { { 0.0, false, 0.0, 2 }, { 0.0, true, 0.0, 10 }, { 0.0, false, 0.0, 2 } },
          { resume, stop, songPosition (0) }, false },
        { "negative tempo",
          { { 3.0, false, -60.0, 2 }, { 3.0, true, -60.0, 10 } },
          { stop, songPosition (12), resume }, false }
    };

    TestDataFolder::clear();
    EmulatorSession session;
    // The port names must be on disk before a processor is built, because it reads them at
    // creation.
    EmulatorSession::saveEmulatorPortNames();

    for (const auto& c : cases)
    {
        VareskAudioProcessor processor;
        processor.cntrState.clockOption = true;
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);

        ScriptedPlayHead playHead;
        processor.setPlayHead (&playHead);
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;

        // The clock follows the transport copied at the end of the block before,
        // so the first step is copied before anything counts.
        session.instrument->clearReceived();
        playHead.info.setPpqPosition (c.steps.front().ppq);
        playHead.info.setBpm (c.steps.front().bpm);
        processor.processBlock (audio, midi);
        // The new clock's first two messages have to arrive before the clearing, or they could
        // come in late and be counted in the case.
        ASSERT_TRUE (session.instrument->waitForReceived (2)) << c.what;
        session.instrument->clearReceived();

        for (const auto& step : c.steps)
        {
            for (int block = 0; block < step.blocks; ++block)
            {
                // At tempo 0 or below the position stands still although the host reports playing;
                // the continue is expected all the same, but no clocks.
                const bool moves = step.playing && step.bpm > 0.0;
                const auto ppq = step.ppq + (moves ? block * 512 * step.bpm / 60.0 / 48000.0 : 0.0);
                playHead.info.setPpqPosition (ppq);
                playHead.info.setBpm (step.bpm);
                playHead.info.setIsPlaying (step.playing);
                processor.processBlock (audio, midi);
            }
        }

        // One block more, because the transport of the last step is acted on only in the block
        // after it.
        processor.processBlock (audio, midi);
        processor.setPlayHead (nullptr);

        EXPECT_TRUE (messageloop::waitUntil ([&]
        {
            return withoutClocks (session.instrument->getReceivedBytes()).size() >= c.expected.size();
        })) << c.what;
        juce::Thread::sleep (100);      // anything sent late would show up now
        const auto received = session.instrument->getReceivedBytes();

        EXPECT_EQ (withoutClocks (received), c.expected) << c.what;
        EXPECT_EQ (received.size() > withoutClocks (received).size(), c.expectClocks) << c.what;
    }

    TestDataFolder::clear();
}

TEST (ProcessBlockClock, APreRollContinuesWhereTheSongStarts)
{
    QZ_MidiClock midiClock;
    juce::AudioPlayHead::CurrentPositionInfo transport;
    transport.resetToDefault();
    transport.ppqPosition = -0.5;
    transport.bpm = 120.0;      // 24000 samples per quarter note at 48 kHz

    juce::MidiBuffer out;
    // The stopped block comes first so that the next call meets a change from stopped to playing.
    // Song position cannot be negative, so -0.5 is reported as 0.
    midiClock.addBlockMessages (transport, 48000.0, 512, out);
    EXPECT_EQ (eventsOf (out), (std::vector<PlacedEvent> { { 0, { 0xFC } }, { 0, songPosition (0) } }));

    out.clear();
    transport.isPlaying = true;
    // The pre-roll lasts 0.5 * 24000 = 12000 samples, so the song starts inside this block of
    // 16000. With 24 clocks per quarter note they are 1000 samples apart, which puts clocks[12] at
    // 12000, together with the continue.
    midiClock.addBlockMessages (transport, 48000.0, 16000, out);

    // Clocks run through the pre-roll on the song's grid; the continue comes at 0.
    std::vector<PlacedEvent> others;
    std::vector<int> clocks;

    for (auto& e : eventsOf (out))
    {
        if (e.bytes == Bytes { 0xF8 })
            clocks.push_back (e.position);
        else
            others.push_back (e);
    }

    EXPECT_EQ (others, (std::vector<PlacedEvent> { { 12000, { 0xFB } } }));
    ASSERT_FALSE (clocks.empty());
    EXPECT_EQ (clocks.front(), 0);
    EXPECT_EQ (clocks[12], 12000);
}
