/*
 * Finds the parts of a zone's variable-length block and answers parameter reads from it. SetZone
 * walks a private copy through controls, entries, eight sections and tail, each start depending on
 * the lengths before it, then publishes bytes and positions together under bytesLock. The control
 * and switch readers take that lock and step again from the stored base to the entry they want.
 */
#include "subObjZone.h"

#include "device/BoundedBytes.h"

#include <climits>

namespace
{
    enum { minimumZoneSize = 1000, shortEntryMarker = 0xff, tailRotation = 4, tailBlockSize = 12 };

    // Steps over count entries from position; an entry is short when its
    // marker byte (position + markerDistance) is 0xFF. Once the walk is past
    // the bytes every marker reads 0, so the rest is one multiplication.
    juce::int64 skipEntries (const BoundedBytes& bytes, juce::int64 position, juce::uint32 count,
                             int markerDistance, int shortLength, int longLength)
    {
        for (juce::uint32 i = 0; i < count; ++i)
        {
            // The count comes from the data and can reach 4294967295. Stopping here bounds the
            // loop by the block's size, since each step advances at least 3 bytes.
            if (position + markerDistance >= bytes.size)
                return position + (juce::int64) (count - i) * longLength;

            position += bytes.u8 (position + markerDistance) == shortEntryMarker ? shortLength : longLength;
        }

        return position;
    }

    juce::int64 sectionLength (juce::int64 type)
    {
        switch (type)
        {
            case 0:  return 10;
            case 1:  return 12;
            case 2:  return 21;
            case 3:  return 39;
            case 4:  return 9;
            default: return 6;
        }
    }

    juce::int64 tailWithMarker (const BoundedBytes& b, juce::int64 r)
    {
        const auto m = b.u8 (r + 56);
        const auto o = b.u8 (r + m + 62);
        // Each length byte shifts where the next is read. With m = 10 and o = 5, o came from r +
        // 72 and w starts at r + 83.
        auto w = r + m + o + 68;
        w += b.u8 (w + 4);
        return w + b.u8 (w + 6) + 2;
    }

    juce::int64 tailWithFields (const BoundedBytes& b, juce::int64 r)
    {
        // A flag above 0 adds the 16-bit length two bytes after it, and later reads build on the
        // moved position. With no flag set, x is r + 4, y is r + 62 and the result r + 74.
        auto x = r + 4;
        if (b.s8 (r + 53) > 0)  x += b.u16 (r + 55);

        auto y = x + 58;
        if (b.s8 (x + 55) > 0)  y += b.u16 (x + 57);
        if (b.s8 (y + 3) > 0)   y += b.u16 (y + 5);

        auto a = y + 12;
        if (b.s8 (y + 9) > 0)   a += b.u16 (y + 11);

        return a;
    }

    // The instrument sends these twelve tail bytes in another order when byte
    // A + 55 is 1; rotating by four brings them into the order the panels read.
    bool rotateTail (juce::uint8* bytes, juce::int64 size, juce::int64 a)
    {
        const BoundedBytes view (bytes, size);

        if (! view.contains (a + 54, tailBlockSize) || view.u8 (a + 55) != 1)
            return false;

        std::rotate (bytes + a + 54, bytes + a + 54 + tailRotation, bytes + a + 54 + tailBlockSize);
        return true;
    }
}

subObjZone::Walk subObjZone::walk (juce::uint8* bytes, juce::int64 size, juce::int64 z)
{
    const BoundedBytes b (bytes, size);
    Walk result;

    // Positions sit on the last byte before what they lead to: the count fills bytes 40 to 43, the
    // walk starts at 43 and the first marker is at 46. With no controls, the entry count is read
    // at 48 and entryBase is 51.
    result.controlCount = b.u32 (z + 40);
    const auto p = skipEntries (b, z + 43, result.controlCount, 3, 3, 53);

    result.entryCount = b.u32 (p + 5);
    result.entryCountInside = b.contains (p + 5, 4);
    result.entryBase = p + 8;
    auto r = skipEntries (b, result.entryBase, result.entryCount, 4, 4, 157);

    for (int section = 0; section < 8; ++section)
        r += sectionLength (b.s32 (r + 3));

    result.sectionsEnd = r;
    const auto a = b.u8 (r + 46) == 1 ? tailWithMarker (b, r) : tailWithFields (b, r);
    result.tailBase = a;
    result.end = a + 56 + 4 * (juce::int64) b.u16 (a + 52);
    result.rotated = rotateTail (bytes, size, a);
    return result;
}

