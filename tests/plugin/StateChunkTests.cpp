#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <utility>

#include "controller/HandlerComp.h"
#include "library/FileMan.h"
#include "plugin/CurrentStateBlock.h"
#include "plugin/PluginProcessor.h"
#include "support/Bytes.h"
#include "support/GuiQueueWords.h"
#include "support/MessageLoop.h"
#include "support/PluginState.h"
#include "support/ProcessorValues.h"
#include "support/TestDataFolder.h"
#include "support/WrapperRoads.h"

namespace
{
    using Pairs = std::vector<std::pair<int, int>>;

    juce::MemoryBlock bankStateOf (VareskAudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.appendBankState (state);
        return state;
    }

    juce::MemoryBlock programStateOf (VareskAudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getCurrentProgramStateInformation (state);
        return state;
    }

    Pairs drainHostQueue (MidiCntrState& cntr)
    {
        Pairs pairs;
        cntr.hostParamQueue.drain ([&] (const HostParamChange& c) { pairs.push_back ({ c.index, c.value }); });
        return pairs;
    }

    // A bank state: the header, then the given bytes.
    juce::MemoryBlock bankStateWith (const juce::MemoryBlock& records)
    {
        juce::MemoryBlock state ("QV6___Plugin_BankVersion100", 27);
        state.append (records.getData(), records.getSize());
        return state;
    }

    juce::MemoryBlock recordNamed (PlugBank& bank, const juce::String& name, int mode, int multi, int program)
    {
        juce::Array<int> values;
        values.insertMultiple (0, 0, 4394);

        for (int channel = 0; channel < 16; ++channel)
            values.set (DATA_OPER::channelRow (channel, DATA_OPER::programSlot), program + channel);

        values.set (DATA_OPER::multiNumberIndex, multi);
        values.set (DATA_OPER::modeIndex, mode);

        juce::MemoryBlock record;
        bank.Pack_Patch (record, values, name, 0);
        return record;
    }

    struct FreshStart
    {
        FreshStart()     { TestDataFolder::clear(); }
        ~FreshStart()    { TestDataFolder::clear(); }
    };

    // What a host hears of the values a plug-in reports, as the framework's
    // VST3 wrapper passes them on: all but those reported while a state call
    // of the host runs.
    struct HostHearing  : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            if (! inStateCall)
                heard[index] = value;
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        bool inStateCall = false;
        std::map<int, float> heard;
    };

    // A project saved with program 3 chosen, then multi mode set by the host.
    juce::MemoryBlock programThreeInMultiModeState()
    {
        VareskAudioProcessor source;
        source.setCurrentProgram (3);
        source.changeListenerCallback (source.cntrState.handlerComp);
        source.getParameters()[DATA_OPER::modeIndex]->setValue (1.0f);
        return hostStateOf (source);
    }
}

//==============================================================================
TEST (StateChunks, AreWholeMarkedAndStable)
{
    FreshStart fresh;
    VareskAudioProcessor processor;

    const auto bank = bankStateOf (processor);
    ASSERT_EQ (bank.getSize(), 19227u);
    EXPECT_EQ (textAt (bank, 0, 27), "QV6___Plugin_BankVersion100");
    EXPECT_EQ (juce::MemoryBlock (static_cast<const char*> (bank.getData()) + 27, 19200), processor.cntrState.plugBank.bankData);
    EXPECT_EQ (bankStateOf (processor), bank);

    processor.setCurrentProgram (3);
    const auto program = programStateOf (processor);
    ASSERT_EQ (program.getSize(), 330u);
    EXPECT_EQ (textAt (program, 0, 30), "QV6___PluginSettingsVersion100");
    EXPECT_EQ (textAt (program, 30, 24).trimEnd(), "Synths");
    EXPECT_EQ (programStateOf (processor), program);

    // The host's block is appended to, never replaced.
    juce::MemoryBlock prefixed ("xy", 2);
    processor.appendBankState (prefixed);
    EXPECT_EQ (prefixed.getSize(), 19229u);

    // A bank handed back in whole gives the same chunk again.
    processor.cntrState.plugBank.Set_Program_Name (9, "Changed");
    const auto changed = bankStateOf (processor);
    {
        VareskAudioProcessor other;
        other.setStateInformation (changed.getData(), (int) changed.getSize());
        EXPECT_EQ (bankStateOf (other), changed);
        EXPECT_EQ (other.getProgramName (9).trimEnd(), "Changed");
        EXPECT_EQ (other.getCurrentProgram(), 0);
    }
}

