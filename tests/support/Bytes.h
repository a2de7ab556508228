#pragma once

// Byte sequences as the tests build, read and compare them.

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

using Bytes = std::vector<juce::uint8>;

/** A block's bytes. */
inline Bytes bytesOf (const juce::MemoryBlock& block)
{
    auto* data = static_cast<const juce::uint8*> (block.getData());
    return Bytes (data, data + block.getSize());
}

/** A message's raw bytes. */
inline Bytes bytesOf (const juce::MidiMessage& message)
{
    return Bytes (message.getRawData(), message.getRawData() + message.getRawDataSize());
}

inline juce::MemoryBlock blockOf (const Bytes& bytes)    { return { bytes.data(), bytes.size() }; }

/** `size` bytes of a block from `offset` on. */
inline juce::MemoryBlock blockAt (const juce::MemoryBlock& block, int offset, int size)
{
    return juce::MemoryBlock (static_cast<const char*> (block.getData()) + offset, (size_t) size);
}

/** `length` bytes of a block from `offset` on, read as text. */
inline juce::String textAt (const juce::MemoryBlock& block, int offset, int length)
{
    return juce::String (static_cast<const char*> (block.getData()) + offset, (size_t) length);
}

/** What a file holds; empty when there is nothing to read. */
inline juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock content;
    file.loadFileAsData (content);
    return content;
}
