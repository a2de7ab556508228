#include <gtest/gtest.h>

#include "plugin/Factory_Presets_QV6.h"
#include "plugin/PlugBank.h"
#include "support/Bytes.h"

namespace
{
    const juce::uint8* dataOf (const juce::MemoryBlock& block)
    {
        return static_cast<const juce::uint8*> (block.getData());
    }

    Bytes slice (const juce::MemoryBlock& block, int from, int count)
    {
        return { dataOf (block) + from, dataOf (block) + from + count };
    }

    juce::Array<int> emptyValues()
    {
        juce::Array<int> values;
        values.insertMultiple (0, 0, 4394);
        return values;
    }

    int programRowOf (int channel)    { return DATA_OPER::channelRow (channel, DATA_OPER::programSlot); }

    // Every shipped record carries these bytes past the interpreted fields.
    const std::pair<int, juce::uint8> carriedBytes[] =
    {
        { 69, 0x40 }, { 78, 0x6F }, { 79, 0x22 }, { 80, 0x65 }, { 82, 0x1F }, { 84, 0x14 },
        { 191, 0x7F }, { 194, 0x40 }, { 207, 0x02 }, { 210, 0x2D }, { 212, 0x31 }
    };

    void expectCarriedBytes (const juce::MemoryBlock& record, const juce::String& what)
    {
        ASSERT_EQ (record.getSize(), 300u) << what;

        for (int i = 67; i < 300; ++i)
        {
            juce::uint8 expected = 0;

            for (auto& carried : carriedBytes)
                if (carried.first == i)
                    expected = carried.second;

            EXPECT_EQ (dataOf (record)[i], expected) << what << " byte " << i;
        }
    }
}

//==============================================================================
TEST (PatchBank, DefaultBankHoldsTheFivePresetsThenEmptyPatches)
{
    PlugBank bank;
    bank.buildDefaultBank();
    ASSERT_EQ (bank.bankData.getSize(), 19200u);

    struct Preset { const char* name; int programs[16]; };
    const Preset presets[] =
    {
        { "Starters",  { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 } },
        { "Meat",      { 30, 739, 1951, 175, 397, 610, 515, 1077, 128, 706, 4, 277, 101, 777, 988, 115 } },
        { "Potatoes",  { 148, 48, 1235, 1175, 130, 19, 108, 116, 145, 110, 253, 1513, 771, 1555, 33, 189 } },
        { "Synths",    { 3, 528, 756, 777, 835, 926, 1082, 1319, 1322, 1435, 1430, 1501, 1616, 1651, 1658, 606 } },
        { "Slow Pads", { 1, 10, 287, 1247, 1268, 1275, 1749, 412, 580, 623, 651, 1243, 1276, 1748, 1280, 606 } }
    };

    for (int slot = 0; slot < 64; ++slot)
    {
        juce::MemoryBlock record;
        bank.get_Program_MB (slot, record);
        expectCarriedBytes (record, "slot " + juce::String (slot));

        auto values = emptyValues();
        bank.UnPack_Patch (record, values);

        const bool isPreset = slot < 5;
        const auto name = isPreset ? juce::String (presets[slot].name).paddedRight (' ', 24) : juce::String::repeatedString ("-", 24);
        EXPECT_EQ (bank.Get_Program_Name (slot), name);

        for (int channel = 0; channel < 16; ++channel)
            EXPECT_EQ (values[programRowOf (channel)], isPreset ? presets[slot].programs[channel] : 1) << slot << " " << channel;

        // Presets: multi 1, program mode, no overrides. Empty patch: multi and
        // mode 0 in the record, taken as multi 1 and program mode; byte 63 =
        // 0x7F and byte 66 = 0x40 kept as the overrides' rows have them.
        const int globals[] = { values[DATA_OPER::multiNumberIndex], values[DATA_OPER::modeIndex], values[2306], values[2307],
                                values[2308], values[2309], values[2310], values[2311] };
        const std::vector<int> expected = isPreset ? std::vector<int> { 1, 1, 0, 0, 0, 0, 0, 0 }
                                                   : std::vector<int> { 1, 1, 0, 0, 0, 32512, 0, 64 };
        EXPECT_EQ (std::vector<int> (std::begin (globals), std::end (globals)), expected) << slot;
    }

    // The slot the host shows as "Slow Pads" puts program 606 on the last channel.
    juce::MemoryBlock slowPads;
    bank.get_Program_MB (4, slowPads);
    EXPECT_EQ (slice (slowPads, 24 + 2 * 15, 2), (Bytes { 0x02, 0x5E }));
}

