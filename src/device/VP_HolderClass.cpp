/*
 * Keeps four lists of controller numbers for each channel in flat byte blocks, one block of counts
 * and one of entries per list. A caller fills a ChannelLists with append, without a lock, and
 * setChannelLists then stores it as a whole. Both it and getChannelLists copy all four lists under
 * listLock, so a reader gets counts and entries of the same update.
 */
#include "VP_HolderClass.h"

namespace
{
    // Assignment types 1-4 by list: Synth, Prg Insert, Aux 1, Aux 2.
    const int assignmentTypeOfList[VP_HolderClass::numLists] = { 1, 4, 2, 3 };
}

VP_HolderClass::VP_HolderClass()
    : synthCount (numChannels, true), insertCount (numChannels, true),
      aux1Count (numChannels, true), aux2Count (numChannels, true),
      synthList (numChannels * maxEntries, true), insertList (numChannels * maxEntries, true),
      aux1List (numChannels * maxEntries, true), aux2List (numChannels * maxEntries, true)
{
}

// A full list drops further controllers silently, and the count stays at maxEntries.
void VP_HolderClass::ChannelLists::append (ListIndex list, int controller) noexcept
{
    if (juce::isPositiveAndBelow ((int) list, (int) numLists) && counts[list] < maxEntries)
        controllers[list][counts[list]++] = (juce::uint8) controller;
}

// Searches the table by value: type 4 stands at entry 1, so it gives list 1, while type 2 gives
// list 2. An unknown type gives -1, which must not reach countBlock or listBlock, as they index
// unchecked.
int VP_HolderClass::listForType (int assignmentType) noexcept
{
    for (int list = 0; list < numLists; ++list)
        if (assignmentTypeOfList[list] == assignmentType)
            return list;

    return -1;
}

juce::MemoryBlock* VP_HolderClass::countBlock (int list)
{
    juce::MemoryBlock* blocks[] = { &synthCount, &insertCount, &aux1Count, &aux2Count };
    return blocks[list];
}

juce::MemoryBlock* VP_HolderClass::listBlock (int list)
{
    juce::MemoryBlock* blocks[] = { &synthList, &insertList, &aux1List, &aux2List };
    return blocks[list];
}

void VP_HolderClass::setChannelLists (int channel, const ChannelLists& lists)
{
    if (! juce::isPositiveAndBelow (channel, (int) numChannels))
        return;

    const juce::SpinLock::ScopedLockType sl (listLock);

    for (int list = 0; list < numLists; ++list)
    {
        static_cast<juce::int8*> (countBlock (list)->getData())[channel] = (juce::int8) lists.counts[list];
        // Each channel owns maxEntries bytes, so channel 2 begins at 2 * maxEntries. The whole row
        // is copied; only the count tells how many entries are valid.
        listBlock (list)->copyFrom (lists.controllers[list], channel * maxEntries, maxEntries);
    }
}

VP_HolderClass::ChannelLists VP_HolderClass::getChannelLists (int channel) const
{
    ChannelLists lists;

    if (! juce::isPositiveAndBelow (channel, (int) numChannels))
        return lists;

    const juce::SpinLock::ScopedLockType sl (listLock);
    auto& self = const_cast<VP_HolderClass&> (*this);

    for (int list = 0; list < numLists; ++list)
    {
        lists.counts[list] = static_cast<const juce::int8*> (self.countBlock (list)->getData())[channel];
        self.listBlock (list)->copyTo (lists.controllers[list], channel * maxEntries, maxEntries);
    }

    return lists;
}
