/*
 * Checks how an effect chain record is taken apart, on the factory bank and on chains built by
 * hand, and how the master buffers and multi names are stored. Everything in a chain is measured
 * from its marker at k: the effects start at k + 350, follow each other without gaps, and the name
 * table comes after the last one. Set_Par_Obj has to run before the bank's count, offsets and
 * lengths are read, as they describe the chain parsed last.
 */
#include "BankTestSupport.h"

namespace
{
    // A chain with its marker ending at k, the given effect lengths and a
    // name table of one 8-character entry.
    juce::MemoryBlock makeChain (int k, std::vector<int> effectLengths, int countByte = -1)
    {
        // The fixed part ends with the count byte at k + 349, so the first effect appended lands
        // at k + 350.
        juce::MemoryBlock chain ((size_t) k + 350, true);
        chain.copyFrom ("Test Chain          ", 0, 20);
        // Stops short of k - 2, which leaves two zeros before the 0x14 at k. With k = 20 nothing
        // is filled and the name's last two spaces stand there instead.
        for (int i = 20; i < k - 2; ++i)
            chain[(size_t) i] = 'h';
        chain[(size_t) k] = 0x14;
        chain[(size_t) k + 349] = (char) (countByte >= 0 ? countByte : (int) effectLengths.size());

        for (auto length : effectLengths)
        {
            juce::MemoryBlock effect ((size_t) length, true);
            effect[1] = 7;
            // An effect stores its length as (length - 8) / 2, high byte first: 40 gives 16, and 8
            // gives 0. Lengths therefore have to be even and at least 8.
            effect[6] = (char) (((length - 8) / 2) >> 8);
            effect[7] = (char) ((length - 8) / 2);
            chain.append (effect.getData(), effect.getSize());
        }

        const char table[] = "\x01\x02\x00\x01\x00\x00\x00\x05\x00\x10\x00\x08NameText";
        chain.append (table, 20);
        return chain;
    }

    struct Parsed { int marker, count, firstOffset, tableOffset, tableLength; };

    // The initialisers of a braced list run from left to right, and the parse comes before them
    // all, so the fields belong to this chain.
    Parsed parse (ObjFXChainClass& bank, int chain)
    {
        bank.Set_Par_Obj (chain);
        return { bank.OFS_BASE (chain), bank.effectCount, bank.effectOffsets[0], bank.nameTableOffset, bank.Len_Info (chain) };
    }
}

TEST (FXChainObjects, FactoryChainOneParsesAsItsLayoutSays)
{
    auto& bank = *factoryCodec().fxChainBank;

    EXPECT_EQ (bank.OFS_BASE (1), 30);
    bank.Set_Par_Obj (1);
    EXPECT_EQ (bank.effectCount, 1);
    EXPECT_EQ (bank.effectOffsets[0], 380);
    EXPECT_EQ (bank.effectAlgorithms[0], 4);
    EXPECT_EQ (bank.effectLengths[0], 34);
    EXPECT_EQ (bank.nameTableOffset, 414);
    EXPECT_EQ (bank.Len_Info (1), 20);
    EXPECT_EQ (bank.effectOffsets.size(), 32);

    // Chain 1 was parsed just before, so the zeros also show that a chain without a marker clears
    // the previous results.
    for (auto chain : { 1276, 1277, 3000, 5, 9000 })
    {
        EXPECT_EQ (bank.OFS_BASE (chain), -1) << chain;
        bank.Set_Par_Obj (chain);
        EXPECT_EQ (bank.effectCount, 0) << chain;
        EXPECT_EQ (bank.nameTableOffset, 0) << chain;
    }
}