TEST (StateChunks, ShortLongAndBrokenBankDataStayWithinTheirBytes)
{
    FreshStart fresh;
    VareskAudioProcessor processor;
    auto& plugBank = processor.cntrState.plugBank;
    const auto defaultBank = plugBank.bankData;

    // Nothing past a header, or not even the header: the bank is kept.
    const auto header = bankStateWith ({});

    for (int size : { 0, 1, 26, 27 })
    {
        processor.setStateInformation (header.getData(), size);
        EXPECT_EQ (plugBank.bankData, defaultBank) << size;
    }

    processor.setStateInformation (nullptr, 19227);
    EXPECT_EQ (plugBank.bankData, defaultBank);

    // One record: only slot 0 changes. Half a record: half of slot 0.
    const auto record = recordNamed (plugBank, "Only One", 1, 1, 100);
    processor.setStateInformation (bankStateWith (record).getData(), 27 + 300);
    EXPECT_EQ (processor.getProgramName (0).trimEnd(), "Only One");
    EXPECT_EQ (processor.getProgramName (1).trimEnd(), "Meat");
    EXPECT_EQ (juce::MemoryBlock (plugBank.bankData.begin() + 300, 19200 - 300),
               juce::MemoryBlock (defaultBank.begin() + 300, 19200 - 300));

    processor.setStateInformation (bankStateWith (defaultBank).getData(), 27 + 150);
    EXPECT_EQ (juce::MemoryBlock (plugBank.bankData.begin(), 150), juce::MemoryBlock (defaultBank.begin(), 150));
    EXPECT_EQ (juce::MemoryBlock (plugBank.bankData.begin() + 150, 150), juce::MemoryBlock (record.begin() + 150, 150));

    // Longer than a bank: the bank grows, but the chunk holds its first 64 records.
    juce::MemoryBlock longer (defaultBank);
    longer.append (record.getData(), 300);
    longer.append (record.getData(), 300);
    const auto longState = bankStateWith (longer);
    processor.setStateInformation (longState.getData(), (int) longState.getSize());
    EXPECT_EQ (plugBank.bankData.getSize(), 19800u);
    EXPECT_EQ (bankStateOf (processor), bankStateWith (defaultBank));

    // The markers are not checked: a foreign header still carries records.
    auto foreign = bankStateWith (record);
    foreign.copyFrom ("NOT_A_BANK_HEADER__________", 0, 27);
    processor.setStateInformation (foreign.getData(), (int) foreign.getSize());
    EXPECT_EQ (processor.getProgramName (0).trimEnd(), "Only One");
}

TEST (StateChunks, AProgramStateIsTakenOnlyWhole)
{
    FreshStart fresh;
    VareskAudioProcessor processor;
    auto& values = processor.cntrState.dataOper.values;
    const auto bankBefore = processor.cntrState.plugBank.bankData;

    juce::MemoryBlock state ("QV6___PluginSettingsVersion100", 30);
    const auto record = recordNamed (processor.cntrState.plugBank, "Loaded", 1, 1, 500);
    state.append (record.getData(), record.getSize());
    ASSERT_EQ (state.getSize(), 330u);

    // Without the marker, or cut short: ignored.
    auto unmarked = state;
    unmarked[3] = 'X';
    processor.setCurrentProgramStateInformation (unmarked.getData(), 330);
    processor.setCurrentProgramStateInformation (state.getData(), 329);
    processor.setCurrentProgramStateInformation (state.getData(), 20);
    processor.setCurrentProgramStateInformation (nullptr, 330);
    EXPECT_NE (values[11], 500);

    // Whole: applied to the current values; bank and program index stay.
    processor.setCurrentProgramStateInformation (state.getData(), 330);
    EXPECT_EQ (values[11], 500);
    EXPECT_EQ (values[DATA_OPER::channelRow (15, DATA_OPER::programSlot)], 515);
    EXPECT_EQ (processor.cntrState.plugBank.bankData, bankBefore);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}

