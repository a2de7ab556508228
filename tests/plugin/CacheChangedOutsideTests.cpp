// Another program changes the program cache file while a host runs an
// instance: a backup restored with cp, a cut, a rewrite in place, a removal,
// a file renamed over it. The instance goes on reading the bank it loaded,
// and its close leaves the file as the other program made it or writes the
// instance's own bank whole: never a crash, never a bank read wrongly.
//
// Each case runs its instance in a child process (this test binary, filtered
// to the child's part), so that a crash fails the case, not the whole run.

#include <gtest/gtest.h>

#include "VareskResources.h"
#include "device/BankTestSupport.h"
#include "library/FileMan.h"
#include "plugin/PluginProcessor.h"
#include "support/Bytes.h"
#include "support/ChildTest.h"
#include "support/TestDataFolder.h"

#include <fcntl.h>
#include <unistd.h>

namespace
{
    constexpr int programs = 138;
    constexpr int usersProgram = 4100;      // written in an earlier session
    constexpr int writtenLater = 4101;      // written while the file is changed

    const char* const caseVariable = "VARESK_OUTSIDE_CHANGE_CASE";

    juce::MemoryBlock programBytes (int seed)
    {
        juce::MemoryBlock bytes ("ZT3", 3);

        for (int i = 0; i < 3000; ++i)
            bytes.append (juce::String::charToString ((juce::juce_wchar) ('a' + (i * 7 + seed) % 26)).toRawUTF8(), 1);

        return bytes;
    }

    juce::MemoryBlock nameBytes (const char* name)
    {
        return juce::MemoryBlock (juce::String (name).paddedRight (' ', 20).toRawUTF8(), 20);
    }

    void writeProgram (DataMBHolderClass& store, int id, int seed, const char* name)
    {
        store.SetItemWithName (id, programBytes (seed), nameBytes (name));
    }

    /** The factory bank with the programs the user wrote into it. */
    juce::MemoryBlock factoryWith (std::initializer_list<int> writes)
    {
        DataMBHolderClass store;
        store.loadBank (programs, resource_Factory_QV6_Prog_Banks_qv6_programData_dat,
                        (size_t) resource_Factory_QV6_Prog_Banks_qv6_programData_dat_size);

        for (auto id : writes)
            writeProgram (store, id, id, id == usersProgram ? "Users Own" : "Written Later");

        return store.copyBankData();
    }

    juce::MemoryBlock cacheAtStart()        { return factoryWith ({ usersProgram }); }

    juce::MemoryBlock shorterValidCache()
    {
        const auto bank = makeBank (programs, { { usersProgram, nameBytes ("Backup") } });
        return { bank.data(), bank.size() };
    }

    juce::MemoryBlock firstBytes (const juce::MemoryBlock& bytes, size_t count)   { return { bytes.getData(), count }; }

    /** Other bytes of the same size: the bank turned by some records, so
        every slot's record stands somewhere else. */
    juce::MemoryBlock turned (const juce::MemoryBlock& bytes)
    {
        const auto by = bytes.getSize() / 3;
        juce::MemoryBlock result (static_cast<const char*> (bytes.getData()) + by, bytes.getSize() - by);
        result.append (bytes.getData(), by);
        return result;
    }

    /** How the other program changes the file. */
    enum class Way { cut, writeTruncating, rewriteInPlace, remove, renameOver };

    struct OutsideChange
    {
        const char* what;
        Way way;
        std::function<juce::MemoryBlock (const juce::MemoryBlock& start)> leaves;   // the file's content afterwards
    };

    const OutsideChange outsideChanges[] =
    {
        { "cut to nothing",                  Way::cut,             [] (auto&)       { return juce::MemoryBlock(); } },
        { "cut to half",                     Way::cut,             [] (auto& start) { return firstBytes (start, start.getSize() / 2); } },
        { "a shorter valid cache cp'd over", Way::writeTruncating, [] (auto&)       { return shorterValidCache(); } },
        { "rewritten in place, same size",   Way::rewriteInPlace,  [] (auto& start) { return turned (start); } },
        { "removed",                         Way::remove,          [] (auto&)       { return juce::MemoryBlock(); } },
        { "replaced by another file",        Way::renameOver,      [] (auto&)       { return factoryWith ({}); } },
    };

    const char* pathOf (const juce::File& file)     { return file.getFullPathName().toRawUTF8(); }

    bool writeAll (int fd, const juce::MemoryBlock& bytes)
    {
        const auto written = bytes.isEmpty() ? 0 : ::write (fd, bytes.getData(), bytes.getSize());
        return ::close (fd) == 0 && written == (ssize_t) bytes.getSize();
    }

