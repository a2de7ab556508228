#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    Reads parts of an object held whole in one buffer: an edit object's block
    or the edited multi's block.
*/
class EditDataClass
{
public:
    /** size bytes of the buffer from position; empty when the buffer is empty,
        size is 0 or the range does not lie inside the buffer. */
    static juce::MemoryBlock GetChunk (const juce::MemoryBlock& buffer, int position, int size);
};