//==============================================================================
TEST (HostPrograms, ChoosingAProgramAppliesItsPatch)
{
    FreshStart fresh;
    VareskAudioProcessor processor;
    auto& cntr = processor.cntrState;
    auto& values = cntr.dataOper.values;
    EXPECT_EQ (processor.getNumPrograms(), 64);

    drainHostQueue (cntr);
    takeEventWords (cntr);
    processor.setCurrentProgram (4);

    EXPECT_EQ (processor.getCurrentProgram(), 4);
    EXPECT_EQ (processor.getProgramName (4).trimEnd(), "Slow Pads");
    EXPECT_EQ (values[DATA_OPER::channelRow (15, DATA_OPER::programSlot)], 606);
    EXPECT_EQ (values[DATA_OPER::modeIndex], DATA_OPER::programMode);
    EXPECT_EQ (cntr.playingModeCopy, 1);

    // The host follows the mode and every channel's program through its two
    // halves; the editor is told to refresh.
    Pairs expected { { DATA_OPER::modeIndex, DATA_OPER::programMode } };
    const int programs[] = { 1, 10, 287, 1247, 1268, 1275, 1749, 412, 580, 623, 651, 1243, 1276, 1748, 1280, 606 };

    for (int channel = 0; channel < 16; ++channel)
    {
        expected.push_back ({ DATA_OPER::channelRow (channel, DATA_OPER::programHighSlot), programs[channel] / 128 });
        expected.push_back ({ DATA_OPER::channelRow (channel, DATA_OPER::programLowSlot), programs[channel] % 128 });
    }

    EXPECT_EQ (drainHostQueue (cntr), expected);
    EXPECT_EQ (takeEventWords (cntr), (std::vector<juce::uint32> { DisplayWords::eventWord (DisplayWords::refreshEvent) }));

    // Handed over, the mode opens its gesture and is found unchanged.
    processor.setCurrentProgram (4);
    processor.changeListenerCallback (cntr.handlerComp);
    EXPECT_EQ (processor.gestureFlags[DATA_OPER::modeIndex], 1);
    EXPECT_EQ (values[DATA_OPER::modeIndex], DATA_OPER::programMode);

    // The empty patch has playing mode 0: program mode is applied.
    values.set (DATA_OPER::modeIndex, DATA_OPER::multiMode);
    processor.setCurrentProgram (5);
    EXPECT_EQ (values[DATA_OPER::modeIndex], DATA_OPER::programMode);
    EXPECT_EQ (cntr.playingModeCopy, 1);

    // Outside the bank: nothing happens.
    processor.setCurrentProgram (64);
    processor.setCurrentProgram (-1);
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    EXPECT_EQ (processor.getProgramName (64), "");
}

TEST (HostPrograms, AMultiModePatchSelectsItsMultiThroughTheHalves)
{
    FreshStart fresh;
    VareskAudioProcessor processor;
    auto& cntr = processor.cntrState;
    auto& values = cntr.dataOper.values;

    const auto record = recordNamed (cntr.plugBank, "In A Multi", 2, 133, 40);
    cntr.plugBank.bankData.copyFrom (record.getData(), 10 * 300, 300);
    drainHostQueue (cntr);

    processor.setCurrentProgram (10);

    EXPECT_EQ (values[DATA_OPER::modeIndex], DATA_OPER::multiMode);
    EXPECT_EQ (cntr.playingModeCopy, 2);
    EXPECT_EQ (values[DATA_OPER::multiNumberIndex], 133);
    EXPECT_EQ (values[DATA_OPER::multiHighIndex], 1);
    EXPECT_EQ (values[DATA_OPER::multiLowIndex], 5);

    const auto queued = drainHostQueue (cntr);
    ASSERT_GE (queued.size(), 4u);
    EXPECT_EQ (Pairs (queued.begin(), queued.begin() + 4), (Pairs { { DATA_OPER::modeIndex, DATA_OPER::multiMode }, { DATA_OPER::multiNumberIndex, 133 }, { DATA_OPER::multiHighIndex, 1 }, { DATA_OPER::multiLowIndex, 5 } }));
    EXPECT_EQ (queued.size(), 4u + 32u);
}

