/*
 * Tests the banks that hold programs, multis, effect chains and other objects as one record per
 * id, and the cache files that carry banks from one run to the next. A change of a payload's
 * length moves the records behind it, so tests that change one slot also read its neighbours.
 * Single stores are loaded from small made-up payloads or from a copy of the shared factory codec,
 * which is itself only read. The cache tests preload whole codecs, which take a usable cache file
 * or else the factory bank, and compare what shutdown wrote.
 */
#include "BankTestSupport.h"

#include "controller/MidiCntrState.h"
#include "library/FileMan.h"

#include <map>

namespace
{
    // Both ends are included: range (2044, 2047) gives four ids.
    juce::Array<int> range (int first, int last)
    {
        juce::Array<int> ids;
        for (int id = first; id <= last; ++id)
            ids.add (id);
        return ids;
    }
}

TEST (BankStore, FactoryBanksHoldTheirSlotsSizesAndFirstObjects)
{
    auto& codec = factoryCodec();

    auto programIds = range (1, 1000);
    // Past the first 1000 the program ids are scattered. These ten bring the list to 1010, the
    // number that the category lists must add up to in a later test.
    programIds.addArray (juce::Array<int> { 1036, 2040, 2041, 2042, 2043, 2044, 2045, 2046, 2047, 4097 });
    auto multiIds = range (1, 243);
    multiIds.addArray (range (2044, 2047));

    struct Case { DataMBHolderClass& store; int bankSize; int firstPayload; int smallest; int largest; };
    const Case cases[] = { { codec.programBank->store, 4141563, 6030, 1577, 11950 },
                           { codec.multiBank->store, 6271696, 18110, 11904, 30765 },
                           { codec.fxChainBank->store, 2375936, 434, 408, 1271 } };

    EXPECT_EQ (codec.programBank->store.PopulateBanks (4, 0), programIds);
    EXPECT_EQ (codec.multiBank->store.PopulateBanks (4, 0), multiIds);

    const auto chains = codec.fxChainBank->store.PopulateBanks (4, 0);
    // The chain ids have gaps: 2869 chains are spread over the ids from 1 to 3589.
    EXPECT_EQ (chains.size(), 2869);
    EXPECT_EQ (chains.getFirst(), 1);
    EXPECT_EQ (chains.getLast(), 3589);

    for (auto& c : cases)
    {
        EXPECT_EQ ((int) c.store.bankData.getSize(), c.bankSize);
        // A record's span is its payload plus 48 bytes of framing. For program 1 this leaves 6030,
        // the size that GetItem returns for it below.
        EXPECT_EQ (c.store.recordSpan (1) - 48, c.firstPayload);

        juce::int64 smallest = INT_MAX, largest = 0;
        for (auto id : c.store.PopulateBanks (4, 0))
        {
            smallest = std::min (smallest, c.store.recordSpan (id) - 48);
            largest = std::max (largest, c.store.recordSpan (id) - 48);
            EXPECT_EQ (c.store.GetObjName (id).length(), 20) << id;
        }

        EXPECT_EQ (smallest, c.smallest);
        EXPECT_EQ (largest, c.largest);
    }

    EXPECT_EQ (codec.programBank->store.GetItem (1).getSize(), 6030u);
    EXPECT_TRUE (codec.programBank->store.GetItem (1).matches ("", 0) == false);
    // The first 20 bytes of a payload are the object's name, so its data is read from byte 20 on.
    EXPECT_EQ (juce::String ((const char*) codec.programBank->store.GetItem (1).getData() + 20, 3), "ZT3");
}

