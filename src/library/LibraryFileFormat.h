#pragma once

#include "library/LibObj.h"

//==============================================================================
/** The library file: a septet count of entries, then for every entry that
    holds bytes its septet length and its bytes. Empty entries are counted but
    write nothing.

    A septet count is 10 bytes: the value in base 128 in bytes 0-4, least
    significant first, bytes 5-9 zero.

    The reader trusts nothing in the file: counts and lengths are taken in 64
    bits and bounded by the bytes that are there, so it never keeps more bytes
    than the file holds. */
namespace LibraryFileFormat
{
    constexpr int countSize = 10;
    constexpr int minimumFileSize = 12;

    void writeCount (juce::uint8* field, juce::int64 value);

    /** The value of a field, its bytes taken as they stand (also 128-255). */
    juce::int64 readCount (const juce::uint8* field);

    /** The file image of a list of entries. */
    juce::MemoryBlock write (const juce::OwnedArray<LibObj>& entries);

    /** The entries of a file image; false, and entries untouched, for data
        shorter than 12 bytes or a count below 1.

        At most (size - 10) / 10 entries are made, however many the count
        claims; an entry is never longer than the bytes left after its length
        field; a record missing at the end gives an empty entry. An empty
        entry is held as nullptr (the writer counts it and writes nothing),
        so the entries never take much more memory than the file. */
    bool read (const void* data, size_t size, juce::OwnedArray<LibObj>& entries);
}
