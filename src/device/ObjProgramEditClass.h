#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/SubObjLayerClass.h"
#include "device/SubObjProgramCommClass.h"
#include "device/VinfoP_Class.h"

//==============================================================================
/**
    The program current on one MIDI channel, the parts of it the instrument
    sent back on request, and the change codes that tell listeners what arrived.

    Threads: programBlock is replaced on the thread that makes a program current
    (message or MIDI input); the received blocks and layers on the MIDI input
    thread; panels read on the message thread. Each writer builds the complete
    new block first and swaps it in under bytesLock, so a reader, which copies
    or reads under the same lock, sees the old block or the new one, never a mix.
*/
class ObjProgramEditClass  : public juce::Component,
                             public juce::ChangeBroadcaster
{
public:
    /** Change codes: 0-31 a layer, and these. */
    enum ChangeCode { commonReplaced = 33, buffer2Received = 35, mainReplaced = 36 };

    enum { numLayers = 32 };

    ObjProgramEditClass();
    ~ObjProgramEditClass() override;

    /** The assignment count of programBlock, signed; 0 when the table is
        shorter than 20 bytes or lies beyond the block. */
    int get_Item_Count_VP() const;

    /** Writes one byte of programBlock in place, under bytesLock; an offset
        outside the block is refused. True when the byte was written. */
    bool setProgramByte (juce::int64 offset, juce::uint8 newByte);

    /** The editor's edit of assignment `entry`: its value (byteInEntry 2) or
        its controller number (3), found by the program's own layout and
        written under bytesLock. Refused for other bytes, for an entry outside
        0 .. get_Item_Count_VP() - 1 and for a byte outside the block. */
    bool setAssignmentByte (int entry, int byteInEntry, int newValue);

    //==============================================================================
    void setProgramBlock (juce::MemoryBlock&& programBytes);
    juce::MemoryBlock getProgramBlock() const;

    /** Codec, MIDI input thread: keeps a received part, appends its change code
        and sends the change message. Code 35 keeps nothing; layers beyond the
        program's layer objects are dropped without a code. */
    void storeReceivedPart (int changeCode, juce::MemoryBlock&& unpacked);

    juce::MemoryBlock getCommonBlock() const;
    juce::MemoryBlock getMainBlock() const;
    juce::MemoryBlock getLayerBytes (int layer) const;
    juce::Array<short> getChangeCodes() const;

    /** Message thread: forgets the codes a listener has seen (otherwise they pile up). */
    void clearChangeCodes();

    //==============================================================================
    //==============================================================================
    // The channel's virtual-parameter record. The channel-program code builds
    // a new record on a copy and swaps it in under bytesLock; readers take a copy.
    VinfoP_Class getVpRecord() const                { const juce::ScopedLock sl (bytesLock); return *vpRecord; }
    void setVpRecord (VinfoP_Class&& newRecord)     { const juce::ScopedLock sl (bytesLock); std::swap (*vpRecord, newRecord); }

    std::unique_ptr<VinfoP_Class> vpRecord { std::make_unique<VinfoP_Class>() };   // guarded by bytesLock
    std::unique_ptr<SubObjProgramCommClass> commonPart;
    juce::OwnedArray<SubObjLayerClass> layers;   // one per possible layer, so received layers are kept
    juce::MemoryBlock mainBlock;                 // guarded by bytesLock
    juce::Array<short> changeCodes;              // guarded by bytesLock
    juce::MemoryBlock commonBlock;               // guarded by bytesLock
    juce::MemoryBlock programBlock;              // guarded by bytesLock

    juce::CriticalSection bytesLock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjProgramEditClass)
};
