/*
 * Finds the effect list inside a chain record and reads it for two separate uses. Set_Par_Obj
 * parses one chain into the shared members under parseLock, and Len_Info then measures the name
 * table from the offset left there. The category side walks copies of the records without touching
 * those members, and rebuilds its lists when the store's change count has moved. Both sides locate
 * the marker with findMarker and step through the effects with walkEffects.
 */
#include "ObjFXChainClass.h"

#include "device/BoundedBytes.h"

namespace
{
    enum { firstMarkerEnd = 20, lastMarkerEnd = 59,
           effectCountDistance = 349, minimumNameTableLength = 4,
           effectHeaderSize = 8, mostCategorisedEffects = 15, smallestChainRecord = 50 };

    // The marker is 00 00 14, and the result is the position of the 14. The first match wins.
    int findMarker (const BoundedBytes& chain)
    {
        for (int k = firstMarkerEnd; k <= lastMarkerEnd; ++k)
            if (chain.u8 (k) == 0x14 && chain.u8 (k - 1) == 0 && chain.u8 (k - 2) == 0)
                return k;

        return -1;
    }

    /** Walks the effect list behind a chain's marker: up to `declared` effects,
        each an 8-byte header (algorithm first, its parameter count at 6) and
        its parameters. The walk ends where an effect would leave the record
        (the first headerBytes of it must lie inside). Gives the position
        after the last effect walked. */
    template <typename Visit>
    juce::int64 walkEffects (const BoundedBytes& view, int marker, int declared, int headerBytes, Visit&& visit)
    {
        // With the marker at 30, the effect count is at 379 and the first effect at 380.
        juce::int64 position = marker + effectCountDistance + 1;

        for (int i = 0; i < declared && view.contains (position, headerBytes); ++i)
        {
            // Bytes 6 and 7 hold the parameter count, high byte first, at two bytes per parameter:
            // 01 03 is 259 parameters, so 8 + 512 + 6 = 526 bytes.
            const auto length = effectHeaderSize + 512 * view.u8 (position + 6) + 2 * view.u8 (position + 7);
            visit (i, position, view.u16 (position), length);
            position += length;
        }

        return position;
    }
}

ObjFXChainClass::~ObjFXChainClass()
{
    // Deletes the child components, so they must be heap objects that nothing else owns.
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

    // The lock is re-entrant, so a caller already holding it to read the results can call this.
    const juce::ScopedLock sl (parseLock);

    if (effectOffsets.isEmpty())
        for (auto* array : { &effectOffsets, &effectAlgorithms, &effectLengths })
            array->insertMultiple (0, 0, maxEffects);

    effectCount = 0;
    nameTableOffset = 0;

    if (marker < 0)
        return;

    const auto declaredCount = view.s8 (marker + effectCountDistance);
    int found = 0;

    // An effect that would begin outside the chain ends the list.
    const auto end = walkEffects (view, marker, declaredCount, 1, [this, &found] (int i, juce::int64 offset, int algorithm, int length)
    {
        // set appends when the index is past the end, so a chain with more than maxEffects effects
        // makes the arrays grow. Entries from effectCount on may be left over from an earlier
        // chain.
        effectOffsets.set (i, (int) offset);
        effectAlgorithms.set (i, algorithm);
        effectLengths.set (i, length);
        found = i + 1;
    });

    // A negative count is passed on as it stands; otherwise only the effects actually walked are
    // counted, which is fewer than declared when the record ends early.
    effectCount = declaredCount < 0 ? declaredCount : found;
    nameTableOffset = (int) end;
}

int ObjFXChainClass::Len_Info (int chain) const
{
    const auto bytes = store.recordPayload (chain);
    const BoundedBytes view (bytes);

    const juce::ScopedLock sl (parseLock);
    // nameTableOffset belongs to the chain parsed last, so it must be this same chain.
    const auto entries = view.u8 (nameTableOffset + 3);
    auto length = (juce::int64) minimumNameTableLength;

    // Each entry takes 8 bytes plus the number in its byte 7. Two entries with 10 and 12 there
    // give 4 + 18 + 20 = 42.
    for (int i = 0; i < entries; ++i)
        length += 8 + view.u8 (nameTableOffset + length + 7);

    return (int) length;
}

//==============================================================================
juce::Array<int> ObjFXChainClass::effectAlgorithmsOf (const juce::MemoryBlock& record)
{
    const BoundedBytes view (record);
    juce::Array<int> algorithms;
    const auto marker = findMarker (view);

    if (marker < 0)
        return algorithms;

    const auto declared = view.s8 (marker + effectCountDistance);

    if (declared < 1 || declared > mostCategorisedEffects)
        return algorithms;

    // The whole 8-byte header must lie inside the record here, where Set_Par_Obj asks only for its
    // first byte.
    walkEffects (view, marker, declared, effectHeaderSize, [&algorithms] (int, juce::int64, int algorithm, int)
    {
        algorithms.add (algorithm);
    });

    return algorithms;
}

void ObjFXChainClass::buildCategories()
{
    // Noted before the records are read, so a change arriving during the build causes another
    // build on the next request.
    categoriesRevision = store.getChangeCount();

    if (categoryTable.isEmpty())
        categoryTable = FxAlgCategories::buildTable();

    // Which categories each algorithm belongs to, as one bit per category.
    juce::Array<int> categoriesOfAlgorithm;
    categoriesOfAlgorithm.insertMultiple (0, 0, FxAlgCategories::numAlgorithms);

    // Algorithm 105 ("DlyR") gets bits 0 and 7, the value 129.
    for (int n = 0; n < FxAlgCategories::numAlgorithms; ++n)
        for (int c = 0; c < FxAlgCategories::numCategories; ++c)
            if (FxAlgCategories::codeIsInCategory (FxAlgCategories::typeCodeOf (categoryTable, n), c))
                categoriesOfAlgorithm.getReference (n) |= 1 << c;

    for (auto& list : categoryLists)
        list.clearQuick();

    for (int id = 1; id <= store.slotCount; ++id)
    {
        if (! store.isPresent (id))
            continue;

        const auto record = store.recordPayload (id);

        if (record.getSize() < smallestChainRecord)
            continue;

        // A chain with two effects of one kind is listed once under it.
        int categories = 0;

        for (auto algorithm : effectAlgorithmsOf (record))
            categories |= categoriesOfAlgorithm[algorithm];   // 0 above the table

        for (int c = 0; c < FxAlgCategories::numCategories; ++c)
            if ((categories & (1 << c)) != 0)
                categoryLists[c].add (id);
    }
}

// The reference is to the member list itself, whose contents the next rebuild replaces.
const juce::Array<int>& ObjFXChainClass::chainsInCategory (int category)
{
    if (categoriesRevision != store.getChangeCount())
        buildCategories();

    return categoryLists[juce::jlimit (0, FxAlgCategories::numCategories - 1, category)];
}
