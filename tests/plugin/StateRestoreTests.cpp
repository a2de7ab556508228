// A host state restored onto an instance brings the instrument to it: the
// patch where it differs, then every other value that differs, each once,
// and nothing at all when the instance already holds the state.

#include "ConnectedProcessor.h"
#include "controller/MIDI_PORTS_Control.h"
#include "plugin/CurrentStateBlock.h"
#include "support/MessageLoop.h"
#include "support/PluginState.h"
#include "support/RecallPatch.h"

using namespace connected;

namespace
{
    /** Slot 10 of the bank becomes a multi-mode patch with a program of its own on every channel. */
    void storeRecallPatch (PlugBank& bank)
    {
        const auto record = recallPatchRecord (bank, 2, "Restored");
        bank.bankData.copyFrom (record.getData(), recallSlot * PlugBank::patchSize, PlugBank::patchSize);
    }

    /** The host's way of setting a value: through the parameter. */
    void hostSets (VareskAudioProcessor& processor, int index, int value)
    {
        processor.getParameters()[index]->setValue (processor.cntrState.dataOper.normalise (index, value));
    }

    /** The state with some values of its current-state block replaced. */
    juce::MemoryBlock withValues (juce::MemoryBlock state, const std::vector<std::pair<int, int>>& changes)
    {
        const auto valuesAt = (size_t) (VareskAudioProcessor::bankStateSize + VareskAudioProcessor::programStateSize
                                        + CurrentStateBlock::headerSize + 8);

        for (auto [index, value] : changes)
        {
            const auto word = juce::ByteOrder::swapIfBigEndian ((juce::uint32) value);
            state.copyFrom (&word, valuesAt + 4 * (size_t) index, 4);
        }

        return state;
    }

    struct StateRestore : public ConnectedProcessor
    {
        /** Restores a state and waits until everything it sends has been delivered. */
        void restoreAndDeliver (const juce::MemoryBlock& state)
        {
            processor->setStateInformation (state.getData(), (int) state.getSize());
            EXPECT_TRUE (messageloop::pumpUntil ([this] { return ! processor->stateRestorer.isSending(); }));
            EXPECT_TRUE (handOver());
            EXPECT_TRUE (waitForOutputDelivered());
        }
    };

    // Rows set by the host on the first instance, one of each kind that sends.
    constexpr int levelOfChannel3 = DATA_OPER::channelRow (3, 10);
    constexpr int volumeOfChannel5 = 256 + 5 * 128 + 7;
    constexpr int pitchWheelOfChannel0 = 2314;
    constexpr int pressureOfChannel1 = 2331;
    constexpr int afterTouchOfChannel2Note60 = 2346 + 2 * 128 + 60;
    constexpr int programBankOfChannel9 = DATA_OPER::channelRow (9, DATA_OPER::programHighSlot), programNumberOfChannel9 = DATA_OPER::channelRow (9, DATA_OPER::programLowSlot);
}

