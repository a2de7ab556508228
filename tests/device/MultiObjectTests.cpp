/*
 * Checks how a multi's block is cut into a 462-byte common part and the zones that follow it, and
 * how numbered fields are then read from both. Loading copies a factory multi into an edit object,
 * whose walk finds the offset, size and entry counts of each zone; the zone readers depend on that
 * walk. The factory tests compare the walk with known positions, while the later ones build or
 * alter blocks by hand so that each expected value follows from a byte position.
 */
#include "BankTestSupport.h"

#include "device/EditDataClass.h"

namespace
{
    std::unique_ptr<ObjMultiClass> loadedMulti (int id)
    {
        auto multi = std::make_unique<ObjMultiClass>();
        factoryCodec().multiBank->LoadFromRomToEdit (id, multi.get());
        return multi;
    }

    juce::Array<int> firstZones (const juce::Array<int>& values, int count)
    {
        juce::Array<int> result;
        for (int i = 0; i < count; ++i)
            result.add (values[i]);
        return result;
    }
}

TEST (MultiObjects, FactoryMultiOneWalksToItsFiveZones)
{
    auto multi = loadedMulti (1);

    EXPECT_EQ (multi->getMultiBlock().getSize(), 18110u);
    // The common part takes the first 462 bytes and each zone starts where the one before it ends:
    // 462 + 4254 = 4716, then 4716 + 2240 = 6956, up to 11428 + 1680 = 13108. The remaining 5002
    // of the 18110 bytes belong to no zone.
    EXPECT_EQ (firstZones (multi->getZoneOffsets(), 5), (juce::Array<int> { 462, 4716, 6956, 9196, 11428 }));
    EXPECT_EQ (firstZones (multi->getZoneSizes(), 5), (juce::Array<int> { 4254, 2240, 2240, 2232, 1680 }));
    EXPECT_EQ (18110 - (11428 + 1680), 5002);
    EXPECT_EQ (multi->common->getCommonBytes(), EditDataClass::GetChunk (multi->getMultiBlock(), 0, 462));

    for (int i = 0; i < 5; ++i)
    {
        auto* zone = multi->zones[i];
        EXPECT_EQ (zone->controlCount, 28) << i;
        EXPECT_EQ (zone->entryCount, 46) << i;
        EXPECT_EQ (zone->controlBase, 35);
        EXPECT_EQ (zone->getZoneBytes(), EditDataClass::GetChunk (multi->getMultiBlock(), multi->getZoneOffsets()[i], multi->getZoneSizes()[i]));
        EXPECT_EQ ((juce::uint8) zone->getZoneBytes()[0], 0x03);
        EXPECT_EQ ((juce::uint8) zone->getZoneBytes()[1], 0x1b);
    }

    EXPECT_TRUE (multi->getChangeCodes().isEmpty());
}

TEST (MultiObjects, EveryFactoryMultiWalksToZonesInsideIt)
{
    std::set<int> zoneCounts;
    int tailKinds[2] = {};

    for (auto id : factoryCodec().multiBank->store.PopulateBanks (4, 0))
    {
        auto multi = loadedMulti (id);
        const auto block = multi->getMultiBlock();
        const int zoneCount = (juce::uint8) block[67];
        zoneCounts.insert (zoneCount);
        EXPECT_EQ (block[26], 1) << id;

        for (int i = 0; i < zoneCount; ++i)
        {
            auto* zone = multi->zones[i];
            // The byte tested is at r + 46, that is sectionBase + 41 within the zone. Whether it
            // holds 1 sorts the zone into one of two kinds, and the totals at the end make sure
            // that the factory multis exercise both.
            const auto r = zone->sectionBase - 5;
            ++tailKinds[BoundedBytes (zone->getZoneBytes()).u8 (r + 46) == 1 ? 1 : 0];
        }

        int expectedStart = 462;
        for (int i = 0; i < zoneCount; ++i)
        {
            EXPECT_EQ (multi->getZoneOffsets()[i], expectedStart) << id << " zone " << i;
            EXPECT_GE (multi->getZoneSizes()[i], 1000) << id << " zone " << i;
            expectedStart += multi->getZoneSizes()[i];
        }

        EXPECT_LT (expectedStart, (int) block.getSize()) << id;
    }

    EXPECT_EQ (zoneCounts, (std::set<int> { 1, 3, 5, 8, 16 }));
    EXPECT_GT (tailKinds[0], 100);
    EXPECT_GT (tailKinds[1], 100);
}

