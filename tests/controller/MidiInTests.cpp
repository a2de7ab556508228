// The instrument's MIDI through the emulated input port: what reaches the
// host, host automation, the displays and the SysEx dispatcher.

#include "MidiInTestSupport.h"
#include "controller/MIDI_PORTS_Control.h"
#include "plugin/PluginProcessor.h"
#include "support/DeviceMessages.h"
#include "support/GuiQueueWords.h"

#include <set>

using namespace midiin;

namespace
{
    /** The host messages age only when a test moves their clock. */
    struct MidiIn : public ConnectedController
    {
        HostClockByHand hostClock;

        /** Nothing the instrument sent has gone back to it: a change the host
            makes next takes the road an echo would take, behind it, and is
            all that arrives. */
        void expectOnlyTheHostsNextChangeArrives (VareskAudioProcessor& processor, juce::uint8 value)
        {
            processor.getParameters()[256 + 74]->setValue (value / 127.0f);
            ASSERT_TRUE (instrument.waitForReceived (1));
            EXPECT_EQ (instrument.getReceivedBytes(), (std::vector<Bytes> { { 0xB0, 74, value } }));
        }
    };

    /** An identity reply for family 46 00 and a member, padded with data bytes
        to a total size (F0 and F7 included) when asked. */
    Bytes paddedIdentityReply (juce::uint8 member, size_t totalSize = 0)
    {
        auto reply = identityReply (0x46, 0x00, member, 0x00);

        if (totalSize > reply.size())
        {
            reply.pop_back();
            reply.resize (totalSize - 1, 0x00);
            reply.push_back (0xF7);
        }

        return reply;
    }

    constexpr juce::uint8 qv6 = 0x08, zt4 = 0x01;

    struct Step
    {
        Bytes message;
        std::vector<Pair> hostPairs;
        std::vector<Pair> displayed;
        std::vector<juce::uint32> events;
        bool forwarded;
    };

    /** Sends each step's message, then checks what the host, the host
        automation and the displays got from it. */
    void runSteps (MidiIn& test, const std::vector<Step>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i)
        {
            auto& step = steps[i];
            test.drained.clear();
            test.instrument.sendToPlugin (messageOf (step.message));
            ASSERT_TRUE (test.waitForInputHandled()) << "step " << i;

            EXPECT_EQ (test.drained.hostPairs, step.hostPairs) << "step " << i;
            EXPECT_EQ (test.drained.displayed, step.displayed) << "step " << i;
            EXPECT_EQ (test.drained.events, step.events) << "step " << i;
            EXPECT_EQ (takeHostMidi (*test.state), step.forwarded ? std::vector<Bytes> { step.message } : std::vector<Bytes>())
                << "step " << i;
        }
    }
}

//==============================================================================
TEST_F (MidiIn, BankSelectAndProgramChangeMakeAProgramCurrentOnce)
{
    ASSERT_TRUE (state->midiPorts->inputOpen);
    state->programChangeOption = false;
    state->dataOper.values.set (256, 0);

    runSteps (*this, {
        { { 0xB0, 32, 2 },   { { 256 + 32, 2 } },              { { 256 + 32, 2 } },  {}, true },
        { { 0xC0, 5 },       { { 14, 2 }, { 15, 5 } },         { { 11, 261 } },      {}, true },
    });
    EXPECT_EQ (state->lastReceivedProgram[0], 261);

    runSteps (*this, {
        // The same again is forwarded, and does nothing else.
        { { 0xB0, 32, 2 },   {},                               {},                   {}, true },
        { { 0xC0, 5 },       {},                               {},                   {}, true },

        // Bank select MSB is an ordinary controller; it never enters the number.
        { { 0xB0, 0, 9 },    { { 256, 9 } },                   { { 256, 9 } },       {}, false },
        { { 0xC0, 6 },       { { 14, 2 }, { 15, 6 } },         { { 11, 262 } },      {}, true },

        // 127 * 128 + 127 has no slot in the banks: nothing is made current.
        { { 0xB0, 32, 127 }, { { 256 + 32, 127 } },            { { 256 + 32, 127 } }, {}, true },
        { { 0xC0, 127 },     {},                               {},                   {}, true },

        // The highest program there is.
        { { 0xB1, 32, 63 },  { { 256 + 128 + 32, 63 } },       { { 256 + 128 + 32, 63 } }, {}, true },
        { { 0xC1, 127 },     { { 30, 63 }, { 31, 127 } },      { { 27, 8191 } },     {}, true },
    });

    EXPECT_EQ (state->lastReceivedProgram[0], 262);
    EXPECT_EQ (state->lastReceivedProgram[1], 8191);
}

