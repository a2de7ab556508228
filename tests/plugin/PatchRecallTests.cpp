// A recalled patch brings the instrument to its playing mode, its multi and
// its channels' programs, each sent once: the host's hand-over after the
// recall finds the values already stored and sends nothing more.

#include "ConnectedProcessor.h"
#include "controller/MIDI_PORTS_Control.h"
#include "plugin/CurrentStateBlock.h"
#include "support/RecallPatch.h"

using namespace connected;

namespace
{
    enum class Recall { hostProgram, programState, hostState };

    /** The instance's own host state with another mode among its current values. */
    void restoreOwnStateWithMode (VareskAudioProcessor& processor, int mode)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);

        const auto at = (size_t) (VareskAudioProcessor::bankStateSize + VareskAudioProcessor::programStateSize
                                  + CurrentStateBlock::headerSize + 8 + 4 * DATA_OPER::modeIndex);
        const auto word = juce::ByteOrder::swapIfBigEndian ((juce::uint32) mode);
        state.copyFrom (&word, at, 4);
        processor.setStateInformation (state.getData(), (int) state.getSize());
    }

    void recall (VareskAudioProcessor& processor, Recall how, int mode)
    {
        if (how == Recall::hostState)
            return restoreOwnStateWithMode (processor, mode);

        auto& bank = processor.cntrState.plugBank;
        const auto record = recallPatchRecord (bank, mode, "Recalled");

        if (how == Recall::hostProgram)
        {
            bank.bankData.copyFrom (record.getData(), recallSlot * PlugBank::patchSize, PlugBank::patchSize);
            processor.setCurrentProgram (recallSlot);
            return;
        }

        juce::MemoryBlock state ("QV6___PluginSettingsVersion100", 30);
        state.append (record.getData(), record.getSize());
        processor.setCurrentProgramStateInformation (state.getData(), (int) state.getSize());
    }

    /** What the instrument should receive for a recall, in order. */
    std::vector<Bytes> expectedMessages (int mode, bool programsSent)
    {
        auto expected = editSequence (0xB0, modeAddress, mode);

        if (mode == 2)
            expected.push_back (deviceMessage (0x11, { patchMulti / 128, patchMulti % 128 }));

        if (programsSent)
            for (int channel = 0; channel < 16; ++channel)
                expected.push_back (deviceMessage (0x20, { (juce::uint8) channel, (juce::uint8) (programOf (channel) / 128),
                                                           (juce::uint8) (programOf (channel) % 128) }));
        return expected;
    }

    using PatchRecall = ConnectedProcessor;
}

//==============================================================================
TEST_F (PatchRecall, ReachesTheInstrumentOnceThroughTheHandOver)
{
    struct Case { const char* what; Recall how; int mode; bool programChangeOption; };
    const Case cases[] =
    {
        { "host program, multi mode, programs sent",      Recall::hostProgram,  2, true },
        { "host program, program mode, programs kept",    Recall::hostProgram,  1, false },
        { "program state, multi mode, programs kept",     Recall::programState, 2, false },
        { "program state, program mode, programs sent",   Recall::programState, 1, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        open();
        EmulatedDeviceState taken { instrument };     // from this recall on
        cntr().programChangeOption = c.programChangeOption;

        recall (*processor, c.how, c.mode);
        ASSERT_TRUE (handOver());
        ASSERT_TRUE (waitForOutputDelivered());

        EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines (expectedMessages (c.mode, c.programChangeOption)));

        // The instrument took one mode edit, the multi and the programs.
        EXPECT_EQ (taken.getEdits(), (std::vector<EmulatedDeviceState::Edit> { { 0, { 12, 0, 0, 0, 11 }, c.mode } }));
        EXPECT_EQ (taken.getMulti(), c.mode == 2 ? patchMulti : -1);

        for (int channel = 0; channel < 16; ++channel)
            EXPECT_EQ (taken.getProgram (channel), c.programChangeOption ? programOf (channel) : -1) << "channel " << channel;

        // The host's view agrees with what was sent.
        const auto& values = cntr().dataOper.values;
        EXPECT_EQ (values[DATA_OPER::modeIndex], c.mode);
        EXPECT_EQ (cntr().playingModeCopy, c.mode);

        if (c.mode == 2)
        {
            EXPECT_EQ (values[DATA_OPER::multiNumberIndex], patchMulti);
            EXPECT_EQ (values[DATA_OPER::multiHighIndex] * 128 + values[DATA_OPER::multiLowIndex], patchMulti);
        }

        EXPECT_EQ (values[DATA_OPER::channelRow (3, DATA_OPER::programHighSlot)] * 128 + values[DATA_OPER::channelRow (3, DATA_OPER::programLowSlot)], programOf (3));

        // Nothing is left for the message loop to send: once the program
        // debounce and the restore have ended and the host has every value,
        // the sentinel finds nothing more sent.
        ASSERT_TRUE (messageloop::pumpUntil ([&]
        {
            return ! cntr().midiPorts->isTimerRunning() && ! processor->stateRestorer.isSending()
                && cntr().hostParamQueue.isEmpty();
        }));
        ASSERT_TRUE (waitForOutputDelivered());
        EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines (expectedMessages (c.mode, c.programChangeOption)));
    }
}

