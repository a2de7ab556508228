#pragma once

#include <juce_core/juce_core.h>

#include "controller/DATA_OPER.h"

#include <vector>

//==============================================================================
/**
    The plug-in's own block at the end of the host state: after the bank state
    and the program state it carries the current program index and every
    current parameter value, so that a project restores the instrument's whole
    setup and not only the bank.

    Layout: "QV6___PluginValues" (18 bytes), "Version100" (10 bytes), the
    program index, the number of values (4394) and the values in parameter
    order, each a 32-bit little-endian signed integer.

    Readers that do not know the block take it as bank bytes beyond the 64
    records, which they never use.
*/
class CurrentStateBlock
{
public:
    static constexpr int headerSize = 18 + 10;
    static constexpr int size = headerSize + 4 + 4 + 4 * DATA_OPER::numParameters;

    /** Appends a block with the program index and the current values. */
    static void append (juce::MemoryBlock& out, int programIndex, const DATA_OPER::ValueList& values);

    /** Takes a whole block of this version from the start of data; false (and
        nothing taken) when it is cut short, carries another marker or version,
        another number of values, or a program index outside the bank. Bytes
        after the block are not looked at. Each value is taken as its row may
        hold it over its current value (DATA_OPER::limitTakenValue). */
    bool read (const void* data, size_t numBytes, const DATA_OPER::ValueList& current);

    int programIndex = 0;
    std::vector<int> values;
};
