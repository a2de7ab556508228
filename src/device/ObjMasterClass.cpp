/*
 * Keeps the master buffers behind one lock. replaceBuffer swaps new bytes in, sets the matching
 * change code and then notifies the listeners; getBuffer returns a copy made under the lock. An
 * unknown buffer number changes nothing, sends no message and reads as an empty block.
 */
#include "ObjMasterClass.h"

namespace
{
    const int changeCodes[] = { 3, 2, 1, 4 };   // per buffer 0-3
}

ObjMasterClass::ObjMasterClass()
    : masterBuffer2 (initialSize, true),
      masterBuffer1 (initialSize, true),
      masterBuffer0 (initialSize, true),
      masterBuffer3 (initialSize, true)
{
}

ObjMasterClass::~ObjMasterClass()
{
    deleteAllChildren();
}

juce::MemoryBlock* ObjMasterClass::bufferFor (int buffer)
{
    juce::MemoryBlock* buffers[] = { &masterBuffer0, &masterBuffer1, &masterBuffer2, &masterBuffer3 };
    return juce::isPositiveAndBelow (buffer, (int) numBuffers) ? buffers[buffer] : nullptr;
}

void ObjMasterClass::replaceBuffer (int buffer, juce::MemoryBlock&& unpacked)
{
    {
        const juce::ScopedLock sl (bytesLock);
        auto* target = bufferFor (buffer);

        if (target == nullptr)
            return;

        // Swapping avoids a copy under the lock; the former bytes end up in the caller's block.
        target->swapWith (unpacked);
        changeCode = changeCodes[buffer];
    }

    // Sent once the lock has been released.
    sendChangeMessage();
}

juce::MemoryBlock ObjMasterClass::getBuffer (int buffer) const
{
    const juce::ScopedLock sl (bytesLock);

    if (auto* found = const_cast<ObjMasterClass*> (this)->bufferFor (buffer))
        return *found;

    return {};
}
