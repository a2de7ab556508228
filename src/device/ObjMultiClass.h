#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/subObjMltCommon.h"
#include "device/subObjZone.h"

//==============================================================================
/**
    The edited multi: its bytes as loaded from the bank, where its zones lie,
    its common part and its 16 zone objects.

    Threads: a multi is loaded on the message thread; the codec replaces parts
    of it on the MIDI input thread. The multi's own members are guarded by
    bytesLock; the common part and each zone guard their own bytes. Every
    writer prepares its bytes first and swaps them in under the lock.
*/
class ObjMultiClass  : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    enum { numZones = 16, commonSize = 462, zoneCountByte = 67, minimumMultiSize = 1000 };

    ObjMultiClass();
    ~ObjMultiClass() override;

    /** Walks the zones of multiBlock: fills zoneOffsets, zoneSizes and
        tailRotated and rotates tail bytes in place where a zone asks for it. */
    void Calculate_ZoneOffsets_OB();

    /** Makes these bytes (a multi's bank payload) the edited multi: its common
        part and its zones. Sends no change message. */
    void loadMultiBytes (juce::MemoryBlock&& bytes);

    /** Codec, MIDI input thread: appends a change code and tells the listeners. */
    void appendChangeCode (short code);
    void setReceivedBlock (juce::MemoryBlock&& unpacked);

    juce::MemoryBlock getMultiBlock() const;
    juce::Array<int> getZoneOffsets() const;
    juce::Array<int> getZoneSizes() const;
    juce::Array<bool> getTailRotated() const;
    juce::Array<short> getChangeCodes() const;

    /** Message thread: forgets the codes a listener has seen (otherwise they pile up). */
    void clearChangeCodes();

    std::unique_ptr<subObjMltCommon> common;
    juce::OwnedArray<subObjZone> zones;
    juce::MemoryBlock receivedBlock;   // guarded by bytesLock, as are the members below
    juce::Array<bool> tailRotated;
    juce::Array<short> changeCodes;
    juce::MemoryBlock multiBlock;
    juce::Array<int> zoneOffsets;
    juce::Array<int> zoneSizes;

    juce::CriticalSection bytesLock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjMultiClass)
};