TEST (PatchBank, FieldsPackBigEndianAndUnpackWithTheirSign)
{
    PlugBank bank;
    bank.buildDefaultBank();

    auto values = emptyValues();
    values.set (programRowOf (2), 1951);
    values.set (programRowOf (15), 65535);
    values.set (DATA_OPER::multiNumberIndex, 300);
    values.set (DATA_OPER::modeIndex, DATA_OPER::multiMode);
    values.set (2306, 300);
    values.set (2307, 200);       // a byte field keeps the low 8 bits ...
    values.set (2308, -1);
    values.set (2311, 127);

    juce::MemoryBlock record;
    bank.Pack_Patch (record, values, "Packed", 0);
    ASSERT_EQ (record.getSize(), 300u);

    EXPECT_EQ (slice (record, 24 + 2 * 2, 2), (Bytes { 0x07, 0x9F }));
    EXPECT_EQ (slice (record, 24 + 2 * 15, 2), (Bytes { 0xFF, 0xFF }));
    EXPECT_EQ (slice (record, 56, 11), (Bytes { 0x01, 0x2C, 0x02, 0x01, 0x2C, 0xC8, 0xFF, 0x00, 0x00, 0x00, 0x7F }));

    auto unpacked = emptyValues();
    bank.UnPack_Patch (record, unpacked);
    EXPECT_EQ (unpacked[programRowOf (2)], 1951);
    EXPECT_EQ (unpacked[programRowOf (15)], 8191);   // held to the programs there are
    EXPECT_EQ (unpacked[2306], 300);
    EXPECT_EQ (unpacked[2307], -56);    // ... and reads back signed
    EXPECT_EQ (unpacked[2308], 255);    // a row of 0-255 keeps its byte
    EXPECT_EQ (unpacked[2311], 127);

    // Only the patch's own rows are touched.
    EXPECT_EQ (unpacked[programRowOf (2) + 1], 0);
    EXPECT_EQ (unpacked[DATA_OPER::multiHighIndex], 0);

    // A value list too short for a row packs it as 0.
    bank.Pack_Patch (record, juce::Array<int> { 5 }, "Short", 0);
    EXPECT_EQ (slice (record, 24, 4), (Bytes { 0, 0, 0, 0 }));
}

TEST (PatchBank, NamesAreCutPaddedAndLimitedToTheRecordsCharacters)
{
    struct Case { juce::String name; juce::String stored; };
    const Case cases[] =
    {
        { "",                                  juce::String::repeatedString (" ", 24) },
        { "Pad",                               "Pad" + juce::String::repeatedString (" ", 21) },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234",    "ABCDEFGHIJKLMNOPQRSTUVWX" },
        { juce::String::fromUTF8 ("Caf\xc3\xa9 \xe2\x82\xac"),   // é (233) and € are beyond 159
                                               "Caf" + juce::String::repeatedString (" ", 21) },
        { juce::String::charToString (0x85) + "x",               // 133 is kept
                                               juce::String::charToString (0x85) + "x" + juce::String::repeatedString (" ", 22) }
    };

    PlugBank bank;
    bank.buildDefaultBank();

    for (const auto& c : cases)
    {
        bank.Set_Program_Name (7, c.name);
        EXPECT_EQ (bank.Get_Program_Name (7), c.stored) << c.name;

        juce::MemoryBlock packed;
        bank.Pack_Patch (packed, emptyValues(), c.name, 7);
        EXPECT_EQ (PlugBank::readName (dataOf (packed)), c.stored) << c.name;
    }

    // Zero bytes are skipped when a name is read; trailing blanks are kept.
    juce::uint8 record[24] {};
    record[0] = 'A'; record[1] = 0; record[2] = 'B'; record[3] = ' ';
    EXPECT_EQ (PlugBank::readName (record), "AB ");

    EXPECT_EQ (PlugBank::fromASC ("A"), 65);
    EXPECT_EQ (PlugBank::fromASC (juce::String::charToString (19)), 32);
    EXPECT_EQ (PlugBank::fromASC (juce::String::charToString (160)), 32);
}

