#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The four per-channel controller lists of each channel's current program and
    effect chains: the controllers that the program assigns to the Synth, Prg
    Insert, Aux 1 and Aux 2 sub-systems, in assignment order. The program
    panel's front panels lay out their controls list by list in that order.

    Each list is a block of 16 signed counts (one per channel) and a block of
    16 x 128 controller numbers (channel c's at c * 128).

    Threads: a channel's lists are rebuilt where its program is made current
    (message thread or MIDI input thread) and read on the message thread. A
    rebuild writes one channel's four lists at once under listLock, and readers
    take a channel's lists under it, so nobody sees half a rebuild.
*/
class VP_HolderClass
{
public:
    enum ListIndex { synth, insert, aux1, aux2, numLists };
    enum { numChannels = 16, maxEntries = 128 };

    VP_HolderClass();
    ~VP_HolderClass() = default;

    /** One channel's four lists. */
    struct ChannelLists
    {
        int counts[numLists] {};
        juce::uint8 controllers[numLists][maxEntries] {};

        /** Appends a controller to a list; a full list keeps what it has. */
        void append (ListIndex list, int controller) noexcept;
    };

    /** The list an assignment type feeds (1 Synth, 4 Prg Insert, 2 Aux 1,
        3 Aux 2), or -1 for a type that feeds none. */
    static int listForType (int assignmentType) noexcept;

    /** Replaces / reads one channel's lists; channels outside 0-15 are ignored / empty. */
    void setChannelLists (int channel, const ChannelLists& lists);
    ChannelLists getChannelLists (int channel) const;

    // In declared order: the counts, then the controller numbers.
    juce::MemoryBlock synthCount, insertCount, aux1Count, aux2Count;   // guarded by listLock
    juce::MemoryBlock synthList, insertList, aux1List, aux2List;       // guarded by listLock

    juce::SpinLock listLock;

private:
    juce::MemoryBlock* countBlock (int list);
    juce::MemoryBlock* listBlock (int list);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VP_HolderClass)
};