TEST (BankStore, PayloadLengthDecidesPresenceAndItem)
{
    struct Case { int payload; bool present; size_t itemSize; };
    // Three limits meet here. A slot is present from 21 bytes, that is with anything beyond the 20
    // bytes of the name; GetItem returns data from 24 bytes, and a name is read from 25. Slots
    // with 21 or 23 bytes are therefore present although GetItem gives nothing for them.
    const Case cases[] = { { 0, false, 0 }, { 20, false, 0 }, { 21, true, 0 }, { 23, true, 0 },
                           { 24, true, 24 }, { 25, true, 25 } };

    // Ids start at 1, so case i goes into slot i + 1. The case of length 0 gets no entry, which
    // leaves its slot empty.
    std::map<int, juce::MemoryBlock> payloads;
    for (int i = 0; i < (int) std::size (cases); ++i)
        if (cases[i].payload > 0)
            payloads[i + 1] = filledBlock ((size_t) cases[i].payload);

    payloads[8192] = filledBlock (100);   // the last slot never counts, whatever it holds

    DataMBHolderClass store;
    loadStore (store, programObjectType, payloads);

    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        EXPECT_EQ (store.isPresent (i + 1), cases[i].present) << cases[i].payload;
        EXPECT_EQ (store.GetItem (i + 1).getSize(), cases[i].itemSize) << cases[i].payload;
        EXPECT_EQ (store.GetObjName (i + 1).isNotEmpty(), cases[i].payload >= 25) << cases[i].payload;
    }

    EXPECT_FALSE (store.isPresent (8192));
    EXPECT_EQ (store.GetObjName (8192), "");
    EXPECT_FALSE (store.PopulateBanks (4, 0).contains (8192));
    EXPECT_FALSE (store.PopulateBanks (1, 1).contains (8192));
    // Slots 3 to 6 are the cases with 21, 23, 24 and 25 bytes, the ones that count as present.
    EXPECT_EQ (store.PopulateBanks (1, 0), (juce::Array<int> { 3, 4, 5, 6 }));

    // By category only objects are listed: empty and short slots read category 0 but hold none.
    EXPECT_TRUE (store.PopulateBanks (2, 0).isEmpty());
}

TEST (BankStore, PopulateBanksListsByMode)
{
    auto& programs = factoryCodec().programBank->store;
    auto& chains = factoryCodec().fxChainBank->store;

    // Mode 1 with 100 lists the ids from 4096 to 8192, 4097 of them, whether they hold anything or
    // not: only one factory program lies that high.
    EXPECT_EQ (programs.PopulateBanks (1, 100).size(), 4097);
    EXPECT_EQ (programs.PopulateBanks (1, 100).getFirst(), 4096);
    EXPECT_EQ (programs.PopulateBanks (0, 5).size(), 8192);
    EXPECT_EQ (chains.PopulateBanks (0, 0).size(), 8193);
    // With a small second argument, mode 1 picks a range of ids and lists only the slots in use.
    // Program 4097 falls into range 1, the other 1009 programs into range 0, and none into range
    // 7.
    EXPECT_EQ (programs.PopulateBanks (1, 1), (juce::Array<int> { 4097 }));
    EXPECT_EQ (programs.PopulateBanks (1, 0).size(), 1009);
    EXPECT_TRUE (programs.PopulateBanks (1, 7).isEmpty());
    EXPECT_TRUE (programs.PopulateBanks (3, 0).isEmpty());

    // Each program has one category from 1 to 10, so the ten lists together must have as many
    // entries as there are programs.
    int listed = 0;
    for (int category = 1; category <= 10; ++category)
        for (auto id : programs.PopulateBanks (2, category))
        {
            EXPECT_EQ (programs.categoryOf (id), category);
            ++listed;
        }

    EXPECT_EQ (listed, 1010);
}

TEST (BankStore, CategoryTexts)
{
    // A number without a category name, too high or negative, comes back as its own digits; 0
    // gives the dashes.
    const std::pair<int, const char*> cases[] = { { 0, "-----------" }, { 1, "PIANO" }, { 5, "STR/PADS" }, { 6, "BRS/WINDS" },
                                                  { 10, "DRUMS/PERC" }, { 11, "11" }, { -3, "-3" } };
    for (auto& c : cases)
        EXPECT_EQ (DataMBHolderClass::CategoryPrg_M (c.first), c.second);
}