TEST_F (PatchRecall, AnEmptyPatchPutsTheInstrumentInProgramMode)
{
    open();
    cntr().programChangeOption = false;

    // The default bank's slot 5 is an empty patch: playing mode 0.
    processor->setCurrentProgram (5);
    ASSERT_TRUE (handOver());
    ASSERT_TRUE (waitForOutputDelivered());

    EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines (editSequence (0xB0, modeAddress, 1)));
}

// Mode 0 in a record is program mode; a mode that is neither 0, 1 nor 2
// changes no mode: the instrument gets no mode edit and no multi, and the
// host keeps the mode it had. The host state carries the mode as a value.
TEST_F (PatchRecall, AModeOutsideTheModesChangesNoMode)
{
    struct Case { int startMode, recordMode, expectedMode; };
    const Case cases[] = { { 2, 0, 1 }, { 1, 3, 1 }, { 1, 127, 1 }, { 2, -1, 2 } };

    for (auto how : { Recall::hostProgram, Recall::programState, Recall::hostState })
    {
        for (auto& c : cases)
        {
            SCOPED_TRACE ("road " + std::to_string ((int) how) + ", mode " + std::to_string (c.recordMode));
            open();
            cntr().programChangeOption = false;

            recall (*processor, Recall::programState, c.startMode);
            ASSERT_TRUE (handOver());
            ASSERT_TRUE (waitForOutputDelivered());
            instrument.clearReceived();
            ASSERT_EQ (cntr().dataOper.values[DATA_OPER::modeIndex], c.startMode);
            EmulatedDeviceState taken { instrument };

            recall (*processor, how, c.recordMode);

            ASSERT_TRUE (messageloop::pumpUntil ([&] { return ! processor->stateRestorer.isSending(); }));
            ASSERT_TRUE (handOver());
            ASSERT_TRUE (waitForOutputDelivered());

            const auto expected = c.recordMode == 0 ? editSequence (0xB0, modeAddress, 1) : std::vector<Bytes> {};
            EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines (expected));
            EXPECT_EQ (taken.getMulti(), -1);
            EXPECT_EQ (cntr().dataOper.values[DATA_OPER::modeIndex], c.expectedMode);
            EXPECT_EQ (processor->getParameter (DATA_OPER::modeIndex), c.expectedMode == 1 ? 0.0f : 1.0f);
            EXPECT_EQ (cntr().playingModeCopy, c.expectedMode);
        }
    }
}

// The host may change a recalled value before the hand-over has told it the
// recall (it polls a moment later): its change is the last word, in the
// plug-in and in the instrument, and the hand-over does not put the recalled
// value back.
TEST_F (PatchRecall, AHostsChangeBeforeTheHandOverIsKept)
{
    struct Case { const char* what; int index, hostValue; };
    const Case cases[] =
    {
        { "playing mode",           DATA_OPER::modeIndex,     1 },
        { "multi number, low half", DATA_OPER::multiLowIndex, 7 },
    };

    for (auto how : { Recall::hostProgram, Recall::programState })
    {
        for (auto& c : cases)
        {
            SCOPED_TRACE (std::string (c.what) + (how == Recall::hostProgram ? ", host program" : ", program state"));
            open();
            cntr().programChangeOption = false;
            EmulatedDeviceState taken { instrument };

            recall (*processor, how, 2);
            const auto normalised = cntr().dataOper.normalise (c.index, c.hostValue);
            processor->setParameter (c.index, normalised);

            ASSERT_TRUE (handOver());
            ASSERT_TRUE (waitForOutputDelivered());

            EXPECT_EQ (cntr().dataOper.values[c.index], c.hostValue);
            EXPECT_EQ (processor->getParameter (c.index), normalised);

            if (c.index == DATA_OPER::modeIndex)
            {
                ASSERT_FALSE (taken.getEdits().empty());
                EXPECT_EQ (taken.getEdits().back().value, c.hostValue) << "the instrument's last mode edit";
            }
            else
            {
                EXPECT_EQ (taken.getMulti(), patchMulti / 128 * 128 + c.hostValue) << "the instrument's multi";
            }
        }
    }
}
