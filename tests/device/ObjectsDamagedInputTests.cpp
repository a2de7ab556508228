// Truncated and corrupted copies of real objects: counts and lengths taken
// from the data must never lead a reader outside the object's bytes. Run
// under the address sanitizer build to see every stray read.

#include "BankTestSupport.h"

#include "device/ProgramLayout.h"

namespace
{
    using Damage = std::function<void (juce::MemoryBlock&)>;

    Damage truncateTo (size_t size)  { return [size] (juce::MemoryBlock& b) { b.setSize (juce::jmin (size, b.getSize())); }; }
    // A position beyond the end is ignored, so this can follow a truncation without growing the
    // block.
    Damage setByte (size_t at, int v) { return [at, v] (juce::MemoryBlock& b) { if (at < b.getSize()) b[at] = (char) v; }; }

    // Writes the high byte first, so 0x80000000 becomes 80 00 00 00, and stops at the block's end
    // if fewer than four bytes are left.
    Damage setWord32 (size_t at, juce::uint32 v)
    {
        return [at, v] (juce::MemoryBlock& b)
        {
            for (size_t i = 0; i < 4 && at + i < b.getSize(); ++i)
                b[at + i] = (char) (v >> (24 - 8 * i));
        };
    }

    Damage both (Damage first, Damage second)
    {
        return [first, second] (juce::MemoryBlock& b) { first (b); second (b); };
    }

    struct Case { int objectType; int sourceId; const char* what; Damage damage; };

    // Loads the damaged bytes as object 5 of a new bank and calls readers that go by counts and
    // lengths found in them. An empty name table is an accepted answer, but one that is returned
    // must end inside the program.
    void checkProgram (const juce::MemoryBlock& bytes, const char* what)
    {
        ObjProgramBankClass bank;
        loadStore (bank.store, programObjectType, { { 5, bytes } });

        const auto table = bank.nameTableOf (5);
        const BoundedBytes view (bytes);
        if (! table.isEmpty())
        {
            EXPECT_LE (ProgramLayout::nameTableStart (view) + (juce::int64) table.getSize(), view.size) << what;
        }

        EXPECT_GE (bank.OF_VPS (5), 254) << what;
        EXPECT_LE (bank.GETNAME (5).length(), 20) << what;

        ObjProgramEditClass edit;
        edit.setProgramBlock (juce::MemoryBlock (bytes));
        const auto count = edit.get_Item_Count_VP();
        // The limit admits any signed 16-bit value, so the call matters for the bytes it reads
        // rather than for the count it gives.
        EXPECT_GE (count, -32768) << what;
    }

    void checkMulti (const juce::MemoryBlock& bytes, const char* what)
    {
        ObjSetupBankClass bank;
        loadStore (bank.store, multiObjectType, { { 5, bytes } });
        ObjMultiClass multi;
        bank.LoadFromRomToEdit (5, &multi);
        // Loading has set up the zones already; walking the same damaged block once more has to
        // keep to the same limits.
        multi.Calculate_ZoneOffsets_OB();

        const auto size = (int) multi.getMultiBlock().getSize();
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_GE (multi.getZoneSizes()[i], 0) << what << " zone " << i;
            // A block shorter than the common part may still leave zone offsets at 462 with sizes
            // of 0, so the limit is never below 462. The sum is made in 64 bits so that a wild
            // offset cannot overflow and pass.
            EXPECT_LE ((juce::int64) multi.getZoneOffsets()[i] + multi.getZoneSizes()[i], juce::jmax (size, 462)) << what << " zone " << i;

            auto* zone = multi.zones[i];
            EXPECT_LE (zone->getZoneBytes().getSize(), (size_t) size) << what;

            // The readers split the number into entry and field, so 277 means control entry 27,
            // field 7, but switch entry 2, field 77. The largest values ask for entries far past
            // any real count. Results are discarded, since damaged data has no right value; only
            // the reads matter.
            for (int n : { 0, 7, 10, 277, 1000, 99999, INT_MAX })
            {
                (void) zone->r_MULTI_PAR_VALUE_Zone_Control (n);
                (void) zone->r_MULTI_PAR_VALUE_Zone_Switch (n);
            }
        }
    }

    void checkChain (const juce::MemoryBlock& bytes, const char* what)
    {
        ObjFXChainClass bank;
        loadStore (bank.store, effectChainObjectType, { { 5, bytes } });
        // Selecting the chain comes first because effectCount and effectOffsets are read from the
        // bank without a chain number.
        bank.Set_Par_Obj (5);
        (void) bank.OFS_BASE (5);

        const auto payloadSize = (int) bank.store.recordPayload (5).getSize();
        for (int j = 0; j < bank.effectCount; ++j)
            EXPECT_LT (bank.effectOffsets[j], payloadSize) << what << " effect " << j;

        EXPECT_GE (bank.Len_Info (5), 4) << what;
    }
}