TEST (BankStore, NamesSkipBytesThatAreNoCharacters)
{
    // Of the 20 name bytes the zero and 0x80 are dropped, which leaves 18 characters: 17 x and the
    // space. The zero at the start must not end the name as it would end a C string, and the space
    // at the end is not trimmed.
    auto payload = filledBlock (40, 'x');
    payload[0] = 0;
    payload[5] = (char) 0x80;
    payload[19] = ' ';

    DataMBHolderClass store;
    loadStore (store, programObjectType, { { 3, payload } });
    EXPECT_EQ (store.GetObjName (3), "xxxxxxxxxxxxxxxxx ");
}

TEST (BankStore, StoringReplacesThePayloadAndMovesLaterSlots)
{
    DataMBHolderClass store;
    loadStore (store, programObjectType, { { 1, filledBlock (100, 'a') }, { 2, filledBlock (60, 'b') }, { 3, filledBlock (80, 'c') } });
    // Taken before the change, to show later that slot 3 still reads the same data from its new
    // place.
    const auto third = store.GetItem (3);

    auto name = filledBlock (20, 'N');
    // Name and data make 20 + 500 = 520 bytes where 60 were, so the record of slot 3 moves on by
    // 460 bytes.
    store.SetItemWithName (2, filledBlock (500, 'z'), name);
    EXPECT_EQ (store.storedLength (2), 520);
    EXPECT_EQ (store.GetObjName (2), juce::String::repeatedString ("N", 20));
    EXPECT_EQ (store.GetItem (3), third);
    EXPECT_EQ (store.GetItem (1), filledBlock (100, 'a'));

    // Removing empties the slot but does not renumber the others: slot 3 keeps its id and its
    // data.
    store.RemoveItem (2);
    EXPECT_FALSE (store.isPresent (2));
    EXPECT_EQ (store.GetItem (3), third);
    EXPECT_EQ (store.PopulateBanks (4, 0), (juce::Array<int> { 1, 3 }));
}

TEST (BankStore, ReplacingAChainKeepsTheOldTail)
{
    DataMBHolderClass store;
    // The factory codec is shared with other tests, so the chain is replaced in a copy of its
    // bank.
    const auto bank = factoryCodec().fxChainBank->store.copyBankData();
    store.loadBank (effectChainObjectType, bank.getData(), bank.getSize());
    const auto oldPayload = store.recordPayload (1);
    ASSERT_EQ (oldPayload.getSize(), 434u);

    // 380 bytes of data and 20 of name make 400, yet the payload ends up with 420: the last 20
    // bytes of the old one stay behind the new object. They lay at 414 to 433 of the old 434 bytes
    // and now lie at 400 to 419. storedLength counts only the 400.
    auto chain = filledBlock (380, 'q');
    store.SetItemWithName (1, chain, filledBlock (20, 'n'));

    EXPECT_EQ (store.recordSpan (1) - 48, 420);
    EXPECT_EQ (store.storedLength (1), 400);
    const auto payload = store.recordPayload (1);
    EXPECT_EQ (0, memcmp ((const char*) payload.getData() + 400, (const char*) oldPayload.getData() + 414, 20));
    // The payload became 14 bytes shorter, so slot 2 must be found at its new offset.
    EXPECT_EQ (store.GetObjName (2), factoryCodec().fxChainBank->store.GetObjName (2));
}

TEST (BankStore, TheLastSlotRefusesObjectsInsteadOfGrowing)
{
    for (auto type : { programObjectType, effectChainObjectType })
    {
        DataMBHolderClass store;
        loadStore (store, type, {});
        const auto size = store.bankData.getSize();

        // Three rounds, so that a store growing a little with each refused object would show it.
        for (int round = 0; round < 3; ++round)
            store.SetItemWithName (8192, filledBlock (200), filledBlock (20));

        EXPECT_EQ (store.bankData.getSize(), size) << type;
        // Ids below 1 or above 8192 belong to no slot and must change nothing.
        store.SetItemWithName (0, filledBlock (200), filledBlock (20));
        store.SetItemWithName (9000, filledBlock (200), filledBlock (20));
        EXPECT_EQ (store.bankData.getSize(), size) << type;
    }
}