TEST (MultiObjects, Multi237RotatesTheTailsOfZones2And3Once)
{
    const auto original = factoryCodec().multiBank->store.GetItem (237);
    auto multi = loadedMulti (237);

    const auto rotated = multi->getTailRotated();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (rotated[i], i == 2 || i == 3) << i;

    const auto offsets = multi->getZoneOffsets();
    const auto sizes = multi->getZoneSizes();
    const auto block = multi->getMultiBlock();

    for (int i : { 2, 3 })
    {
        // tailBase counts from the zone's start, so the zone's offset is added to get a place in
        // the whole block. The 12 bytes from a + 54 are turned left by 4: byte 0 now holds the
        // original byte 4, and byte 8 holds the original byte 0.
        const auto a = multi->zones[i]->tailBase + offsets[i];
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ (block[(size_t) (a + 54 + k)], original[(size_t) (a + 54 + (k + 4) % 12)]) << i << " " << k;
    }

    int differing = 0;
    for (size_t k = 0; k < block.getSize(); ++k)
        differing += block[k] != original[k] ? 1 : 0;
    // Two zones with 12 turned bytes each can change at most 24 bytes, so any more would mean that
    // loading altered something else.
    EXPECT_LE (differing, 24);

    for (int walk = 0; walk < 3; ++walk)
    {
        // Walking again must find the tails already turned and leave them. Another turn would
        // shift the 12 bytes by 8 in all and show against the saved block.
        multi->Calculate_ZoneOffsets_OB();
        EXPECT_EQ (multi->getZoneOffsets(), offsets);
        EXPECT_EQ (multi->getZoneSizes(), sizes);
        EXPECT_EQ (multi->getMultiBlock(), block);
    }
}