TEST_F (MidiIn, WithProgramChangesUnderAutomationTheHostTakesTheProgram)
{
    state->programChangeOption = true;

    runSteps (*this, {
        { { 0xB3, 32, 1 },   { { 256 + 3 * 128 + 32, 1 } },    { { 256 + 3 * 128 + 32, 1 } }, {}, true },
        { { 0xC3, 3 },       { { 62, 1 }, { 63, 3 } },         {},                   {}, true },
    });

    EXPECT_EQ (state->lastReceivedProgram[3], 131);
}

TEST_F (MidiIn, ControllersNotesAndWheelsReachHostAndDisplays)
{
    using namespace DisplayWords;

    const auto note60Held = [&]
    {
        const juce::ScopedLock sl (state->stateLock);
        return state->noteStates[60];
    };

    // The current program's virtual parameters may have set these controllers.
    for (auto index : { 513, 263 })
        state->dataOper.values.set (index, 0);

    runSteps (*this, {
        // The modulation wheel on channel 3: parameter 256 + 2 * 128 + 1.
        { { 0xB2, 1, 64 },   { { 513, 64 } },  { { 513, 64 } },  { eventWord (controllerEvent, 2, 0x01, 0x40) }, true },
        { { 0xB2, 1, 64 },   {},               {},               { eventWord (controllerEvent, 2, 0x01, 0x40) }, true },
        { { 0xB0, 7, 100 },  { { 263, 100 } }, { { 263, 100 } }, {},             false },
        { { 0x93, 60, 100 }, {},               {},               { eventWord (noteOnEvent, 3, 0x3C, 0x64) }, true },
    });
    EXPECT_EQ (note60Held(), 1);

    runSteps (*this, {
        { { 0x93, 60, 0 },   {},               {},               { eventWord (noteOffEvent, 3, 0x3C) }, true },
        { { 0x83, 62, 30 },  {},               {},               { eventWord (noteOffEvent, 3, 0x3E) }, true },
        { { 0x93, 60, 1 },   {},               {},               { eventWord (noteOnEvent, 3, 0x3C, 0x01) }, true },
    });
    EXPECT_EQ (note60Held(), 1);

    runSteps (*this, {
        // All notes off: every note released, nothing shown or forwarded.
        { { 0xB5, 123, 0 },  {},                                 {}, {},             false },
        { { 0xE1, 0x00, 0x40 }, { { 2315, 8192 } },              {}, { eventWord (pitchBendEvent, 1, 0, 8192) }, false },
        { { 0xE1, 0x7F, 0x7F }, { { 2315, 16383 } },             {}, { eventWord (pitchBendEvent, 1, 0, 16383) }, false },
        { { 0xD4, 0x33 },    { { 2334, 0x33 } },                 {}, {},             false },
        { { 0xA5, 60, 0x10 }, { { 2346 + 5 * 128 + 60, 0x10 } }, {}, {},             false },
        { { 0xF8 },          {},                                 {}, {},             false },
        { { 0xFE },          {},                                 {}, {},             false },
        { { 0xF2, 0x10, 0x00 }, {},                              {}, {},             false },
    });
    EXPECT_EQ (note60Held(), 0);
}

//==============================================================================
TEST_F (MidiIn, SplitSysexArrivesWholeOnceAndAnOverLongOneIsDropped)
{
    const auto sendInPieces = [&] (const Bytes& message, int pieceSize)
    {
        instrument.sendSysexToPluginInPieces (message.data(), (int) message.size(), pieceSize);
    };

    sendInPieces (paddedIdentityReply (qv6), 4);
    ASSERT_TRUE (waitForInputHandled());
    EXPECT_EQ (drained.count (onLineWord), 1);
    EXPECT_EQ (state->getDeviceName(), "TORMANIX QV 6");

    // The largest device messages are tens of KiB.
    sendInPieces (paddedIdentityReply (zt4, 40000), 1000);
    ASSERT_TRUE (waitForInputHandled());
    EXPECT_EQ (drained.count (onLineWord), 2);
    EXPECT_EQ (state->getDeviceName(), "TORMANIX ZT4");

    // Past the bound: dropped, and the next message still arrives.
    sendInPieces (paddedIdentityReply (qv6, MidiCntrState::maxSysexSize + 1), 4096);
    instrument.sendToPlugin (messageOf ({ 0xB2, 1, 9 }));
    ASSERT_TRUE (waitForInputHandled());
    EXPECT_EQ (drained.count (onLineWord), 2);
    EXPECT_EQ (state->getDeviceName(), "TORMANIX ZT4");

    sendInPieces (paddedIdentityReply (qv6, MidiCntrState::maxSysexSize), 4096);
    ASSERT_TRUE (waitForInputHandled());
    EXPECT_EQ (drained.count (onLineWord), 3);
    EXPECT_EQ (state->getDeviceName(), "TORMANIX QV 6");

    // Each accepted reply was acted on exactly once.
    ASSERT_TRUE (waitForOutputDelivered());
    EXPECT_EQ (device.getEdits().size(), 3u);
}

