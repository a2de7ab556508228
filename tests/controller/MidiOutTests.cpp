#include <gtest/gtest.h>

#include "controller/MIDI_PORTS_Control.h"
#include "controller/MidiCntrState.h"
#include "emulator/EmulatedInstrument.h"
#include "plugin/PluginProcessor.h"
#include "support/DeviceMessages.h"
#include "support/MessageLoop.h"
#include "support/TestDataFolder.h"

namespace
{
    /** Only for checking that nothing more comes meanwhile. */
    void runMessageLoop (int ms)
    {
        messageloop::pumpFor (ms);
    }

    /** A controller state whose ports are open on the emulated instrument. */
    struct MidiOutTest : public ::testing::Test
    {
        MidiOutTest()
        {
            TestDataFolder::clear();
            EmulatorSession::saveEmulatorPortNames();
            state = std::make_unique<MidiCntrState>();
        }

        ~MidiOutTest() override
        {
            state.reset();
            TestDataFolder::clear();
        }

        MIDI_PORTS_Control& ports()    { return *state->midiPorts; }

        /** Runs the message loop (the debounce's timer lives there) until the
            condition holds; a busy machine decides how long that takes. */
        static bool pumpUntil (std::function<bool()> condition)
        {
            return messageloop::pumpUntil (std::move (condition));
        }

        bool waitForReceivedCount (size_t n)
        {
            return pumpUntil ([&] { return instrument.getReceived().size() >= n; });
        }

        /** Runs the message loop until the debounce has ended. */
        bool waitForDebounceEnd()
        {
            return pumpUntil ([&] { return ! ports().isTimerRunning(); });
        }

        EmulatorSession session;
        EmulatedInstrument& instrument = *session.instrument;
        std::unique_ptr<MidiCntrState> state;
    };
}

//==============================================================================
TEST_F (MidiOutTest, ChannelSendersBuildTheirMessages)
{
    ASSERT_TRUE (ports().outputOpen);

    struct Case { const char* what; std::function<void (MidiCntrState&)> send; Bytes expected; };
    const Case cases[] =
    {
        { "note on",              [] (auto& s) { s.Send_NoteOn_Message (1, 60, 100); },     { 0x90, 60, 100 } },
        { "velocity above 127",   [] (auto& s) { s.Send_NoteOn_Message (16, 60, 200); },    { 0x9F, 60, 127 } },
        { "velocity's low byte",  [] (auto& s) { s.Send_NoteOn_Message (2, 61, 300); },     { 0x91, 61, 44 } },
        { "note off",             [] (auto& s) { s.Send_NoteOff_Message (3, 64); },         { 0x82, 64, 0 } },
        { "modulation",           [] (auto& s) { s.Send_cc_Message (4, 0x1FF); },           { 0xB3, 1, 0x7F } },
        { "pitch bend centre",    [] (auto& s) { s.Send_PchBn_Message (5, 8192, false); },  { 0xE4, 0x00, 0x40 } },
        { "pitch bend top",       [] (auto& s) { s.Send_PchBn_Message (1, 16383, true); },  { 0xE0, 0x7F, 0x7F } },
        { "channel pressure",     [] (auto& s) { s.Send_ChannelPressure_Message (6, 0x85); }, { 0xD5, 0x05 } },
        { "poly aftertouch",      [] (auto& s) { s.Send_AfterTouch_Message (7, 0xBC, 0x90); }, { 0xA6, 0x3C, 0x10 } },
    };

    for (auto& c : cases)
    {
        instrument.clearReceived();
        c.send (*state);
        ASSERT_TRUE (instrument.waitForReceived (1)) << c.what;
        EXPECT_EQ (instrument.getReceivedBytes(), std::vector<Bytes> { c.expected }) << c.what;
    }

    // A note above 127 sends nothing.
    instrument.clearReceived();
    state->Send_NoteOn_Message (1, 128, 100);
    state->Send_NoteOff_Message (1, 200);
    EXPECT_FALSE (instrument.waitForReceived (1, 100));
}

