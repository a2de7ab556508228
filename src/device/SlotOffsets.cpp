/*
 * Reads and changes go through one pointer and count, aimed either at another object's offsets or
 * at the vector held here. Every change ends by aiming them at that vector again, since its
 * storage may have moved.
 */
#include "SlotOffsets.h"

#include <algorithm>

bool SlotOffsets::operator== (const SlotOffsets& other) const noexcept
{
    return std::equal (begin(), end(), other.begin(), other.end());
}

void SlotOffsets::viewShared (const SlotOffsets& held, std::shared_ptr<const void> keeperOfOffsets)
{
    jassert (keeperOfOffsets != nullptr);
    own.clear();
    keeper = std::move (keeperOfOffsets);
    values = held.values;
    count = held.count;
}

void SlotOffsets::makePrivate()
{
    if (isShared())
        assign (values, count);
}

void SlotOffsets::clear()
{
    assign (nullptr, 0);
}

void SlotOffsets::assign (const int* offsets, int numOffsets)
{
    // offsets may be the shared ones: copied before they are let go.
    std::vector<int> copy (offsets, offsets + numOffsets);
    keeper.reset();
    own.swap (copy);
    pointAtOwn();
}

void SlotOffsets::assignZeros (int numOffsets)
{
    keeper.reset();
    own.assign ((size_t) juce::jmax (0, numOffsets), 0);
    pointAtOwn();
}

void SlotOffsets::setUnchecked (int id, int offset)
{
    // While the offsets are shared, own is empty, so the write below needs this copy first; id
    // must lie below count.
    makePrivate();
    own[(size_t) id] = offset;
}

void SlotOffsets::pointAtOwn() noexcept
{
    values = own.data();
    count = (int) own.size();
}