TEST (MultiObjects, ShortMultisHaveNoZones)
{
    ObjMultiClass multi;
    multi.Calculate_ZoneOffsets_OB();
    // The offsets of an object that never had data serve as the reference: a block of 999 bytes
    // must leave the same offsets and sixteen sizes of 0.
    const auto offsets = multi.getZoneOffsets();

    auto shortMulti = filledBlock (999, 5);
    multi.loadMultiBytes (std::move (shortMulti));
    EXPECT_EQ (multi.getZoneOffsets(), offsets);
    EXPECT_EQ (multi.getZoneSizes(), (juce::Array<int> { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    factoryCodec().multiBank->LoadFromRomToEdit (3000, &multi);
    EXPECT_TRUE (multi.getMultiBlock().isEmpty());
    EXPECT_TRUE (multi.common->getCommonBytes().isEmpty());
}

TEST (MultiObjects, CommonPartValues)
{
    subObjMltCommon common;
    juce::MemoryBlock bytes (462, true);
    bytes[70] = 3;  bytes[86] = 2;
    bytes[87] = 9;                          // zone 1's offset byte, its value byte is 0
    bytes[199 + 4] = 17;
    bytes[294] = (char) 0xff; bytes[295] = (char) 0xfe;
    bytes[313] = (char) 200;
    bytes[102 + 30] = 1; bytes[103 + 30] = 2;
    bytes[429 + 30] = 44;
    common.setCommonBytes (std::move (bytes));

    // Code 3000 adds bytes 70 and 86, 3 + 2 = 5, while 3001 stays 0 although its offset byte holds
    // 9, because a value of 0 takes no offset. 3162 reads 0xFFFE as signed 16 bits, -2; 3175 reads
    // its byte unsigned, 200; 3315 gives 1 * 256 + 2 = 258.
    const std::pair<int, int> cases[] = { { 3000, 5 }, { 3001, 0 }, { 3102, 17 }, { 3162, -2 }, { 3175, 200 },
                                          { 3315, 258 }, { 4615, 44 }, { 3016, 0 }, { 3163, 0 }, { 9999, 0 } };
    for (auto& c : cases)
        EXPECT_EQ (common.r_MULTI_PAR_VALUE_fx (c.first), c.second) << c.first;

    subObjMltCommon shortCommon;
    shortCommon.setCommonBytes (filledBlock (80, 1));
    EXPECT_EQ (shortCommon.r_MULTI_PAR_VALUE_fx (3400), 0);
    EXPECT_EQ (shortCommon.r_MULTI_PAR_VALUE_fx (3000), 1);   // its offset byte lies outside
}

TEST (MultiObjects, ZoneReadersFindTheirEntries)
{
    auto multi = loadedMulti (1);
    auto zoneBytes = multi->zones[0]->getZoneBytes();

    // Make the first control entry short (3 bytes): the second follows 3 bytes later.
    subObjZone zone;
    auto bytes = zoneBytes;
    bytes[46] = (char) 0xff;
    zone.SetZone (bytes);

    // The number is entry * 10 + field. Byte 46 serves twice, as field 7 of entry 0 and as the
    // first byte of entry 1, which now starts there. Field 0 of entry 1 therefore lies at 46 + 4 =
    // 50 and its field 7 at 46 + 3 = 49.
    EXPECT_EQ (zone.r_MULTI_PAR_VALUE_Zone_Control (7), -1);
    EXPECT_EQ (zone.r_MULTI_PAR_VALUE_Zone_Control (10), BoundedBytes (bytes).s16 (50));
    EXPECT_EQ (zone.r_MULTI_PAR_VALUE_Zone_Control (17), BoundedBytes (bytes).s8 (49));

    auto* loaded = multi->zones[0];
    for (int entry = 0; entry < 46; ++entry)
        EXPECT_EQ (loaded->r_MULTI_PAR_VALUE_Zone_Switch (entry * 100 + 8), loaded->r_MULTI_PAR_VALUE_Zone_Switch (entry * 100 + 19));

    EXPECT_EQ (loaded->r_MULTI_PAR_VALUE_Zone_Switch (46 * 100), 0);
    EXPECT_EQ (loaded->r_MULTI_PAR_VALUE_Zone_Control (280), 0);
    EXPECT_EQ (loaded->r_MULTI_PAR_VALUE_Zone_Switch (-5), 0);
}

// Every field of both zone readers, on a hand-made zone whose bytes all differ:
// two long control entries at 43 and 96, two long switch entries at 157 and
// 314, so a field read one byte off, with the wrong width or unsigned shows.
TEST (MultiObjects, ZoneReaderFieldsLieWhereTheEntryLayoutPutsThem)
{
    juce::MemoryBlock bytes (1200);
    for (int k = 0; k < 1200; ++k)
        bytes[(size_t) k] = (char) ((k * 37 + 11) & 0xff);

    // Writes a four-byte count with its high byte first. All four bytes must be set, since the
    // fill pattern left in the upper three would make the count huge.
    auto setCount = [&] (int at, int count) { for (int k = 0; k < 4; ++k) bytes[(size_t) (at + k)] = (char) (k == 3 ? count : 0); };
    setCount (40, 2);                                     // two control entries
    setCount (154, 2);                                    // two switch entries, their count 5 bytes past the controls' end
    for (int marker : { 46, 99, 161, 318 })               // long entries: their marker byte is not 0xFF
        bytes[(size_t) marker] = (char) 0x90;

    subObjZone zone;
    zone.SetZone (bytes);
    ASSERT_EQ (zone.controlCount, 2);
    ASSERT_EQ (zone.entryCount, 2);

    enum Width { none, s8, s16 };
    struct Field { int field, offset; Width width; };
    const BoundedBytes b (bytes);
    auto expected = [&] (int entryStart, const Field& f)
    {
        return f.width == none ? 0 : f.width == s8 ? b.s8 (entryStart + f.offset) : b.s16 (entryStart + f.offset);
    };

    const Field controlFields[] = { { 0, 4, s16 }, { 1, 0, none }, { 2, 14, s16 }, { 3, 16, s16 }, { 4, 21, s8 },
                                    { 5, 23, s8 }, { 6, 18, s8 }, { 7, 3, s8 }, { 8, 0, none }, { 9, 0, none } };
    // A long control entry takes 53 bytes, 96 - 43, so two of them end at 149 and the switch count
    // stands at 149 + 5 = 154. Each count's last byte is also the first byte of the entries after
    // it: 40 + 3 = 43 and 154 + 3 = 157.
    const int controlEntries[] = { 43, 96 };

    for (int entry = 0; entry < 2; ++entry)
        for (auto& f : controlFields)
            EXPECT_EQ (zone.r_MULTI_PAR_VALUE_Zone_Control (entry * 10 + f.field), expected (controlEntries[entry], f))
                << "control entry " << entry << " field " << f.field;

    const Field switchFields[] = { { 0, 5, s16 }, { 1, 0, none }, { 2, 25, s16 }, { 3, 27, s16 }, { 4, 33, s8 },
                                   { 5, 35, s8 }, { 6, 3, s8 }, { 7, 4, s8 }, { 8, 54, s8 }, { 9, 55, s8 },
                                   { 10, 46, s8 }, { 11, 47, s8 }, { 12, 48, s8 }, { 13, 49, s8 }, { 14, 50, s8 },
                                   { 15, 51, s8 }, { 16, 52, s8 }, { 17, 53, s8 }, { 18, 45, s8 }, { 19, 54, s8 },
                                   { 20, 0, none }, { 99, 0, none } };
    const int switchEntries[] = { 157, 314 };

    for (int entry = 0; entry < 2; ++entry)
        for (auto& f : switchFields)
            EXPECT_EQ (zone.r_MULTI_PAR_VALUE_Zone_Switch (entry * 100 + f.field), expected (switchEntries[entry], f))
                << "switch entry " << entry << " field " << f.field;

    EXPECT_EQ (zone.r_MULTI_PAR_VALUE_Zone_Control (20), 0);
    EXPECT_EQ (zone.r_MULTI_PAR_VALUE_Zone_Switch (200), 0);
    EXPECT_EQ (zone.r_MULTI_PAR_VALUE_Zone_Control (7), -112);   // the 0x90 marker, read signed
}
