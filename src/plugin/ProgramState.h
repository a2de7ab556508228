#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

//==============================================================================
/** The program-state block: the 20-character marker, the 10-character version
    and one 300-byte patch record, 330 bytes. The host's program chunks, the
    arrangement files and the library's entries all hold it. */
namespace ProgramState
{
    constexpr char marker[] = "QV6___PluginSettings";     // 20 bytes
    constexpr char version[] = "Version100";              // 10 bytes
    constexpr int markerSize = 20;
    constexpr int headerSize = 30;
    constexpr int recordSize = 300;
    constexpr int blockSize = headerSize + recordSize;

    /** The block around a patch record (which should hold 300 bytes). */
    inline juce::MemoryBlock make (const juce::MemoryBlock& record)
    {
        juce::MemoryBlock block;
        block.append (marker, (size_t) markerSize);
        block.append (version, std::strlen (version));
        block.append (record.getData(), record.getSize());
        return block;
    }

    /** The patch record inside a block, or nullptr when the data are shorter
        than a block or do not begin with the marker. */
    inline const juce::uint8* recordIn (const void* data, size_t size)
    {
        if (data == nullptr || size < (size_t) blockSize || std::memcmp (data, marker, (size_t) markerSize) != 0)
            return nullptr;

        return static_cast<const juce::uint8*> (data) + headerSize;
    }
}
