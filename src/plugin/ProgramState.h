#pragma once

#include "plugin/PlugBank.h"

#include <cstring>

//==============================================================================
/** The two state blocks and their markers.

    The program-state block: the 20-character marker, the 10-character version
    and one 300-byte patch record, 330 bytes. The host's program chunks, the
    arrangement files, the library's entries and preset files all hold it.

    The bank-state block: the 17-character bank marker, the same version and
    the 64 records of the bank in slot order, 19227 bytes. The host's state,
    the plug-in's own bank file and bank files all begin with it. */
namespace ProgramState
{
    constexpr char marker[] = "QV6___PluginSettings";     // 20 bytes
    constexpr char version[] = "Version100";              // 10 bytes
    constexpr int markerSize = 20;
    constexpr int versionSize = 10;
    constexpr int headerSize = markerSize + versionSize;
    constexpr int recordSize = PlugBank::patchSize;
    constexpr int blockSize = headerSize + recordSize;

    constexpr char bankMarker[] = "QV6___Plugin_Bank";    // 17 bytes
    constexpr int bankMarkerSize = 17;
    constexpr int bankHeaderSize = bankMarkerSize + versionSize;
    constexpr int bankStateSize = bankHeaderSize + PlugBank::bankSize;

    static_assert (sizeof (marker) == markerSize + 1 && sizeof (version) == versionSize + 1
                    && sizeof (bankMarker) == bankMarkerSize + 1 && bankStateSize == 19227);

    /** Appends the bank-state block of the bank's first 64 records. */
    inline void appendBankState (juce::MemoryBlock& out, const PlugBank& bank)
    {
        out.append (bankMarker, (size_t) bankMarkerSize);
        out.append (version, (size_t) versionSize);
        bank.appendBank (out);
    }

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
