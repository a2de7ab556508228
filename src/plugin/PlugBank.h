#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "controller/DATA_OPER.h"

#include <array>

//==============================================================================
/**
    The plug-in's bank of 64 patches and the working patch.

    A patch is a 300-byte record: a 24-character name, the program number of
    each of the 16 MIDI channels, the multi number, the playing mode and six
    further global values; bytes 67-299 are carried along unchanged. The
    record layout lives here only: the factory presets, the state chunks and
    the library all go through these operations.

    Never shown: only owned. Not locked: the host's program and state calls
    and the library window's commands reach it one at a time.
*/
class PlugBank  : public juce::Component
{
public:
    PlugBank();
    ~PlugBank() override;

    static constexpr int patchSize = 300;
    static constexpr int numSlots = 64;
    static constexpr int bankSize = patchSize * numSlots;       // 19200
    static constexpr int nameLength = 24;

    //==============================================================================
    /** Writes the encoded name into bytes 0-23 of a slot. */
    void Set_Program_Name (int slot, juce::String name);

    /** The decoded name of a slot; empty for a slot the bank does not hold. */
    juce::String Get_Program_Name (int slot) const;

    /** Makes out exactly 300 bytes and copies the slot into it (zeros for a slot
        the bank does not hold). */
    void get_Program_MB (int slot, juce::MemoryBlock& out) const;

    /** Replaces a slot's whole record with the first 300 bytes given. False,
        changing nothing, for a slot the bank does not hold or fewer bytes
        than a record. */
    bool Set_Program_MB (int slot, const void* record, size_t numBytes);

    /** Packs the values (by host parameter index) and the name into the working
        patch, whose carried bytes come from the last record unpacked or, before
        any, from the given slot; then copies it into out.
        Values is a juce::Array<int> or the parameter map's value list. */
    template <typename Values>
    void Pack_Patch (juce::MemoryBlock& out, const Values& values, juce::String name, int slot)
    {
        auto* record = prepareWorkingPatch (slot);
        writeName (record, name);
        writeValues (record, values);
        out = workingPatch;
    }

    /** Unpacks a record into the values. True when the record's playing mode
        is one to apply (readValues); false for a record whose mode changes no
        mode, and for a block shorter than a record, which is ignored. */
    template <typename Values>
    bool UnPack_Patch (const juce::MemoryBlock& patch, Values& values)
    {
        if (patch.getSize() < (size_t) patchSize)
            return false;

        workingPatch.replaceAll (patch.getData(), patchSize);
        return readValues (static_cast<const juce::uint8*> (workingPatch.getData()), values);
    }

    /** The code of a one-character text when the record can hold it (20-159),
        else a blank (32). */
    static int fromASC (juce::String oneCharacter);

    //==============================================================================
    /** Empties the bank and builds it from the five factory presets followed by
        59 empty patches. */
    void buildDefaultBank();

    /** Copies bytes over the start of the bank, enlarging it when they reach
        past its end; never makes it shorter. */
    void overwriteBank (const void* data, size_t numBytes);

    /** The first 64 records, back to back (a longer bank keeps its tail). */
    void appendBank (juce::MemoryBlock& out) const;

    //==============================================================================
    // The record layout, shared by every producer of records.

    /** Encodes a name into the 24 name bytes of a record. */
    static void writeName (juce::uint8* record, const juce::String& name);
    static juce::String readName (const juce::uint8* record);

    /** Where one value sits in a record: 16-bit fields are big-endian and read
        unsigned; byte fields are read signed, except those whose rows take
        0-255, which keep their byte as it is. */
    struct PatchField
    {
        int offset;
        int parameter;      // host parameter index
        int width;          // 2 or 1 bytes
        bool isSigned;      // byte fields only
    };

    /** The 16 channel programs (parameter c * 16 + 11), then 2304-2311. */
    static const std::array<PatchField, 24>& getPatchFields();

    static void writeField (juce::uint8* record, const PatchField& field, int value) noexcept;
    static int readField (const juce::uint8* record, const PatchField& field) noexcept;

    /** Values the container does not hold count as 0; unpacked values are set
        (appended where the container is too short). */
    template <typename Values>
    static void writeValues (juce::uint8* record, const Values& values)
    {
        for (const auto& field : getPatchFields())
            writeField (record, field, values[field.parameter]);
    }

    /** Every value as its row may hold it, over the value it holds now
        (DATA_OPER::limitTakenValue): a record comes from a file, a host or the
        library, and may hold anything. True when the record's playing mode is
        one to apply (DATA_OPER::namesPlayingMode). */
    template <typename Values>
    static bool readValues (const juce::uint8* record, Values& values)
    {
        bool namesMode = false;

        for (const auto& field : getPatchFields())
        {
            const auto value = readField (record, field);

            if (field.parameter == DATA_OPER::modeIndex)
                namesMode = DATA_OPER::namesPlayingMode (value);

            values.set (field.parameter, DATA_OPER::limitTakenValue (field.parameter, value, values[field.parameter]));
        }

        return namesMode;
    }

    //==============================================================================
    juce::MemoryBlock bankData;         // slot n at n * 300
    juce::MemoryBlock workingPatch;     // the last record packed or unpacked

private:
    const juce::uint8* slotData (int slot) const;
    juce::uint8* prepareWorkingPatch (int slot);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlugBank)
};