//==============================================================================
TEST_F (StateRestore, ASecondInstanceSendsThePatchThenTheValuesThatDiffer)
{
    open();
    storeRecallPatch (cntr().plugBank);
    processor->setCurrentProgram (recallSlot);
    ASSERT_TRUE (handOver());

    hostSets (*processor, levelOfChannel3, -20);
    hostSets (*processor, volumeOfChannel5, 99);
    hostSets (*processor, pitchWheelOfChannel0, 10000);
    hostSets (*processor, pressureOfChannel1, 33);
    hostSets (*processor, afterTouchOfChannel2Note60, 55);
    // The host plays program 700 on channel 9 through the two halves, after
    // the patch: the plug-in keeps the patch's program current on the channel.
    hostSets (*processor, programBankOfChannel9, 5);
    hostSets (*processor, programNumberOfChannel9, 60);
    ASSERT_TRUE (handOver());

    const auto state = hostStateOf (*processor);
    std::vector<int> saved;

    for (int i = 0; i < 4394; ++i)
        saved.push_back (cntr().dataOper.values[i]);

    open();
    EmulatedDeviceState taken { instrument };
    restoreAndDeliver (state);

    // The host reads back what was saved.
    EXPECT_EQ (processor->getCurrentProgram(), recallSlot);

    for (int i = 0; i < 4394; ++i)
        ASSERT_EQ (cntr().dataOper.values[i], saved[(size_t) i]) << "parameter " << i;

    auto expected = editSequence (0xB0, modeAddress, 2);
    expected.push_back (deviceMessage (0x11, { patchMulti / 128, patchMulti % 128 }));

    // Channel 9's program is the one the instrument was sent last, once.
    for (int channel = 0; channel < 16; ++channel)
    {
        const auto program = channel == 9 ? 700 : programOf (channel);
        expected.push_back (deviceMessage (0x20, { (juce::uint8) channel, (juce::uint8) (program / 128), (juce::uint8) (program % 128) }));
    }

    for (auto& m : editSequence (0xB3, levelAddress, -20))
        expected.push_back (m);

    expected.push_back ({ 0xB5, 7, 99 });
    expected.push_back ({ 0xE0, 10000 & 0x7F, 10000 >> 7 });
    expected.push_back ({ 0xD1, 33 });
    expected.push_back ({ 0xA2, 60, 55 });

    EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines (expected));
    EXPECT_EQ (taken.getMulti(), patchMulti);
    EXPECT_EQ (taken.getProgram (0), programOf (0));
    EXPECT_EQ (taken.getProgram (9), 700);
    EXPECT_EQ (cntr().currentPrograms[9], programOf (9));

    // The values wait for the program changes to be out of the debounce, so
    // that no program change can overwrite them on the instrument. Measured
    // by the times the plug-in gave the messages (when they left it, and it
    // sends at once): a late output thread on a busy machine delivers both
    // late, but cannot bring the level closer to the program change.
    const auto received = instrument.getReceived();
    const auto lastProgram = std::find_if (received.rbegin(), received.rend(), [] (auto& m)
                                           { return m.message.isSysEx() && m.message.getSysExData()[4] == 0x20
                                                    && m.message.getSysExData()[5] == 15; });
    const auto level = std::find_if (received.begin(), received.end(), [] (auto& m) { return m.message.getRawData()[0] == 0xB3; });
    ASSERT_NE (lastProgram, received.rend());
    ASSERT_NE (level, received.end());
    EXPECT_GT (level - received.begin(), received.rend() - lastProgram - 1);
    EXPECT_GE (level->dueMs - lastProgram->dueMs, (double) MIDI_PORTS_Control::debounceMs);

    // The same state again, or the instance's own: the instrument holds it already.
    for (const auto& again : { state, hostStateOf (*processor) })
    {
        instrument.clearReceived();
        restoreAndDeliver (again);
        messageloop::pumpFor (MIDI_PORTS_Control::debounceMs + 50);
        ASSERT_TRUE (waitForOutputDelivered());
        EXPECT_TRUE (receivedWithoutSentinel().empty()) << hexLines (receivedWithoutSentinel()).front();
    }
}

TEST_F (StateRestore, ProgramModeKeepsTheMultiAndAnUnchangedPatchSendsOnlyTheValues)
{
    open();
    const auto start = hostStateOf (*processor);

    // Program mode at start-up: a different multi number is kept, not selected;
    // the values go out by their host paths.
    ASSERT_EQ (cntr().dataOper.values[DATA_OPER::modeIndex], DATA_OPER::programMode);
    const auto state = withValues (start, { { DATA_OPER::multiNumberIndex, 77 }, { DATA_OPER::channelRow (2, 9), 12 }, { 256 + 74, 64 } });

    restoreAndDeliver (state);
    EXPECT_EQ (cntr().dataOper.values[DATA_OPER::multiNumberIndex], 77);
    EXPECT_EQ (processor->getCurrentProgram(), 0);

    auto expected = std::vector<Bytes> { { 0xB2, 10, 12 + 63 } };

    for (auto& m : editSequence (0xB2, { 1, 0, 1, 0, 22 }, 12))
        expected.push_back (m);

    expected.push_back ({ 0xB0, 74, 64 });
    EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines (expected));
}