TEST_F (MidiOutTest, WheelsQueueTheirHostParameterEvenWhenNothingCanBeSent)
{
    state->choosePort (false, 0);
    ASSERT_FALSE (ports().outputOpen);

    state->Send_cc_Message (2, 77);
    state->Send_PchBn_Message (3, 8192, true);
    state->Send_PchBn_Message (3, 100, false);

    std::vector<std::pair<int, int>> queued;
    state->hostParamQueue.drain ([&] (const HostParamChange& c) { queued.push_back ({ c.index, c.value }); });

    EXPECT_EQ (queued, (std::vector<std::pair<int, int>> { { 256 + 128 + 1, 77 }, { 2316, 8192 } }));
    EXPECT_FALSE (instrument.waitForReceived (1, 100));
}

TEST_F (MidiOutTest, DeviceMessagesGetHeaderAndEnd)
{
    const juce::uint8 payload[] { 0x11, 0x01, 0x05 };
    ports().SEND_TMX_SYSEX (juce::MemoryBlock (payload, sizeof (payload)));

    const juce::uint8 identity[] { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
    ports().Send_SYSEX (juce::MemoryBlock (identity, sizeof (identity)));
    ports().Send_SYSEX (juce::MemoryBlock());

    ASSERT_TRUE (instrument.waitForReceived (2));
    runMessageLoop (50);
    EXPECT_EQ (instrument.getReceivedBytes(),
               (std::vector<Bytes> { { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x01, 0x05, 0xF7 },
                                     { std::begin (identity), std::end (identity) } }));
}

//==============================================================================
// The program-change debounce, timed by the instrument's delivery stamps.

TEST_F (MidiOutTest, SecondQuickChangeIsSentAgainAfterTheDebounce)
{
    // The message loop does not run between the changes: the debounce cannot
    // end before the second, however busy the machine.
    ports().send_Program_Change (3, 1, 10);
    juce::Thread::sleep (20);
    ports().send_Program_Change (3, 1, 11);
    ASSERT_TRUE (waitForReceivedCount (3));
    ASSERT_TRUE (waitForDebounceEnd());
    runMessageLoop (50);

    const auto received = instrument.getReceived();
    ASSERT_EQ (instrument.getReceivedBytes(),
               (std::vector<Bytes> { programChange (3, 1, 10), programChange (3, 1, 11), programChange (3, 1, 11) }));

    // Measured between the moments the two changes were handed to the port: a
    // late delivery of the second one on a busy machine must not shorten it.
    EXPECT_GE (received[2].dueMs - received[1].dueMs, 98.0);
}

TEST_F (MidiOutTest, ChangesWhileTheDebounceRunsOnlyPushItsEnd)
{
    ports().send_Program_Change (3, 0, 1);          // marks the channel
    ASSERT_TRUE (waitForDebounceEnd());
    ASSERT_TRUE (waitForReceivedCount (1));
    instrument.clearReceived();

    // 20 ms or more apart, and the message loop does not run between them, so
    // however busy the machine the debounce cannot end before the last one.
    // Each change is stamped just before it is made: the debounce counts from
    // the last change itself.
    double lastChangeAt = 0.0;

    for (int program = 2; program <= 6; ++program)
    {
        lastChangeAt = juce::Time::getMillisecondCounterHiRes();
        ports().send_Program_Change (3, 0, (juce::uint8) program);
        juce::Thread::sleep (20);
    }

    ASSERT_TRUE (waitForReceivedCount (2));
    ASSERT_TRUE (waitForDebounceEnd());
    runMessageLoop (50);

    const auto received = instrument.getReceived();
    ASSERT_EQ (instrument.getReceivedBytes(), (std::vector<Bytes> { programChange (3, 0, 2), programChange (3, 0, 6) }));

    // Never before the full debounce after the last change; how late depends
    // only on how busy the machine is.
    EXPECT_GE (received[1].deliveredMs - lastChangeAt, (double) MIDI_PORTS_Control::debounceMs);
}

TEST_F (MidiOutTest, TheDebounceResendsEveryMarkedChannel)
{
    ports().send_Program_Change (5, 0, 50);
    ASSERT_TRUE (waitForDebounceEnd());
    ports().send_Program_Change (9, 1, 90);
    ports().send_Program_Change (9, 1, 91);
    ASSERT_TRUE (waitForReceivedCount (5));
    ASSERT_TRUE (waitForDebounceEnd());
    runMessageLoop (50);

    EXPECT_EQ (instrument.getReceivedBytes(),
               (std::vector<Bytes> { programChange (5, 0, 50), programChange (9, 1, 90), programChange (9, 1, 91),
                                     programChange (5, 0, 50), programChange (9, 1, 91) }));

    // All marks are cleared: the next change is a first one again.
    instrument.clearReceived();
    ports().send_Program_Change (5, 0, 51);
    ASSERT_TRUE (waitForReceivedCount (1));
    ASSERT_TRUE (waitForDebounceEnd());
    runMessageLoop (50);
    EXPECT_EQ (instrument.getReceivedBytes(), (std::vector<Bytes> { programChange (5, 0, 51) }));
}

TEST_F (MidiOutTest, AClosedOutputStillKeepsTheDebounceState)
{
    state->choosePort (false, 0);
    ports().send_Program_Change (4, 2, 20);
    ports().send_Program_Change (4, 2, 21);

    EXPECT_EQ (ports().channelBank[4], 2);
    EXPECT_EQ (ports().channelProgram[4], 21);
    EXPECT_EQ (ports().programPending[4], 1);
    EXPECT_TRUE (ports().isTimerRunning());

    EXPECT_TRUE (pumpUntil ([&] { return ! ports().isTimerRunning(); }));
    EXPECT_EQ (ports().programPending[4], 0);
    EXPECT_TRUE (instrument.getReceived().empty());

    ports().send_Program_Change (16, 0, 0);    // no such channel
    EXPECT_FALSE (ports().isTimerRunning());
}

//==============================================================================
TEST (SendDelay, FollowsTheLatencyModeAndRate)
{
    const juce::Array<int> user { 1, 2, 3, 4, 5, 6, 7 };
    const juce::Array<int> sixUser { 1, 2, 3, 4, 5, 6 };

    struct Case { int mode, rateCode; const juce::Array<int>* delays; int expected; };
    const Case cases[] =
    {
        { 402, 1, &user, 64 }, { 402, 0, &user, 67 }, { 401, 5, &user, 20 }, { 403, 3, &user, 64 },
        { 403, 6, &user, 0 }, { 402, -1, &user, 0 },
        { 400, 0, &user, 7 }, { 400, 3, &sixUser, 0 },
        { 0, 2, &user, 3 }, { 99, 5, &user, 6 }, { 50, 6, &sixUser, 0 },
        { 404, 1, &user, 0 }, { 100, 1, &user, 0 },
    };

    for (auto c : cases)
        EXPECT_EQ (MidiCntrState::sendDelayFor (c.mode, c.rateCode, *c.delays), c.expected)
            << "mode " << c.mode << " rate code " << c.rateCode;
}

TEST_F (MidiOutTest, ADelayedBufferArrivesAtTheSendDelayAndItsPositions)
{
    state.reset();
    VareskAudioProcessor processor;
    auto& cntr = processor.cntrState;
    ASSERT_TRUE (cntr.midiPorts->outputOpen);

    cntr.latencyMode = 402;
    processor.prepareToPlay (48000.0, 512);
    ASSERT_EQ (cntr.getSendDelay(), 64);

    juce::MidiBuffer clock;
    clock.addEvent (juce::MidiMessage::midiClock(), 0);
    clock.addEvent (juce::MidiMessage::midiClock(), 4800);      // 100 ms later at 48000 Hz

    // The send may be held up on a busy machine: its due time lies between the
    // delay after the moment before the call and the delay after the moment after it.
    const auto before = juce::Time::getMillisecondCounterHiRes();
    cntr.midiPorts->Send_BUFFER_AFTER (clock, cntr.getSendDelay(), cntr.sampleRate);
    const auto after = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (instrument.waitForReceived (2));

    const auto received = instrument.getReceived();
    EXPECT_GE (received[0].dueMs, before + 64.0);
    EXPECT_LE (received[0].dueMs, after + 64.0);
    EXPECT_NEAR (received[1].dueMs - received[0].dueMs, 100.0, 0.01);
    EXPECT_GE (received[0].deliveredMs, received[0].dueMs);
}
