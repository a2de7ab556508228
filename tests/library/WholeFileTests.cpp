#include <gtest/gtest.h>

#include "library/FileMan.h"
#include "library/KeptFile.h"
#include "library/WholeFile.h"
#include "support/Bytes.h"
#include "support/MessageLoop.h"
#include "support/TestDataFolder.h"

#include <atomic>
#include <csignal>
#include <thread>
#include <sys/mount.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    juce::MemoryBlock patternBytes (int seed, int size)
    {
        juce::MemoryBlock block ((size_t) size);

        for (int i = 0; i < size; ++i)
            block[(size_t) i] = (char) ((i * 13 + seed * 71 + i / 251) & 0xff);

        return block;
    }

    /** The hidden temporary files the writer leaves beside its targets. */
    juce::Array<juce::File> temporariesIn (const juce::File& folder)
    {
        juce::Array<juce::File> found;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
            if (entry.getFile().getFileName().startsWithChar ('.') && entry.getFile().getFileName().contains ("_temp"))
                found.add (entry.getFile());

        return found;
    }

    /** Waits for a child process up to the deadline (killing it then): true when it exited with 0. */
    bool childSucceeded (pid_t child)
    {
        int status = -1;

        if (! messageloop::waitUntil ([&] { return ::waitpid (child, &status, WNOHANG) == child; }))
        {
            ::kill (child, SIGKILL);
            ::waitpid (child, &status, 0);
            return false;
        }

        return WIFEXITED (status) && WEXITSTATUS (status) == 0;
    }

    struct WholeFileTest : public ::testing::Test
    {
        void SetUp() override       { TestDataFolder::clear(); folder.createDirectory(); }
        void TearDown() override    { WholeFile::setAfterWriteForTests ({}); TestDataFolder::clear(); }

        juce::File folder = TestDataFolder::dataFolder();
    };
}

//==============================================================================
// The disk takes only the first page of a save: the writer must notice the
// short temporary file and leave the previous library as it was.
TEST_F (WholeFileTest, AShortWriteFailsAndKeepsThePreviousFile)
{
    const auto target = folder.getChildFile ("Library.qv6_arrlib");
    const auto previous = patternBytes (1, 3000);
    ASSERT_TRUE (FileMan::writeWholeFile (target, previous));

    WholeFile::setAfterWriteForTests ([] (const juce::File& temporary)
    {
        ASSERT_EQ (::truncate (temporary.getFullPathName().toRawUTF8(), 4096), 0);
    });

    EXPECT_FALSE (FileMan::writeWholeFile (target, patternBytes (2, 4490)));
    EXPECT_EQ (contentOf (target), previous);
    EXPECT_TRUE (temporariesIn (folder).isEmpty());
}

// The rename that gives the finished temporary file the target's name fails
// (a folder that holds the earlier file has taken the name meanwhile): the
// save fails, the earlier file is whole, and the kept file still has its
// change to save once the earlier file is back.
TEST_F (WholeFileTest, AFailedRenameFailsTheSaveAndTheChangeIsSavedLater)
{
    const auto target = folder.getChildFile ("tormipqv6.dat");
    const auto aside = folder.getChildFile ("aside");
    const auto earlier = patternBytes (1, 3000), changed = patternBytes (2, 3500);
    ASSERT_TRUE (FileMan::writeWholeFile (target, earlier));

    KeptFile kept (target);
    juce::MemoryBlock content;
    ASSERT_EQ (kept.load (content), WholeFile::Found::content);

    WholeFile::setAfterWriteForTests ([&] (const juce::File&)
    {
        ASSERT_TRUE (aside.createDirectory().wasOk());
        ASSERT_TRUE (target.moveFileTo (aside.getChildFile ("earlier")));
        ASSERT_TRUE (aside.moveFileTo (target));
    });
    EXPECT_FALSE (kept.save (changed));
    WholeFile::setAfterWriteForTests ({});

    ASSERT_TRUE (target.isDirectory());
    EXPECT_EQ (contentOf (target.getChildFile ("earlier")), earlier);
    EXPECT_TRUE (temporariesIn (folder).isEmpty());

    ASSERT_TRUE (target.getChildFile ("earlier").moveFileTo (aside));
    ASSERT_TRUE (target.deleteRecursively());
    ASSERT_TRUE (aside.moveFileTo (target));
    EXPECT_TRUE (kept.save (changed));
    EXPECT_EQ (contentOf (target), changed) << "the change was taken as saved";
}

