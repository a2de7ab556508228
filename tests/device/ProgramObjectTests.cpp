/*
 * Reads channel programs through the bank, the codec and the edit object and checks that they
 * agree on where a program's tables lie. The layer count in byte 60 fixes the start of the name
 * table, its entries fix its end, and the assignment table begins there with its count two bytes
 * in. Factory programs show this layout on real data, while hand-made ones cover short tables and
 * negative counts. A separate case follows received parts into an edit object and out to its
 * listener.
 */
#include "BankTestSupport.h"

#include "device/EditDataClass.h"
#include "device/ProgramLayout.h"

namespace
{
    // A program of n layers whose name table has the given text lengths and
    // whose assignment table has m entries.
    juce::MemoryBlock makeProgram (int layers, std::vector<int> textLengths, int assignments)
    {
        // A 32-layer program does not follow the formula: 250 + 318 x 32 is 10426, one more than
        // the 10425 where its table starts.
        const auto start = layers == 32 ? 10425 : 250 + 318 * layers;
        juce::MemoryBlock program ((size_t) start, true);
        program.copyFrom ("Test Program        ZT3", 0, 23);
        program[60] = (char) layers;

        const juce::uint8 header[] = { 1, 2, 0, (juce::uint8) textLengths.size() };
        program.append (header, 4);

        for (auto length : textLengths)
        {
            const juce::uint8 entry[] = { 0, 0, 0, 7, 0, 20, 0, (juce::uint8) length };
            program.append (entry, 8);
            program.append (filledBlock ((size_t) length, 't').getData(), (size_t) length);
        }

        const juce::uint8 assignmentHeader[] = { 0, 0, (juce::uint8) (assignments >> 8), (juce::uint8) assignments };
        program.append (assignmentHeader, 4);
        program.append (filledBlock (4 * (size_t) assignments, 1).getData(), 4 * (size_t) assignments);
        return program;
    }

    int assignmentsOf (const juce::MemoryBlock& program)
    {
        ObjProgramEditClass edit;
        edit.setProgramBlock (juce::MemoryBlock (program));
        return edit.get_Item_Count_VP();
    }
}

TEST (ProgramObjects, FactoryProgramOneReadsAsItsLayoutSays)
{
    auto& codec = factoryCodec();
    const auto program = codec.programBank->store.GetItem (1);
    const BoundedBytes bytes (program);

    EXPECT_EQ (program.getSize(), 6030u);
    EXPECT_EQ (bytes.u8 (60), 14);
    // 250 + 318 x 14 layers = 4702. The name table takes 428 bytes up to 5130, where the
    // assignment table starts; its 4 + 4 x 39 = 160 bytes end at 5290, inside the program's 6030.
    EXPECT_EQ (ProgramLayout::nameTableStart (bytes), 4702);
    EXPECT_EQ (bytes.u8 (4702 + 3), 16);
    EXPECT_EQ (codec.programBank->OF_VPS (1), 5130);
    EXPECT_EQ (assignmentsOf (program), 39);

    juce::MemoryBlock table;
    codec.PROGRAM_exportINFO (1, table);
    EXPECT_EQ (table.getSize(), 5130u - 4702u);
    EXPECT_EQ (table, EditDataClass::GetChunk (program, 4702, 428));
}

TEST (ProgramObjects, ThirtyTwoLayerProgramsHaveTheirTableAt10425)
{
    auto& codec = factoryCodec();

    for (auto id : { 908, 917 })
    {
        const auto program = codec.programBank->store.GetItem (id);
        EXPECT_EQ (program[60], 32);

        juce::MemoryBlock table;
        codec.PROGRAM_exportINFO (id, table);
        ASSERT_GE (table.getSize(), 4u);
        EXPECT_EQ (table, EditDataClass::GetChunk (program, 10425, (int) table.getSize()));
        EXPECT_EQ (codec.programBank->OF_VPS (id), 10425 + (int) table.getSize());
        EXPECT_EQ (assignmentsOf (program), BoundedBytes (program).s16 (codec.programBank->OF_VPS (id) + 2));
    }

    EXPECT_EQ (ProgramLayout::nameTableStart (BoundedBytes (makeProgram (32, {}, 0))), 10425);
}