TEST_F (MidiIn, SysexCollectionKeepsToMessageBoundaries)
{
    // Deliveries as a driver might make them: whole messages, pieces of one,
    // and the framework's reports of a message still arriving.
    struct Delivery
    {
        Bytes bytes;
        bool partial = false;
    };

    const auto reply = paddedIdentityReply (qv6);
    const Bytes head (reply.begin(), reply.begin() + 7);
    const Bytes tail (reply.begin() + 7, reply.end());
    const auto longReply = paddedIdentityReply (zt4, MidiCntrState::maxSysexSize + 1);

    struct Case { const char* what; std::vector<Delivery> deliveries; int replies; juce::String name; };
    const Case cases[] =
    {
        { "whole",                              { { reply } }, 1, "TORMANIX QV 6" },
        { "in two pieces",                      { { head }, { tail } }, 1, "TORMANIX QV 6" },
        { "real-time messages between pieces",  { { head }, { { 0xF8 } }, { { 0xFE } }, { tail } }, 1, "TORMANIX QV 6" },
        { "real-time bytes inside the pieces",  { { { 0xF0, 0x7E, 0x00, 0xFA, 0x06, 0x02, 0x07 } },
                                                  { { 0x46, 0xF8, 0x00, 0x08, 0xFF, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFE, 0xF7 } } },
                                                1, "TORMANIX QV 6" },
        { "a piece without its beginning",      { { tail } }, 0, {} },
        { "a new message replaces an unfinished one", { { head }, { paddedIdentityReply (zt4) }, { tail } }, 1, "TORMANIX ZT4" },
        { "a channel message ends an unfinished one", { { head }, { { 0xD4, 0x33 } }, { tail } }, 0, {} },
        { "a system message ends an unfinished one",  { { head }, { { 0xF2, 0x00, 0x00 } }, { tail } }, 0, {} },
        { "a report of a new message drops an unfinished one", { { head }, { reply, true }, { tail } }, 0, {} },
        { "reports, then the whole message",    { { reply, true }, { reply, true }, { reply } }, 1, "TORMANIX QV 6" },
        { "too long: dropped, the next one arrives", { { longReply }, { reply } }, 1, "TORMANIX QV 6" },
        { "too long in pieces",                 { { Bytes (longReply.begin(), longReply.begin() + 30000) },
                                                  { Bytes (longReply.begin() + 30000, longReply.begin() + 60000) },
                                                  { Bytes (longReply.begin() + 60000, longReply.end()) },
                                                  { reply } },
                                                1, "TORMANIX QV 6" },
    };

    const auto* storage = state->sysexAccumulator.getRawDataPointer();

    for (auto& c : cases)
    {
        {
            const juce::SpinLock::ScopedLockType sl (state->deviceNameLock);
            state->deviceName = {};
        }

        drained.clear();

        // The test's thread stands in for the MIDI input thread.
        for (auto& d : c.deliveries)
        {
            if (d.partial)
                state->handlePartialSysexMessage (nullptr, d.bytes.data(), (int) d.bytes.size() / 2, 0.0);
            else
                state->handleIncomingMidiMessage (nullptr, messageOf (d.bytes));
        }

        drained.takeFrom (*state);
        EXPECT_EQ (drained.count (onLineWord), c.replies) << c.what;
        EXPECT_EQ (state->getDeviceName(), c.name) << c.what;
        EXPECT_TRUE (state->sysexAccumulator.isEmpty()) << c.what;
    }

    // Collecting never needed more than the storage reserved at construction.
    EXPECT_EQ (state->sysexAccumulator.getRawDataPointer(), storage);
}

//==============================================================================
TEST_F (MidiIn, MessagesWaitForTheHostHalfASecondAtMost)
{
    const auto storage = [&]
    {
        return std::set<const void*> { state->hostMidiBuffer.data.getRawDataPointer(),
                                       state->hostMidiSpare.data.getRawDataPointer() };
    };
    const auto before = storage();

    // Half a second old is still kept; a millisecond more and it is gone.
    state->SendH_Message (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    hostClock.advance (1);
    state->SendH_Message (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100));
    hostClock.advance (499);
    state->SendH_Message (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100));
    hostClock.advance (1);
    state->SendH_Message (juce::MidiMessage::noteOn (1, 63, (juce::uint8) 100));

    EXPECT_EQ (takeHostMidi (*state), (std::vector<Bytes> { { 0x90, 61, 100 }, { 0x90, 62, 100 }, { 0x90, 63, 100 } }));
    EXPECT_EQ (storage(), before);
}

