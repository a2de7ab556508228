#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    A channel's virtual-parameter record: the named parameters of its program
    and of the program's three effect chains, and the program's controller
    assignments, as the channel-program code parses them out of the program's
    bytes. It also names those parameters and the instrument's physical
    controllers for the virtual-parameter table.

    Filled on whichever thread makes a channel's program current and read on the
    message thread; the lookups below read only what they are given and never
    index outside the lists.
*/
class VinfoP_Class
{
public:
    VinfoP_Class();

    //==============================================================================
    /** One table of named parameters: ids, controllers (-1 for none) and names at
        the same positions; only the first `count` positions belong to the table. */
    struct NameList
    {
        juce::Array<int> parameterIds;
        juce::Array<int> controllers;
        juce::StringArray names;
        int count = 0;
    };

    /** The four name lists in the order a name is searched for. */
    enum NameListIndex { programNames, insertChainNames, aux1ChainNames, aux2ChainNames, numNameLists };

    /** Rows each list and the assignment lists are created with. */
    static constexpr int initialRows = 39;

    NameList nameLists[numNameLists];

    // The program's controller assignments, one entry per position in each list.
    juce::Array<int> assignmentTypes;
    juce::Array<int> assignmentIds;
    juce::Array<int> assignmentValues;
    juce::Array<int> assignmentControllers;
    int assignmentCount = 0;

    juce::MemoryBlock workBlock;

    //==============================================================================
    /** The text of `length` bytes of a name-table entry from position: a leading
        byte below 15 (a length or type byte) is stepped over, and only the bytes
        1-127 become characters. Bytes outside the block are never read. */
    static juce::String getString (const juce::MemoryBlock& block, int position, int length);

    /** The name of the parameter that assignment i controls, searched in the
        program's list, then the insert, aux 1 and aux 2 chains' lists. */
    juce::String Description_Info (int assignmentIndex) const;

    /** The name of the instrument's physical controller on a controller number. */
    static juce::String Description_Control_ZT4 (int controllerNumber);

    //==============================================================================
    // Filling the record from the instrument's tables. Each parser reads only
    // the bytes it is given: counts and lengths come from the data, so an entry
    // that would reach past the table ends the parse.

    /** Reads a program's name table and, when that is read, its assignment
        table. A name table that is missing or shorter than 20 bytes leaves both
        tables of the record as they were; a short assignment table leaves the
        assignments as they were. Returns whether the name table was read. */
    bool readProgramTables (const juce::MemoryBlock& program);

    /** Reads an effect chain's name table into one of the chain lists. A block
        under 10 bytes leaves the list as it was; under 20 it empties the list. */
    void readChainTable (NameListIndex list, const juce::MemoryBlock& chainTable);

    /** Parses a name table (header, then entries of id, controller, length and
        text) into list from position 0; list.count becomes the number of
        entries read, and the names from there to row 38 are emptied. */
    static void parseNameTable (const juce::MemoryBlock& table, NameList& list);

    /** Parses an assignment table (header, then type, id, value, controller as
        signed bytes) into the assignment lists; assignmentCount becomes the
        number of entries read. */
    void parseAssignmentTable (const juce::MemoryBlock& table);

private:
    JUCE_LEAK_DETECTOR (VinfoP_Class)
};