TEST (PatchBank, PackingCarriesTheBytesOfTheLastRecordUnpacked)
{
    PlugBank bank;
    bank.buildDefaultBank();

    // Before any unpack the carried bytes come from the given slot.
    bank.bankData[3 * 300 + 150] = 0x33;
    juce::MemoryBlock packed;
    bank.Pack_Patch (packed, emptyValues(), "First", 3);
    EXPECT_EQ (dataOf (packed)[150], 0x33);

    // After an unpack they come from that record, whatever slot is named.
    juce::MemoryBlock foreign (300, true);
    foreign[299] = 0x5A;
    auto values = emptyValues();
    bank.UnPack_Patch (foreign, values);
    bank.Pack_Patch (packed, values, "Second", 3);
    EXPECT_EQ (dataOf (packed)[299], 0x5A);
    EXPECT_EQ (dataOf (packed)[150], 0x00);

    // A block too short for a record is not unpacked.
    values.set (DATA_OPER::modeIndex, 9);
    bank.UnPack_Patch (juce::MemoryBlock (299, true), values);
    EXPECT_EQ (values[DATA_OPER::modeIndex], 9);
}

TEST (PatchBank, SlotsOutsideTheBankReadAsNothing)
{
    PlugBank bank;
    juce::MemoryBlock record;

    // Before the bank is built, and outside 0-63 after.
    bank.get_Program_MB (0, record);
    EXPECT_EQ (record.getSize(), 300u);
    EXPECT_EQ (bank.Get_Program_Name (0), "");

    bank.buildDefaultBank();

    for (int slot : { -1, 64, 1000 })
    {
        bank.Set_Program_Name (slot, "Nowhere");
        bank.get_Program_MB (slot, record);
        EXPECT_EQ (record, juce::MemoryBlock (300, true)) << slot;
        EXPECT_EQ (bank.Get_Program_Name (slot), "") << slot;
    }

    EXPECT_EQ (bank.bankData.getSize(), 19200u);
}

// Replacing a slot's record writes exactly one record into exactly that slot,
// or nothing at all.
TEST (PatchBank, ReplacingARecordIsBounded)
{
    PlugBank bank;
    juce::MemoryBlock longRecord (301);

    for (int i = 0; i < 301; ++i)
        longRecord[(size_t) i] = (char) (i * 13 + 1);

    EXPECT_FALSE (bank.Set_Program_MB (0, longRecord.getData(), 300)) << "before the bank is built";
    bank.buildDefaultBank();

    struct Case { int slot; const void* data; size_t size; bool stored; };
    const Case cases[] = {
        { -1, longRecord.getData(), 300, false },
        { 64, longRecord.getData(), 300, false },
        { 5,  nullptr,              300, false },
        { 5,  longRecord.getData(), 299, false },
        { 63, longRecord.getData(), 301, true },
        { 0,  longRecord.getData(), 300, true },
    };

    for (const auto& c : cases)
    {
        bank.buildDefaultBank();
        const auto before = bank.bankData;
        EXPECT_EQ (bank.Set_Program_MB (c.slot, c.data, c.size), c.stored) << c.slot << " " << c.size;
        EXPECT_EQ (bank.bankData.getSize(), 19200u);

        for (int slot = 0; slot < PlugBank::numSlots; ++slot)
        {
            const auto expected = c.stored && slot == c.slot ? slice (longRecord, 0, 300) : slice (before, slot * 300, 300);
            EXPECT_EQ (slice (bank.bankData, slot * 300, 300), expected) << c.slot << " slot " << slot;
        }
    }
}

