/*
 * Packs a name and a state block into one flat block of bytes and takes them apart again. The
 * state starts at a fixed offset, so a new name is written in place and leaves the state
 * untouched.
 */
#include "LibObj.h"

std::unique_ptr<LibObj> LibObj::make (const juce::String& name, const juce::MemoryBlock& stateBlock)
{
    // The zeroed header has to be there first: setName writes nothing into a shorter entry.
    auto entry = std::make_unique<LibObj> (juce::MemoryBlock ((size_t) nameHeaderSize, true));
    entry->setName (name);
    entry->data.append (stateBlock.getData(), stateBlock.getSize());
    return entry;
}

juce::String LibObj::NAME() const
{
    if (data.getSize() < (size_t) nameHeaderSize)
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    juce::String name;

    // A zero byte is skipped, not taken as the end: 'A', 0, 'B' reads as AB.
    for (int i = 0; i < nameLength; ++i)
        if (bytes[i] >= 14 && bytes[i] <= 127)
            name += (juce::juce_wchar) bytes[i];

    return name.trimEnd();
}

juce::MemoryBlock LibObj::get_DATA() const
{
    // This also keeps the unsigned subtraction below from wrapping.
    if (data.getSize() <= (size_t) nameHeaderSize)
        return {};

    return { static_cast<const char*> (data.getData()) + nameHeaderSize, data.getSize() - (size_t) nameHeaderSize };
}

// Characters above one byte keep only their low eight bits; the reader drops
// those above 127 again.
void LibObj::setName (const juce::String& name)
{
    if (data.getSize() < (size_t) nameHeaderSize)
        return;

    auto* bytes = static_cast<juce::uint8*> (data.getData());
    std::fill (bytes, bytes + nameLength, (juce::uint8) 0);

    auto chars = name.getCharPointer();

    for (int i = 0; i < nameLength && ! chars.isEmpty(); ++i)
        bytes[i] = (juce::uint8) (chars.getAndAdvance() & 0xff);
}
