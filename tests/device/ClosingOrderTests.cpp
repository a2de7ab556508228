// Two instances open on a data folder that holds no caches yet, or empty
// ones, in one host or in two. B stores an object (a received program, a
// stored multi or effect chain) and A changes nothing. Whatever the order of
// their closes, B's object stays in the cache; a missing cache neither
// changed is written once, by whoever closes first, and an empty one is left
// as it is (it gives the factory bank like a missing one). Where both changed
// a bank, the later close wins.

#include "BankTestSupport.h"

#include "device/ObjectTypeCode.h"
#include "library/CacheWriter.h"
#include "library/FileMan.h"
#include "support/Bytes.h"
#include "support/ChildTest.h"
#include "support/MessageLoop.h"

#include <system_error>
#include <thread>

namespace
{
    constexpr int storedSlot = 3;
    const char* const typeVariable = "VARESK_CLOSING_TYPE";
    const char* const markersVariable = "VARESK_CLOSING_MARKERS";

    struct StoredObject { const char* what; int type; };

    const StoredObject storedObjects[] =
    {
        { "a received program",    programObjectType },
        { "a stored multi",        multiObjectType },
        { "a stored effect chain", effectChainObjectType },
    };

    enum class Order { bFirst, aFirst, together };

    const std::pair<Order, const char*> orders[] =
    {
        { Order::bFirst,   "B closes first" },
        { Order::aFirst,   "A closes first" },
        { Order::together, "both close at once" },
    };

    std::unique_ptr<ZT3Class> openInstance()
    {
        auto codec = std::make_unique<ZT3Class>();

        for (auto type : { programObjectType, multiObjectType, effectChainObjectType })
            codec->Preload_Factory_Objects (type);

        return codec;
    }

    void store (ZT3Class& codec, int type, juce::uint8 letter)
    {
        codec.storeFor (type)->SetItemWithName (storedSlot, filledBlock (300, letter), filledBlock (20, letter));
    }

    /** A close leaves the factory banks to the cache writer and returns. */
    void close (ZT3Class& codec)      { codec.writeBankCacheFiles(); }

    juce::File cacheOf (int type)
    {
        const FileMan files;

        switch (type)
        {
            case programObjectType: return files.DataFileProgram();
            case multiObjectType:   return files.DataFileSetup();
            default:                return files.DataFileFXChain();
        }
    }

    /** What the cache holds, as the factory bank or one slot's name. */
    juce::String cachedState (int type)
    {
        if (! cacheOf (type).existsAsFile())
            return "missing";

        const auto content = contentOf (cacheOf (type));
        const auto& factory = *factoryCodec().storeFor (type);

        if (content == factory.copyBankData())
            return "factory";

        if (content.isEmpty())
            return "empty";

        DataMBHolderClass cache;
        cache.loadBank (type, content.getData(), content.getSize());
        return "slot " + juce::String (storedSlot) + " named " + cache.GetObjName (storedSlot).trim();
    }

    juce::String named (juce::uint8 letter)
    {
        return "slot " + juce::String (storedSlot) + " named " + juce::String::repeatedString (juce::String::charToString (letter), 20);
    }

    /** How the data folder is before the instances open, and what a cache
        neither instance changed holds after both closed. */
    struct Start { const char* what; bool emptyCaches; const char* unchangedCache; };

    const Start starts[] =
    {
        { "no caches at start",    false, "factory" },
        { "empty caches at start", true,  "empty" },
    };

    void prepare (const Start& start)
    {
        TestDataFolder::clear();

        if (start.emptyCaches)
            for (auto& object : storedObjects)
                ASSERT_TRUE (FileMan::writeWholeFile (cacheOf (object.type), juce::MemoryBlock()));
    }

    void expectCaches (int changedType, const juce::String& changed, const juce::String& unchanged = "factory")
    {
        for (auto& object : storedObjects)
            EXPECT_EQ (cachedState (object.type), object.type == changedType ? changed : unchanged) << object.what;
    }

    bool awaitFile (const juce::File& file)
    {
        return messageloop::waitUntil ([&] { return file.exists(); });
    }

    struct ClosingOrder  : public ::testing::Test
    {
        // The factory codec clears the data folder when first made.
        void SetUp() override      { factoryCodec(); TestDataFolder::clear(); }
        void TearDown() override   { TestDataFolder::clear(); }
    };
}

