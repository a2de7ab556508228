/*
 * Cuts a multi's bytes into a common part and up to 16 zones and hands each part its own chunk.
 * Calculate_ZoneOffsets_OB has to walk the zones in order, because a zone's start is known only
 * from the end of the one before. loadMultiBytes swaps the new bytes in first and then works from
 * the offsets and sizes of that walk. The getters return copies taken under bytesLock, so a caller
 * holds no lock while it uses them.
 */
#include "ObjMultiClass.h"

#include "device/EditDataClass.h"

ObjMultiClass::ObjMultiClass()
    : common (std::make_unique<subObjMltCommon>())
{
    for (int i = 0; i < numZones; ++i)
        zones.add (new subObjZone());
}

ObjMultiClass::~ObjMultiClass()
{
    deleteAllChildren();
}

void ObjMultiClass::Calculate_ZoneOffsets_OB()
{
    const juce::ScopedLock sl (bytesLock);

    // The arrays get their 16 entries on the first call. Later calls overwrite the entries of the
    // zones they walk and leave the rest as they were.
    if (zoneOffsets.size() <= 3)
    {
        zoneOffsets.clearQuick();
        zoneOffsets.insertMultiple (0, 0, numZones);
        zoneSizes.clearQuick();
        zoneSizes.insertMultiple (0, 0, numZones);
        tailRotated.clearQuick();
        tailRotated.insertMultiple (0, false, numZones);
    }

    const auto size = (juce::int64) multiBlock.getSize();

    // The size is tested first, so the zone count byte at 67 and the first zone at 462 surely lie
    // inside the block when they are used.
    if (size < minimumMultiSize || multiBlock[zoneCountByte] == 0)
        return;

    // Zone counts above 16 address zones that do not exist.
    const auto zoneCount = juce::jmin ((int) (juce::uint8) multiBlock[zoneCountByte], (int) numZones);
    auto* bytes = static_cast<juce::uint8*> (multiBlock.getData());
    juce::int64 z = commonSize;

    for (int i = 0; i < zoneCount; ++i)
    {
        zoneOffsets.set (i, (int) z);

        // A zone whose walk leaves the multi is damaged: it and the zones
        // after it get no bytes, rather than offsets far outside the block.
        if (z >= size)
        {
            zoneSizes.set (i, 0);
            continue;
        }

        const auto found = subObjZone::walk (bytes, size, z);

        if (found.rotated)
            tailRotated.set (i, true);

        const auto zoneEnd = juce::jmin (found.end, size);
        // In a block of 1200 bytes, a zone that would end at 1300 gets size 0 and moves z to 1200;
        // the zones after it then get offset 1200 and size 0.
        zoneSizes.set (i, found.end > size ? 0 : (int) (zoneEnd - z));
        z = found.end > size ? size : zoneEnd;
    }
}

void ObjMultiClass::loadMultiBytes (juce::MemoryBlock&& bytes)
{
    {
        const juce::ScopedLock sl (bytesLock);
        multiBlock.swapWith (bytes);
    }

    const auto block = getMultiBlock();
    const auto zoneCount = block.getSize() > zoneCountByte ? (int) (juce::uint8) block[zoneCountByte] : 0;
    // Comes before the test for no zones, so an empty block replaces the common part too, while
    // the zone objects keep what they had.
    common->setCommonBytes (EditDataClass::GetChunk (block, 0, juce::jmin ((int) block.getSize(), (int) commonSize)));

    if (zoneCount == 0)
        return;

    // Every walk runs again over multiBlock, as the instrument's own loading
    // does; the tail rotation happens only where the bytes still ask for it.
    Calculate_ZoneOffsets_OB();
    // Takes a new copy instead of using block, which was copied before the walk could rotate tail
    // bytes in multiBlock.
    zones[0]->SetZone (EditDataClass::GetChunk (getMultiBlock(), commonSize, getZoneSizes()[0]));

    for (int i = 1; i < juce::jmin (zoneCount, (int) numZones); ++i)
    {
        Calculate_ZoneOffsets_OB();
        const auto offset = getZoneOffsets()[i];
        Calculate_ZoneOffsets_OB();
        const auto size = getZoneSizes()[i];
        zones[i]->SetZone (EditDataClass::GetChunk (getMultiBlock(), offset, size));
    }
}

void ObjMultiClass::appendChangeCode (short code)
{
    {
        const juce::ScopedLock sl (bytesLock);
        changeCodes.add (code);
    }

    // The message is asynchronous and several calls can merge into one, so listeners must read the
    // whole list of codes.
    sendChangeMessage();
}

void ObjMultiClass::setReceivedBlock (juce::MemoryBlock&& unpacked)
{
    const juce::ScopedLock sl (bytesLock);
    receivedBlock.swapWith (unpacked);
}

juce::MemoryBlock ObjMultiClass::getMultiBlock() const     { const juce::ScopedLock sl (bytesLock); return multiBlock; }
juce::Array<int> ObjMultiClass::getZoneOffsets() const     { const juce::ScopedLock sl (bytesLock); return zoneOffsets; }
juce::Array<int> ObjMultiClass::getZoneSizes() const       { const juce::ScopedLock sl (bytesLock); return zoneSizes; }
juce::Array<bool> ObjMultiClass::getTailRotated() const    { const juce::ScopedLock sl (bytesLock); return tailRotated; }
juce::Array<short> ObjMultiClass::getChangeCodes() const   { const juce::ScopedLock sl (bytesLock); return changeCodes; }

void ObjMultiClass::clearChangeCodes()
{
    const juce::ScopedLock sl (bytesLock);
    changeCodes.clearQuick();
}
