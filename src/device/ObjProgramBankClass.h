#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/DataMBHolderClass.h"

//==============================================================================
/**
    The bank of all 8192 programs, and the last program-info reply received.

    Threads: the store guards itself (DataMBHolderClass). infoBlock and the two
    change fields are written by the codec on the MIDI input thread and read on
    the message thread after the change message: the writer swaps a complete
    block in under bytesLock (storeProgramInfo), readers copy it out under it.
*/
class ObjProgramBankClass  : public juce::Component,
                             public juce::ChangeBroadcaster
{
public:
    ObjProgramBankClass() = default;
    ~ObjProgramBankClass() override;

    /** The program's name: its name bytes of value 1 to 127; empty for an empty slot. */
    juce::String GETNAME (int program) const;

    /** T, the end of the program's name table; 254 for a slot without a program. */
    int OF_VPS (int program) const;

    /** The program's name table (T - S bytes from S); empty when the program is
        not present or its table runs past the program's end. */
    juce::MemoryBlock nameTableOf (int program) const;

    /** Codec, MIDI input thread: a program-info reply for a present program. */
    void storeProgramInfo (int program, juce::MemoryBlock&& unpacked);
    juce::MemoryBlock getInfoBlock() const;

    DataMBHolderClass store;
    juce::MemoryBlock infoBlock;    // guarded by bytesLock
    int changeCode = 0;             // guarded by bytesLock
    int changeIndex = 0;            // guarded by bytesLock

    juce::CriticalSection bytesLock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjProgramBankClass)
};