TEST_F (StateRestore, ThousandsOfValuesAllReachTheInstrument)
{
    open();
    std::vector<std::pair<int, int>> changes;

    for (int index = 256; index < DATA_OPER::firstGlobal; ++index)
        changes.push_back ({ index, 1 + index % 120 });

    std::vector<Bytes> expected;

    for (auto [index, value] : changes)
        if (cntr().dataOper.values[index] != value)
            expected.push_back ({ (juce::uint8) (0xB0 + (index - 256) / 128), (juce::uint8) ((index - 256) % 128), (juce::uint8) value });

    ASSERT_GT (expected.size(), 2000u);
    restoreAndDeliver (withValues (hostStateOf (*processor), changes));
    EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines (expected));
}

// A current-state block from a damaged or foreign project: every value is
// taken as its row may hold it, stored so, sent so and saved so.
TEST_F (StateRestore, ValuesOutsideTheirRowsAreHeldToThem)
{
    open();
    constexpr int levelOfChannel1 = DATA_OPER::channelRow (1, 10), volumeOfChannel0 = 256 + 7;
    restoreAndDeliver (withValues (hostStateOf (*processor), { { levelOfChannel1, 1000 }, { volumeOfChannel0, 300 } }));

    EXPECT_EQ (cntr().dataOper.values[levelOfChannel1], 24);
    EXPECT_EQ (cntr().dataOper.values[volumeOfChannel0], 127);

    auto expected = editSequence (0xB1, levelAddress, 24);
    expected.push_back ({ 0xB0, 7, 127 });
    EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines (expected));

    // The next state carries the values as they were taken.
    const auto saved = hostStateOf (*processor);
    const auto valuesAt = (size_t) (VareskAudioProcessor::bankStateSize + VareskAudioProcessor::programStateSize
                                    + CurrentStateBlock::headerSize + 8);
    EXPECT_EQ ((int) juce::ByteOrder::littleEndianInt (static_cast<const char*> (saved.getData()) + valuesAt + 4 * levelOfChannel1), 24);

    struct Case { int index; int expected[4]; };    // for 65535, -1, INT_MAX, INT_MIN in every value
    const Case cases[] =
    {
        { levelOfChannel1,      { 24, -1, 24, -96 } },
        { volumeOfChannel0,     { 127, 0, 127, 0 } },
        { DATA_OPER::channelRow (3, DATA_OPER::programSlot),          { 8191, 1, 8191, 1 } },     // a channel's program
        { DATA_OPER::channelRow (3, DATA_OPER::programHighSlot),          { 63, 0, 63, 0 } },         // its high seven bits
        { DATA_OPER::channelRow (3, DATA_OPER::insertChainSlot),           { 8192, 0, 8192, 0 } },     // its insert chain
        { DATA_OPER::multiNumberIndex, { 8191, 1, 8191, 1 } },     // multi
        { DATA_OPER::modeIndex, { 1, 1, 1, 1 } },           // mode: none of these changes it
        { 2309,                 { 65535, 0, 65535, 0 } },   // aux 2 override: its record field
        { 2310,                 { 127, -1, 127, -128 } },   // signed byte field
        { 2311,                 { 255, 0, 255, 0 } },       // byte field of 0-255
        { 2314,                 { 16383, 0, 16383, 0 } },   // pitch bend
    };
    const int extremes[] = { 65535, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() };

    for (int e = 0; e < 4; ++e)
    {
        std::vector<std::pair<int, int>> everything;

        for (int index = 0; index < 4394; ++index)
            everything.push_back ({ index, extremes[e] });

        const auto state = withValues (hostStateOf (*processor), everything);
        processor->setStateInformation (state.getData(), (int) state.getSize());

        for (auto& c : cases)
            EXPECT_EQ (cntr().dataOper.values[c.index], c.expected[e]) << "parameter " << c.index << " at " << extremes[e];

        for (int index = 0; index < 4394; ++index)
        {
            const auto range = DATA_OPER::rangeOf (index);
            const auto value = cntr().dataOper.values[index];
            const bool auxOverride = index >= 2306 && index <= 2311;
            ASSERT_TRUE (auxOverride || (value >= range.minimum && value <= range.maximum))
                << "parameter " << index << " holds " << value << " at " << extremes[e];
        }
    }
}