TEST (HostPrograms, RenamingMakesTheSlotCurrentWithoutApplyingIt)
{
    FreshStart fresh;
    VareskAudioProcessor processor;
    auto& values = processor.cntrState.dataOper.values;
    values.set (11, 77);
    drainHostQueue (processor.cntrState);

    processor.changeProgramName (3, "Renamed Synths");
    EXPECT_EQ (processor.getProgramName (3).trimEnd(), "Renamed Synths");
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    EXPECT_EQ (values[11], 77);
    EXPECT_TRUE (drainHostQueue (processor.cntrState).empty());

    processor.changeProgramName (64, "Nowhere");
    EXPECT_EQ (processor.getCurrentProgram(), 3);
}

//==============================================================================
TEST (BankFiles, AreSavedAtCloseAndReadAtCreation)
{
    FreshStart fresh;
    const auto bankFile = FileMan().Arrangement_FXP_BANK();
    const auto patchFile = FileMan().CurrentPatchFile();
    EXPECT_EQ (bankFile.getFileName(), "preset bank.qv6_arrbank");
    EXPECT_EQ (patchFile.getFileName(), "preset.qv6_arr");

    {
        VareskAudioProcessor processor;
        EXPECT_EQ (processor.getProgramName (4).trimEnd(), "Slow Pads");
        processor.changeProgramName (2, "Mashed");
        processor.setCurrentProgram (1);
    }

    ASSERT_EQ (bankFile.getSize(), 19227);
    ASSERT_EQ (patchFile.getSize(), 330);
    juce::MemoryBlock patch;
    patchFile.loadFileAsData (patch);
    EXPECT_EQ (textAt (patch, 30, 24).trimEnd(), "Meat");

    {
        VareskAudioProcessor processor;
        EXPECT_EQ (processor.getProgramName (2).trimEnd(), "Mashed");
        EXPECT_EQ (processor.getCurrentProgram(), 0);
    }

    // A bank file cut short keeps the default patches in the slots it lost.
    juce::MemoryBlock saved;
    bankFile.loadFileAsData (saved);
    bankFile.replaceWithData (saved.getData(), 27 + 3 * 300);
    {
        VareskAudioProcessor processor;
        EXPECT_EQ (processor.getProgramName (2).trimEnd(), "Mashed");
        EXPECT_EQ (processor.getProgramName (4).trimEnd(), "Slow Pads");
        EXPECT_EQ (processor.getProgramName (63), juce::String::repeatedString ("-", 24));
    }

    // A folder in the bank file's place counts as no file.
    bankFile.deleteFile();
    ASSERT_TRUE (bankFile.createDirectory());
    {
        VareskAudioProcessor processor;
        EXPECT_EQ (processor.getProgramName (2).trimEnd(), "Potatoes");
    }
    EXPECT_TRUE (bankFile.isDirectory());
}

//==============================================================================
namespace
{
    constexpr size_t hostStateSize = 19227 + 330 + CurrentStateBlock::size;

    juce::MemoryBlock oldBankStateFixture()
    {
        juce::MemoryBlock fixture;
        juce::File (VARESK_TESTS_SOURCE_DIR).getChildFile ("plugin/golden/bank-state-19227.bin").loadFileAsData (fixture);
        return fixture;
    }

    /** A processor whose values, program and bank all differ from a fresh one's. */
    void moveAwayFromStart (VareskAudioProcessor& processor)
    {
        processor.changeProgramName (7, "Moved Away");
        processor.setCurrentProgram (3);

        for (int index : { DATA_OPER::channelRow (3, 10), 256 + 7, DATA_OPER::modeIndex, DATA_OPER::multiHighIndex, DATA_OPER::multiLowIndex, 2314, 4393 })
            processor.getParameters()[index]->setValue (0.75f);
    }
}

