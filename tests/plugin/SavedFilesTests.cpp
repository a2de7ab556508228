// The files an instance reads at creation and writes at close, as hosts meet
// them: a first start, files another user's run left unreadable, things that
// are not files at all, and several instances open at once.

#include <gtest/gtest.h>

#include "library/FileMan.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Comp.h"
#include "plugin/PluginProcessor.h"
#include "support/Bytes.h"
#include "support/TestDataFolder.h"

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    using FileOf = juce::File (FileMan::*)() const;

    struct NamedFile { const char* what; FileOf file; };

    const NamedFile instanceFiles[] = {
        { "settings",       &FileMan::SettingsFile },
        { "ports",          &FileMan::MidiPortsFile },
        { "program cache",  &FileMan::DataFileProgram },
        { "multi cache",    &FileMan::DataFileSetup },
        { "chain cache",    &FileMan::DataFileFXChain },
        { "multi info",     &FileMan::DataFileMultiInfo },
        { "bank",           &FileMan::Arrangement_FXP_BANK },
        { "current patch",  &FileMan::CurrentPatchFile },
        { "library",        &FileMan::ObjectLib },
    };

    juce::File fileOf (FileOf file)     { return (FileMan().*file)(); }

    /** The library window opened on the library view, an arrangement added, closed. */
    void addToLibrary (VareskAudioProcessor& processor, const juce::String& name)
    {
        Lib_Manager_Comp window (processor);
        window.buildContent();
        Lib_Manager_Comp::findButton (window.windowButtons, Lib_Manager_Comp::libraryId)->reportPress();
        ASSERT_NE (window.libraryView, nullptr);
        juce::MemoryBlock state;
        processor.getCurrentProgramStateInformation (state);
        window.libraryView->list.addItem (name, state);
    }

    /** A session that changes what a user changes: a slot name, the clock
        setting, the ports, the library. */
    void runChangingSession (const juce::String& slotName)
    {
        VareskAudioProcessor processor;
        processor.changeProgramName (3, slotName);
        processor.cntrState.iniSettings.set (MidiCntrState::clockSlot, "1");
        processor.cntrState.ReadWriteIni (1);
        processor.cntrState.portNames.set (0, "Other Input");
        processor.cntrState.ReadWritePorts (1);
        addToLibrary (processor, slotName);
    }

    void runFirstStart()
    {
        VareskAudioProcessor processor;
        Lib_Manager_Comp window (processor);
        window.buildContent();
        Lib_Manager_Comp::findButton (window.windowButtons, Lib_Manager_Comp::libraryId)->reportPress();
    }

    /** A first start, with every file it leaves written. */
    void runFirstStartToTheEnd()
    {
        runFirstStart();
        TestDataFolder::awaitWrites();
    }

    /** The file another user's run left: mode 000. Where the tests run as
        root, who reads any file, this thread's file accesses are made as
        another user meanwhile (the folders opened to that user). */
    struct UnreadableToThisRun
    {
        explicit UnreadableToThisRun (const juce::File& f) : file (f)
        {
            ::chmod (path (file), 0);

            if (::geteuid() == 0)
            {
                ::chmod (path (TestDataFolder::root()), 0755);
                ::chmod (path (TestDataFolder::dataFolder()), 0777);
                ::setfsgid (65534);
                ::setfsuid (65534);
            }

            const auto fd = ::open (path (file), O_RDONLY);
            works = fd < 0;

            if (fd >= 0)
                ::close (fd);
        }

        ~UnreadableToThisRun()
        {
            if (::geteuid() == 0)
            {
                ::setfsuid (0);
                ::setfsgid (0);
                ::chmod (path (TestDataFolder::root()), 0700);
            }

            ::chmod (path (file), 0644);
        }

        static const char* path (const juce::File& f)     { return f.getFullPathName().toRawUTF8(); }

        juce::File file;
        bool works = false;
    };

    struct SavedFiles : public ::testing::Test
    {
        void SetUp() override       { TestDataFolder::clear(); }
        void TearDown() override    { TestDataFolder::clear(); }
    };
}

TEST_F (SavedFiles, AFirstStartLeavesEveryFile)
{
    runFirstStartToTheEnd();

    for (auto& f : instanceFiles)
        EXPECT_TRUE (fileOf (f.file).existsAsFile()) << f.what;
}

