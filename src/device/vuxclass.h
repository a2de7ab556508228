#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The seven-in-eight packing of object data inside device messages.

    SysEx data bytes carry seven bits, the instrument's objects eight. Seven
    object bytes are read as one little-endian 56-bit number and sent as its
    eight 7-bit slices, lowest first; a last, partial group of r bytes sends
    only the r + 1 slices that hold its bits. Packing and unpacking read the
    same bit stream in the two directions, so one undoes the other exactly,
    length included.

    This is the only place that knows the bit positions: the dump builder packs
    through DATA_PACK, every receiver of object data unpacks through
    DATA_UN_PACK.

    A plain value type. Its one piece of state is the result of its last
    operation, which it owns. Each operation makes a single pass and allocates
    the result once, at its final size.
*/
class vuxclass
{
public:
    vuxclass() = default;

    /** Packs object bytes; the result holds the packed bytes (no F7). */
    void DATA_PACK (const void* objectBytes, size_t numBytes);
    void DATA_PACK (const juce::MemoryBlock& objectBytes);

    /** Unpacks packed bytes. The input may end with the message's F7, which
        is not data and is left out. */
    void DATA_UN_PACK (const juce::MemoryBlock& packedBytes);
    void DATA_UN_PACK (const void* packedBytes, size_t numBytes);

    /** The result becomes a copy of the block from byte n to its end: empty
        when n is at or beyond the end, the whole block when n is negative.
        Receivers cut a device message down to its data with it. */
    void memTrimLeft (int n, const juce::MemoryBlock& block);

    /** The number of bytes that numObjectBytes pack into. */
    static size_t packedSize (size_t numObjectBytes) noexcept;

    /** The number of object bytes that numPackedBytes (F7 already left out)
        unpack into; a trailing lone byte carries no whole object byte. */
    static size_t unpackedSize (size_t numPackedBytes) noexcept;

    juce::MemoryBlock result;

private:
    JUCE_LEAK_DETECTOR (vuxclass)
};