// A record from a file or a host may hold anything: each field is taken as
// its row may hold it, keeping what the rows mean and what the fields of
// the plug-in's own records carry.
TEST (PatchBank, UnpackedValuesAreTakenAsTheirRowsMayHoldThem)
{
    struct Case { const char* what; int offset; Bytes bytes; int parameter; int expected; };
    const Case cases[] =
    {
        { "program 65535",            24, { 0xFF, 0xFF }, programRowOf (0), 8191 },
        { "program 8191",             26, { 0x1F, 0xFF }, programRowOf (1), 8191 },
        { "program 0 (no change)",    28, { 0x00, 0x00 }, programRowOf (2), 0 },
        { "multi 65535",              56, { 0xFF, 0xFF }, DATA_OPER::multiNumberIndex, 8191 },
        { "multi 300",                56, { 0x01, 0x2C }, DATA_OPER::multiNumberIndex, 300 },
        { "mode -1 (no mode change)", 58, { 0xFF },       DATA_OPER::modeIndex, DATA_OPER::multiMode },
        { "mode 0 (program mode)",    58, { 0x00 },       DATA_OPER::modeIndex, DATA_OPER::programMode },
        { "mode 100 (no mode change)", 58, { 0x64 },      DATA_OPER::modeIndex, DATA_OPER::multiMode },
        { "mode 1",                   58, { 0x01 },       DATA_OPER::modeIndex, DATA_OPER::programMode },
        { "aux 1 override 0",         59, { 0x00, 0x00 }, 2306, 0 },
        { "aux 1 override 65535",     59, { 0xFF, 0xFF }, 2306, 65535 },
        { "aux 1 on/off -1",          61, { 0xFF },       2307, -1 },
        { "aux 1 mod 200",            62, { 0xC8 },       2308, 200 },
        { "aux 2 override 32512",     63, { 0x7F, 0x00 }, 2309, 32512 },
        { "aux 2 mod 255",            66, { 0xFF },       2311, 255 },
    };

    PlugBank bank;
    bank.buildDefaultBank();

    for (auto& c : cases)
    {
        juce::MemoryBlock record;
        bank.get_Program_MB (0, record);
        record.copyFrom (c.bytes.data(), c.offset, c.bytes.size());

        // Multi mode before: a mode that changes no mode leaves it.
        auto values = emptyValues();
        values.set (DATA_OPER::modeIndex, DATA_OPER::multiMode);
        bank.UnPack_Patch (record, values);
        EXPECT_EQ (values[c.parameter], c.expected) << c.what;

        // An override kept as it came packs back to the same bytes.
        if (c.parameter >= 2306)
        {
            juce::MemoryBlock packed;
            bank.Pack_Patch (packed, values, bank.Get_Program_Name (0), 0);
            EXPECT_EQ (slice (packed, c.offset, (int) c.bytes.size()), c.bytes) << c.what;
        }
    }
}

// The presets, taken and packed again, give their own records byte for byte;
// the empty patch too, but for its multi and mode of 0, which are taken as
// multi 1 and program mode.
TEST (PatchBank, EmbeddedRecordsPackBackAsTheyAre)
{
    PlugBank bank;
    bank.buildDefaultBank();
    const auto shipped = bank.bankData;

    for (int slot = 0; slot < 6; ++slot)
    {
        juce::MemoryBlock record, packed;
        bank.get_Program_MB (slot, record);

        auto values = emptyValues();
        bank.UnPack_Patch (record, values);
        bank.Pack_Patch (packed, values, bank.Get_Program_Name (slot), slot);

        if (slot == 5)
            record.copyFrom (Bytes { 0x00, 0x01, 0x01 }.data(), 56, 3);

        EXPECT_EQ (packed, record) << "slot " << slot;
    }

    EXPECT_EQ (bank.bankData, shipped);
}