TEST (HostState, IsTheBankStateThenTheCurrentStateAndRestoresEveryValue)
{
    FreshStart fresh;
    VareskAudioProcessor processor;
    moveAwayFromStart (processor);

    const auto state = hostStateOf (processor);
    ASSERT_EQ (state.getSize(), hostStateSize);
    EXPECT_EQ (juce::MemoryBlock (state.getData(), 19227), bankStateOf (processor));
    EXPECT_EQ (juce::MemoryBlock (state.begin() + 19227, 330), programStateOf (processor));
    EXPECT_EQ (textAt (state, 19227 + 330, 28), "QV6___PluginValuesVersion100");
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (state.begin() + 19227 + 330 + 28), 3u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (state.begin() + 19227 + 330 + 32), 4394u);
    EXPECT_EQ (hostStateOf (processor), state);

    const auto saved = valuesOf (processor);
    TestDataFolder::clear();
    {
        VareskAudioProcessor other;
        other.setStateInformation (state.getData(), (int) state.getSize());

        EXPECT_EQ (other.getCurrentProgram(), 3);
        EXPECT_EQ (other.getProgramName (7).trimEnd(), "Moved Away");
        EXPECT_EQ (valuesOf (other), saved);
        EXPECT_EQ (other.cntrState.plugBank.bankData.getSize(), 19200u);
        EXPECT_EQ (hostStateOf (other), state);
    }

    // The bank file stays the bank state alone.
    EXPECT_EQ (FileMan().Arrangement_FXP_BANK().getSize(), 19227);
}

TEST (HostState, AnOldBankStateOrAnUnknownTailLoadsOnlyTheBank)
{
    FreshStart fresh;
    const auto fixture = oldBankStateFixture();
    ASSERT_EQ (fixture.getSize(), 19227u);

    juce::MemoryBlock current;
    {
        VareskAudioProcessor source;
        current = hostStateOf (source);
    }

    auto changedAt = [&] (size_t offset, const char* bytes, size_t count)
    {
        auto state = current;
        state.copyFrom (bytes, offset, count);
        return state;
    };

    const auto block = (size_t) (19227 + 330);
    const juce::uint8 indexOutsideBank[] { 64, 0, 0, 0 };
    const juce::uint8 fewerValues[] { 0x29, 0x11, 0, 0 };

    struct Case { const char* what; juce::MemoryBlock state; };
    const Case cases[] =
    {
        { "the old bank state",            fixture },
        { "cut inside the values",         juce::MemoryBlock (current.getData(), hostStateSize - 1) },
        { "the program state alone",       juce::MemoryBlock (current.getData(), 19227 + 330) },
        { "cut inside the program state",  juce::MemoryBlock (current.getData(), 19227 + 100) },
        { "another block marker",          changedAt (block, "QV6___PluginOthers", 18) },
        { "another block version",         changedAt (block + 18, "Version200", 10) },
        { "another program state marker",  changedAt (19227, "XV6", 3) },
        { "a program outside the bank",    changedAt (block + 28, (const char*) indexOutsideBank, 4) },
        { "another number of values",      changedAt (block + 32, (const char*) fewerValues, 4) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VareskAudioProcessor processor;
        moveAwayFromStart (processor);
        const auto values = valuesOf (processor);
        drainHostQueue (processor.cntrState);
        takeEventWords (processor.cntrState);

        processor.setStateInformation (c.state.getData(), (int) c.state.getSize());

        // The bank takes every byte after the header, as it always did.
        auto& bank = processor.cntrState.plugBank.bankData;
        ASSERT_EQ (bank.getSize(), juce::jmax ((size_t) 19200, c.state.getSize() - 27));
        EXPECT_EQ (juce::MemoryBlock (bank.getData(), c.state.getSize() - 27),
                   juce::MemoryBlock (c.state.begin() + 27, c.state.getSize() - 27));

        EXPECT_EQ (valuesOf (processor), values);
        EXPECT_EQ (processor.getCurrentProgram(), 3);
        EXPECT_TRUE (drainHostQueue (processor.cntrState).empty());
        EXPECT_TRUE (takeEventWords (processor.cntrState).empty());
        EXPECT_FALSE (processor.stateRestorer.isSending());
    }

    // The old state's bank is the one it was saved with.
    VareskAudioProcessor processor;
    processor.setStateInformation (fixture.getData(), (int) fixture.getSize());
    EXPECT_EQ (processor.getProgramName (2).trimEnd(), "Saved Before");
    EXPECT_EQ (processor.getProgramName (40).trimEnd(), "Slot Forty");
    EXPECT_EQ (bankStateOf (processor), fixture);
}

TEST (HostState, AProgramChosenJustBeforeARestoreDoesNotUndoIt)
{
    FreshStart fresh;
    const auto state = programThreeInMultiModeState();

    // A host restoring a project chooses the saved program, then hands over the
    // state, before the message thread has handed the program's values to it.
    VareskAudioProcessor processor;
    auto& cntr = processor.cntrState;
    processor.setCurrentProgram (3);
    ASSERT_EQ (cntr.dataOper.values[DATA_OPER::modeIndex], DATA_OPER::programMode);
    processor.setStateInformation (state.getData(), (int) state.getSize());

    // A later change is handed over as usual.
    cntr.setAutoParChange (58, 7);
    processor.changeListenerCallback (cntr.handlerComp);

    EXPECT_EQ (cntr.dataOper.values[DATA_OPER::modeIndex], DATA_OPER::multiMode);
    EXPECT_EQ (cntr.dataOper.values[58], 7);
    EXPECT_TRUE (drainHostQueue (cntr).empty());

    // Handed to the host before the restore, the program's mode is told again
    // as restored, so a host that hands it back afterwards ends on the restored one.
    struct LastTold  : public juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float v) override    { values.push_back (v); }
        void parameterGestureChanged (int, bool) override     {}
        std::vector<float> values;
    } told;

    processor.getParameters()[DATA_OPER::modeIndex]->addListener (&told);
    processor.setCurrentProgram (3);
    processor.changeListenerCallback (cntr.handlerComp);
    processor.setStateInformation (state.getData(), (int) state.getSize());
    processor.changeListenerCallback (cntr.handlerComp);
    processor.getParameters()[DATA_OPER::modeIndex]->removeListener (&told);

    EXPECT_EQ (told.values, (std::vector<float> { 0.0f, 1.0f }));
    EXPECT_EQ (cntr.dataOper.values[DATA_OPER::modeIndex], DATA_OPER::multiMode);

    // Restored once more, without a program chosen first: nothing is left behind.
    processor.setStateInformation (state.getData(), (int) state.getSize());
    processor.changeListenerCallback (cntr.handlerComp);
    cntr.setAutoParChange (DATA_OPER::modeIndex, DATA_OPER::programMode);
    processor.changeListenerCallback (cntr.handlerComp);
    EXPECT_EQ (cntr.dataOper.values[DATA_OPER::modeIndex], DATA_OPER::programMode);
}

