// Every instance in a process reads the factory banks (and a cache file)
// from one copy in place; an instance that changes a bank gets its own copy
// first. A change must never reach the copy the other instances read.

#include "BankTestSupport.h"
#include "TransferTestSupport.h"

#include "VareskResources.h"
#include "controller/MidiCntrState.h"
#include "device/ObjMultiInfoClass.h"
#include "device/SharedBanks.h"
#include "library/FileMan.h"
#include "library/WholeFile.h"
#include "support/MessageLoop.h"

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <future>
#include <thread>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
    struct Embedded { int type; const void* data; size_t size; juce::File file; };

    std::vector<Embedded> embeddedBanks()
    {
        const FileMan files;
        return { { 138, resource_Factory_QV6_Prog_Banks_qv6_programData_dat,
                   (size_t) resource_Factory_QV6_Prog_Banks_qv6_programData_dat_size, files.DataFileProgram() },
                 { multiObjectType, resource_Factory_QV6_Multi_Banks_qv6_multiData_dat,
                   (size_t) resource_Factory_QV6_Multi_Banks_qv6_multiData_dat_size, files.DataFileSetup() },
                 { effectChainObjectType, resource_Factory_QV6_FXC_Banks_qv6_fxChainData_dat,
                   (size_t) resource_Factory_QV6_FXC_Banks_qv6_fxChainData_dat_size, files.DataFileFXChain() } };
    }

    juce::MemoryBlock embeddedBytes (int type)
    {
        for (auto& bank : embeddedBanks())
            if (bank.type == type)
                return { bank.data, bank.size };

        return {};
    }

    /** The factory bank with the first name byte of one slot replaced: the
        same size, one byte apart. */
    juce::MemoryBlock factoryWithNameByte (int type, int id, char value)
    {
        auto bytes = embeddedBytes (type);
        bytes[(size_t) factoryCodec().storeFor (type)->payloadOffsetOf (id)] = value;
        return bytes;
    }

    /** Where a store reads its bank (through the const interface: the
        writable one would take the store's own copy first). */
    const void* bankDataOf (const DataMBHolderClass& store)
    {
        return store.bankData.getData();
    }

    std::unique_ptr<ZT3Class> loadedCodec()
    {
        auto codec = std::make_unique<ZT3Class>();

        for (auto type : { programObjectType, multiObjectType, effectChainObjectType })
            codec->Preload_Factory_Objects (type);

        return codec;
    }

    /** Every name and every slot's place as the embedded bank gives them. */
    void expectFactoryBank (const DataMBHolderClass& store, const juce::String& who)
    {
        const auto& factory = *factoryCodec().storeFor (store.objectType);
        EXPECT_EQ (store.bankData, embeddedBytes (store.objectType)) << who;
        EXPECT_EQ (store.slotOffsets, factory.slotOffsets) << who;
        EXPECT_EQ (store.PopulateBanks (4, 0), factory.PopulateBanks (4, 0)) << who;
    }

    /** Writes over the file's bytes where they are, as an editor or a copy
        tool that keeps the file does (no new file, no rename). */
    bool rewriteInPlace (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY);
        const auto written = fd >= 0 ? ::write (fd, bytes.getData(), bytes.getSize()) : -1;
        return fd >= 0 && ::close (fd) == 0 && written == (ssize_t) bytes.getSize();
    }

    /** Every byte this process has read from files so far. */
    juce::int64 bytesReadByProcess()
    {
        const auto io = juce::File ("/proc/self/io").loadFileAsString();
        return io.fromFirstOccurrenceOf ("rchar:", false, false).trim().getLargeIntValue();
    }

    /** The heap this process holds allocated now. */
    size_t allocatedBytes()
    {
        const auto info = ::mallinfo2();
        return info.uordblks + info.hblkhd;
    }

    class SharedBanksTest  : public ::testing::Test
    {
    protected:
        void SetUp() override      { TestDataFolder::clear(); }
        void TearDown() override   { TestDataFolder::clear(); }
    };
}

