#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/DataMBHolderClass.h"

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