// The same through a real file system with one free page left.
TEST_F (WholeFileTest, ANearlyFullDiskFailsAndKeepsThePreviousFile)
{
    const auto disk = TestDataFolder::root().getChildFile ("small disk");
    ASSERT_TRUE (disk.createDirectory().wasOk());

    if (::mount ("tmpfs", disk.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small tmpfs can be mounted here";

    struct Unmount { juce::File at; ~Unmount() { ::umount2 (at.getFullPathName().toRawUTF8(), MNT_DETACH); } } unmount { disk };

    const auto target = disk.getChildFile ("Library.qv6_arrlib");
    const auto previous = patternBytes (3, 1000);
    ASSERT_TRUE (FileMan::writeWholeFile (target, previous));

    // Fill the disk, then give one page back.
    const auto filler = disk.getChildFile ("filler");
    {
        const auto fd = ::open (filler.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE (fd, 0);
        const auto page = patternBytes (4, 4096);

        while (::write (fd, page.getData(), page.getSize()) == (ssize_t) page.getSize())
        {}

        ASSERT_EQ (::ftruncate (fd, (filler.getSize() / 4096 - 1) * 4096), 0);
        ::close (fd);
    }

    struct statvfs space;
    ASSERT_EQ (::statvfs (disk.getFullPathName().toRawUTF8(), &space), 0);
    const auto freeBytes = (int) (space.f_bavail * space.f_frsize);
    ASSERT_GE (freeBytes, 4096);
    const auto tooLarge = patternBytes (5, freeBytes + 394);

    EXPECT_FALSE (FileMan::writeWholeFile (target, tooLarge));
    EXPECT_EQ (contentOf (target), previous);
    EXPECT_TRUE (temporariesIn (disk).isEmpty());

    // With room again the save goes through.
    ASSERT_TRUE (filler.deleteFile());
    EXPECT_TRUE (FileMan::writeWholeFile (target, tooLarge));
    EXPECT_EQ (contentOf (target), tooLarge);
}

// A FIFO at a path would block an open for ever; a folder is no file either.
TEST_F (WholeFileTest, OnlyRegularFilesAreReadOrReplaced)
{
    const auto fifo = folder.getChildFile ("tormipqv6.dat");
    const auto directory = folder.getChildFile ("qv6ports.dat");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (directory.createDirectory().wasOk());

    for (auto& path : { fifo, directory })
    {
        juce::MemoryBlock content;
        EXPECT_EQ (WholeFile::read (path, content), WholeFile::Found::unreadable) << path.getFileName();
        EXPECT_TRUE (FileMan::readFileStart (path, 100).isEmpty());
        EXPECT_FALSE (FileMan::writeWholeFile (path, patternBytes (6, 10)));
        EXPECT_FALSE (WholeFile::isRegularFile (path));

        WholeFile::Stamp stamp;
        EXPECT_EQ (WholeFile::stampOf (path, stamp), WholeFile::Found::unreadable) << path.getFileName();
        EXPECT_EQ (WholeFile::readStamped (path, content, stamp), WholeFile::Found::unreadable) << path.getFileName();
        EXPECT_EQ (stamp, WholeFile::Stamp()) << path.getFileName();
        EXPECT_FALSE (WholeFile::holdsExactly (path, "abc", 3, stamp)) << path.getFileName();
    }

    struct stat info;
    ASSERT_EQ (::stat (fifo.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
    EXPECT_TRUE (directory.isDirectory());

    juce::MemoryBlock content;
    EXPECT_EQ (WholeFile::read (folder.getChildFile ("none"), content), WholeFile::Found::nothing);
}

// A stamp names one content of a file: whatever another program does to the
// file gives it another stamp, and a read says which content it read.
TEST_F (WholeFileTest, StampsTellEveryChangeAndReadsSayWhatTheyRead)
{
    const auto target = folder.getChildFile ("QV6_Program Data.dat");
    const auto path = target.getFullPathName().toRawUTF8();
    ASSERT_TRUE (FileMan::writeWholeFile (target, patternBytes (3, 300000)));

    struct Case { const char* what; std::function<bool()> change; };
    const Case cases[] =
    {
        { "rewritten in place, same size",  [&] { auto fd = ::open (path, O_WRONLY); auto b = patternBytes (4, 300000);
                                                  return ::write (fd, b.getData(), b.getSize()) == 300000 && ::close (fd) == 0; } },
        { "one byte changed in place",      [&] { auto fd = ::open (path, O_WRONLY); return ::pwrite (fd, "x", 1, 1000) == 1 && ::close (fd) == 0; } },
        { "cut",                            [&] { return ::truncate (path, 1000) == 0; } },
        { "replaced by a rename",           [&] { return FileMan::writeWholeFile (target, patternBytes (5, 300000)); } },
        { "emptied",                        [&] { return ::truncate (path, 0) == 0; } },
    };

    WholeFile::Stamp stamp;
    juce::MemoryBlock content;
    ASSERT_EQ (WholeFile::readStamped (target, content, stamp), WholeFile::Found::content);
    EXPECT_EQ (content, patternBytes (3, 300000));

    for (auto& c : cases)
    {
        WholeFile::Stamp now;
        ASSERT_EQ (WholeFile::stampOf (target, now), WholeFile::Found::content) << c.what;
        EXPECT_EQ (now, stamp) << c.what << ": nothing changed yet";

        // File times move in the system clock's ticks (milliseconds).
        juce::Thread::sleep (20);
        ASSERT_TRUE (c.change()) << c.what;
        ASSERT_EQ (WholeFile::stampOf (target, now), WholeFile::Found::content) << c.what;
        EXPECT_NE (now, stamp) << c.what;

        ASSERT_EQ (WholeFile::readStamped (target, content, stamp), WholeFile::Found::content) << c.what;
        EXPECT_EQ (content, contentOf (target)) << c.what;
        EXPECT_EQ (stamp, now) << c.what;
    }

    EXPECT_EQ (stamp.size, 0);
    EXPECT_EQ (WholeFile::readStamped (folder.getChildFile ("none"), content, stamp), WholeFile::Found::nothing);
}

// A cache file is recognised as a known bank only when every byte matches.
TEST_F (WholeFileTest, FilesAreComparedExactly)
{
    const auto target = folder.getChildFile ("QV6_FX Chain Data.dat");
    ASSERT_TRUE (FileMan::writeWholeFile (target, patternBytes (4, 300000)));

    struct Case { const char* what; juce::MemoryBlock data; bool holds; };
    const Case cases[] =
    {
        { "the same bytes",           patternBytes (4, 300000), true },
        { "one byte apart at the end", [&] { auto b = patternBytes (4, 300000); b[299999] ^= 1; return b; }(), false },
        { "one byte fewer",           patternBytes (4, 299999), false },
        { "other bytes",              patternBytes (3, 300000), false },
        { "no bytes",                 {}, false },
    };

    WholeFile::Stamp now;
    ASSERT_EQ (WholeFile::stampOf (target, now), WholeFile::Found::content);

    for (auto& c : cases)
    {
        WholeFile::Stamp stamp;
        EXPECT_EQ (WholeFile::holdsExactly (target, c.data.getData(), c.data.getSize(), stamp), c.holds) << c.what;
        EXPECT_EQ (stamp == now, c.holds) << c.what;
    }

    // An empty file holds nothing to compare.
    ASSERT_TRUE (FileMan::writeWholeFile (target, juce::MemoryBlock()));
    WholeFile::Stamp stamp;
    EXPECT_FALSE (WholeFile::holdsExactly (target, "", 0, stamp));
}

// Another program writes the file while it is read: the read takes the
// version that stood still while it was read, and gives up on a file that
// never does (a mixture of two versions is no content of the file).
TEST_F (WholeFileTest, AFileChangedWhileReadIsReadAgain)
{
    const auto target = folder.getChildFile ("QV6_Multi Data.dat");
    ASSERT_TRUE (FileMan::writeWholeFile (target, patternBytes (6, 200000)));

    for (auto changes : { 1, 10 })
    {
        int left = changes;
        WholeFile::setAfterReadForTests ([&] (const juce::File& file, juce::int64)
        {
            if (file == target && left > 0)
                FileMan::writeWholeFile (target, patternBytes (7 + left--, 200000));
        });

        WholeFile::Stamp stamp, now;
        juce::MemoryBlock content;
        const auto found = WholeFile::readStamped (target, content, stamp);
        WholeFile::setAfterReadForTests ({});
        ASSERT_EQ (WholeFile::stampOf (target, now), WholeFile::Found::content);

        if (changes == 1)
        {
            EXPECT_EQ (found, WholeFile::Found::content);
            EXPECT_EQ (content, patternBytes (7 + 1, 200000));
            EXPECT_EQ (stamp, now);
        }
        else
        {
            EXPECT_EQ (found, WholeFile::Found::unreadable);
            EXPECT_TRUE (content.isEmpty());
        }
    }
}

//==============================================================================
// A write that must not replace another writer's file: it lands only where
// no file is there at that moment, however late the other file appears.
TEST_F (WholeFileTest, AWriteIfMissingKeepsAFileThatAppearsBeforeItLands)
{
    struct Case { const char* what; bool before; bool whileWriting; WholeFile::Landed landed; };
    const Case cases[] =
    {
        { "no file",                          false, false, WholeFile::Landed::written },
        { "a file there before",              true,  false, WholeFile::Landed::keptExisting },
        { "a file written while this writes", false, true,  WholeFile::Landed::keptExisting },
    };

    const auto target = folder.getChildFile ("qv6programs.dat");
    const auto ours = patternBytes (1, 5000), theirs = patternBytes (2, 7000);

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        target.deleteFile();

        if (c.before)
            ASSERT_TRUE (FileMan::writeWholeFile (target, theirs));

        // The other writer's own write passes the hook too: it acts once.
        if (c.whileWriting)
            WholeFile::setAfterWriteForTests ([&, acted = false] (const juce::File&) mutable
            {
                if (! std::exchange (acted, true))
                    ASSERT_TRUE (FileMan::writeWholeFile (target, theirs));
            });

        EXPECT_EQ (WholeFile::writeIfMissing (target, ours.getData(), ours.getSize()), c.landed);
        WholeFile::setAfterWriteForTests ({});
        EXPECT_EQ (contentOf (target), c.landed == WholeFile::Landed::written ? ours : theirs);
        EXPECT_TRUE (temporariesIn (folder).isEmpty());
    }
}

// On a file system without hard links (exFAT, FAT), a write that must not
// replace a file and a plain write of the same missing file land in the same
// moment: whichever lands first, the plain write's file is the one that
// stays, and a reader meanwhile finds no file or a whole one.
TEST_F (WholeFileTest, WithoutHardLinksAWriteIfMissingNeverReplacesAFileLandingAtOnce)
{
    constexpr int rounds = 300;
    const auto target = folder.getChildFile ("qv6programs.dat");
    const auto missingOnly = patternBytes (1, 60000), plain = patternBytes (2, 70000);
    const auto hardLinksRefusedBefore = WholeFile::refuseHardLinksForTests (true);

    // Both writers leave the hook together, each with its file written.
    std::atomic<int> arrived { 0 };
    WholeFile::setAfterWriteForTests ([&] (const juce::File&)
    {
        ++arrived;
        const auto end = juce::Time::getMillisecondCounterHiRes() + messageloop::deadlineMs();

        while (arrived.load() < 2 && juce::Time::getMillisecondCounterHiRes() < end)
            std::this_thread::yield();
    });

    for (int round = 0; round < rounds; ++round)
    {
        target.deleteFile();
        arrived = 0;
        std::atomic<bool> writing { true };
        std::atomic<int> partialReads { 0 };
        auto landed = WholeFile::Landed::failed;
        bool plainWritten = false;

        std::thread reader ([&]
        {
            while (writing)
            {
                const auto content = contentOf (target);

                if (! content.isEmpty() && content != missingOnly && content != plain)
                    ++partialReads;
            }
        });
        std::thread ifMissing ([&] { landed = WholeFile::writeIfMissing (target, missingOnly.getData(), missingOnly.getSize()); });
        plainWritten = FileMan::writeWholeFile (target, plain);
        ifMissing.join();
        writing = false;
        reader.join();

        EXPECT_TRUE (plainWritten) << "round " << round;
        EXPECT_NE (landed, WholeFile::Landed::failed) << "round " << round;
        EXPECT_EQ (contentOf (target), plain) << "round " << round << ": the plain write's file was replaced";
        EXPECT_EQ (partialReads.load(), 0) << "round " << round;
        EXPECT_TRUE (temporariesIn (folder).isEmpty()) << "round " << round;

        if (HasFailure())
            break;
    }

    WholeFile::refuseHardLinksForTests (hardLinksRefusedBefore);
}

//==============================================================================
// Instances in one process, or in two, may save their first files at once
// into a data folder that does not exist yet: each must find the folder made,
// whoever made each level of it, and every file must land whole.
TEST_F (WholeFileTest, WritersMakingOneMissingFolderAtOnceAllLand)
{
    constexpr int writers = 8, rounds = 40;
    constexpr int processes = 2;

    for (int round = 0; round < rounds; ++round)
    {
        const auto top = folder.getChildFile ("round " + juce::String (round));
        const auto nested = top.getChildFile ("a").getChildFile ("b").getChildFile ("c");
        auto fileOf = [&] (int process, int writer) { return nested.getChildFile ("p" + juce::String (process) + "w" + juce::String (writer) + ".dat"); };
        auto bytesOf = [&] (int process, int writer) { return patternBytes (round * 100 + process * writers + writer, 3000 + writer * 17); };

        // Each process starts its writers at once, and the second process
        // starts when the first does (both wait for the same byte of a pipe).
        int gate[2];
        ASSERT_EQ (::pipe (gate), 0);

        auto writeAll = [&] (int process)
        {
            char go = 0;
            const auto opened = ::read (gate[0], &go, 1) == 1;
            std::atomic<int> ready { 0 }, failed { 0 };
            std::vector<std::thread> threads;

            for (int w = 0; w < writers; ++w)
                threads.emplace_back ([&, w]
                {
                    for (++ready; ready.load() < writers;) {}

                    if (! FileMan::writeWholeFile (fileOf (process, w), bytesOf (process, w)))
                        ++failed;
                });

            for (auto& t : threads)
                t.join();

            return opened && failed.load() == 0;
        };

        const auto child = ::fork();
        ASSERT_GE (child, 0);

        if (child == 0)
            ::_exit (writeAll (1) ? 0 : 1);

        const char go[2] = { 1, 1 };
        ASSERT_EQ (::write (gate[1], go, 2), 2);
        const auto parentWrote = writeAll (0);
        int status = -1;
        ::waitpid (child, &status, 0);
        ::close (gate[0]);
        ::close (gate[1]);

        EXPECT_TRUE (parentWrote) << "round " << round << ": a writer of this process failed";
        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "round " << round << ": a writer of the other process failed";

        for (int p = 0; p < processes; ++p)
            for (int w = 0; w < writers; ++w)
                EXPECT_EQ (contentOf (fileOf (p, w)), bytesOf (p, w)) << "round " << round << ", process " << p << ", writer " << w;

        if (HasFailure())
            return;
    }
}

// Processes forked without running another program start with one copy of
// their parent's state: when they write one file at once, each must still
// write a temporary file of its own, so that every write lands whole.
TEST_F (WholeFileTest, ForkedWritersOfOneFileEachLandAWholeFile)
{
    constexpr int processes = 4, rounds = 40;
    const auto target = folder.getChildFile ("QV6_Program Data.dat");
    const auto bytesOf = [] (int round, int process) { return patternBytes (round * processes + process, 200000 + process * 1000); };

    for (int round = 0; round < rounds; ++round)
    {
        // The children start writing when the same pipe gives each its byte.
        int gate[2];
        ASSERT_EQ (::pipe (gate), 0);
        std::vector<pid_t> children;

        for (int p = 0; p < processes; ++p)
        {
            const auto child = ::fork();
            ASSERT_GE (child, 0);

            if (child == 0)
            {
                char go = 0;
                const auto opened = ::read (gate[0], &go, 1) == 1;
                ::_exit (opened && FileMan::writeWholeFile (target, bytesOf (round, p)) ? 0 : 1);
            }

            children.push_back (child);
        }

        const std::vector<char> go ((size_t) processes, 1);
        ASSERT_EQ (::write (gate[1], go.data(), go.size()), (ssize_t) go.size());
        int failed = 0;

        for (auto child : children)
            failed += childSucceeded (child) ? 0 : 1;

        ::close (gate[0]);
        ::close (gate[1]);

        const auto content = contentOf (target);
        bool whole = false;

        for (int p = 0; p < processes; ++p)
            whole = whole || content == bytesOf (round, p);

        EXPECT_EQ (failed, 0) << "round " << round << ": writes failed";
        EXPECT_TRUE (whole) << "round " << round << ": " << content.getSize() << " bytes of no writer's";
        EXPECT_TRUE (temporariesIn (folder).isEmpty()) << "round " << round;

        if (HasFailure())
            return;
    }
}

//==============================================================================
namespace
{
    /** Points the data folder at a fresh root for the scope, as another user's session would. */
    struct OtherDataFolder
    {
        explicit OtherDataFolder (const juce::String& name)
            : root (TestDataFolder::root().getChildFile (name)),
              previous (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
        {
            root.deleteRecursively();
            root.getChildFile ("config").createDirectory();
            dataFolder().createDirectory();
        }

        ~OtherDataFolder()
        {
            ::setenv ("XDG_CONFIG_HOME", previous.toRawUTF8(), 1);
            root.deleteRecursively();
        }

        void use() const        { ::setenv ("XDG_CONFIG_HOME", root.getChildFile ("config").getFullPathName().toRawUTF8(), 1); }
        juce::File dataFolder() const   { return root.getChildFile ("Varesk QV 6"); }

        juce::File root;
        juce::String previous;
    };

    juce::File fileAged (const juce::File& file, juce::RelativeTime age)
    {
        file.replaceWithText ("left behind");
        file.setLastModificationTime (juce::Time::getCurrentTime() - age);
        return file;
    }
}

TEST (StaleTemporaries, GoWhenTheDataFolderIsFirstUsed)
{
    const OtherDataFolder other ("stale run");
    const auto folder = other.dataFolder();

    const auto stale = fileAged (folder.getChildFile (".Library_temp1a2b3c4d.qv6_arrlib"), juce::RelativeTime::hours (2));
    const auto staleNoExtension = fileAged (folder.getChildFile (".qv6ports_temp7f.dat"), juce::RelativeTime::minutes (10));
    const auto young = fileAged (folder.getChildFile (".tormipqv6_temp00c0ffee.dat"), juce::RelativeTime::seconds (20));
    const auto notOurs = fileAged (folder.getChildFile (".notes_temporary.txt"), juce::RelativeTime::hours (2));
    const auto visible = fileAged (folder.getChildFile ("Library_temp1a2b3c4d.qv6_arrlib"), juce::RelativeTime::hours (2));

    other.use();
    EXPECT_EQ (FileMan::dataFolder(), folder);

    EXPECT_FALSE (stale.exists());
    EXPECT_FALSE (staleNoExtension.exists());
    EXPECT_TRUE (young.exists()) << "a save of another instance may still be writing it";
    EXPECT_TRUE (notOurs.exists());
    EXPECT_TRUE (visible.exists());
}

//==============================================================================
// A child process saves two files in a loop and is killed at random moments:
// each file must always be one of the versions saved, and the leftovers of
// an earlier run go at the child's first use of the data folder.
TEST (KilledSaves, LeaveOnlySavedVersionsAndNoOldLeftovers)
{
    const OtherDataFolder other ("kill run");
    const auto folder = other.dataFolder();
    const auto oldLeftover = fileAged (folder.getChildFile (".Library_temp0badf00d.qv6_arrlib"), juce::RelativeTime::hours (1));
    const juce::StringArray names { "Library.qv6_arrlib", "tormipqv6.dat" };

    std::vector<juce::MemoryBlock> versions;

    for (int v = 0; v < 6; ++v)
        versions.push_back (patternBytes (v, 1000 + v * 37000));

    for (auto& name : names)
        ASSERT_TRUE (FileMan::writeWholeFile (folder.getChildFile (name), versions[0]));

    const auto runStart = juce::Time::getCurrentTime() - juce::RelativeTime::seconds (2);
    juce::Random random (20261213);

    // A number of kills, not a time: a busy machine forks more slowly.
    for (int kills = 1; kills <= 30; ++kills)
    {
        const auto child = ::fork();
        ASSERT_GE (child, 0);

        if (child == 0)
        {
            other.use();

            for (int i = 0;; ++i)
                FileMan::writeWholeFile (FileMan::dataFile (names[i % 2]), versions[(size_t) (i / 2) % versions.size()]);
        }

        // The first child is given the time its first use of the folder takes
        // (a sanitizer build forks and starts slowly); later ones die anywhere.
        if (kills == 1)
            messageloop::waitUntil ([&] { return ! oldLeftover.exists(); });

        ::usleep ((useconds_t) (1000 + random.nextInt (25000)));
        ::kill (child, SIGKILL);
        int status = 0;
        ::waitpid (child, &status, 0);

        for (auto& name : names)
        {
            const auto content = contentOf (folder.getChildFile (name));
            EXPECT_TRUE (std::find (versions.begin(), versions.end(), content) != versions.end())
                << name << " after kill " << kills << " holds " << content.getSize() << " bytes of no saved version";
        }
    }

    EXPECT_FALSE (oldLeftover.exists());

    for (auto& temporary : temporariesIn (folder))
        EXPECT_GE (temporary.getLastModificationTime(), runStart) << temporary.getFileName();
}