//==============================================================================
TEST_F (SharedBanksTest, WritesAndRemovalsStayInTheStoreThatMadeThem)
{
    auto first = loadedCodec();
    auto second = loadedCodec();

    struct Change { const char* what; std::function<void (DataMBHolderClass&)> apply; };
    const Change changes[] =
    {
        { "an object stored over factory slot 3", [] (auto& s) { s.SetItemWithName (3, filledBlock (300, 'q'), filledBlock (20, 'Q')); } },
        { "factory slot 4 removed",               [] (auto& s) { s.RemoveItem (4); } },
        { "a byte changed in place",              [] (auto& s) { static_cast<char*> (s.bankData.getData())[s.payloadOffsetOf (5)] ^= 0x55; } }
    };

    for (auto& bank : embeddedBanks())
    {
        auto& mine = *first->storeFor (bank.type);
        auto& theirs = *second->storeFor (bank.type);

        // Both read the embedded bytes and their offsets where they are: no
        // copy per instance.
        EXPECT_EQ (bankDataOf (mine), bank.data) << bank.type;
        EXPECT_EQ (bankDataOf (theirs), bank.data) << bank.type;
        EXPECT_EQ (mine.slotOffsets.begin(), theirs.slotOffsets.begin()) << bank.type;

        for (auto& change : changes)
        {
            const auto before = mine.copyBankData();
            change.apply (mine);
            EXPECT_NE (mine.copyBankData(), before) << bank.type << ": " << change.what;
            expectFactoryBank (theirs, juce::String (bank.type) + ", after " + change.what);
        }

        EXPECT_EQ (mine.GetObjName (3), juce::String::repeatedString ("Q", 20)) << bank.type;
        EXPECT_EQ (theirs.GetObjName (3), factoryCodec().storeFor (bank.type)->GetObjName (3)) << bank.type;

        // A later instance still starts from the factory bank.
        expectFactoryBank (*loadedCodec()->storeFor (bank.type), juce::String (bank.type) + ", a later instance");
    }
}

// The lists' stores start alike in every instance: one empty bank and one
// set of offsets serve them all, until a store keeps an object. The multi
// names' store, written on the MIDI input thread, has its own from the start.
TEST_F (SharedBanksTest, ListStoresShareTheirEmptyBankUntilTheyKeepAnObject)
{
    ZT3Class first, second;

    for (auto type : { keymapObjectType, arpeggiatorObjectType, intonationTableObjectType, shiftPatternObjectType,
                       velocityPatternObjectType, algorithmObjectType, sampleObjectType, songObjectType })
    {
        auto& mine = *first.storeFor (type);
        auto& theirs = *second.storeFor (type);
        EXPECT_EQ (bankDataOf (mine), bankDataOf (theirs)) << type;
        EXPECT_EQ (mine.slotOffsets.begin(), theirs.slotOffsets.begin()) << type;

        mine.SetItemWithName (12, filledBlock (64, 'k'), filledBlock (20, 'K'));
        EXPECT_EQ (mine.PopulateBanks (4, 0), (juce::Array<int> { 12 })) << type;
        EXPECT_TRUE (theirs.PopulateBanks (4, 0).isEmpty()) << type;
        EXPECT_TRUE (theirs.bankData == SharedBanks::empty (type)->bankData) << type;
        EXPECT_TRUE (theirs.slotOffsets == SharedBanks::empty (type)->slotOffsets) << type;
    }

    for (auto* codec : { &first, &second })
    {
        auto& names = *codec->storeFor (multiInfoObjectType);
        EXPECT_FALSE (names.bankData.isShared());
        EXPECT_FALSE (names.slotOffsets.isShared());
    }
}

TEST_F (SharedBanksTest, RefusedChangesLeaveTheBankShared)
{
    auto codec = loadedCodec();

    for (auto& bank : embeddedBanks())
    {
        auto& store = *codec->storeFor (bank.type);
        store.SetItemWithName (0, filledBlock (200), filledBlock (20));
        store.SetItemWithName (8192, filledBlock (200), filledBlock (20));
        store.SetItemWithName (9000, filledBlock (200), filledBlock (20));
        store.RemoveItem (8192);
        store.RemoveItem (-1);

        EXPECT_TRUE (store.bankData.isShared()) << bank.type;
        EXPECT_EQ (bankDataOf (store), bank.data) << bank.type;
    }
}

