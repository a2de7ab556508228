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

private:
    JUCE_LEAK_DETECTOR (VinfoP_Class)
};