TEST (FXChainObjects, EveryFactoryChainEndsWithItsNameTable)
{
    auto& bank = *factoryCodec().fxChainBank;

    for (auto chain : bank.store.PopulateBanks (4, 0))
    {
        if (chain == 1276 || chain == 1277)
            continue;

        bank.Set_Par_Obj (chain);
        const auto payload = bank.store.recordPayload (chain);
        // One effect puts the marker at 30 and eight put it at 58, which is still within the limit
        // of 59 tested below.
        EXPECT_EQ (bank.OFS_BASE (chain), 26 + 4 * bank.effectCount) << chain;
        EXPECT_GE (bank.effectCount, 1);
        EXPECT_LE (bank.effectCount, 8);
        EXPECT_EQ (bank.nameTableOffset + bank.Len_Info (chain), (int) payload.getSize()) << chain;
    }
}

TEST (FXChainObjects, HandMadeChains)
{
    const auto markerAt20WithName = makeChain (20, { 8 });
    auto markerAt20 = markerAt20WithName;
    markerAt20[18] = 0;
    markerAt20[19] = 0;

    struct Case { const char* what; juce::MemoryBlock chain; Parsed expected; };
    // For two effects with the marker at 34, the first starts at 384 and the table at 384 + 10 +
    // 40 = 434. The count byte 0x80 is read as signed, so no effect is walked and the table is
    // looked for at 30 + 350 = 380. A table length of -1 means it is not compared.
    const Case cases[] = {
        { "marker beyond 59",            makeChain (60, { 8 }),        { -1, 0, 0, 0, -1 } },
        { "marker at 20 after zeros",    markerAt20,                   { 20, 1, 370, 378, 20 } },
        { "marker at 20 after a name",   markerAt20WithName,           { -1, 0, 0, 0, -1 } },
        { "count byte 0x80",             makeChain (30, { 8 }, 0x80),  { 30, -128, 0, 380, 4 } },
        { "two effects",                 makeChain (34, { 10, 40 }),   { 34, 2, 384, 434, 20 } },
    };

    for (auto& c : cases)
    {
        ObjFXChainClass bank;
        loadStore (bank.store, effectChainObjectType, { { 4, c.chain } });
        const auto found = parse (bank, 4);

        EXPECT_EQ (found.marker, c.expected.marker) << c.what;
        EXPECT_EQ (found.count, c.expected.count) << c.what;
        if (c.expected.count > 0)
        {
            EXPECT_EQ (found.firstOffset, c.expected.firstOffset) << c.what;
        }
        EXPECT_EQ (found.tableOffset, c.expected.tableOffset) << c.what;
        if (c.expected.tableLength >= 0)
        {
            EXPECT_EQ (found.tableLength, c.expected.tableLength) << c.what;
        }
    }
}

TEST (FXChainObjects, MasterAndMultiInfoObjects)
{
    ObjMasterClass master;
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ (master.getBuffer (b), juce::MemoryBlock (200, true));

    const std::pair<int, int> codes[] = { { 0, 3 }, { 1, 2 }, { 2, 1 }, { 3, 4 } };
    for (auto& c : codes)
    {
        master.replaceBuffer (c.first, filledBlock (7, (juce::uint8) c.first));
        EXPECT_EQ (master.changeCode, c.second);
        EXPECT_EQ (master.getBuffer (c.first), filledBlock (7, (juce::uint8) c.first));
    }

    // There is no buffer 4, so the code stays at the 4 that buffer 3 left.
    master.replaceBuffer (4, filledBlock (3));
    EXPECT_EQ (master.changeCode, 4);

    ObjMultiInfoClass info;
    juce::MemoryBlock reply (10, true);
    reply[8] = 1;
    // The name starts at byte 10 and ends before the 0x05, which leaves 11 characters without the
    // tail.
    reply.append ("Piano Split\x05tail", 16);
    info.storeMultiName (30, reply);
    EXPECT_EQ (info.store.GetChunk (30, 0, 11), juce::MemoryBlock ("Piano Split", 11));
    EXPECT_EQ (info.store.storedLength (30), 11);

    // A reply without a name sets the stored length to 0, so the earlier name does not linger.
    juce::MemoryBlock emptyReply (12, true);
    info.storeMultiName (30, emptyReply);
    EXPECT_EQ (info.store.storedLength (30), 0);
}
