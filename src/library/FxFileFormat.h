#pragma once

#include "plugin/ProgramState.h"

//==============================================================================
/** The bank files (.fxb) and preset files (.fxp) of the preset-bank view: the
    common chunk-file header, written here field by field, followed by one of
    the plug-in's state blocks as an opaque chunk. Numbers are big-endian.

    A bank file is the 160-byte header and the bank-state block (19387 bytes);
    a preset file is the 60-byte header, whose name field holds the slot's
    name, and the slot's program-state block (390 bytes).

    Readers take only what can matter: the start of the file in which the
    state's marker may begin, plus one whole block. A block that is not there
    whole is not there at all. */
namespace FxFileFormat
{
    constexpr int bankHeaderSize = 160;
    constexpr int presetHeaderSize = 60;
    constexpr int bankFileSize = bankHeaderSize + ProgramState::bankStateSize;
    constexpr int presetFileSize = presetHeaderSize + ProgramState::blockSize;

    /** The marker of a state block must begin below these offsets. */
    constexpr int bankSearchLimit = 200;
    constexpr int presetSearchLimit = 300;

    /** A smaller preset file holds no preset. */
    constexpr int presetMinimumFileSize = 300;

    /** The whole bank file around a bank-state block. */
    juce::MemoryBlock makeBankFile (const juce::MemoryBlock& bankState);

    /** The whole preset file of a 300-byte patch record: its name in the
        header, the record in a program-state block. */
    juce::MemoryBlock makePresetFile (const juce::MemoryBlock& record);

    /** The 19227-byte bank-state block of a file (a bank file, or a bare bank
        state such as the plug-in's own bank file); empty when the marker does
        not begin in the first 200 bytes or the block after it is cut short. */
    juce::MemoryBlock readBankState (const juce::File& file);

    /** The 300-byte patch record of a preset file; empty for a file under 300
        bytes, one without the settings marker in its first 300 bytes, or one
        too short to hold the record after it. A file with this plug-in's
        preset header takes its chunk at 60 when the marker is there, so that
        a slot named like the marker cannot mislead the search. */
    juce::MemoryBlock readPresetRecord (const juce::File& file);
}
