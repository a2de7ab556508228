#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/DataMBHolderClass.h"
#include "device/FxAlgCategories.h"

#include <limits>

//==============================================================================
/**
    The bank of all effect chains, and the parsed effect list of the chain
    parsed last.

    Threads: the store guards itself. Set_Par_Obj runs where a channel's
    program is made current (message or MIDI input thread) and on the message
    thread, so the parsed fields are guarded by parseLock; a caller that reads
    them after Set_Par_Obj holds parseLock across both.
*/
class ObjFXChainClass  : public juce::Component,
                         public juce::ChangeBroadcaster
{
public:
    enum { maxEffects = 32 };

    ObjFXChainClass() = default;
    ~ObjFXChainClass() override;

    /** Parses the chain into effectCount, the effect arrays and nameTableOffset. */
    void Set_Par_Obj (int chain);

    /** The payload offset of the chain marker's last byte; -1 when the chain is
        not present or has no marker in bytes 20 to 59. */
    int OFS_BASE (int chain) const;

    /** The length of the name table at nameTableOffset (parse the chain first). */
    int Len_Info (int chain) const;

    //==============================================================================
    // The effect-chain selector's categories. Message thread only: the chains
    // are read from copies of their records, never through the parse members
    // above, which the MIDI input thread uses.

    /** The chains with at least one effect of a category (FxAlgCategories),
        each listed once, in id order. Worked out on first use and again
        whenever the bank has changed since. */
    const juce::Array<int>& chainsInCategory (int category);

    /** Works the categories out now, from every chain of the bank. */
    void buildCategories();

    /** The algorithm numbers of a chain record's effects: none when the chain
        has no parameter data or declares no effects or more than 15. The walk
        ends where an effect would leave the record. */
    static juce::Array<int> effectAlgorithmsOf (const juce::MemoryBlock& record);

    // The bank's revision they were built from; none before the first build.
    juce::uint64 categoriesRevision = std::numeric_limits<juce::uint64>::max();
    juce::MemoryBlock categoryTable;              // FxAlgCategories::buildTable()
    juce::Array<int> categoryLists[FxAlgCategories::numCategories];

    //==============================================================================
    DataMBHolderClass store;
    int effectCount = 0;              // guarded by parseLock, as are the members below
    juce::Array<int> effectOffsets;
    juce::Array<int> effectAlgorithms;
    juce::Array<int> effectLengths;
    int nameTableOffset = 0;

    juce::CriticalSection parseLock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjFXChainClass)
};