TEST (ProgramObjects, TablesOfHandMadePrograms)
{
    struct Case { int layers; std::vector<int> texts; int assignments; int tableEnd; int count; };
    // tableEnd is the start, 4 header bytes, then 8 plus the text length per entry: 568 + 4 + 18 +
    // 8 + 263 = 861 in the second row. Four assignments make a 20-byte table, whose count is read;
    // three make 16 bytes and count as 0.
    const Case cases[] = {
        { 3, {}, 5, 250 + 954 + 4, 5 },
        { 1, { 10, 0, 255 }, 3, 568 + 4 + 18 + 8 + 263, 0 },   // 16-byte assignment table: not read
        { 1, { 10 }, 4, 568 + 4 + 18, 4 },
        { 32, { 5, 6 }, 40, 10425 + 4 + 13 + 14, 40 },
    };

    for (auto& c : cases)
    {
        const auto program = makeProgram (c.layers, c.texts, c.assignments);
        ObjProgramBankClass bank;
        loadStore (bank.store, programObjectType, { { 5, program } });

        EXPECT_EQ (bank.OF_VPS (5), c.tableEnd) << c.layers;
        EXPECT_EQ (assignmentsOf (program), c.count) << c.layers;
        EXPECT_EQ ((int) bank.nameTableOf (5).getSize(), c.tableEnd - (int) ProgramLayout::nameTableStart (BoundedBytes (program)));
    }

    ObjProgramBankClass bank;
    loadStore (bank.store, programObjectType, { { 5, makeProgram (2, {}, 0) } });
    EXPECT_EQ (bank.nameTableOf (5).getSize(), 4u);
}

TEST (ProgramObjects, ANegativeAssignmentCountReadsAsNone)
{
    // The count is signed: 0x8000 and 0xFFFB would otherwise be passed on as
    // negative counts to every reader of the table.
    for (int stored : { 0x8000, 0xFFFB, 0xFFFF })
    {
        auto program = makeProgram (1, {}, 5);
        // One layer puts the name table at 568. It is a 4-byte header without entries, so the
        // count stands at 574. Five entries are really stored, so the 0 comes from the sign and
        // not from the short-table rule.
        const auto countAt = (size_t) 568 + 4 + 2;
        program[countAt] = (char) (stored >> 8);
        program[countAt + 1] = (char) (stored & 0xFF);
        EXPECT_EQ (assignmentsOf (program), 0) << stored;
    }
}

TEST (ProgramObjects, EmptySlotsAndNames)
{
    auto& bank = *factoryCodec().programBank;
    juce::MemoryBlock out = filledBlock (3);

    // Ids without a program answer 254, the same as 250 + 318 x 0 + 4: an empty name table after
    // no layers.
    EXPECT_EQ (bank.OF_VPS (3000), 254);
    EXPECT_EQ (bank.OF_VPS (9000), 254);
    EXPECT_EQ (bank.GETNAME (3000), "");
    // out starts with three bytes, so an empty result shows that the export clears its target when
    // there is no program.
    factoryCodec().PROGRAM_exportINFO (3000, out);
    EXPECT_TRUE (out.isEmpty());

    for (auto id : { 1, 2, 500, 908, 4097 })
    {
        // Names keep their padding: the full 20 characters come back, not a trimmed text.
        EXPECT_EQ (bank.GETNAME (id).length(), 20) << id;
        EXPECT_EQ (bank.GETNAME (id), bank.store.GetObjName (id));
    }

    // A program whose name table has no entries exports its header alone.
    ZT3Class codec;
    loadStore (codec.programBank->store, programObjectType, { { 7, makeProgram (3, {}, 5) } });
    codec.PROGRAM_exportINFO (7, out);
    EXPECT_EQ (out.getSize(), 4u);
    EXPECT_EQ (out, EditDataClass::GetChunk (makeProgram (3, {}, 5), 250 + 954, 4));
}