TEST (BankStore, ChunksStayInsideTheBank)
{
    DataMBHolderClass store;
    loadStore (store, programObjectType, { { 2, filledBlock (30, 'p') } });

    // Slot 1 is empty, so the bytes at its payload offset already belong to the framing behind it.
    // GetChunk still returns them: the bank's end limits a chunk, not the payload's length.
    EXPECT_EQ (juce::String ((const char*) store.GetChunk (1, 0, 10).getData(), 10), "<Prog_Dat*");
    EXPECT_EQ (store.GetChunk (2, 5, 10), filledBlock (10, 'p'));
    EXPECT_TRUE (store.GetChunk (2, 0, 0).isEmpty());
    EXPECT_TRUE (store.GetChunk (2, -1, 4).isEmpty());
    EXPECT_TRUE (store.GetChunk (8192, 0, 40).isEmpty());
    EXPECT_TRUE (store.GetChunk (9000, 0, 4).isEmpty());
    EXPECT_TRUE (store.GetChunk (2, (int) store.bankData.getSize(), 4).isEmpty());
}

TEST (BankStore, ListStoresKeepWhatTheInstrumentSends)
{
    ZT3Class codec;

    for (auto type : { keymapObjectType, arpeggiatorObjectType, intonationTableObjectType, shiftPatternObjectType, velocityPatternObjectType, algorithmObjectType, sampleObjectType, songObjectType, multiInfoObjectType })
    {
        auto* store = codec.storeFor (type);
        ASSERT_NE (store, nullptr);
        // Slot 12 is filled in every round, so this would fail from the second type on if two
        // types shared a store.
        EXPECT_TRUE (store->PopulateBanks (4, 0).isEmpty());

        store->SetItemWithName (12, filledBlock (64, 'k'), filledBlock (20, 'K'));
        EXPECT_EQ (store->PopulateBanks (4, 0), (juce::Array<int> { 12 })) << type;
        EXPECT_EQ (store->GetObjName (12), juce::String::repeatedString ("K", 20));
        // GetItem returns the name together with the data: 20 + 64 bytes.
        EXPECT_EQ (store->GetItem (12).getSize(), 84u);
    }

    EXPECT_EQ (codec.storeFor (effectPresetObjectType), nullptr);
}

// An empty bank, for every type, is the format's bank with one empty record
// for each id in order.
TEST (BankStore, EmptyBanksHoldOneEmptyRecordPerIdInOrder)
{
    for (const auto& layout : TaggedBankFormat::layouts)
    {
        // Put together record by record as the measure for emptyBank, and its length as the
        // measure for emptyBankSize.
        std::vector<std::uint8_t> expected;
        TaggedBankFormat::appendBankOpening (expected, layout);

        for (int id = 1; id <= TaggedBankFormat::highestId; ++id)
            TaggedBankFormat::appendRecord (expected, layout, id, nullptr, 0);

        TaggedBankFormat::appendBankClosing (expected, layout);
        EXPECT_TRUE (TaggedBankFormat::emptyBank (layout) == expected) << layout.objectType;
        EXPECT_EQ (TaggedBankFormat::emptyBankSize (layout), expected.size()) << layout.objectType;
    }
}

//==============================================================================
class BankCacheFiles  : public ::testing::Test
{
protected:
    void SetUp() override      { TestDataFolder::clear(); }
    void TearDown() override   { TestDataFolder::clear(); }

    static void preloadAll (ZT3Class& codec)
    {
        for (auto type : { programObjectType, multiObjectType, effectChainObjectType })
            codec.Preload_Factory_Objects (type);
    }
};