//==============================================================================
void subObjZone::SetZone (const juce::MemoryBlock& bytes, bool)
{
    juce::MemoryBlock newBytes (bytes);

    if (newBytes.getSize() < minimumZoneSize)
    {
        // Such a block, including the empty one from a message without data, is stored without a
        // walk; counts and bases keep their former values.
        const juce::ScopedLock sl (bytesLock);
        zoneBytes.swapWith (newBytes);
        return;
    }

    const auto found = walk (static_cast<juce::uint8*> (newBytes.getData()), (juce::int64) newBytes.getSize(), 0);
    // Large counts can push a position past the int range; clamping keeps it from wrapping round
    // to a plausible offset.
    auto toInt = [] (juce::int64 v) { return (int) juce::jlimit ((juce::int64) INT_MIN, (juce::int64) INT_MAX, v); };

    const juce::ScopedLock sl (bytesLock);
    zoneBytes.swapWith (newBytes);
    controlCount = (int) found.controlCount;
    controlBase = 35;
    // A count of 0x80000000 or more turns negative here, and the control reader then returns 0.
    entryCount = found.entryCountInside ? (int) found.entryCount : 0;
    entryBase = toInt (found.entryBase);
    sectionBase = toInt (found.sectionsEnd + 5);
    tailBase = toInt (found.tailBase);
    tailField = toInt (found.tailBase + 45);
}

juce::MemoryBlock subObjZone::getZoneBytes() const
{
    const juce::ScopedLock sl (bytesLock);
    return zoneBytes;
}

subObjZone::RowValues subObjZone::readRowValues() const
{
    const auto bytes = getZoneBytes();
    const BoundedBytes b (bytes);
    return { b.s8 (statusByte), b.s16 (programOffset), b.u8 (lowKeyByte), b.u8 (highKeyByte) };
}

int subObjZone::r_MULTI_PAR_VALUE_Zone_Control (int n) const
{
    const juce::ScopedLock sl (bytesLock);
    const BoundedBytes b (zoneBytes);
    const auto entry = n / 10;

    // -5 / 10 is 0, so a negative n needs its own test.
    if (n < 0 || entry >= controlCount)
        return 0;

    // Entries vary in length, so the walk restarts from 35 + 8 = 43. For n = 23, with entry 0 long
    // and entry 1 short, i is 43 + 53 + 3 = 99 and field 3 is read at 115.
    const auto i = skipEntries (b, (juce::int64) controlBase + 8, (juce::uint32) entry, 3, 3, 53);

    switch (n % 10)
    {
        case 0:  return b.s16 (i + 4);
        case 2:  return b.s16 (i + 14);
        case 3:  return b.s16 (i + 16);
        case 4:  return b.s8 (i + 21);
        case 5:  return b.s8 (i + 23);
        case 6:  return b.s8 (i + 18);
        case 7:  return b.s8 (i + 3);
        default: return 0;
    }
}

int subObjZone::r_MULTI_PAR_VALUE_Zone_Switch (int n) const
{
    const juce::ScopedLock sl (bytesLock);
    const BoundedBytes b (zoneBytes);
    const auto entry = n / 100;
    const auto field = n % 100;

    if (n < 0 || entry >= entryCount)
        return 0;

    const auto i = skipEntries (b, entryBase, (juce::uint32) entry, 4, 4, 157);

    // These fields are eight consecutive bytes from i + 46: n = 112 reads entry 1 at i + 48.
    if (field >= 10 && field <= 17)
        return b.s8 (i + 36 + field);

    switch (field)
    {
        case 0:  return b.s16 (i + 5);
        case 2:  return b.s16 (i + 25);
        case 3:  return b.s16 (i + 27);
        case 4:  return b.s8 (i + 33);
        case 5:  return b.s8 (i + 35);
        case 6:  return b.s8 (i + 3);
        case 7:  return b.s8 (i + 4);
        case 8:
        case 19: return b.s8 (i + 54);
        case 9:  return b.s8 (i + 55);
        case 18: return b.s8 (i + 45);
        default: return 0;
    }
}
