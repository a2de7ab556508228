/*
 * Parses name and assignment tables out of program and effect-chain bytes into parallel lists, and
 * looks names up in them for display. A program's name table is read first, since the assignment
 * table starts where it ends; chain tables fill their own lists through the same name parser. An
 * assignment then leads to a name through its parameter id, searched list by list. Lists are
 * overwritten in place and do not shrink, so the counts, not the array sizes, say which positions
 * are current.
 */
#include "VinfoP_Class.h"

#include "device/BoundedBytes.h"
#include "device/EditDataClass.h"
#include "device/ProgramLayout.h"

#include <string>

namespace
{
    enum
    {
        // Both tables open with 4 bytes whose 16-bit value at offset 2 is the entry count. A name
        // entry has 8 fixed bytes before its text: id at 2, controller at 4 and text length at 6.
        tableHeader = 4, entryHeader = 8, assignmentSize = 4,
        noController = 128, minimumTableLength = 20, minimumChainBlock = 10
    };

    /** Overwrites entry k of a list, or appends it when the list is shorter. */
    template <typename ArrayType, typename Value>
    void setOrAppend (ArrayType& list, int k, const Value& value)
    {
        // The parsers call this with k rising by one from 0, so an append lands exactly at
        // position k. A call that skipped positions would store the value at the wrong one.
        if (k < list.size())
            list.set (k, value);
        else
            list.add (value);
    }

    struct ControllerName
    {
        int number;
        const char* name;
    };

    // The instrument's front-panel controls and pedals by the controller number they send.
    const ControllerName physicalControllers[] =
    {
        { 1, "MOD WHEEL" }, { 2, "BREATH" }, { 11, "CC PEDAL" }, { 12, "KNOB 6" }, { 13, "KNOB 7" },
        { 16, "KNOB 15" }, { 19, "SWITCH 2" }, { 20, "SWITCH 3" }, { 22, "KNOB 8" }, { 23, "KNOB 9" },
        { 24, "KNOB 10" }, { 25, "KNOB 11" }, { 26, "KNOB 12" }, { 27, "KNOB 13" }, { 28, "KNOB 14" },
        { 29, "VARIATION" }, { 30, "SWITCH 1" }, { 31, "SWITCH 4" }, { 64, "SW.PEDAL 1a" },
        { 66, "SW.PEDAL 1b/2a" }, { 67, "SW.PEDAL 2b" }, { 71, "KNOB 1" }, { 72, "KNOB 3" }, { 73, "KNOB 2" },
        { 78, "KNOB 5" }, { 79, "KNOB 4" }, { 80, "SWITCH 6" }, { 81, "SWITCH 7" }, { 82, "SWITCH 8" },
        { 83, "SWITCH 9" }, { 85, "SWITCH 10" }, { 86, "SWITCH 11" }, { 87, "SWITCH 12" }, { 89, "SWITCH 13" },
        { 90, "SWITCH 14" }, { 92, "SWITCH 5" }, { 94, "SWITCH 15" }, { 128, "Description" }
    };

    /** Position of the first of the list's `count` entries that holds id, or -1.
        Positions beyond the stored ids hold id 0; the search never walks past them. */
    int findPosition (const VinfoP_Class::NameList& list, int id)
    {
        // Searching only up to count matters because positions after it can still hold ids of an
        // earlier, longer table.
        const int stored = juce::jmin (list.count, list.parameterIds.size());

        for (int i = 0; i < stored; ++i)
            if (list.parameterIds.getUnchecked (i) == id)
                return i;

        if (id == 0 && list.count > stored)
            return stored;

        return -1;
    }
}

//==============================================================================
VinfoP_Class::VinfoP_Class()
{
    for (auto& list : nameLists)
    {
        // Zero-filled rows mean the record can be indexed before anything has been parsed; the
        // counts stay 0, so no lookup takes these rows for real entries.
        list.parameterIds.insertMultiple (0, 0, initialRows);
        list.controllers.insertMultiple (0, 0, initialRows);

        for (int i = 0; i < initialRows; ++i)
            list.names.add ({});
    }

    for (auto* assignments : { &assignmentTypes, &assignmentIds, &assignmentValues, &assignmentControllers })
        assignments->insertMultiple (0, 0, initialRows);

    workBlock.setSize (100, true);
}

//==============================================================================
juce::String VinfoP_Class::getString (const juce::MemoryBlock& block, int position, int length)
{
    const auto size = (juce::int64) block.getSize();

    if (length < 1 || position < 0 || position >= size)
        return {};

    auto* bytes = static_cast<const juce::uint8*> (block.getData());
    juce::int64 start = position;

    // The comparison is signed, so bytes of 128 and above are stepped over too: 200 reads as -56.
    // When the skipped byte is the block's last, start equals size and the loop below reads
    // nothing.
    if ((juce::int8) bytes[start] < 15)
        ++start;

    const auto end = juce::jmin (start + length, size);
    std::string text;
    text.reserve ((size_t) (end - start));

    for (auto i = start; i < end; ++i)
        if (bytes[i] >= 1 && bytes[i] <= 127)
            text.push_back ((char) bytes[i]);

    return juce::String (text.data(), text.size());
}

