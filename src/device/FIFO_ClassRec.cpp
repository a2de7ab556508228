// The hand-over of device messages from the MIDI input thread to the
// message thread.

#include "FIFO_Class.h"

FIFO_Class::FIFO_Class()
{
    setVisible (false);
}

FIFO_Class::~FIFO_Class()
{
    // An update still pending would otherwise call back into a destroyed object.
    cancelPendingUpdate();
}

void FIFO_Class::RECEIVE_DATA (juce::MemoryBlock& message)
{
    const auto size = message.getSize();

    if (size == 0 || size > (size_t) slotCapacity)
    {
        ++droppedMessages;
        return;
    }

    {
        // AbstractFifo allows one writer at a time; the lock turns several producers into one.
        const juce::SpinLock::ScopedLockType sl (producerLock);
        const auto scope = waiting.write (1);

        // AbstractFifo keeps one position free, so 63 messages can wait in the 64 slots.
        if (scope.blockSize1 + scope.blockSize2 == 0)
        {
            ++droppedMessages;
            return;
        }

        // The slot becomes readable only when scope is destroyed at the end of this block, after
        // bytes and size are both in place.
        const auto slot = scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2;
        std::memcpy (slotBytes + (size_t) slot * slotCapacity, message.getData(), size);
        slotSizes[slot] = (int) size;
    }

    triggerAsyncUpdate();
}

bool FIFO_Class::takeNext (juce::MemoryBlock& destination)
{
    const auto scope = waiting.read (1);

    if (scope.blockSize1 + scope.blockSize2 == 0)
        return false;

    const auto slot = scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2;
    // scope holds the slot until the return, so no producer can overwrite it during the copy.
    destination.replaceAll (slotBytes + (size_t) slot * slotCapacity, (size_t) slotSizes[slot]);
    return true;
}

void FIFO_Class::handleAsyncUpdate()
{
    deliverWaiting();
}

void FIFO_Class::deliverWaiting()
{
    // A listener that ends up here again while a message is being handled
    // leaves the rest to the loop below.
    if (delivering)
        return;

    const juce::ScopedValueSetter<bool> busy (delivering, true);

    while (takeNext (replyMailbox))
    {
        mailboxState = handedOverState;
        sendSynchronousChangeMessage();

        // The flag is cleared before the end is told, so one end is announced once; the loop then
        // goes on with messages still waiting.
        if (std::exchange (endedWhileDelivering, false))
            announceEnd();
    }
}

void FIFO_Class::announceEnd()
{
    mailboxState = endedState;
    sendSynchronousChangeMessage();
}

void FIFO_Class::discardWaiting()
{
    juce::MemoryBlock leftOver;

    while (takeNext (leftOver)) {}
}

juce::MemoryBlock FIFO_Class::ASK_SETUP_INFO (int id)
{
    return FIFOclassRequest::multiInfoPayload (id);
}

juce::MemoryBlock FIFO_Class::GetArray (juce::MemoryBlock& block, int from, int to)
{
    // Bounds are clamped, not refused: from -2 to 20 on a 10-byte block gives all 10 bytes.
    const auto start = juce::jmax (0, from);
    const auto end = juce::jmin (to, (int) block.getSize());

    if (end <= start)
        return {};

    return { static_cast<const char*> (block.getData()) + start, (size_t) (end - start) };
}