    /** Changes the file as other programs do, never through the plug-in's writer
        (apart from the rename, which is what it does itself). */
    bool applyChange (const OutsideChange& change, const juce::File& file)
    {
        const auto start = cacheAtStart();
        const auto content = change.leaves (start);

        switch (change.way)
        {
            case Way::cut:              return ::truncate (pathOf (file), (off_t) content.getSize()) == 0;
            case Way::writeTruncating:  return writeAll (::open (pathOf (file), O_WRONLY | O_TRUNC), content);
            case Way::rewriteInPlace:   return writeAll (::open (pathOf (file), O_WRONLY), content);
            case Way::remove:           return ::unlink (pathOf (file)) == 0;
            case Way::renameOver:       return FileMan::writeWholeFile (file, content);
        }

        return false;
    }

    /** Every present program with its name, as the program panel lists them. */
    std::map<int, juce::String> namesOf (const DataMBHolderClass& store)
    {
        std::map<int, juce::String> names;

        for (auto id : store.PopulateBanks (4, 0))
            names[id] = store.GetObjName (id);

        return names;
    }

    /** Runs this binary's child part for one case, in the parent's data folder. */
    ChildTest::Result runChildCase (size_t changeIndex, bool instanceWrites)
    {
        const auto which = std::to_string (changeIndex) + (instanceWrites ? "w" : "");
        ChildTest child ("CacheChangedOutside.DISABLED_ChildInstance", { std::string (caseVariable) + "=" + which },
                         TestDataFolder::root().getChildFile ("child.log"));
        return child.wait();
    }
}

//==============================================================================
TEST (CacheChangedOutside, NeverCrashesAndNeverWritesBackABankReadWrongly)
{
    const auto file = FileMan().DataFileProgram();
    const auto start = cacheAtStart();
    const auto withLaterWrite = factoryWith ({ usersProgram, writtenLater });

    for (size_t i = 0; i < std::size (outsideChanges); ++i)
    {
        const auto& change = outsideChanges[i];

        for (auto instanceWrites : { false, true })
        {
            SCOPED_TRACE (juce::String (change.what) + (instanceWrites ? ", the instance writes a program afterwards" : ""));
            TestDataFolder::clear();
            ASSERT_TRUE (FileMan::writeWholeFile (file, start));

            const auto run = runChildCase (i, instanceWrites);
            EXPECT_TRUE (run.passed()) << run.describe();

            // Left as the other program made it, or the instance's own bank whole.
            const auto ownBank = instanceWrites ? withLaterWrite : start;
            const auto leftAlone = ! instanceWrites && change.way != Way::remove;
            const auto content = contentOf (file);
            EXPECT_TRUE (file.existsAsFile());
            EXPECT_EQ (content, leftAlone ? change.leaves (start) : ownBank)
                << content.getSize() << " bytes where " << (leftAlone ? "the other program's file" : "the instance's own bank")
                << " was expected";
        }
    }

    TestDataFolder::clear();
}

// The instance of one case, run by the test above in a child process.
TEST (CacheChangedOutside, DISABLED_ChildInstance)
{
    const auto which = juce::SystemStats::getEnvironmentVariable (caseVariable, {});
    ASSERT_TRUE (which.isNotEmpty() && ChildTest::isChild()) << "run by CacheChangedOutside.NeverCrashesAndNeverWritesBackABankReadWrongly";
    ChildTest::useParentsDataFolder();

    const auto& change = outsideChanges[(size_t) which.getIntValue()];
    const auto instanceWrites = which.endsWithChar ('w');
    const auto file = FileMan().DataFileProgram();

    auto processor = std::make_unique<VareskAudioProcessor>();
    auto& store = processor->cntrState.zt3.programBank->store;
    const auto names = namesOf (store);
    const auto item = store.GetItem (usersProgram);
    ASSERT_EQ (store.GetObjName (usersProgram), "Users Own           ");

    ASSERT_TRUE (applyChange (change, file));

    // What a click on PROGRAM reads: every name, and the user's program whole.
    EXPECT_TRUE (namesOf (store) == names) << "the programs read other names than before the change";
    EXPECT_TRUE (store.GetItem (usersProgram) == item) << "the user's program reads other bytes than before the change";

    if (instanceWrites)
    {
        writeProgram (store, writtenLater, writtenLater, "Written Later");
        EXPECT_EQ (store.GetObjName (writtenLater), "Written Later       ");
    }

    processor.reset();
}