juce::String VinfoP_Class::Description_Info (int assignmentIndex) const
{
    if (assignmentCount <= 0)
        return {};

    // Array's operator[] gives 0 for an index outside the list, negative ones too.
    const int id = assignmentIds[assignmentIndex];

    // The program's list comes first, so when a chain uses the same id, the program's name wins.
    for (auto& list : nameLists)
    {
        const int position = findPosition (list, id);

        if (position >= 0)
            return list.names[position];
    }

    return {};
}

juce::String VinfoP_Class::Description_Control_ZT4 (int controllerNumber)
{
    if (controllerNumber < 0)
        return "NONE";

    // The table goes first because it holds 128, which neither range below would name the same
    // way. Number 1 gives "MOD WHEEL", 7 gives "CONTROLLER #7" and 200 gives "CC# 200".
    for (auto& controller : physicalControllers)
        if (controller.number == controllerNumber)
            return controller.name;

    if (controllerNumber < 128)
        return "CONTROLLER #" + juce::String (controllerNumber);

    return "CC# " + juce::String (controllerNumber);
}

//==============================================================================
void VinfoP_Class::parseNameTable (const juce::MemoryBlock& table, NameList& list)
{
    const BoundedBytes bytes (table);
    const auto declared = bytes.u16 (2);
    juce::int64 offset = tableHeader;
    int k = 0;

    // The walk that measured the table took the count and each length from
    // their low bytes; this one reads 16-bit values, so it also stops where
    // the copied table ends.
    for (; k < declared && bytes.contains (offset, entryHeader); ++k)
    {
        const auto controller = bytes.u16 (offset + 4);
        const auto nameLength = bytes.u16 (offset + 6);

        setOrAppend (list.parameterIds, k, bytes.u16 (offset + 2));
        setOrAppend (list.controllers, k, controller >= noController ? -1 : controller);
        setOrAppend (list.names, k, getString (table, (int) offset + entryHeader, nameLength));
        // Entries vary in length, so each is found only from the one before: the first starts at
        // 4, and with a 10-byte name its text starts at 12 and the next entry at 22.
        offset += entryHeader + nameLength;
    }

    list.count = k;

    for (int row = k; row < initialRows; ++row)
        setOrAppend (list.names, row, juce::String());
}

void VinfoP_Class::parseAssignmentTable (const juce::MemoryBlock& table)
{
    const BoundedBytes bytes (table);
    const auto declared = bytes.u16 (2);
    int k = 0;

    // Entries have a fixed size, so entry k starts at 4 + 4k: entry 3 takes bytes 16 to 19, and a
    // table of 18 bytes ends the parse after three entries.
    for (; k < declared && bytes.contains (tableHeader + (juce::int64) k * assignmentSize, assignmentSize); ++k)
    {
        const auto entry = tableHeader + (juce::int64) k * assignmentSize;
        setOrAppend (assignmentTypes, k, bytes.s8 (entry));
        setOrAppend (assignmentIds, k, bytes.s8 (entry + 1));
        setOrAppend (assignmentValues, k, bytes.s8 (entry + 2));
        setOrAppend (assignmentControllers, k, bytes.s8 (entry + 3));
    }

    assignmentCount = k;
}

bool VinfoP_Class::readProgramTables (const juce::MemoryBlock& program)
{
    const BoundedBytes bytes (program);
    const auto nameStart = ProgramLayout::nameTableStart (bytes);
    const auto nameEnd = ProgramLayout::nameTableEnd (bytes);

    if (! bytes.contains (nameStart + 3) || bytes.u8 (nameStart + 3) == 0
        || nameEnd - nameStart < minimumTableLength)
        return false;

    // The copy ends with the program; entries the program cuts short are not read.
    const auto copiedEnd = juce::jmin (nameEnd, bytes.size);
    parseNameTable (EditDataClass::GetChunk (program, (int) nameStart, (int) (copiedEnd - nameStart)),
                    nameLists[programNames]);

    // The count alone sets the length: 3 entries give 16 bytes, below the minimum of 20, and are
    // passed over, while 4 entries give exactly 20 and are read.
    const auto assignmentLength = tableHeader + (juce::int64) assignmentSize * bytes.u16 (nameEnd + 2);

    if (assignmentLength >= minimumTableLength && nameEnd < bytes.size)
    {
        const auto copiedLength = juce::jmin (assignmentLength, bytes.size - nameEnd);
        parseAssignmentTable (EditDataClass::GetChunk (program, (int) nameEnd, (int) copiedLength));
    }

    return true;
}

void VinfoP_Class::readChainTable (NameListIndex list, const juce::MemoryBlock& chainTable)
{
    if (! juce::isPositiveAndBelow ((int) list, (int) numNameLists) || chainTable.getSize() < minimumChainBlock)
        return;

    auto& names = nameLists[list];
    // Clearing the count is enough to empty the list, because the lookups stop at it; the old ids
    // and names stay in the arrays until overwritten.
    names.count = 0;

    if (chainTable.getSize() >= minimumTableLength)
        parseNameTable (chainTable, names);
}