TEST (HostState, TheHostHearsTheRestoredValuesLastWhenTheHandOverRunsDuringItsStateCall)
{
    FreshStart fresh;
    const auto state = programThreeInMultiModeState();

    HostHearing host;

    // The message thread's hand-over, which may run at any moment of a state
    // call made on another thread: here whenever the restore shows a change.
    struct HandOverMeanwhile  : public stateListener
    {
        explicit HandOverMeanwhile (VareskAudioProcessor& p)  : processor (p) {}

        void update_GUI_asyn() override
        {
            if (std::exchange (inside, true))
                return;

            processor.changeListenerCallback (processor.cntrState.handlerComp);
            inside = false;
        }

        VareskAudioProcessor& processor;
        bool inside = false;
    };

    // A host loading a project chooses the saved program and hears its values,
    // then restores the state.
    VareskAudioProcessor processor;
    auto& cntr = processor.cntrState;
    processor.addListener (&host);
    processor.setCurrentProgram (3);
    processor.changeListenerCallback (cntr.handlerComp);
    ASSERT_EQ (host.heard[DATA_OPER::modeIndex], 0.0f);                             // program mode

    HandOverMeanwhile handOver (processor);
    cntr.addStateListener (&handOver);
    host.inStateCall = true;
    processor.setStateInformation (state.getData(), (int) state.getSize());
    host.inStateCall = false;
    cntr.removeStateListener (&handOver);

    processor.changeListenerCallback (cntr.handlerComp);
    processor.removeListener (&host);

    EXPECT_EQ (cntr.dataOper.values[DATA_OPER::modeIndex], DATA_OPER::multiMode);
    EXPECT_EQ (host.heard[DATA_OPER::modeIndex], 1.0f);                             // the restored multi mode
}