//==============================================================================
TEST_F (SharedBanksTest, CacheFilesAreReadAsTheyAreAndOnlyTheFactoryBankIsRecognised)
{
    struct Case
    {
        const char* what;
        std::function<juce::MemoryBlock (int type)> content;
        bool readsTheEmbeddedBytes;
        std::function<void (DataMBHolderClass&, int type)> check;
    };

    const Case cases[] =
    {
        { "the factory bank, as a first start leaves it",
          [] (int type) { return embeddedBytes (type); }, true,
          [] (auto& store, int) { expectFactoryBank (store, "factory cache"); } },

        { "the factory bank with one name byte changed",
          [] (int type) { return factoryWithNameByte (type, 7, '#'); }, false,
          [] (auto& store, int type)
          {
              EXPECT_EQ (store.GetObjName (7), "#" + factoryCodec().storeFor (type)->GetObjName (7).substring (1)) << type;
              EXPECT_EQ (store.slotOffsets, factoryCodec().storeFor (type)->slotOffsets) << type;
          } },

        { "the factory bank without its last byte",
          [] (int type) { auto b = embeddedBytes (type); b.setSize (b.getSize() - 1); return b; }, false,
          [] (auto& store, int type) { EXPECT_EQ (store.PopulateBanks (4, 0), factoryCodec().storeFor (type)->PopulateBanks (4, 0)) << type; } },

        { "bytes that hold no record",
          [] (int) { return filledBlock (5000, 'x'); }, false,
          [] (auto& store, int type)
          {
              EXPECT_TRUE (store.PopulateBanks (4, 0).isEmpty()) << type;
              EXPECT_EQ (store.GetObjName (1), "") << type;
              store.SetItemWithName (1, filledBlock (100), filledBlock (20));
              EXPECT_TRUE (store.GetItem (1).isEmpty()) << type;
          } }
    };

    for (auto& c : cases)
    {
        TestDataFolder::clear();

        for (auto& bank : embeddedBanks())
            ASSERT_TRUE (FileMan::writeWholeFile (bank.file, c.content (bank.type)));

        auto codec = loadedCodec();

        for (auto& bank : embeddedBanks())
        {
            auto& store = *codec->storeFor (bank.type);
            EXPECT_EQ (store.bankData, c.content (bank.type)) << c.what << ", " << bank.type;
            EXPECT_EQ (bankDataOf (store) == bank.data, c.readsTheEmbeddedBytes) << c.what << ", " << bank.type;
            c.check (store, bank.type);
        }
    }
}

TEST_F (SharedBanksTest, ACacheFileChangedWhileSharedIsReadAnewByLaterInstances)
{
    const auto file = FileMan().DataFileProgram();
    ASSERT_TRUE (FileMan::writeWholeFile (file, factoryWithNameByte (programObjectType, 7, 'X')));

    auto early = loadedCodec();
    auto alongside = loadedCodec();
    auto& earlyPrograms = early->programBank->store;

    // One copy and index for both, apart from the embedded bank.
    EXPECT_EQ (bankDataOf (earlyPrograms), bankDataOf (alongside->programBank->store));
    EXPECT_NE (bankDataOf (earlyPrograms), (const void*) resource_Factory_QV6_Prog_Banks_qv6_programData_dat);

    // Another instance's close replaces the file with one of the same size;
    // then another program rewrites it in place.
    struct Change { char letter; std::function<bool (const juce::MemoryBlock&)> write; };
    const Change changes[] =
    {
        { 'Y', [&] (auto& bytes) { return FileMan::writeWholeFile (file, bytes); } },
        { 'Z', [&] (auto& bytes) { return rewriteInPlace (file, bytes); } },
    };

    std::vector<std::unique_ptr<ZT3Class>> later;

    for (auto& change : changes)
    {
        juce::Thread::sleep (20);   // file times move in the system clock's ticks
        ASSERT_TRUE (change.write (factoryWithNameByte (programObjectType, 7, change.letter)));
        later.push_back (loadedCodec());

        EXPECT_EQ (later.back()->programBank->store.GetObjName (7).substring (0, 1), juce::String::charToString (change.letter));
        EXPECT_EQ (earlyPrograms.GetObjName (7).substring (0, 1), "X");
    }

    // A change in one of the instances that share the older file stays there.
    earlyPrograms.SetItemWithName (7, filledBlock (900, 'e'), filledBlock (20, 'E'));
    EXPECT_EQ (alongside->programBank->store.GetObjName (7).substring (0, 1), "X");
    EXPECT_EQ (later.front()->programBank->store.GetObjName (7).substring (0, 1), "Y");
}