TEST_F (BankCacheFiles, ShutdownWriteAndReloadGiveTheSameBanks)
{
    ZT3Class first;
    preloadAll (first);
    // Slot 4500 is empty in the factory bank, so this program can reach the second codec only
    // through the cache file, and it raises the count from 1010 to 1011.
    first.programBank->store.SetItemWithName (4500, filledBlock (3000, 'r'), filledBlock (20, 'R'));
    first.writeBankCacheFiles();

    const FileMan files;
    EXPECT_TRUE (files.DataFileMultiInfo().existsAsFile());

    ZT3Class second;
    preloadAll (second);

    for (auto type : { programObjectType, multiObjectType, effectChainObjectType })
    {
        EXPECT_EQ (second.storeFor (type)->bankData, first.storeFor (type)->bankData) << type;
        // The first codec's offsets were moved by the change above, the second's come from loading
        // the file; both must agree, or later reads would hit the wrong bytes.
        EXPECT_EQ (second.storeFor (type)->slotOffsets, first.storeFor (type)->slotOffsets) << type;
    }

    EXPECT_EQ (second.programBank->store.GetObjName (4500), juce::String::repeatedString ("R", 20));
    EXPECT_EQ (second.programBank->store.PopulateBanks (4, 0).size(), 1011);
}

TEST_F (BankCacheFiles, EmptyCacheFileOrFolderFallsBackToTheFactoryBank)
{
    const FileMan files;
    files.DataFileProgram().getParentDirectory().createDirectory();
    files.DataFileProgram().create();
    // A folder under the multi cache's name exists but cannot be read as a bank.
    files.DataFileSetup().createDirectory();

    ZT3Class codec;
    preloadAll (codec);
    EXPECT_EQ (codec.programBank->store.bankData.getSize(), factoryCodec().programBank->store.bankData.getSize());
    EXPECT_EQ (codec.multiBank->store.bankData, factoryCodec().multiBank->store.bankData);
}

TEST_F (BankCacheFiles, CacheCutInsideRecord500KeepsTheSlotsBeforeIt)
{
    const auto& factory = factoryCodec().programBank->store;
    // A record begins 24 bytes before its payload.
    const auto record500 = factory.payloadOffsetOf (500) - 24;

    struct Case { int cutAt; bool keeps499; };
    // Slot 499 is kept only if the first 14 bytes of the record behind it are there too: with 13
    // the list ends at 498, with 14 at 499. Slot 500 is lost in each case, also with 300 bytes of
    // its record, since the smallest factory program alone has a payload of 1577.
    const Case cases[] = { { record500 + 5, false }, { record500 + 13, false },
                           { record500 + 14, true }, { record500 + 300, true } };

    for (auto c : cases)
    {
        const auto bank = factory.copyBankData();
        FileMan::writeWholeFile (FileMan().DataFileProgram(), bank.getData(), (size_t) c.cutAt);

        ZT3Class codec;
        codec.Preload_Factory_Objects (programObjectType);
        auto& store = codec.programBank->store;

        auto expected = range (1, c.keeps499 ? 499 : 498);
        EXPECT_EQ (store.PopulateBanks (4, 0), expected) << c.cutAt;
        EXPECT_TRUE (store.GetItem (500).isEmpty());
        EXPECT_TRUE (store.GetChunk (500, 0, 20).isEmpty());
        EXPECT_EQ (store.GetObjName (500), "");

        const auto sizeBefore = store.bankData.getSize();
        // A slot whose record was cut off takes no new object, and the bank keeps its size.
        store.SetItemWithName (500, filledBlock (100), filledBlock (20));
        EXPECT_EQ (store.bankData.getSize(), sizeBefore);
    }
}

