/*
 * Writes and reads the block that carries the program index and all parameter values in the host
 * state. append and read must agree on the order: marker, version, index, count, values. read
 * checks everything that can reject the block before it changes a member, so a refused block
 * leaves the earlier contents standing.
 */
#include "CurrentStateBlock.h"
#include "PlugBank.h"
#include "ProgramState.h"

#include <cstring>

namespace
{
    constexpr char stateMarker[] = "QV6___PluginValues";
    using ProgramState::version;

    void appendInt (juce::MemoryBlock& out, int value)
    {
        const auto littleEndian = juce::ByteOrder::swapIfBigEndian ((juce::uint32) value);
        out.append (&littleEndian, sizeof (littleEndian));
    }

    int readInt (const juce::uint8* bytes) noexcept
    {
        return (int) juce::ByteOrder::littleEndianInt (bytes);
    }
}

void CurrentStateBlock::append (juce::MemoryBlock& out, int programIndex, const DATA_OPER::ValueList& values)
{
    // strlen leaves out the terminating zero; with it, everything after would shift and
    // headerSize, 18 + 10, would no longer fit.
    out.append (stateMarker, std::strlen (stateMarker));
    out.append (version, std::strlen (version));
    appendInt (out, programIndex);
    appendInt (out, DATA_OPER::numParameters);

    for (int i = 0; i < DATA_OPER::numParameters; ++i)
        appendInt (out, values[i]);
}

bool CurrentStateBlock::read (const void* data, size_t numBytes, const DATA_OPER::ValueList& current)
{
    if (data == nullptr || numBytes < (size_t) size)
        return false;

    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (std::memcmp (bytes, stateMarker, std::strlen (stateMarker)) != 0
         || std::memcmp (bytes + std::strlen (stateMarker), version, std::strlen (version)) != 0)
        return false;

    const auto index = readInt (bytes + headerSize);

    if (! juce::isPositiveAndBelow (index, PlugBank::numSlots) || readInt (bytes + headerSize + 4) != DATA_OPER::numParameters)
        return false;

    programIndex = index;
    values.resize ((size_t) DATA_OPER::numParameters);

    // Values start at byte 28 + 8 = 36, four bytes each, so value 1 is read from byte 40.
    for (int i = 0; i < DATA_OPER::numParameters; ++i)
        values[(size_t) i] = DATA_OPER::limitTakenValue (i, readInt (bytes + headerSize + 8 + 4 * i), current[i]);

    return true;
}