//==============================================================================
// A host scan creates and closes an instance again and again. The first close
// in an empty data folder writes the factory banks; later creates of the
// process find them there and need not read them again. A user's own cache
// is read whole, once for the instances alive together.
TEST_F (SharedBanksTest, CachesAsAFirstCloseLeavesThemAreNotReadAgain)
{
    loadedCodec()->writeBankCacheFiles();
    TestDataFolder::awaitWrites();

    for (auto& bank : embeddedBanks())
        ASSERT_EQ (contentOf (bank.file), embeddedBytes (bank.type)) << bank.type;

    for (int create = 0; create < 2; ++create)
    {
        const auto readBefore = bytesReadByProcess();
        auto codec = loadedCodec();
        EXPECT_LT (bytesReadByProcess() - readBefore, 100000) << "create " << create;

        for (auto& bank : embeddedBanks())
            EXPECT_EQ (bankDataOf (*codec->storeFor (bank.type)), bank.data) << bank.type;

        codec->writeBankCacheFiles();
    }

    // A user's program cache: read whole by a lone create, shared by one made beside it.
    const auto programFile = FileMan().DataFileProgram();
    const auto programSize = (juce::int64) embeddedBytes (programObjectType).getSize();
    ASSERT_TRUE (FileMan::writeWholeFile (programFile, factoryWithNameByte (programObjectType, 9, 'U')));

    for (int create = 0; create < 2; ++create)
    {
        auto readBefore = bytesReadByProcess();
        auto codec = loadedCodec();
        EXPECT_GE (bytesReadByProcess() - readBefore, programSize) << "create " << create;
        EXPECT_EQ (codec->programBank->store.GetObjName (9).substring (0, 1), "U");

        readBefore = bytesReadByProcess();
        auto beside = loadedCodec();
        EXPECT_LT (bytesReadByProcess() - readBefore, 100000) << "create " << create;
        EXPECT_EQ (bankDataOf (beside->programBank->store), bankDataOf (codec->programBank->store));
    }
}

// Another process's close renames its changed program cache over the path
// the moment a first close's factory bank lands there. This process must
// not take the user's file for the factory bank it wrote: a later instance
// shows the user's programs (and its close would otherwise write the
// factory bank over them).
TEST_F (SharedBanksTest, AUsersCacheRenamedOverAFreshFactoryCacheIsNotTakenForIt)
{
    const auto programFile = FileMan().DataFileProgram();
    const auto usersFile = programFile.getSiblingFile ("users programs");
    constexpr int rounds = 40;

    for (int round = 0; round < rounds; ++round)
    {
        TestDataFolder::clear();
        // The same size as the factory bank, one name byte apart.
        ASSERT_TRUE (FileMan::writeWholeFile (usersFile, factoryWithNameByte (programObjectType, 7, 'U')));

        // Spins rather than sleeps: the rename must come within moments of the landing.
        std::atomic<bool> renamed { false };
        std::thread otherProcess ([&]
        {
            const auto end = juce::Time::getMillisecondCounterHiRes() + messageloop::deadlineMs();

            while (! programFile.exists() && juce::Time::getMillisecondCounterHiRes() < end) {}

            renamed = ::rename (usersFile.getFullPathName().toRawUTF8(), programFile.getFullPathName().toRawUTF8()) == 0;
        });

        loadedCodec()->writeBankCacheFiles();
        TestDataFolder::awaitWrites();
        otherProcess.join();
        ASSERT_TRUE (renamed) << "round " << round;

        auto later = loadedCodec();
        EXPECT_EQ (later->programBank->store.GetObjName (7).substring (0, 1), "U") << "round " << round;
        later->programBank->store.SetItemWithName (9, filledBlock (300, 'l'), filledBlock (20, 'L'));
        later.reset();
        loadedCodec()->writeBankCacheFiles();
        TestDataFolder::awaitWrites();
        EXPECT_EQ (loadedCodec()->programBank->store.GetObjName (7).substring (0, 1), "U") << "round " << round;

        if (HasFailure())
            return;
    }
}

