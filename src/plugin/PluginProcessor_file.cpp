// The host's programs, the bank of patches and the state chunks.

#include "PluginProcessor.h"
#include "CurrentStateBlock.h"
#include "library/FileMan.h"
#include "plugin/ProgramState.h"

#include <cstring>

namespace
{
    using ProgramState::bankHeaderSize;


    bool isProgramSlot (int index) noexcept
    {
        return juce::isPositiveAndBelow (index, PlugBank::numSlots);
    }
}

//==============================================================================
/** Counts a host state call while it runs. The hand-over waits for its end,
    which brings the hand-over again. */
struct VareskAudioProcessor::StateCall
{
    explicit StateCall (VareskAudioProcessor& p)  : processor (p)
    {
        processor.hostChanges.stateCallBegins();
    }

    ~StateCall()
    {
        processor.hostChanges.stateCallEnds();
        processor.cntrState.notifyHostChange();
    }

    VareskAudioProcessor& processor;
};

//==============================================================================
int VareskAudioProcessor::getNumPrograms()                  { return PlugBank::numSlots; }
int VareskAudioProcessor::getCurrentProgram()               { return cntrState.currentProgramNumber; }

const juce::String VareskAudioProcessor::getProgramName (int index)
{
    const juce::ScopedLock sl (stateChunkLock);
    return cntrState.plugBank.Get_Program_Name (index);
}

void VareskAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (! isProgramSlot (index))
        return;

    const juce::ScopedLock sl (stateChunkLock);
    cntrState.plugBank.Set_Program_Name (index, newName);
    cntrState.currentProgramNumber = index;
}

void VareskAudioProcessor::setCurrentProgram (int index)
{
    if (! isProgramSlot (index))
        return;

    bool setsMode;

    {
        const juce::ScopedLock sl (stateChunkLock);
        cntrState.currentProgramNumber = index;

        juce::MemoryBlock patch;
        cntrState.plugBank.get_Program_MB (index, patch);
        setsMode = cntrState.plugBank.UnPack_Patch (patch, cntrState.dataOper.values);
    }

    APPLY_PATCH (setsMode);
}

//==============================================================================
void VareskAudioProcessor::appendBankState (juce::MemoryBlock& destData)
{
    const juce::ScopedLock sl (stateChunkLock);
    ProgramState::appendBankState (destData, cntrState.plugBank);
}

/*  The bank state comes first, as it always has, so that every reader of bank
    states takes the bank from it; the current state follows, so that a
    project brings back the program, the mode, the multi and every value too. */
void VareskAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock sl (stateChunkLock);
    appendBankState (destData);
    getCurrentProgramStateInformation (destData);
    CurrentStateBlock::append (destData, cntrState.currentProgramNumber, cntrState.dataOper.values);
}

/*  The marker and version are not checked: bank files of every version are
    taken. Data shorter than a whole bank replaces only the first records, data
    longer than it makes the bank longer (only its first 64 records are used).
    Only a whole current state after the bank (program state and current-state
    block, each marked) is restored; anything else after the bank is taken as
    bank bytes, as before, and changes nothing else. */
void VareskAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= bankHeaderSize)
        return;

    const StateCall call (*this);
    const juce::ScopedLock sl (stateChunkLock);

    if (sizeInBytes > bankStateSize && restoreCurrentState (static_cast<const char*> (data), (size_t) sizeInBytes))
        return;

    takeBankState (data, (size_t) sizeInBytes);
}

void VareskAudioProcessor::takeBankState (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes <= (size_t) bankHeaderSize)
        return;

    const juce::ScopedLock sl (stateChunkLock);
    cntrState.plugBank.overwriteBank (static_cast<const char*> (data) + bankHeaderSize, numBytes - (size_t) bankHeaderSize);
}

bool VareskAudioProcessor::restoreCurrentState (const char* state, size_t numBytes)
{
    const auto* programState = state + bankStateSize;
    const auto extra = numBytes - (size_t) bankStateSize;

    const auto* record = ProgramState::recordIn (programState, extra);

    if (record == nullptr)
        return false;

    CurrentStateBlock block;

    if (! block.read (programState + programStateSize, extra - (size_t) programStateSize, cntrState.dataOper.values))
        return false;

    // Counted before the values change, so that the hand-over never takes a
    // value queued before the restore for a current one.
    hostChanges.restoreBegins();

    cntrState.plugBank.overwriteBank (state + bankHeaderSize, (size_t) PlugBank::bankSize);
    cntrState.currentProgramNumber = block.programIndex;

    // The next program state carries the restored record's uninterpreted bytes.
    cntrState.plugBank.workingPatch.replaceAll (record, PlugBank::patchSize);

    stateRestorer.restore (block.values);

    // The mark follows the restored values, so that what the hand-over tells
    // the host when it meets the mark is the restored state; a full queue
    // takes no mark.
    if (! cntrState.hostParamQueue.push ({ HostChangeFilter::restoreMarkIndex, 0 }))
        hostChanges.markRefused();

    return true;
}

void VareskAudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock sl (stateChunkLock);
    auto& bank = cntrState.plugBank;
    const auto current = cntrState.currentProgramNumber;

    juce::MemoryBlock record;
    bank.Pack_Patch (record, cntrState.dataOper.values, bank.Get_Program_Name (current), current);

    const auto block = ProgramState::make (record);
    destData.append (block.getData(), block.getSize());
}

/*  Only a whole program state is taken: one without its marker, or too short
    to hold its record, is ignored. */
bool VareskAudioProcessor::isProgramState (const void* data, int sizeInBytes)
{
    return sizeInBytes > 0 && ProgramState::recordIn (data, (size_t) sizeInBytes) != nullptr;
}

void VareskAudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (! isProgramState (data, sizeInBytes))
        return;

    bool setsMode;

    {
        const juce::ScopedLock sl (stateChunkLock);
        const juce::MemoryBlock record (ProgramState::recordIn (data, (size_t) sizeInBytes), PlugBank::patchSize);
        setsMode = cntrState.plugBank.UnPack_Patch (record, cntrState.dataOper.values);
    }

    APPLY_PATCH (setsMode);
}

//==============================================================================
/*  The unpacked patch has already stored its mode and multi, so setting them
    the way a panel does would find them unchanged and leave the instrument
    where it was: the mode edit and the multi selection are sent here, once.
    The host learns every value through hostParamQueue, whose hand-over runs
    on the message thread after this call: a VST3 host ignores parameter
    changes made inside its own program change. */
void VareskAudioProcessor::APPLY_PATCH (bool setsMode)
{
    auto& values = cntrState.dataOper.values;
    auto mode = values[DATA_OPER::modeIndex];

    if (mode == 0)
        mode = DATA_OPER::programMode;

    if (setsMode && (mode == DATA_OPER::programMode || mode == DATA_OPER::multiMode))
        applyPlayingMode (mode);

    if (setsMode && mode == DATA_OPER::multiMode)
        selectPatchMulti();

    for (int channel = 0; channel < 16; ++channel)
    {
        const auto index = DATA_OPER::channelRow (channel, DATA_OPER::programSlot);
        cntrState.PARAM_A_CHANGE (index, values[index], true);
    }

    cntrState.Update_GUI_32_as (DisplayWords::eventWord (DisplayWords::refreshEvent));
}

void VareskAudioProcessor::applyPlayingMode (int mode)
{
    cntrState.playingModeCopy = mode;

    // Stored first, so the hand-over opens the gesture and tells the host
    // without sending the edit a second time.
    cntrState.dataOper.values.set (DATA_OPER::modeIndex, mode);
    cntrState.setAutoParChange (DATA_OPER::modeIndex, mode);
    cntrState.HOST_SEND_PARAM (DATA_OPER::modeIndex, mode);
}

void VareskAudioProcessor::selectPatchMulti()
{
    auto& values = cntrState.dataOper.values;
    const auto multi = values[DATA_OPER::multiNumberIndex];

    cntrState.PARAM_A_CHANGE (DATA_OPER::multiNumberIndex, multi, true);

    // The host selects multis through the two halves: keep them in step with the
    // patch (stored before they are queued, so the hand-over sends nothing more).
    values.set (DATA_OPER::multiHighIndex, multi / 128);
    values.set (DATA_OPER::multiLowIndex, multi % 128);
    cntrState.setAutoParChange (DATA_OPER::multiHighIndex, multi / 128);
    cntrState.setAutoParChange (DATA_OPER::multiLowIndex, multi % 128);

    cntrState.HOST_SEND_PARAM (DATA_OPER::multiNumberIndex, multi);
}

//==============================================================================
/*  The saved bank is laid over the default one, so a bank file cut short keeps
    the default patches in the slots it no longer holds instead of leaving
    them without data. The file is only ever a bank: whatever follows the
    records is taken as more bank bytes, never as a state to restore. */
void VareskAudioProcessor::loadBankAtCreation()
{
    cntrState.plugBank.buildDefaultBank();

    juce::MemoryBlock content;

    if (bankFile.load (content) == WholeFile::Found::content)
        takeBankState (content.getData(), content.getSize());

    // What this instance would write now stands for both files as they are:
    // the current-patch file is never read back, only checked for being there.
    // Where a file was missing, one that another instance saves meanwhile is
    // left alone at close unless this instance changed what it would write.
    juce::MemoryBlock bank, program;
    appendBankState (bank);
    bankFile.takeAsLoadedOrMissing (bank);

    currentPatchFile.load (content);
    getCurrentProgramStateInformation (program);
    currentPatchFile.takeAsLoadedOrMissing (program);
}

/*  A host scan, a project load and a project close each make and destroy
    instances, and several may be open at once: each file is written only
    where this instance changed it, or where it was missing (KeptFile). */
void VareskAudioProcessor::saveFilesAtClose()
{
    juce::MemoryBlock program;
    getCurrentProgramStateInformation (program);
    currentPatchFile.save (program);

    // The bank file is the bank state alone, as every version reads it.
    juce::MemoryBlock bank;
    appendBankState (bank);
    bankFile.save (bank);
}