//==============================================================================
TEST_F (ClosingOrder, AnObjectStoredInOneInstanceOfAHostOutlivesTheOthersClose)
{
    for (auto& start : starts)
    for (auto& object : storedObjects)
    {
        for (auto& [order, how] : orders)
        {
            SCOPED_TRACE (juce::String (start.what) + ", " + object.what + ", " + how);
            ASSERT_NO_FATAL_FAILURE (prepare (start));

            auto a = openInstance();
            auto b = openInstance();
            store (*b, object.type, 'B');

            switch (order)
            {
                case Order::bFirst:   close (*b); close (*a); break;
                case Order::aFirst:   close (*a); close (*b); break;
                case Order::together:
                {
                    std::thread other ([&] { close (*b); });
                    close (*a);
                    other.join();
                    break;
                }
            }

            TestDataFolder::awaitWrites();
            expectCaches (object.type, named ('B'), start.unchangedCache);
        }
    }
}

// Where both stored into the same bank, each close writes its whole bank.
TEST_F (ClosingOrder, WhereBothChangedABankTheLaterCloseWins)
{
    for (auto& object : storedObjects)
    {
        for (auto bFirst : { true, false })
        {
            SCOPED_TRACE (juce::String (object.what) + (bFirst ? ", B closes first" : ", A closes first"));
            TestDataFolder::clear();

            auto a = openInstance();
            auto b = openInstance();
            store (*a, object.type, 'A');
            store (*b, object.type, 'B');

            close (bFirst ? *b : *a);
            close (bFirst ? *a : *b);
            TestDataFolder::awaitWrites();
            expectCaches (object.type, named (bFirst ? 'A' : 'B'));
        }
    }
}

// Where the process may start no more threads, a close makes the writes it
// would have left to the cache writer itself: nothing is thrown out of a
// host's close, and every cache is there when it returns.
TEST_F (ClosingOrder, ACloseThatCanStartNoThreadWritesTheCachesItself)
{
    const auto threadStart = CacheWriter::setThreadStartForTests ([] (std::function<void()>) -> std::thread
    {
        throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again));
    });

    auto a = openInstance();
    EXPECT_NO_THROW (close (*a));
    expectCaches (0, {});

    CacheWriter::setThreadStartForTests (threadStart);
}

// B in a process of its own: another host, or a host that runs each plug-in
// in a process apart.
TEST_F (ClosingOrder, AnObjectStoredInAnotherProcessOutlivesThisProcesssClose)
{
    const auto markers = TestDataFolder::root().getChildFile ("closing markers");

    for (auto& start : starts)
    for (auto& object : storedObjects)
    {
        for (auto& [order, how] : orders)
        {
            SCOPED_TRACE (juce::String (start.what) + ", " + object.what + ", " + how);
            ASSERT_NO_FATAL_FAILURE (prepare (start));
            markers.deleteRecursively();
            ASSERT_TRUE (markers.createDirectory().wasOk());

            auto a = openInstance();
            ChildTest b ("ClosingOrderChild.DISABLED_InstanceB",
                         { std::string (typeVariable) + "=" + std::to_string (object.type),
                           std::string (markersVariable) + "=" + markers.getFullPathName().toStdString() },
                         TestDataFolder::root().getChildFile ("instance b.log"));
            ASSERT_TRUE (b.started());

            const auto closeB = [&] { markers.getChildFile ("close").create(); };
            auto loaded = awaitFile (markers.getChildFile ("loaded"));

            if (! loaded)
                closeB();

            ASSERT_TRUE (loaded) << b.wait().describe();

            ChildTest::Result bClosed;

            switch (order)
            {
                case Order::bFirst:   closeB(); bClosed = b.wait(); close (*a); break;
                case Order::aFirst:   close (*a); closeB(); bClosed = b.wait(); break;
                case Order::together: closeB(); close (*a); bClosed = b.wait(); break;
            }

            TestDataFolder::awaitWrites();
            ASSERT_TRUE (bClosed.passed()) << bClosed.describe();
            expectCaches (object.type, named ('B'), start.unchangedCache);
        }
    }
}

// Instance B of the test above, in its own process: it opens, stores its
// object, says so, and closes when told to.
TEST (ClosingOrderChild, DISABLED_InstanceB)
{
    const auto type = juce::SystemStats::getEnvironmentVariable (typeVariable, {}).getIntValue();
    const juce::File markers (juce::SystemStats::getEnvironmentVariable (markersVariable, {}));
    ASSERT_TRUE (ChildTest::isChild() && type > 0) << "run by ClosingOrder.AnObjectStoredInAnotherProcessOutlivesThisProcesssClose";
    ChildTest::useParentsDataFolder();

    auto b = openInstance();
    store (*b, type, 'B');
    ASSERT_TRUE (markers.getChildFile ("loaded").create().wasOk());
    ASSERT_TRUE (awaitFile (markers.getChildFile ("close")));
    close (*b);
    TestDataFolder::awaitWrites();
}