TEST (ObjectsDamagedInput, ReadersStayInsideTruncatedAndCorruptedObjects)
{
    // s is where the name table of factory program 1 begins and zone0 where a multi's first zone
    // begins, so cases can give places relative to them: s + 2 cuts the program inside the table's
    // header.
    const size_t s = 4702, zone0 = 462;

    const Case cases[] = {
        { programObjectType, 1, "program: empty",                   truncateTo (0) },
        { programObjectType, 1, "program: name only",               truncateTo (20) },
        { programObjectType, 1, "program: up to its layer count",   truncateTo (61) },
        { programObjectType, 1, "program: inside its layers",       truncateTo (3000) },
        { programObjectType, 1, "program: inside the table header", truncateTo (s + 2) },
        { programObjectType, 1, "program: table runs past the end", truncateTo (5129) },
        { programObjectType, 1, "program: assignments cut",         truncateTo (5200) },
        { programObjectType, 1, "program: 255 layers",              setByte (60, 255) },
        { programObjectType, 1, "program: 32 layers, short",        both (setByte (60, 32), truncateTo (8000)) },
        { programObjectType, 1, "program: 255 long entries",        both (setByte (s + 3, 255), setByte (s + 11, 255)) },
        { programObjectType, 1, "program: huge assignment count",   both (setByte (5132, 0x7f), setByte (5133, 0xff)) },
        { multiObjectType, 1, "multi: 999 bytes",                 truncateTo (999) },
        { multiObjectType, 1, "multi: inside zone 0",             truncateTo (1500) },
        { multiObjectType, 1, "multi: inside zone 1",             truncateTo (4726) },
        { multiObjectType, 1, "multi: zone count 200",            setByte (67, 200) },
        { multiObjectType, 1, "multi: zone count 16",             setByte (67, 16) },
        { multiObjectType, 1, "multi: control count 2^32-1",      setWord32 (zone0 + 40, 0xffffffffu) },
        { multiObjectType, 1, "multi: control count 2^31",        setWord32 (zone0 + 40, 0x80000000u) },
        { multiObjectType, 1, "multi: switch count huge",         setWord32 (4716 + 40, 0) },
        { multiObjectType, 1, "multi: all 0xFF from zone 2",      [] (juce::MemoryBlock& b) { for (size_t i = 6956; i < b.getSize(); ++i) b[i] = (char) 0xff; } },
        { multiObjectType, 1, "multi: all 0x01 from zone 0",      [] (juce::MemoryBlock& b) { for (size_t i = zone0 + 2; i < b.getSize(); ++i) b[i] = 1; } },
        { multiObjectType, 237, "multi 237: cut in a rotated tail", truncateTo (9000) },
        { effectChainObjectType, 1, "chain: name only",                 truncateTo (20) },
        { effectChainObjectType, 1, "chain: before the marker",         truncateTo (29) },
        { effectChainObjectType, 1, "chain: before its count",          truncateTo (379) },
        { effectChainObjectType, 1, "chain: inside the effect",         truncateTo (390) },
        { effectChainObjectType, 1, "chain: inside the name table",     truncateTo (420) },
        { effectChainObjectType, 1, "chain: 127 effects of 128 KB",     both (setByte (379, 127), both (setByte (386, 0xff), setByte (387, 0xff))) },
        { effectChainObjectType, 1, "chain: name table of 255 entries", setByte (417, 255) },
        { effectChainObjectType, 1, "chain: effect leaves the chain",   setByte (386, 0x10) },
    };

    for (auto& c : cases)
    {
        // The payload is taken into a local copy for every case, so the damage reaches neither the
        // shared factory bank nor the next case. The assertion after it matters because damaging
        // an empty block would prove nothing.
        auto bytes = factoryCodec().storeFor (c.objectType)->recordPayload (c.sourceId);
        ASSERT_FALSE (bytes.isEmpty()) << c.what;
        c.damage (bytes);

        switch (c.objectType)
        {
            case programObjectType: checkProgram (bytes, c.what); break;
            case multiObjectType: checkMulti (bytes, c.what); break;
            default:  checkChain (bytes, c.what); break;
        }
    }
}

TEST (ObjectsDamagedInput, ZoneWalkWithHugeCountsEndsOutsideWithoutLooping)
{
    auto zone = factoryCodec().multiBank->store.GetItem (1);
    zone.removeSection (0, 462);
    // Dropping the 462 common bytes and cutting at 4254 leaves exactly zone 0 of multi 1, so the
    // undamaged walk must end at 4254 and find its 28 control entries.
    zone.setSize (4254);

    auto* bytes = static_cast<juce::uint8*> (zone.getData());
    BoundedBytes view (zone);
    const auto honest = subObjZone::walk (bytes, view.size, 0);
    EXPECT_EQ (honest.end, 4254);
    EXPECT_EQ (honest.controlCount, 28u);

    setWord32 (40, 0xffffffffu) (zone);
    // A count of 2^32 - 1 must carry the end beyond the zone and not wrap round to a small or
    // negative number. The tail then lies outside the bytes, so it must not be reported as turned.
    const auto damaged = subObjZone::walk (static_cast<juce::uint8*> (zone.getData()), view.size, 0);
    EXPECT_GT (damaged.end, view.size);
    EXPECT_FALSE (damaged.rotated);
}
