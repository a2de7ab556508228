// Host automation (setParameter on the host's thread, which JUCE's VST3
// wrapper makes the audio thread) and the instrument's input
// (handleIncomingMidiMessage on the MIDI input thread): no heap allocation
// once each path has run, while the message thread runs its loop beside them
// and drains what they hand over, as in the plug-in.

#include <gtest/gtest.h>

#include "controller/MIDI_PORTS_Control.h"
#include "plugin/PluginProcessor.h"
#include "realtime/AllocationCounter.h"
#include "support/DeviceMessages.h"
#include "support/MessageLoop.h"
#include "support/QuietMidiBackend.h"
#include "support/TestDataFolder.h"

#include <thread>

namespace
{
    /** A processor whose ports are open on the quiet backend, with its editor,
        so that display notifications take the whole road to it. */
    struct QuietProcessor
    {
        QuietProcessor()
        {
            TestDataFolder::clear();
            QuietMidiBackend::Session::writePortFile();
            processor = std::make_unique<VareskAudioProcessor>();
            editor.reset (processor->createEditor());
        }

        ~QuietProcessor()
        {
            editor.reset();
            processor.reset();
            TestDataFolder::clear();
        }

        MidiCntrState& cntr()    { return processor->cntrState; }

        /** Runs work on a thread of its own, counting what that thread
            allocates, while this (the message) thread runs its loop and, as the
            audio thread would, takes the instrument's messages meant for the host.
            Returns the allocations counted. */
        long countOnOtherThread (std::function<void()> work)
        {
            std::atomic<bool> done { false };
            allocationsCounted = 0;

            std::thread worker ([&]
            {
                {
                    CountingScope counting;
                    work();
                }
                done = true;
            });

            while (! done)
            {
                juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
                const juce::ScopedLock sl (cntr().stateLock);
                cntr().hostMidiBuffer.clear();
            }

            worker.join();
            return allocationsCounted.load();
        }

        /** Runs the message loop until everything handed over has been taken. */
        bool settle()
        {
            auto& c = cntr();
            const auto taken = [&c]
            {
                return ! c.displayPending && ! c.hostChangePending && c.hostParamQueue.isEmpty()
                    && c.guiEventQueue.isEmpty() && c.guiParamQueue.isEmpty();
            };

            return messageloop::pumpUntil (taken);
        }

        QuietMidiBackend::Session midi;
        std::unique_ptr<VareskAudioProcessor> processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    /** A host parameter moved between two values, so every move is a change. */
    struct Move
    {
        const char* what;
        int index;
        int first, second;
    };

    constexpr int automatedChannel = 2;

    const Move automation[] =
    {
        { "level",            DATA_OPER::channelRow (automatedChannel, 10),                               -20, 3 },
        { "pan",              DATA_OPER::channelRow (automatedChannel, 9),                                -30, 40 },
        { "insert out",       DATA_OPER::channelRow (automatedChannel, 1),                                0, 1 },
        { "modulation wheel", DATA_OPER::firstController + automatedChannel * 128 + 1,  10, 100 },
        { "controller 74",    DATA_OPER::firstController + automatedChannel * 128 + 74, 0, 127 },
        { "program high",     DATA_OPER::channelRow (automatedChannel, DATA_OPER::programHighSlot),                               1, 2 },
        { "program low",      DATA_OPER::channelRow (automatedChannel, DATA_OPER::programLowSlot),                               5, 6 },
        { "multi high",       DATA_OPER::multiHighIndex,                                1, 2 },
        { "multi low",        DATA_OPER::multiLowIndex,                                 7, 9 },
        { "playing mode",     DATA_OPER::modeIndex,                                     1, 2 },
        { "pitch bend",       DATA_OPER::firstPitchBend + automatedChannel,             100, 9000 },
        { "channel pressure", DATA_OPER::firstPressure + automatedChannel,              3, 90 },
        { "aftertouch",       DATA_OPER::firstAfterTouch + automatedChannel * 128 + 60, 4, 80 }
    };

    juce::MidiMessage messageOf (const Bytes& bytes)
    {
        return juce::MidiMessage (bytes.data(), (int) bytes.size());
    }

