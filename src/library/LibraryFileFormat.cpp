/*
 * Converts a list of library entries to one block of bytes and back. Both directions rest on the
 * same ten-byte field, used once for the number of entries and again before each stored entry.
 * Writing measures the whole block first and then fills it. Reading walks a position through the
 * block, bounds every claimed number by the bytes left, and hands over the new list only at the
 * end.
 */
#include "LibraryFileFormat.h"

namespace LibraryFileFormat
{
    constexpr int septets = 5;

    void writeCount (juce::uint8* field, juce::int64 value)
    {
        std::fill (field, field + countSize, (juce::uint8) 0);

        for (int i = 0; i < septets; ++i)
        {
            // The last septet takes what is left, without the modulo. 300 gives 44, 2, 0, 0, 0.
            field[i] = (juce::uint8) (i < septets - 1 ? value % 128 : value);
            value /= 128;
        }
    }

    juce::int64 readCount (const juce::uint8* field)
    {
        juce::int64 value = 0;

        // Runs from the most significant byte down: 44, 2, 0, 0, 0 gives 2 * 128 + 44 = 300.
        for (int i = septets; --i >= 0;)
            value = value * 128 + field[i];

        return value;
    }

    juce::MemoryBlock write (const juce::OwnedArray<LibObj>& entries)
    {
        size_t total = countSize;

        // This test must match the skip in the filling loop, or the copying would run past the
        // block.
        for (auto* entry : entries)
            if (entry != nullptr && entry->data.getSize() > 0)
                total += countSize + entry->data.getSize();

        juce::MemoryBlock image (total, true);
        auto* out = static_cast<juce::uint8*> (image.getData());
        writeCount (out, entries.size());
        out += countSize;

        for (auto* entry : entries)
        {
            const auto length = entry != nullptr ? entry->data.getSize() : 0;

            if (length == 0)
                continue;

            writeCount (out, (juce::int64) length);
            std::memcpy (out + countSize, entry->data.getData(), length);
            out += countSize + length;
        }

        return image;
    }

    bool read (const void* data, size_t size, juce::OwnedArray<LibObj>& entries)
    {
        if (data == nullptr || size < (size_t) minimumFileSize)
            return false;

        const auto* bytes = static_cast<const juce::uint8*> (data);
        const auto fileSize = (juce::int64) size;
        // A 35-byte file gives at most (35 - 10) / 10 = 2 entries, whatever it claims.
        const auto count = juce::jmin (readCount (bytes), (fileSize - countSize) / countSize);

        if (count < 1)
            return false;

        juce::OwnedArray<LibObj> read;
        read.ensureStorageAllocated ((int) count);
        juce::int64 position = countSize;

        for (juce::int64 n = 0; n < count; ++n)
        {
            // Steps over the length field first, so a field that would cross the end is not read
            // and counts as length 0.
            position += countSize;
            const auto length = position <= fileSize ? juce::jmin (readCount (bytes + position - countSize), fileSize - position) : 0;

            // An empty entry is a place in the list and nothing more: no object,
            // so a file of empty records costs a pointer per ten bytes.
            if (length <= 0)
            {
                read.add (nullptr);
                continue;
            }

            read.add (new LibObj (juce::MemoryBlock (bytes + position, (size_t) length)));
            position += length;
        }

        // Swapping last keeps the caller's list until reading has succeeded; the old entries are
        // then deleted with the local array.
        entries.swapWith (read);
        return true;
    }
}