TEST_F (BankCacheFiles, ControllerStartsFromTheFactoryBanksAndLeavesThemAsCaches)
{
    juce::MemoryBlock programsAtStart;

    {
        auto state = std::make_unique<MidiCntrState>();
        // The controller has an edited multi from the start, with the payload size of factory
        // multi 1.
        EXPECT_EQ (state->zt3.editedMulti->getMultiBlock().getSize(), 18110u);
        EXPECT_EQ (state->zt3.editedMulti->getZoneOffsets()[4], 11428);
        programsAtStart = state->zt3.programBank->store.copyBankData();
        EXPECT_EQ (programsAtStart, factoryCodec().programBank->store.bankData);
        // Starting writes no program cache; the files come when the state is destroyed at the end
        // of this scope.
        EXPECT_FALSE (FileMan().DataFileProgram().exists());
    }

    // Cache writes may still be under way after the state is gone, so wait for them before reading
    // the files.
    TestDataFolder::awaitWrites();
    const FileMan files;
    juce::MemoryBlock cached;
    files.DataFileProgram().loadFileAsData (cached);
    EXPECT_EQ (cached, programsAtStart);
    EXPECT_EQ (files.DataFileSetup().getSize(), 6271696);
    EXPECT_EQ (files.DataFileFXChain().getSize(), 2375936);
    EXPECT_TRUE (files.DataFileMultiInfo().existsAsFile());
}

TEST_F (BankCacheFiles, OnlyChangedOrMissingCachesAreRewrittenAtShutdown)
{
    const FileMan files;
    const juce::File caches[] = { files.DataFileProgram(), files.DataFileSetup(), files.DataFileFXChain(), files.DataFileMultiInfo() };
    const juce::Time longAgo (2001, 0, 1, 12, 0);

    // An old date on all four files makes a later rewrite visible. A failed ASSERT_TRUE leaves
    // only this lambda, not the test.
    auto ageCaches = [&]
    {
        for (auto& file : caches)
            ASSERT_TRUE (file.setLastModificationTime (longAgo)) << file.getFileName();
    };

    // The names come in the order of the caches array, and the expected lists below follow it.
    auto rewritten = [&]
    {
        TestDataFolder::awaitWrites();
        std::vector<juce::String> names;

        for (auto& file : caches)
            if (file.getLastModificationTime() != longAgo)
                names.push_back (file.getFileName());

        return names;
    };

    // The first start writes every cache; an instance that changes nothing, none.
    std::make_unique<MidiCntrState>().reset();
    // Wait before setting the dates: a write that finished later would put a new date on its file
    // and pass for a rewrite.
    TestDataFolder::awaitWrites();
    ageCaches();
    std::make_unique<MidiCntrState>().reset();
    EXPECT_TRUE (rewritten().empty());

    // Programs and a multi name received from the instrument: those two files.
    {
        // Nothing has been rewritten since the dates were set, so the old ones still serve for
        // this step.
        auto owned = std::make_unique<MidiCntrState>();
        auto& state = *owned;
        state.zt3.programBank->store.SetItemWithName (4500, filledBlock (3000, 'r'), filledBlock (20, 'R'));

        juce::MemoryBlock reply (40, true);
        reply[8] = 1;
        reply.copyFrom ("Received", 10, 8);
        state.zt3.multiInfo.storeMultiName (7, reply);
    }

    EXPECT_EQ (rewritten(), (std::vector<juce::String> { "QV6_Program Data.dat", "QV6_Multi Info Data.dat" }));

    // The date shows only that the file was touched; reading it with a new codec shows that it
    // holds the new program.
    ZT3Class reloaded;
    reloaded.Preload_Factory_Objects (programObjectType);
    EXPECT_EQ (reloaded.programBank->store.GetObjName (4500), juce::String::repeatedString ("R", 20));

    // A cache that went missing is written again, with the bank it would have held.
    ageCaches();
    ASSERT_TRUE (files.DataFileSetup().deleteFile());
    std::make_unique<MidiCntrState>().reset();
    EXPECT_EQ (rewritten(), (std::vector<juce::String> { "QV6_Multi Data.dat" }));
    // A file still missing would not have the old date either and would be listed above as well,
    // so the size is what proves that the whole bank is back.
    EXPECT_EQ (files.DataFileSetup().getSize(), 6271696);
}
