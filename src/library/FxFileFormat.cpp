/*
 * Wraps plug-in state blocks in a big-endian chunk-file header and finds them again in files read
 * from disk. Writing goes through makeFile, where a Layout supplies the fields that differ and the
 * chunk follows its own size field. Reading loads a bounded start of the file, locates a state
 * marker and lets blockAt decide whether a whole block follows; anything less comes back as an
 * empty block.
 */
#include "FxFileFormat.h"

#include "library/FileMan.h"

namespace
{
    /** What the two kinds of file put in the common header. */
    struct Layout
    {
        const char* fxMagic;        // the opaque-chunk kind
        juce::uint32 count;         // programs of a bank, parameters of a preset
        int chunkSizeOffset;        // the chunk's size, the chunk right after it
    };

    constexpr Layout bankLayout   { "FBCh", 64, 156 };
    constexpr Layout presetLayout { "FPCh", 2314, 56 };

    constexpr char chunkMagic[] = "CcnK";
    constexpr char pluginId[] = "M379";
    constexpr juce::uint32 formatVersion = 1, pluginVersion = 0x00010000;

    // Between the count at 24 and the chunk size: zeros in a bank, the name in a preset.
    constexpr int middleOffset = 28;
    constexpr int presetNameSize = 28, presetNameBytesTaken = 23;

    void putText (juce::uint8* bytes, int offset, const char* text)
    {
        std::memcpy (bytes + offset, text, 4);
    }

    void putNumber (juce::uint8* bytes, int offset, juce::uint32 value)
    {
        // The highest byte goes first, so 2314 (0x090A) is stored as 00 00 09 0A.
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = (juce::uint8) (value >> (24 - 8 * i));
    }

    bool hasText (const juce::MemoryBlock& data, int offset, const char* text, size_t length)
    {
        return data.getSize() >= (size_t) offset + length && std::memcmp (data.begin() + offset, text, length) == 0;
    }

    juce::MemoryBlock makeFile (const Layout& layout, const juce::uint8* middle, const juce::MemoryBlock& chunk)
    {
        const auto headerSize = layout.chunkSizeOffset + 4;
        const auto fileSize = (size_t) headerSize + chunk.getSize();
        juce::MemoryBlock file (fileSize, true);
        auto* bytes = static_cast<juce::uint8*> (file.getData());

        putText (bytes, 0, chunkMagic);
        // This size leaves out the first 8 bytes, the magic and the size field itself: 19387 - 8 =
        // 19379 for a bank file.
        putNumber (bytes, 4, (juce::uint32) (fileSize - 8));
        putText (bytes, 8, layout.fxMagic);
        putNumber (bytes, 12, formatVersion);
        putText (bytes, 16, pluginId);
        putNumber (bytes, 20, pluginVersion);
        putNumber (bytes, 24, layout.count);

        // The length comes from the layout, 56 - 28 = 28 bytes for a preset, so middle must point
        // to at least that many; with null the zeros from the allocation stay.
        if (middle != nullptr)
            std::memcpy (bytes + middleOffset, middle, (size_t) (layout.chunkSizeOffset - middleOffset));

        putNumber (bytes, layout.chunkSizeOffset, (juce::uint32) chunk.getSize());
        file.copyFrom (chunk.getData(), headerSize, chunk.getSize());
        return file;
    }

    /** The block of blockSize bytes at the offset, or nothing when it runs past the data. */
    juce::MemoryBlock blockAt (const juce::MemoryBlock& data, int offset, int blockSize)
    {
        // The sign is tested before the cast, which would turn a negative offset into a huge size.
        if (offset < 0 || (size_t) offset + (size_t) blockSize > data.getSize())
            return {};

        return juce::MemoryBlock (data.begin() + offset, (size_t) blockSize);
    }
}

juce::MemoryBlock FxFileFormat::makeBankFile (const juce::MemoryBlock& bankState)
{
    return makeFile (bankLayout, nullptr, bankState);
}

juce::MemoryBlock FxFileFormat::makePresetFile (const juce::MemoryBlock& record)
{
    juce::uint8 name[presetNameSize] {};
    // At most 23 bytes are copied, fewer from a shorter record; byte 23 then becomes a dash and
    // bytes 24 to 27 stay zero.
    std::memcpy (name, record.getData(), (size_t) juce::jmin ((size_t) presetNameBytesTaken, record.getSize()));
    name[presetNameBytesTaken] = '-';

    return makeFile (presetLayout, name, ProgramState::make (record));
}

juce::MemoryBlock FxFileFormat::readBankState (const juce::File& file)
{
    constexpr int blockSize = ProgramState::bankStateSize;
    // The last allowed start is offset 199, so 199 + 19227 = 19426 bytes are enough for a block
    // that begins there.
    const auto data = FileMan::readFileStart (file, bankSearchLimit - 1 + blockSize);

    return blockAt (data, FileMan::findString (ProgramState::bankMarker, data, bankSearchLimit), blockSize);
}

juce::MemoryBlock FxFileFormat::readPresetRecord (const juce::File& file)
{
    constexpr int blockSize = ProgramState::blockSize;

    if (! file.existsAsFile() || file.getSize() < presetMinimumFileSize)
        return {};

    const auto data = FileMan::readFileStart (file, presetSearchLimit - 1 + blockSize);
    // All three texts must match before offset 60 is used without a search; the name at offset 28
    // lies ahead of the chunk, so a search could meet it first.
    const bool ownHeader = hasText (data, 0, chunkMagic, 4) && hasText (data, 8, presetLayout.fxMagic, 4)
                        && hasText (data, presetHeaderSize, ProgramState::marker, (size_t) ProgramState::markerSize);
    const auto offset = ownHeader ? presetHeaderSize
                                  : FileMan::findString (ProgramState::marker, data, presetSearchLimit);

    const auto block = blockAt (data, offset, blockSize);
    // The block's own header is dropped here; an empty block is returned as it is, before any
    // pointer into it is formed.
    return block.isEmpty() ? block : juce::MemoryBlock (block.begin() + ProgramState::headerSize, (size_t) ProgramState::recordSize);
}
