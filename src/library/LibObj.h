#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** One arrangement of the library: a 300-byte name header (the name in bytes
    0-255, one byte per character, zero-padded; 256-299 zero) followed by a
    program-state block. An entry read from a damaged file may be shorter, or
    hold no bytes at all. */
class LibObj
{
public:
    static constexpr int nameHeaderSize = 300;
    static constexpr int nameLength = 256;

    LibObj() = default;
    explicit LibObj (juce::MemoryBlock bytes) : data (std::move (bytes)) {}

    /** A new entry: the name's first 256 characters (their low bytes) and a copy of the data. */
    static std::unique_ptr<LibObj> make (const juce::String& name, const juce::MemoryBlock& stateBlock);

    /** The name bytes of 14-127, trailing white space removed; empty for an
        entry shorter than its header. */
    juce::String NAME() const;

    /** The bytes after the header; empty for an entry of 300 bytes or fewer. */
    juce::MemoryBlock get_DATA() const;

    /** Writes a name into bytes 0-255 (zero-filled); nothing for an entry
        shorter than its header. */
    void setName (const juce::String& name);

    juce::MemoryBlock data;

private:
    JUCE_LEAK_DETECTOR (LibObj)
};
