// The host's programs, the bank of patches and the state chunks.

#include "PluginProcessor.h"
#include "library/FileMan.h"
#include "plugin/ProgramState.h"

#include <cstring>

namespace
{
    using ProgramState::bankHeaderSize;

    constexpr int programMode = 1, multiMode = 2;
    constexpr int refreshEvent = 11;

    bool isProgramSlot (int index) noexcept
    {
        return juce::isPositiveAndBelow (index, PlugBank::numSlots);
    }
}

//==============================================================================
int VareskAudioProcessor::getNumPrograms()                  { return PlugBank::numSlots; }
int VareskAudioProcessor::getCurrentProgram()               { return cntrState.currentProgramNumber; }

const juce::String VareskAudioProcessor::getProgramName (int index)
{
    return cntrState.plugBank.Get_Program_Name (index);
}

void VareskAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (! isProgramSlot (index))
        return;

    cntrState.plugBank.Set_Program_Name (index, newName);
    cntrState.currentProgramNumber = index;
}

void VareskAudioProcessor::setCurrentProgram (int index)
{
    if (! isProgramSlot (index))
        return;

    cntrState.currentProgramNumber = index;

    juce::MemoryBlock patch;
    cntrState.plugBank.get_Program_MB (index, patch);
    cntrState.plugBank.UnPack_Patch (patch, cntrState.dataOper.values);
    APPLY_PATCH();
}

//==============================================================================
void VareskAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    ProgramState::appendBankState (destData, cntrState.plugBank);
}

/*  The marker and version are not checked: bank files of every version are
    taken. Data shorter than a whole bank replaces only the first records, data
    longer than it makes the bank longer (only its first 64 records are used). */
void VareskAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= bankHeaderSize)
        return;

    cntrState.plugBank.overwriteBank (static_cast<const char*> (data) + bankHeaderSize,
                                      (size_t) (sizeInBytes - bankHeaderSize));
}

void VareskAudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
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

    const juce::MemoryBlock record (ProgramState::recordIn (data, (size_t) sizeInBytes), PlugBank::patchSize);
    cntrState.plugBank.UnPack_Patch (record, cntrState.dataOper.values);
    APPLY_PATCH();
}

//==============================================================================
/*  The unpacked patch has already stored its mode and multi, so setting them
    the way a panel does would find them unchanged and leave the instrument
    where it was: the mode edit and the multi selection are sent here, once.
    The host learns every value through hostParamQueue, whose hand-over runs
    on the message thread after this call: a VST3 host ignores parameter
    changes made inside its own program change. */
void VareskAudioProcessor::APPLY_PATCH()
{
    auto& values = cntrState.dataOper.values;
    auto mode = values[DATA_OPER::modeIndex];

    if (mode == 0)
        mode = programMode;

    if (mode == programMode || mode == multiMode)
        applyPlayingMode (mode);

    if (mode == multiMode)
        selectPatchMulti();

    for (int channel = 0; channel < 16; ++channel)
    {
        const auto index = channel * 16 + 11;
        cntrState.PARAM_A_CHANGE (index, values[index], true);
    }

    cntrState.Update_GUI_32_as ((juce::uint32) refreshEvent << 24);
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
    them without data. */
void VareskAudioProcessor::loadBankAtCreation()
{
    cntrState.plugBank.buildDefaultBank();

    const auto file = FileMan().Arrangement_FXP_BANK();
    juce::MemoryBlock content;

    if (file.existsAsFile() && file.loadFileAsData (content))
        setStateInformation (content.getData(), (int) juce::jmin (content.getSize(), (size_t) std::numeric_limits<int>::max()));
}

void VareskAudioProcessor::saveFilesAtClose()
{
    juce::MemoryBlock program;
    getCurrentProgramStateInformation (program);
    cntrState.SaveFiles (program, FileMan().CurrentPatchFile());

    juce::MemoryBlock bank;
    getStateInformation (bank);
    cntrState.SaveFiles (bank, FileMan().Arrangement_FXP_BANK());
}
