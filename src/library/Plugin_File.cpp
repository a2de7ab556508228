#include "Plugin_File.h"

#include "library/FileMan.h"
#include "library/FxFileFormat.h"
#include "library/LibFileDialog.h"
#include "plugin/PluginProcessor.h"

Plugin_File::Plugin_File (VareskAudioProcessor& p, juce::File file)
    : processor (p), libraryFile (std::move (file))
{
    rowCount = PlugBank::numSlots;
}

juce::String Plugin_File::slotName (int slot) const
{
    const juce::ScopedLock sl (processor.stateChunkLock);
    return processor.cntrState.plugBank.Get_Program_Name (slot);
}

juce::MemoryBlock Plugin_File::slotRecord (int slot) const
{
    juce::MemoryBlock record;
    const juce::ScopedLock sl (processor.stateChunkLock);
    processor.cntrState.plugBank.get_Program_MB (slot, record);
    return record;
}

//==============================================================================
bool Plugin_File::Load_PlugBank_As()
{
    juce::Component::SafePointer<Plugin_File> alive (this);
    juce::File chosen;

    if (! LibFileDialog::choose (*this, openMode, openBankKind, {}, chosen) || alive == nullptr)
        return false;

    return Load_PlugBank_File (chosen);
}

// Exactly one bank state goes to the processor: it takes a state of that
// size as the 64 records and nothing more.
bool Plugin_File::Load_PlugBank_File (const juce::File& file)
{
    const auto state = FxFileFormat::readBankState (file);

    if (state.isEmpty())
        return false;

    processor.setStateInformation (state.getData(), (int) state.getSize());
    modified = false;
    repaint();
    return true;
}

bool Plugin_File::SaveAs_FXBankFile()
{
    juce::Component::SafePointer<Plugin_File> alive (this);
    juce::File chosen;

    if (! LibFileDialog::choose (*this, saveMode, saveBankKind, "Untitled", chosen) || alive == nullptr)
        return false;

    return Save_FXBankFile (chosen);
}

// The chunk is the bank state alone, built from the bank itself: the host's
// state (getStateInformation) may carry more after it, which a bank file
// must not hold.
bool Plugin_File::Save_FXBankFile (const juce::File& file)
{
    juce::MemoryBlock state;

    {
        // The host may read or restore its state on another thread meanwhile.
        const juce::ScopedLock sl (processor.stateChunkLock);
        ProgramState::appendBankState (state, processor.cntrState.plugBank);
    }

    if (! FileMan::writeWholeFile (file, FxFileFormat::makeBankFile (state)))
        return false;

    modified = false;
    return true;
}

bool Plugin_File::Load_FXPreset_File (const juce::File& file, int slot)
{
    const auto record = FxFileFormat::readPresetRecord (file);

    if (record.isEmpty() || ! juce::isPositiveAndBelow (slot, PlugBank::numSlots))
        return false;

    replaceSlot (slot, record);
    return true;
}

bool Plugin_File::Save_FXPreset_File (const juce::File& file, int slot) const
{
    if (! juce::isPositiveAndBelow (slot, PlugBank::numSlots))
        return false;

    return FileMan::writeWholeFile (file, FxFileFormat::makePresetFile (slotRecord (slot)));
}

//==============================================================================
template <typename Change>
void Plugin_File::changeSlot (int slot, Change&& change)
{
    auto& bank = processor.cntrState.plugBank;
    juce::MemoryBlock before, after;

    {
        // The host may read or restore its state on another thread meanwhile.
        const juce::ScopedLock sl (processor.stateChunkLock);
        bank.get_Program_MB (slot, before);
        change (bank);
        bank.get_Program_MB (slot, after);
    }

    if (after != before)
        modified = true;

    repaint();
}

void Plugin_File::replaceSlot (int slot, const juce::MemoryBlock& record)
{
    changeSlot (slot, [&] (PlugBank& bank) { bank.Set_Program_MB (slot, record.getData(), record.getSize()); });
}

void Plugin_File::renameSlot (int slot, const juce::String& name)
{
    if (name.isNotEmpty())
        changeSlot (slot, [&] (PlugBank& bank) { bank.Set_Program_Name (slot, name); });
}

// Packing goes through the bank's working patch, which the host's program and
// state calls use too: it happens under the lock those calls hold.
void Plugin_File::storeCurrentValues (int slot, const juce::String& name)
{
    changeSlot (slot, [&] (PlugBank& bank)
    {
        juce::MemoryBlock record;
        bank.Pack_Patch (record, processor.cntrState.dataOper.values, name, slot);
        bank.Set_Program_MB (slot, record.getData(), record.getSize());
    });
}