// The first close writes the banks the store shares as they are: no copy of
// megabytes made only to be written and dropped.
TEST_F (SharedBanksTest, TheFirstCloseWritesSharedBanksWithoutCopyingThem)
{
    auto codec = loadedCodec();
    const auto allocatedBefore = allocatedBytes();
    // The hook runs on the closing thread and on the cache writer's at once.
    std::atomic<size_t> mostAllocated { 0 };

    WholeFile::setAfterWriteForTests ([&] (const juce::File&)
    {
        const auto now = allocatedBytes();
        auto most = mostAllocated.load();

        while (most < now && ! mostAllocated.compare_exchange_weak (most, now)) {}
    });
    codec->writeBankCacheFiles();
    TestDataFolder::awaitWrites();
    WholeFile::setAfterWriteForTests ({});

    for (auto& bank : embeddedBanks())
    {
        EXPECT_EQ (contentOf (bank.file), embeddedBytes (bank.type)) << bank.type;
        EXPECT_EQ (bankDataOf (*codec->storeFor (bank.type)), bank.data) << bank.type;
    }

    const auto smallestBank = std::min ({ embeddedBytes (programObjectType).getSize(), embeddedBytes (multiObjectType).getSize(), embeddedBytes (effectChainObjectType).getSize() });
    EXPECT_LT (mostAllocated.load(), allocatedBefore + smallestBank / 4) << "allocated while writing: " << mostAllocated.load() - allocatedBefore;
}

// A close hands the factory banks to the cache writer and returns before
// they are written. A later close waits for them, so a user's bank it writes
// is the last word, and a later create reads what was written last.
namespace
{
    thread_local bool holdsBackItsWrites = true;   // only the cache writer's thread
}

TEST_F (SharedBanksTest, AClosesFactoryBanksAreWrittenLaterButNeverOverAUsersBank)
{
    holdsBackItsWrites = false;
    std::promise<void> release;
    const auto released = release.get_future().share();
    std::atomic<int> heldBack { 0 };

    WholeFile::setAfterWriteForTests ([&] (const juce::File&)
    {
        if (holdsBackItsWrites)
        {
            ++heldBack;
            released.wait();
        }
    });

    const auto programFile = FileMan().DataFileProgram();
    auto user = loadedCodec();
    user->programBank->store.SetItemWithName (4500, filledBlock (300, 'u'), filledBlock (20, 'U'));
    const auto usersBank = user->programBank->store.copyBankData();

    loadedCodec()->writeBankCacheFiles();
    EXPECT_FALSE (programFile.existsAsFile()) << "the close waited for its factory banks";

    for (int waited = 0; waited < 400 && heldBack == 0; ++waited)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));

    ASSERT_EQ (heldBack.load(), 1);

    // The user's instance closes while the factory banks are still held back.
    std::atomic<bool> userClosed { false };
    std::thread closing ([&] { holdsBackItsWrites = false; user->writeBankCacheFiles(); userClosed = true; });

    for (int waited = 0; waited < 40 && ! userClosed; ++waited)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));

    EXPECT_FALSE (userClosed) << "a close wrote while earlier writes were pending";
    release.set_value();
    closing.join();
    WholeFile::setAfterWriteForTests ({});

    EXPECT_EQ (contentOf (programFile), usersBank);
    EXPECT_EQ (contentOf (FileMan().DataFileSetup()), embeddedBytes (multiObjectType));
    EXPECT_EQ (loadedCodec()->programBank->store.GetObjName (4500), juce::String::repeatedString ("U", 20));
}

