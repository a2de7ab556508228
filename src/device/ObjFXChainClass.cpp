#include "ObjFXChainClass.h"

#include "device/BoundedBytes.h"

namespace
{
    enum { firstMarkerEnd = 20, lastMarkerEnd = 59,
           effectCountDistance = 349, minimumTableLength = 4 };

    int findMarker (const BoundedBytes& chain)
    {
        for (int k = firstMarkerEnd; k <= lastMarkerEnd; ++k)
            if (chain.u8 (k) == 0x14 && chain.u8 (k - 1) == 0 && chain.u8 (k - 2) == 0)
                return k;

        return -1;
    }
}

ObjFXChainClass::~ObjFXChainClass()
{
    deleteAllChildren();
}

int ObjFXChainClass::OFS_BASE (int chain) const
{
    if (! store.isPresent (chain))
        return -1;

    const auto bytes = store.recordPayload (chain);
    return findMarker (BoundedBytes (bytes));
}

void ObjFXChainClass::Set_Par_Obj (int chain)
{
    const auto bytes = store.recordPayload (chain);
    const BoundedBytes view (bytes);
    const auto marker = store.isPresent (chain) ? findMarker (view) : -1;

    const juce::ScopedLock sl (parseLock);

    if (effectOffsets.isEmpty())
        for (auto* array : { &effectOffsets, &effectAlgorithms, &effectLengths })
            array->insertMultiple (0, 0, maxEffects);

    effectCount = 0;
    nameTableOffset = 0;

    if (marker < 0)
        return;

    const auto declaredCount = view.s8 (marker + effectCountDistance);
    auto position = marker + effectCountDistance + 1;
    int found = 0;

    // An effect that would begin outside the chain ends the list.
    for (; found < declaredCount && view.contains (position); ++found)
    {
        const auto length = 8 + 512 * view.u8 (position + 6) + 2 * view.u8 (position + 7);
        effectOffsets.set (found, position);
        effectAlgorithms.set (found, view.u16 (position));
        effectLengths.set (found, length);
        position += length;
    }

    effectCount = declaredCount < 0 ? declaredCount : found;
    nameTableOffset = position;
}

int ObjFXChainClass::Len_Info (int chain) const
{
    const auto bytes = store.recordPayload (chain);
    const BoundedBytes view (bytes);

    const juce::ScopedLock sl (parseLock);
    const auto entries = view.u8 (nameTableOffset + 3);
    auto length = (juce::int64) minimumTableLength;

    for (int i = 0; i < entries; ++i)
        length += 8 + view.u8 (nameTableOffset + length + 7);

    return (int) length;
}
