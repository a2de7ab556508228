#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    One zone of the edited multi: its bytes and the positions the zone walk
    finds in them.

    The zone walk is here, in one place, for the whole multi (ObjMultiClass)
    and for a single zone. Its counts are 32-bit values from the data: the walk
    never loops more than the bytes allow and never reads outside them.

    Threads: SetZone runs on the message thread (loading a multi) and on the
    MIDI input thread (a zone received from the instrument). The new bytes and
    positions are worked out first and then swapped in together under bytesLock;
    the readers hold it while they read.
*/
class subObjZone  : public juce::Component
{
public:
    /** What one walk over a zone found; positions from the start of the bytes. */
    struct Walk
    {
        juce::uint32 controlCount = 0;
        juce::uint32 entryCount = 0;
        bool entryCountInside = false;
        juce::int64 entryBase = 0;    // q before the first switch entry
        juce::int64 sectionsEnd = 0;  // r after the eight sections
        juce::int64 tailBase = 0;     // A
        juce::int64 end = 0;          // where the next zone starts
        bool rotated = false;
    };

    /** Walks the zone that starts at zoneStart and, where its tail asks for it,
        rotates the twelve tail bytes in place. */
    static Walk walk (juce::uint8* bytes, juce::int64 size, juce::int64 zoneStart);

    subObjZone() = default;
    ~subObjZone() override = default;

    /** Replaces the zone's bytes and works out its positions again (zones of
        fewer than 1000 bytes keep the positions they had). */
    void SetZone (const juce::MemoryBlock& bytes, bool unused = false);

    int r_MULTI_PAR_VALUE_Zone_Control (int n) const;
    int r_MULTI_PAR_VALUE_Zone_Switch (int n) const;

    juce::MemoryBlock getZoneBytes() const;

    /** What a zone row shows of the zone, read from one copy of its bytes;
        bytes the zone does not have read as 0. */
    struct RowValues
    {
        int status = 0;         // byte 2, signed: 1 muted, 2 active, 5 solo + muted, 6 solo
        int program = 0;        // big-endian, signed, at programOffset
        int lowKey = 0;         // byte 18
        int highKey = 0;        // byte 19
    };

    RowValues readRowValues() const;

    /** Where the zone keeps the number of the program it plays: a big-endian
        16-bit value, ahead of the key range. */
    static constexpr int programOffset = 16;
    static constexpr int statusByte = 2, lowKeyByte = 18, highKeyByte = 19;

    juce::MemoryBlock zoneBytes;   // all members guarded by bytesLock
    int sectionBase = 0;
    int tailBase = 0;
    int tailField = 0;
    int entryBase = 0;
    int controlBase = 0;
    int controlCount = 0;
    int entryCount = 0;

    juce::CriticalSection bytesLock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (subObjZone)
};