//==============================================================================
// The banks the plug-in carries come with the index the build made beside
// each: loading them reads none of their bytes.
namespace
{
    /** Makes the whole pages inside the bytes unreadable: a read of them ends the process. */
    void makeUnreadable (const void* data, size_t size)
    {
        const auto page = (std::uintptr_t) ::sysconf (_SC_PAGESIZE);
        const auto first = ((std::uintptr_t) data + page - 1) / page * page;
        const auto end = ((std::uintptr_t) data + size) / page * page;

        if (end > first && ::mprotect ((void*) first, end - first, PROT_NONE) != 0)
            std::_Exit (2);
    }

    /** Every carried bank but the multi-info list's empty one, which each
        instance copies (the MIDI input thread writes names into it). */
    void makeCarriedBanksUnreadable()
    {
        for (auto& bank : embeddedBanks())
            makeUnreadable (bank.data, bank.size);

        const auto* lists = resource_Factory_QV6_emptyLists_dat;
        const auto multiInfoAt = (size_t) TaggedBankFormat::emptyListBankAt (multiInfoObjectType);
        const auto multiInfoEnd = multiInfoAt + TaggedBankFormat::emptyBankSize (*TaggedBankFormat::find (multiInfoObjectType));
        makeUnreadable (lists, multiInfoAt);
        makeUnreadable (lists + multiInfoEnd, (size_t) resource_Factory_QV6_emptyLists_dat_size - multiInfoEnd);
    }

    /** The store's own indexing pass over the same bytes finds what the carried index says. */
    void expectIndexedAsSearched (const DataMBHolderClass& carried, const juce::String& who)
    {
        DataMBHolderClass searched;
        searched.loadBank (carried.objectType, carried.bankData.getData(), carried.bankData.getSize());
        EXPECT_EQ (carried.slotOffsets, searched.slotOffsets) << who;
        EXPECT_EQ (carried.searchPosition, searched.searchPosition) << who;
    }
}

// The multi names' own bank is a quarter megabyte each instance copies. A
// closed instance leaves its block to the next one, which must still start
// with every name empty, whatever the last one received.
TEST (MultiNameRoom, ALaterInstanceCopiesTheEmptyNamesIntoTheBlockTheLastOneLeft)
{
    const auto& empty = SharedBanks::empty (multiInfoObjectType)->bankData;
    const void* room = nullptr;

    {
        ObjMultiInfoClass closed;
        ASSERT_FALSE (closed.store.bankData.isShared());
        auto* bytes = static_cast<char*> (closed.store.bankData.getData());
        std::fill (bytes + 100, bytes + 200, 'N');
        room = bytes;
    }

    // What the host allocates meanwhile: without the block being kept, this
    // could take its pages.
    juce::MemoryBlock meanwhile (empty.getSize());

    {
        ObjMultiInfoClass next;
        EXPECT_EQ (next.store.bankData.getData(), room);
        EXPECT_FALSE (next.store.bankData.isShared());
        EXPECT_TRUE (next.store.bankData == empty);
        EXPECT_TRUE (next.store.PopulateBanks (4, 0).isEmpty());

        // Names that made the bank grow leave a block of another size.
        next.store.bankData.insert ("x", 1, 0);
    }

    ObjMultiInfoClass third;
    EXPECT_TRUE (third.store.bankData == empty);
}

TEST (CarriedBanks, HoldTheIndexTheStoreFindsAndTheFormatsEmptyBanks)
{
    for (auto type : { programObjectType, multiObjectType, effectChainObjectType })
    {
        const auto factory = SharedBanks::factory (type);
        ASSERT_NE (factory, nullptr) << type;
        EXPECT_EQ (factory->bankData, embeddedBytes (type)) << type;
        expectIndexedAsSearched (*factory, "factory bank " + juce::String (type));
    }

    for (auto& layout : TaggedBankFormat::layouts)
    {
        const auto empty = SharedBanks::empty (layout.objectType);
        const auto expected = TaggedBankFormat::emptyBank (layout);
        EXPECT_TRUE (empty->bankData.matches (expected.data(), expected.size())) << layout.objectType;
        expectIndexedAsSearched (*empty, "empty bank " + juce::String (layout.objectType));
    }
}