TEST (ProgramObjects, EditObjectsKeepReceivedPartsAndAnnounceThem)
{
    struct Counter : juce::ChangeListener
    {
        int calls = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    };

    ObjProgramEditClass edit;
    Counter counter;
    edit.addChangeListener (&counter);

    edit.storeReceivedPart (33, filledBlock (10, 'c'));
    // A change broadcaster folds notifications still pending into one callback, so each part is
    // announced before the next is stored; otherwise the number of calls below would fall short.
    edit.dispatchPendingMessages();
    edit.storeReceivedPart (36, filledBlock (12, 'm'));
    edit.dispatchPendingMessages();
    edit.storeReceivedPart (35, filledBlock (4));
    edit.dispatchPendingMessages();
    edit.storeReceivedPart (5, filledBlock (318, 'l'));
    edit.dispatchPendingMessages();
    edit.storeReceivedPart (40, filledBlock (4));   // no such part: dropped
    edit.dispatchPendingMessages();

    // The codes are kept in order of arrival. Part 40 leaves neither a code nor a callback, so
    // five parts stored give four of each.
    EXPECT_EQ (edit.getChangeCodes(), (juce::Array<short> { 33, 36, 35, 5 }));
    EXPECT_EQ (counter.calls, 4);
    EXPECT_EQ (edit.getCommonBlock(), filledBlock (10, 'c'));
    EXPECT_EQ (edit.getMainBlock(), filledBlock (12, 'm'));
    EXPECT_EQ (edit.getLayerBytes (5), filledBlock (318, 'l'));
    EXPECT_EQ (factoryCodec().programEdits.size(), 16);
    // counter was declared after edit and is destroyed first, so it is detached while both exist.
    edit.removeChangeListener (&counter);
}

TEST (ProgramObjects, EveryFactoryProgramHoldsItsTablesInside)
{
    auto& bank = *factoryCodec().programBank;
    auto& chains = factoryCodec().fxChainBank->store;
    std::set<int> layerCounts;

    for (auto id : bank.store.PopulateBanks (4, 0))
    {
        const auto program = bank.store.GetItem (id);
        const BoundedBytes bytes (program);
        const auto start = ProgramLayout::nameTableStart (bytes);
        const auto end = ProgramLayout::nameTableEnd (bytes);
        // Read unsigned, unlike the edit object's count: with its top bit set it becomes at least
        // 32768, and the size check below would then need more than 131072 bytes to pass.
        const auto assignments = bytes.u16 (end + 2);
        layerCounts.insert (bytes.u8 (60));

        EXPECT_EQ (juce::String ((const char*) program.getData() + 20, 3), "ZT3") << id;
        EXPECT_TRUE (bytes.u8 (60) >= 1 && bytes.u8 (60) <= 32) << id;
        EXPECT_TRUE (bytes.u8 (30) >= 1 && bytes.u8 (30) <= 10) << id;
        EXPECT_LE (bytes.u8 (31), 5) << id;
        // Compares two conditions: byte 157 holds 120 exactly when byte 30 holds 4.
        EXPECT_EQ (bytes.u8 (157) == 120, bytes.u8 (30) == 4) << id;
        EXPECT_EQ (bytes.u16 (start), 0x0102) << id;
        EXPECT_EQ (bytes.u8 (start + 2), 0) << id;
        EXPECT_LE (end + 4 + 4 * assignments, bytes.size) << id;

        for (auto chainOffset : { 109, 121, 133 })
            EXPECT_TRUE (chains.isPresent (bytes.u16 (chainOffset))) << id;
    }

    // An empty list of ids would pass the loop without a single check; needing more than 20
    // different layer counts rules that out.
    EXPECT_GT (layerCounts.size(), 20u);
}