TEST_F (MidiIn, InputKeepsFlowingWhileTheMessageThreadIsBusy)
{
    using namespace DisplayWords;

    // The processor subscribes to the host queue's broadcaster, so changes
    // from the instrument take the whole road to the host.
    state.reset();
    VareskAudioProcessor processor;
    auto& cntr = processor.cntrState;
    ASSERT_TRUE (cntr.midiPorts->inputOpen);

    struct Editor : public stateListener
    {
        void update_GUI_asyn() override
        {
            ++calls;

            if (juce::MessageManager::getInstance()->isThisTheMessageThread())
                onMessageThread = true;
        }

        std::atomic<int> calls { 0 };
        std::atomic<bool> onMessageThread { false };
    } editor;

    cntr.addStateListener (&editor);
    instrument.clearReceived();

    // This thread is the message thread; until the input is done it does not
    // return to its loop.
    ASSERT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());

    const auto reply = paddedIdentityReply (qv6);
    instrument.sendToPlugin (messageOf ({ 0xB2, 1, 64 }));
    instrument.sendToPlugin (messageOf ({ 0xB0, 32, 2 }));
    instrument.sendToPlugin (messageOf ({ 0xC0, 5 }));
    instrument.sendToPlugin (messageOf ({ 0x93, 60, 100 }));
    instrument.sendSysexToPluginInPieces (reply.data(), (int) reply.size(), 3);
    device.pushDeviceMessage (0x02, Bytes (2048, 0x11), 256);

    Drained seen;
    ASSERT_TRUE (midiin::waitForInputHandled (instrument, cntr, seen));
    EXPECT_EQ (seen.events, (std::vector<juce::uint32> { eventWord (controllerEvent, 2, 0x01, 0x40), eventWord (noteOnEvent, 3, 0x3C, 0x64), onLineWord }));
    EXPECT_EQ (cntr.getDeviceName(), "TORMANIX QV 6");

    // The identity reply's follow-up edit went out from the input thread too.
    EXPECT_TRUE (instrument.waitForReceived (7));

    // The input thread never calls the editor (nor posts a message for it): it
    // raises a flag, and the editor hears of it once the message thread is back.
    EXPECT_EQ (editor.calls.load(), 0);
    EXPECT_TRUE (cntr.displayPending.load());

    EXPECT_TRUE (messageloop::pumpUntil ([&] { return editor.calls.load() > 0; }));
    EXPECT_TRUE (editor.onMessageThread.load());

    cntr.removeStateListener (&editor);
}

TEST_F (MidiIn, TheHostGetsTheInstrumentsValuesWithoutEchoingThemBack)
{
    state.reset();
    VareskAudioProcessor processor;
    auto& cntr = processor.cntrState;
    instrument.clearReceived();

    for (auto index : { 513, 256 + 74 })
        cntr.dataOper.values.set (index, 0);

    instrument.sendToPlugin (messageOf ({ 0xB2, 1, 64 }));
    instrument.sendToPlugin (messageOf ({ 0xB0, 74, 100 }));
    instrument.sendToPlugin (messageOf ({ 0xE1, 0x00, 0x20 }));

    ASSERT_TRUE (waitUntil ([&] { return cntr.dataOper.values[2315] == 0x1000; }));

    // The hand-over runs on the message thread, on its 20 ms poll: a loaded
    // machine may need several rounds of it.
    ASSERT_TRUE (messageloop::pumpUntil ([&] { return cntr.hostParamQueue.isEmpty() && ! cntr.hostChangePending; }));

    EXPECT_FLOAT_EQ (processor.getParameter (513), 64.0f / 127.0f);
    EXPECT_FLOAT_EQ (processor.getParameter (256 + 74), 100.0f / 127.0f);
    EXPECT_FLOAT_EQ (processor.getParameter (2315), 4096.0f / 16383.0f);
    EXPECT_TRUE (cntr.hostParamQueue.isEmpty());
    expectOnlyTheHostsNextChangeArrives (processor, 99);

    // Moves faster than the message thread takes them: the host ends on the
    // last value, and none of the values it passed over goes back.
    instrument.clearReceived();

    for (juce::uint8 value : { 10, 20, 30, 40 })
    {
        instrument.sendToPlugin (messageOf ({ 0xB0, 74, value }));
        instrument.sendToPlugin (messageOf ({ 0xE1, 0x00, value }));
    }

    ASSERT_TRUE (waitUntil ([&] { return cntr.dataOper.values[2315] == 40 << 7; }));
    ASSERT_TRUE (messageloop::pumpUntil ([&] { return cntr.hostParamQueue.isEmpty() && ! cntr.hostChangePending; }));

    EXPECT_FLOAT_EQ (processor.getParameter (256 + 74), 40.0f / 127.0f);
    EXPECT_FLOAT_EQ (processor.getParameter (2315), (40 << 7) / 16383.0f);
    EXPECT_TRUE (cntr.hostParamQueue.isEmpty());
    expectOnlyTheHostsNextChangeArrives (processor, 98);
}
