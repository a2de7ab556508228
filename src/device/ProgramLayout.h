#pragma once

#include "device/BoundedBytes.h"

//==============================================================================
/**
    Where a program's virtual-parameter tables lie, read from its bytes (bank
    payload or an edit object's block); the one walk behind the name-table
    readers of the program bank, the edit objects and the dump of a name table.

    Every count and length comes from the data: each read is bounded by the
    program's own bytes, so a damaged table gives wrong numbers, never a read
    outside the program.
*/
namespace ProgramLayout
{
    enum { layerCountByte = 60, firstLayer = 250, layerSize = 318, maxLayers = 32,
           lastSectionStart = 10425, minimumTableLength = 20 };

    /** S: the start of the name table. A 32-layer program's layer area ends one
        byte early, so its table starts at 10425. */
    inline juce::int64 nameTableStart (const BoundedBytes& program)
    {
        if (program.size <= layerCountByte)
            return firstLayer;

        const auto layers = program.u8 (layerCountByte);
        return layers == maxLayers ? (juce::int64) lastSectionStart : firstLayer + (juce::int64) layerSize * layers;
    }

    /** T: the end of the name table, which is the start of the assignment table. */
    inline juce::int64 nameTableEnd (const BoundedBytes& program)
    {
        const auto start = nameTableStart (program);
        const auto entries = program.u8 (start + 3);
        auto position = start + 4;

        for (int i = 0; i < entries; ++i)
            position += 8 + program.u8 (position + 7);

        return position;
    }

    /** Where byte `byteInEntry` (0 sub-system, 1 id, 2 value, 3 controller) of
        assignment `entry` lies, the assignment table starting at tableStart
        (nameTableEnd): the 4-byte table header, then 4 bytes per entry. */
    inline juce::int64 assignmentByte (juce::int64 tableStart, int entry, int byteInEntry)
    {
        return tableStart + 4 + 4 * (juce::int64) entry + byteInEntry;
    }

    inline juce::int64 assignmentByte (const BoundedBytes& program, int entry, int byteInEntry)
    {
        return assignmentByte (nameTableEnd (program), entry, byteInEntry);
    }

    /** The assignment count m, signed; 0 when the table is shorter than 20
        bytes, which a negative count also makes it. */
    inline int assignmentCount (const BoundedBytes& program)
    {
        const auto tableStart = nameTableEnd (program);
        const auto count = program.s16 (tableStart + 2);
        const auto tableLength = 4 + 4 * (juce::int64) count;
        return tableLength < minimumTableLength ? 0 : count;
    }
}