// Whatever an index holds, the store reads only inside its bank: one that
// does not fit the bank is passed over and the bank searched.
TEST (CarriedBanks, AnIndexThatDoesNotFitItsBankIsPassedOver)
{
    const auto& layout = *TaggedBankFormat::find (keymapObjectType);
    const auto bank = TaggedBankFormat::emptyBank (layout);
    const auto size = (std::int32_t) bank.size();
    DataMBHolderClass searched;
    searched.loadBank (keymapObjectType, bank.data(), bank.size());

    const std::pair<const char*, std::function<void (TaggedBankFormat::Index&)>> spoilt[] =
    {
        { "an entry short",                 [] (auto& index) { index.pop_back(); } },
        { "an entry for id 0",              [] (auto& index) { index[0] = 14; } },
        { "an offset past the bank",        [size] (auto& index) { index.back() = size + 1; } },
        { "an offset before the last one",  [] (auto& index) { std::swap (index[10], index[11]); } },
        { "an offset inside the first tag", [] (auto& index) { index[1] = 3; } },
        { "a negative offset",              [] (auto& index) { index[5] = -1; } },
    };

    for (auto& [what, spoil] : spoilt)
    {
        auto index = TaggedBankFormat::emptyBankIndex (layout);
        spoil (index);
        DataMBHolderClass store;
        store.loadBankInPlace (keymapObjectType, bank.data(), bank.size(), nullptr, &index);
        EXPECT_EQ (store.slotOffsets, searched.slotOffsets) << what;
    }
}

// In a fresh process whose carried banks cannot be read, a codec is made
// and loads the factory banks (no cache files): a read would end it.
TEST (CarriedBanks, AFirstCodecOfAProcessReadsNoneOfThem)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_EXIT (
    {
        TestDataFolder::clear();
        makeCarriedBanksUnreadable();
        auto codec = loadedCodec();
        const auto present = codec->programBank->store.PopulateBanks (4, 0).size();
        codec.reset();
        TestDataFolder::tearDown();
        std::_Exit (present > 0 ? 0 : 3);
    }, ::testing::ExitedWithCode (0), "");
}

//==============================================================================
// Through the ports: the instrument sends objects to one instance while a
// second one runs in the same process.
using SharedBanksEndToEnd = TransferTesting::Fixture;

TEST_F (SharedBanksEndToEnd, ObjectsFromTheInstrumentStayWithTheInstanceThatReceivedThem)
{
    using TransferTesting::named;
    using TransferTesting::patternBytes;
    constexpr int programs = 138;

    // The second instance opens no port: the instrument answers the first.
    FileMan().MidiPortsFile().deleteFile();
    auto other = std::make_unique<MidiCntrState>();

    server.putObject (programs, 5, "Replaced Factory", patternBytes (2500, 1));
    server.putObject (programs, 4096, "Users Own", patternBytes (3000, 2));

    for (auto* id : { "5", "4096" })
    {
        watch->endings = 0;
        openPanel (programs);
        start (id, id);
        ASSERT_TRUE (runUntilEnded()) << id;
    }

    EXPECT_EQ (stored (programs, 5), named ("Replaced Factory", patternBytes (2500, 1)));
    EXPECT_EQ (stored (programs, 4096), named ("Users Own", patternBytes (3000, 2)));

    auto& otherPrograms = other->zt3.programBank->store;
    EXPECT_EQ (otherPrograms.recordPayload (5), factoryCodec().programBank->store.recordPayload (5));
    EXPECT_FALSE (otherPrograms.isPresent (4096));
    expectFactoryBank (otherPrograms, "the other instance");
    expectFactoryBank (std::make_unique<MidiCntrState>()->zt3.programBank->store, "an instance made afterwards");
}