// Whatever the instance changes, a file it found but could not read, or that
// is not a regular file, stays as it was; the instance runs on defaults.
TEST_F (SavedFiles, WhatCannotBeReadIsNeverWrittenOver)
{
    enum class Kind { unreadable, fifo, folder };
    const std::pair<Kind, const char*> kinds[] = { { Kind::unreadable, "mode 000" }, { Kind::fifo, "a FIFO" }, { Kind::folder, "a folder" } };
    bool unreadableSkipped = false;

    // Every case starts from the files of one first start.
    runFirstStartToTheEnd();
    const auto firstStart = TestDataFolder::root().getChildFile ("first start");
    ASSERT_TRUE (TestDataFolder::dataFolder().copyDirectoryTo (firstStart));

    for (auto& [kind, kindName] : kinds)
    {
        for (auto& f : instanceFiles)
        {
            SCOPED_TRACE (juce::String (f.what) + " as " + kindName);
            TestDataFolder::clear();
            ASSERT_TRUE (firstStart.copyDirectoryTo (TestDataFolder::dataFolder()));

            const auto file = fileOf (f.file);
            auto before = contentOf (file);
            ASSERT_FALSE (before.isEmpty());

            if (kind == Kind::unreadable)
            {
                // Bytes of the user's own that defaults would not restore.
                before.append ("user's own", 10);
                ASSERT_TRUE (file.replaceWithData (before.getData(), before.getSize()));
                UnreadableToThisRun unreadable (file);

                if (! unreadable.works)
                {
                    unreadableSkipped = true;
                    continue;
                }

                runChangingSession ("Renamed");
            }
            else
            {
                ASSERT_TRUE (file.deleteFile());
                ASSERT_TRUE (kind == Kind::fifo ? ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0
                                                : file.createDirectory().wasOk());
                runChangingSession ("Renamed");
            }

            struct stat info;
            ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0);

            switch (kind)
            {
                case Kind::unreadable:  EXPECT_EQ (contentOf (file), before); break;
                case Kind::fifo:        EXPECT_TRUE (S_ISFIFO (info.st_mode)); break;
                case Kind::folder:      EXPECT_TRUE (S_ISDIR (info.st_mode)); break;
            }
        }
    }

    firstStart.deleteRecursively();

    if (unreadableSkipped)
        GTEST_SKIP() << "this run reads files of mode 000; the FIFO and folder cases ran";
}

// Two instances open in an empty data folder, as a host's first project does:
// A changes a slot name, the current program and the clock setting and closes
// first; B, which also found no files and changed nothing, closes later and
// must not write its defaults over A's files.
TEST_F (SavedFiles, AnUnchangedInstanceThatFoundNoFilesNeverUndoesAnothersSave)
{
    auto a = std::make_unique<VareskAudioProcessor>();
    auto b = std::make_unique<VareskAudioProcessor>();
    a->changeProgramName (3, "From A");
    a->setCurrentProgram (5);
    a->cntrState.iniSettings.set (MidiCntrState::clockSlot, "1");
    a.reset();

    const auto currentPatchOfA = contentOf (fileOf (&FileMan::CurrentPatchFile));
    b.reset();

    EXPECT_EQ (contentOf (fileOf (&FileMan::CurrentPatchFile)), currentPatchOfA);

    VareskAudioProcessor reopened;
    EXPECT_EQ (reopened.cntrState.plugBank.Get_Program_Name (3).trim(), "From A");
    EXPECT_TRUE (reopened.cntrState.clockOption.load());
}

// Two instances: A changes a slot name and the clock setting and closes;
// B changed nothing and closes later. Then both change the same slot: the
// later close wins.
TEST_F (SavedFiles, AnUnchangedInstanceNeverUndoesAnothersSave)
{
    runFirstStart();

    auto a = std::make_unique<VareskAudioProcessor>();
    auto b = std::make_unique<VareskAudioProcessor>();
    a->changeProgramName (3, "From A");
    a->cntrState.iniSettings.set (MidiCntrState::clockSlot, "1");
    a.reset();
    b.reset();

    {
        VareskAudioProcessor reopened;
        EXPECT_EQ (reopened.cntrState.plugBank.Get_Program_Name (3).trim(), "From A");
        EXPECT_TRUE (reopened.cntrState.clockOption.load());
    }

    a = std::make_unique<VareskAudioProcessor>();
    b = std::make_unique<VareskAudioProcessor>();
    a->changeProgramName (3, "Again A");
    b->changeProgramName (3, "Then B");
    a.reset();
    b.reset();

    VareskAudioProcessor reopened;
    EXPECT_EQ (reopened.cntrState.plugBank.Get_Program_Name (3).trim(), "Then B");
}