// The host chose the saved program and heard its program mode, then restored
// the state; it hands the mode it heard back as its own change, by both of the
// wrapper's roads, one copy before the message thread has told it the restored
// mode and one after. Neither copy undoes the restore, whichever road comes
// first; a change the host makes after that pair is its own.
TEST (HostState, AValueTheHostHandsBackFromBeforeARestoreDoesNotUndoIt)
{
    using wrapperroads::Road;

    FreshStart fresh;
    const auto state = programThreeInMultiModeState();

    const std::pair<Road, Road> orders[] = { { Road::audio, Road::controller }, { Road::controller, Road::audio } };

    for (const auto& [first, second] : orders)
    {
        SCOPED_TRACE (first == Road::audio ? "audio road first" : "controller road first");
        VareskAudioProcessor processor;
        auto& cntr = processor.cntrState;
        auto& mode = *processor.getParameters()[DATA_OPER::modeIndex];
        HostHearing host;
        processor.addListener (&host);

        processor.setCurrentProgram (3);
        processor.changeListenerCallback (cntr.handlerComp);
        ASSERT_EQ (host.heard[DATA_OPER::modeIndex], 0.0f);
        processor.setStateInformation (state.getData(), (int) state.getSize());

        wrapperroads::deliver (mode, 0.0f, first);
        EXPECT_EQ (cntr.dataOper.values[DATA_OPER::modeIndex], DATA_OPER::multiMode);

        processor.changeListenerCallback (cntr.handlerComp);
        EXPECT_EQ (host.heard[DATA_OPER::modeIndex], 1.0f);

        wrapperroads::deliver (mode, 0.0f, second);
        EXPECT_EQ (cntr.dataOper.values[DATA_OPER::modeIndex], DATA_OPER::multiMode);

        // Program mode set by the host once more is a change of its own.
        wrapperroads::deliver (mode, 0.0f, Road::audio);
        processor.removeListener (&host);
        EXPECT_EQ (cntr.dataOper.values[DATA_OPER::modeIndex], DATA_OPER::programMode);
    }
}

TEST (HostState, StateCallsFromSeveralThreadsStayWhole)
{
    FreshStart fresh;
    VareskAudioProcessor processor;
    juce::MemoryBlock states[2];

    for (int i = 0; i < 2; ++i)
    {
        VareskAudioProcessor source;
        source.setCurrentProgram (1 + 2 * i);
        source.getParameters()[58]->setValue (i == 0 ? 0.25f : 0.75f);
        states[i] = hostStateOf (source);
    }

    std::atomic<bool> stop { false };
    std::atomic<int> broken { 0 }, restores { 0 }, saves { 0 };

    // A wrapper may restore on one thread while it saves on another and the
    // message thread hands values over.
    std::thread restoring ([&]
    {
        for (int round = 0; ! stop; ++round, ++restores)
            processor.setStateInformation (states[round % 2].getData(), (int) states[round % 2].getSize());
    });

    std::thread saving ([&]
    {
        for (; ! stop; ++saves)
        {
            const auto state = hostStateOf (processor);

            if (state.getSize() != hostStateSize || textAt (state, 19227 + 330, 28) != "QV6___PluginValuesVersion100")
                ++broken;
        }
    });

    EXPECT_TRUE (messageloop::pumpUntil ([&] { return restores >= 50 && saves >= 50; }));
    stop = true;
    restoring.join();
    saving.join();

    EXPECT_EQ (broken.load(), 0);

    // Once the calls are over, the last state restored is the one saved.
    processor.setStateInformation (states[1].getData(), (int) states[1].getSize());
    EXPECT_EQ (hostStateOf (processor), states[1]);
}

TEST (BankFiles, AreLeftAloneWhenTheyHoldTheBytesAlready)
{
    FreshStart fresh;
    const juce::File files[] = { FileMan().Arrangement_FXP_BANK(), FileMan().CurrentPatchFile() };
    const juce::Time longAgo (2001, 0, 1, 12, 0);

    std::make_unique<VareskAudioProcessor>().reset();

    for (auto& file : files)
        ASSERT_TRUE (file.setLastModificationTime (longAgo)) << file.getFileName();

    std::make_unique<VareskAudioProcessor>().reset();

    for (auto& file : files)
        EXPECT_EQ (file.getLastModificationTime(), longAgo) << file.getFileName();

    // A renamed slot and another program: both are written.
    {
        VareskAudioProcessor processor;
        processor.changeProgramName (9, "Renamed");
        processor.setCurrentProgram (2);
    }

    for (auto& file : files)
        EXPECT_NE (file.getLastModificationTime(), longAgo) << file.getFileName();
}
