/*
 * Holds a bank's bytes in one of two states: a view of memory that a keeper holds alive, or a
 * block of its own. Readers use the same pointer and size in both, so each change of the own block
 * ends in pointAtOwn(). Changes to shared bytes pass through makePrivate() first, while reset()
 * simply lets go of them.
 */
#include "BankBytes.h"

#include <cstring>

BankBytes& BankBytes::operator= (const BankBytes& other)
{
    if (this == &other)
        return *this;

    // Copying a view shares its keeper and costs no byte copy; private bytes are duplicated, so
    // later changes on either side stay apart.
    if (other.isShared())
    {
        viewShared (other.bytes, other.size, other.keeper);
    }
    else
    {
        own = other.own;
        keeper.reset();
        pointAtOwn();
    }

    return *this;
}

bool BankBytes::operator== (const BankBytes& other) const noexcept
{
    return matches (other.bytes, other.size);
}

bool BankBytes::matches (const void* data, size_t numBytes) const noexcept
{
    // The size test comes first, so memcmp never reads past the shorter side, and empty banks
    // match without their pointers being used.
    return numBytes == size && (size == 0 || bytes == data || std::memcmp (bytes, data, size) == 0);
}

bool operator== (const juce::MemoryBlock& block, const BankBytes& bank) noexcept
{
    return bank.matches (block.getData(), block.getSize());
}

bool operator== (const BankBytes& bank, const juce::MemoryBlock& block) noexcept
{
    return bank.matches (block.getData(), block.getSize());
}

//==============================================================================
void BankBytes::viewShared (const void* data, size_t numBytes, std::shared_ptr<const void> keeperOfBytes)
{
    // A null keeper would make isShared() false, and getData() would then return the own block
    // instead of the viewed bytes.
    jassert (keeperOfBytes != nullptr);
    own.reset();
    keeper = std::move (keeperOfBytes);
    bytes = static_cast<const char*> (data);
    size = data != nullptr ? numBytes : 0;
}

void BankBytes::adopt (juce::MemoryBlock&& block)
{
    keeper.reset();
    own.reset();
    // The own block was emptied just before, so the caller's block comes back empty rather than
    // with the old bytes.
    own.swapWith (block);
    pointAtOwn();
}

void BankBytes::makePrivate()
{
    makePrivate ({});
}

void BankBytes::makePrivate (juce::MemoryBlock&& room)
{
    if (! isShared())
        return;

    // The copy must be finished before adopt() drops the keeper, which may be the last thing
    // holding the source bytes.
    if (room.getSize() != size)
        room = toMemoryBlock();
    else if (size > 0)
        room.copyFrom (bytes, 0, size);

    adopt (std::move (room));
}

juce::MemoryBlock BankBytes::releaseOwn()
{
    juce::MemoryBlock released;

    if (! isShared())
    {
        released.swapWith (own);
        // The swap took the block away, so the pointer would otherwise still refer to memory the
        // caller now owns.
        pointAtOwn();
    }

    return released;
}

// The block may move its memory when it grows or shrinks, so a pointer taken before a change must
// not be used after it.
void BankBytes::pointAtOwn() noexcept
{
    bytes = static_cast<const char*> (own.getData());
    size = own.getSize();
}

//==============================================================================
void* BankBytes::getData()
{
    makePrivate();
    return own.getData();
}

void BankBytes::reset()
{
    keeper.reset();
    own.reset();
    pointAtOwn();
}

// The data must not lie within these bytes, since going private or growing the block can free them
// before they are read.
void BankBytes::insert (const void* data, size_t numBytes, size_t insertPosition)
{
    makePrivate();
    own.insert (data, numBytes, insertPosition);
    pointAtOwn();
}

void BankBytes::removeSection (size_t startByte, size_t numBytesToRemove)
{
    makePrivate();
    own.removeSection (startByte, numBytesToRemove);
    pointAtOwn();
}
