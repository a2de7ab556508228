#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/DataMBHolderClass.h"

class ObjMultiClass;

//==============================================================================
/**
    The bank of all multis, and the last multi-info reply received.

    Threads: the store guards itself; infoBlock and changeIndex are written by
    the codec on the MIDI input thread and read on the message thread, both
    under bytesLock (the new block is swapped in whole).
*/
class ObjSetupBankClass  : public juce::Component,
                           public juce::ChangeBroadcaster
{
public:
    ObjSetupBankClass() = default;
    ~ObjSetupBankClass() override;

    /** Makes multi n of the bank the edited multi (message thread). A multi
        that is not present leaves the edited multi's bytes and common part
        empty and its zones as they were. */
    void LoadFromRomToEdit (int multi, ObjMultiClass* editedMulti);

    /** Codec, MIDI input thread: a multi-info reply. */
    void storeMultiInfo (int multi, juce::MemoryBlock&& unpacked);
    juce::MemoryBlock getInfoBlock() const;

    DataMBHolderClass store;
    juce::MemoryBlock infoBlock;   // guarded by bytesLock
    int changeIndex = 0;           // guarded by bytesLock

    juce::CriticalSection bytesLock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjSetupBankClass)
};
