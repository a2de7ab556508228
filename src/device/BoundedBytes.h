#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    A read-only view of an object's bytes that never reads outside them.

    Offsets come from the instrument's data (counts, lengths, tail fields), so
    every read is bounded: a byte, 16-bit or 32-bit value that would reach
    outside the view reads as 0. Numbers inside objects are big-endian.
*/
struct BoundedBytes
{
    const juce::uint8* data = nullptr;
    juce::int64 size = 0;

    BoundedBytes() = default;
    BoundedBytes (const void* d, juce::int64 s) : data (static_cast<const juce::uint8*> (d)), size (s) {}
    explicit BoundedBytes (const juce::MemoryBlock& block) : BoundedBytes (block.getData(), (juce::int64) block.getSize()) {}

    bool contains (juce::int64 position, juce::int64 length = 1) const noexcept
    {
        return position >= 0 && length >= 0 && position <= size - length;
    }

    int u8 (juce::int64 position) const noexcept      { return contains (position) ? data[position] : 0; }
    int s8 (juce::int64 position) const noexcept      { return (juce::int8) u8 (position); }

    int u16 (juce::int64 position) const noexcept
    {
        return contains (position, 2) ? (data[position] << 8) | data[position + 1] : 0;
    }

    int s16 (juce::int64 position) const noexcept     { return (juce::int16) u16 (position); }

    juce::uint32 u32 (juce::int64 position) const noexcept
    {
        if (! contains (position, 4))
            return 0;

        return ((juce::uint32) data[position] << 24) | ((juce::uint32) data[position + 1] << 16)
             | ((juce::uint32) data[position + 2] << 8) | (juce::uint32) data[position + 3];
    }

    int s32 (juce::int64 position) const noexcept     { return (int) u32 (position); }
};
