#pragma once

#include "library/FileMan.h"
#include "library/LibListBase.h"

class VareskAudioProcessor;

//==============================================================================
/** The slot list of the preset-bank view: exactly 64 rows, row r showing the
    name of the plug-in's bank slot r. The selected entry is the slot last
    clicked (-1 until then).

    It also exchanges the bank and single slots with bank and preset files.
    `modified` is set by every change of a slot made here and cleared only by
    a load that replaced the bank or a bank export that was written. Every
    change goes straight into the processor's bank. Message thread only. */
class Plugin_File  : public LibListBase
{
public:
    Plugin_File (VareskAudioProcessor& processor, juce::File libraryFile);
    ~Plugin_File() override = default;

    juce::String rowName (int row) const override     { return slotName (row); }

    /** A slot's name and its 300-byte record, read under the processor's
        state-chunk lock: the host may read or restore its state on another
        thread meanwhile. */
    juce::String slotName (int slot) const;
    juce::MemoryBlock slotRecord (int slot) const;

    //==============================================================================
    /** The open dialog for bank files, then Load_PlugBank_File of the chosen
        file; false when cancelled or nothing was loaded. */
    bool Load_PlugBank_As();

    /** Replaces all 64 slots by the bank state of a bank file (or a bare bank
        state); false, changing nothing, when the file holds no whole one. */
    bool Load_PlugBank_File (const juce::File& file);

    /** The save dialog for bank files ("Untitled"), then Save_FXBankFile;
        false when cancelled or not written. */
    bool SaveAs_FXBankFile();

    /** Writes the bank as a bank file; true when it was written. */
    bool Save_FXBankFile (const juce::File& file);

    /** Replaces a slot by the patch of a preset file; false, changing nothing,
        when the file holds none. */
    bool Load_FXPreset_File (const juce::File& file, int slot);

    /** Writes a slot as a preset file; true when it was written. */
    bool Save_FXPreset_File (const juce::File& file, int slot) const;

    //==============================================================================
    /** Replaces a slot's record (300 bytes); marks the bank modified when
        that changed it. */
    void replaceSlot (int slot, const juce::MemoryBlock& record);

    /** Renames a slot (an empty name changes nothing); marks the bank
        modified when that changed it. */
    void renameSlot (int slot, const juce::String& name);

    /** Packs the current parameter values under a name into a slot (SET
        CURRENT); marks the bank modified when that changed it. */
    void storeCurrentValues (int slot, const juce::String& name);

    static constexpr int openMode = FileMan::openMode, saveMode = FileMan::saveMode;
    static constexpr int openBankKind = 10, saveBankKind = 110;
    static constexpr int openPresetKind = 11, savePresetKind = 111;

    VareskAudioProcessor& processor;
    juce::File libraryFile;
    bool modified = false;

private:
    /** Runs a change of one slot; modified when its record differs after. */
    template <typename Change>
    void changeSlot (int slot, Change&& change);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_File)
};