    /** One round of what the instrument sends; round alternates the values. */
    std::vector<juce::MidiMessage> instrumentRound (int round)
    {
        const auto v = (juce::uint8) (round % 2 == 0 ? 20 : 90);

        return { messageOf ({ 0x92, 60, v }), messageOf ({ 0x82, 60, 0 }),
                 messageOf ({ 0xB2, 1, v }), messageOf ({ 0xB2, 74, v }), messageOf ({ 0xB2, 32, (juce::uint8) (round % 2) }),
                 messageOf ({ 0xE2, v, 0x40 }), messageOf ({ 0xD2, v }), messageOf ({ 0xA2, 60, v }),
                 messageOf ({ 0xB2, 123, 0 }),
                 // The identity reply names the instrument and brings the
                 // follow-up edit and the on-line display event.
                 messageOf (instrumentIdentityReply),
                 // The same reply in two pieces, as a driver may deliver it, and a
                 // message that is not the instrument's.
                 messageOf (Bytes (instrumentIdentityReply.begin(), instrumentIdentityReply.begin() + 6)),
                 messageOf (Bytes (instrumentIdentityReply.begin() + 6, instrumentIdentityReply.end())),
                 messageOf ({ 0xF0, 0x7D, 0x10, 0x42, 0x12, 0xF7 }) };
    }
}

//==============================================================================
TEST (RealTimeControl, HostAutomationAllocatesNothingOnTheHostsThread)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();

    QuietProcessor quiet;
    auto& processor = *quiet.processor;
    auto& map = quiet.cntr().dataOper;
    auto& backend = *quiet.midi.backend;
    ASSERT_TRUE (quiet.cntr().midiPorts->outputOpen);

    // The program's low half reaches the instrument only with this option.
    quiet.cntr().programChangeOption = true;

    const auto moveAll = [&] (int round)
    {
        for (auto& move : automation)
            processor.setParameter (move.index, map.normalise (move.index, round % 2 == 0 ? move.second : move.first));
    };

    // Warm-up: every path once in each direction.
    quiet.countOnOtherThread ([&] { moveAll (0); moveAll (1); });

    for (auto& move : automation)
        ASSERT_EQ (map.values[move.index], move.first) << move.what;

    const auto blocksBefore = backend.blocksSent.load();
    const int rounds = 300;

    const auto allocations = quiet.countOnOtherThread ([&]
    {
        for (int round = 0; round < rounds; ++round)
        {
            moveAll (round);

            // Paced like automation arriving with blocks, so the message
            // thread's timers (debounce, notifier) run in between.
            if (round % 10 == 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    EXPECT_EQ (allocations, 0);

    // The automation was real: the edits, controllers, channel messages and
    // selections went out (program changes are debounced, so at least the rest).
    EXPECT_GE (backend.blocksSent.load() - blocksBefore, (long) rounds * 10);

    for (auto& move : automation)
        EXPECT_EQ (map.values[move.index], rounds % 2 == 0 ? move.first : move.second) << move.what;
}

TEST (RealTimeControl, InstrumentInputAllocatesNothingOnTheInputThread)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();

    QuietProcessor quiet;
    auto& cntr = quiet.cntr();
    auto& backend = *quiet.midi.backend;
    ASSERT_TRUE (cntr.midiPorts->outputOpen);

    const auto receive = [&cntr] (const std::vector<juce::MidiMessage>& messages)
    {
        for (auto& m : messages)
            cntr.handleIncomingMidiMessage (nullptr, m);
    };

    // Built here: the driver hands the input thread messages it has made.
    std::vector<std::vector<juce::MidiMessage>> rounds;

    for (int round = 0; round < 300; ++round)
        rounds.push_back (instrumentRound (round));

    quiet.countOnOtherThread ([&] { receive (rounds[0]); receive (rounds[1]); });
    ASSERT_EQ (cntr.getDeviceName(), "TORMANIX QV 6");

    const auto blocksBefore = backend.blocksSent.load();

    const auto allocations = quiet.countOnOtherThread ([&]
    {
        for (size_t round = 0; round < rounds.size(); ++round)
        {
            receive (rounds[round]);

            if (round % 10 == 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    EXPECT_EQ (allocations, 0);

    // Each identity reply, whole or in pieces, sent its follow-up edit.
    EXPECT_GE (backend.blocksSent.load() - blocksBefore, 2L * (long) rounds.size());

    // The message thread takes what the input handed over.
    EXPECT_TRUE (quiet.settle());
}
