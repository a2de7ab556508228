/*
 * Copies a byte range out of a block; the bounds sum is 64-bit so large positions cannot overflow.
 */
#include "EditDataClass.h"

juce::MemoryBlock EditDataClass::GetChunk (const juce::MemoryBlock& buffer, int position, int size)
{
    if (buffer.isEmpty() || size <= 0 || position < 0
         || (juce::int64) position + size > (juce::int64) buffer.getSize())
        return {};

    return { static_cast<const char*> (buffer.getData()) + position, (size_t) size };
}
