// Arrangement files through the file-dialog seam, the processor and the
// emulated instrument.

#include "plugin/ConnectedProcessor.h"

#include "library/FileDialogs.h"
#include "library/FileMan.h"
#include "mainwindow/ArrangementFile.h"
#include "support/Bytes.h"
#include "support/MessageLoop.h"
#include "support/ResidentMemory.h"

#include <unistd.h>

using namespace connected;
using messageloop::pumpUntil;

namespace
{
    // These tests save and load arrangement files with a scripted answer in place of the file
    // dialog, then compare the processor's values, the file's bytes and what the emulated
    // instrument received. A change is complete only after handOver and then
    // waitForOutputDelivered; what the instrument received is cleared or read after both, so that
    // messages of one step are not counted for the next. The arrangement files are removed before
    // and after each test, because they lie outside the data folder.
    constexpr int arrangedChannel = 2;                // MIDI channel 3
    constexpr int arrangedProgramRow = DATA_OPER::channelRow (arrangedChannel, DATA_OPER::programSlot);
    constexpr int modeRow = DATA_OPER::modeIndex;

    /** The user names a file in the data folder's parent folder. */
    FileDialogs::Answer typing (juce::String name, std::vector<FileDialogs::Request>* seen = nullptr)
    {
        // The name is copied into the answer but the request list is only pointed to, so the list
        // must outlive the answer.
        return [name, seen] (const FileDialogs::Request& r) -> std::optional<juce::File>
        {
            if (seen != nullptr)
                seen->push_back (r);

            // The name is passed on just as typed, without an extension: for "Song" the save has
            // to add .qv6_arr itself.
            return FileMan::appDataFolder().getChildFile (name);
        };
    }

    struct Arrangements : ConnectedProcessor
    {
        Arrangements()   { forgetArrangements(); }
        ~Arrangements() override  { forgetArrangements(); }

        /** The user's files live beside the data folder, in the temporary config folder. */
        static void forgetArrangements()
        {
            // Directories are included because one case below creates a folder with this
            // extension.
            for (auto& f : FileMan::appDataFolder().findChildFiles (juce::File::findFilesAndDirectories, false, "*.qv6_arr"))
                f.deleteRecursively();
        }

        // A failed ASSERT in here ends only this helper; the calling test carries on.
        void setProgramAndMode (int program, int mode)
        {
            processor->PARAM_CHANGE (arrangedProgramRow, program);
            processor->Start_Gesture (modeRow);
            processor->PARAM_CHANGE (modeRow, mode);
            ASSERT_TRUE (handOver());
            ASSERT_TRUE (waitForOutputDelivered());
        }

        const DATA_OPER::ValueList& values()  { return cntr().dataOper.values; }

        std::vector<int> snapshot()
        {
            // Copied element by element, since values() refers to the live list and would compare
            // equal to itself after any change.
            std::vector<int> copy;
            for (int i = 0; i < values().size(); ++i)
                copy.push_back (values()[i]);
            return copy;
        }
    };
}

TEST_F (Arrangements, SavedStateComesBackToHostAndInstrument)
{
    open();
    cntr().programChangeOption = true;
    setProgramAndMode (150, 1);

    FileMan files;
    std::vector<FileDialogs::Request> seen;
    {
        // The answer holds for this block only, so each dialog in the test gets its own.
        FileDialogs::ScopedAnswer user (typing ("Song", &seen));
        ASSERT_TRUE (ArrangementFile::saveThroughDialog (*processor, files));
    }

    ASSERT_EQ (seen.size(), 1u);
    EXPECT_EQ (seen[0].title, "Save Arrangement");
    EXPECT_EQ (seen[0].startFile, FileMan::appDataFolder().getChildFile ("Untitled"));

    const auto saved = FileMan::appDataFolder().getChildFile ("Song.qv6_arr");
    EXPECT_EQ (files.chosenFile, saved);
    const auto first = contentOf (saved);
    // The size is asserted first because the next line reads 30 bytes: the marker text fills the
    // first 30 of the 330.
    ASSERT_EQ (first.getSize(), 330u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) first.getData(), 30), "QV6___PluginSettingsVersion100");

    // Both values now differ from the saved ones, so a load that did nothing would be noticed.
    // Clearing afterwards keeps these messages out of what is counted for the load.
    setProgramAndMode (200, 2);
    instrument.clearReceived();
    ASSERT_EQ (values()[arrangedProgramRow], 200);
    ASSERT_EQ (values()[modeRow], 2);

    EmulatedDeviceState taken { instrument };
    {
        FileDialogs::ScopedAnswer user (typing ("Song.qv6_arr"));
        ASSERT_TRUE (ArrangementFile::loadThroughDialog (*processor, files));
    }
    ASSERT_TRUE (handOver());
    ASSERT_TRUE (waitForOutputDelivered());

    EXPECT_EQ (values()[arrangedProgramRow], 150);
    EXPECT_EQ (values()[modeRow], 1);
    // The program is also held as two base-128 digits in the rows 3 and 4 further on: 150 is 1 *
    // 128 + 22. A load must bring these back in step with the program row.
    EXPECT_EQ (values()[arrangedProgramRow + 3] * 128 + values()[arrangedProgramRow + 4], 150);
    // A second program change on a channel waits for the port's debounce.
    EXPECT_TRUE (pumpUntil ([&] { return taken.getProgram (arrangedChannel) == 150; }));
    // The whole list is compared, so one edit too many fails as well as a missing one.
    EXPECT_EQ (taken.getEdits(), (std::vector<EmulatedDeviceState::Edit> { { 0, { 12, 0, 0, 0, 11 }, 1 } }));

    {
        FileDialogs::ScopedAnswer user (typing ("Again"));
        ASSERT_TRUE (ArrangementFile::saveThroughDialog (*processor, files));
    }
    // Saving again after the load gives the same bytes under another name, so nothing was lost on
    // the way and the content does not depend on the file's name.
    EXPECT_EQ (contentOf (FileMan::appDataFolder().getChildFile ("Again.qv6_arr")), first);
}

TEST_F (Arrangements, FilesThatHoldNoArrangementChangeNothingAndCostNothing)
{
    open();
    setProgramAndMode (150, 1);

    const auto folder = FileMan::appDataFolder();
    juce::MemoryBlock valid;
    // A valid state is the base for the damaged files, so the first two cases each differ from it
    // in one respect: a changed first byte, or a missing last byte.
    processor->getCurrentProgramStateInformation (valid);

    // The functions run inside the loop, so each file is made just before its own case and deleted
    // after it.
    struct Case { const char* what; std::function<juce::File()> make; };
    const Case cases[] =
    {
        { "no marker", [&]
          {
              auto f = folder.getChildFile ("NoMarker.qv6_arr");
              juce::MemoryBlock bytes (valid);
              bytes[0] = 'X';
              f.replaceWithData (bytes.getData(), bytes.getSize());
              return f;
          } },
        { "one byte short", [&]
          {
              auto f = folder.getChildFile ("Short.qv6_arr");
              f.replaceWithData (valid.getData(), valid.getSize() - 1);
              return f;
          } },
        { "a folder", [&]
          {
              auto f = folder.getChildFile ("Folder.qv6_arr");
              f.createDirectory();
              return f;
          } },
        { "missing", [&] { return folder.getChildFile ("Missing.qv6_arr"); } },
        { "1 GB", [&]
          {
              auto f = folder.getChildFile ("Huge.qv6_arr");
              // The file must exist before truncate can extend it. Extending sets the length to 1
              // << 30 bytes without writing any data.
              f.create();
              EXPECT_EQ (::truncate (f.getFullPathName().toRawUTF8(), (off_t) 1 << 30), 0);
              return f;
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = c.make();
        const auto before = snapshot();
        instrument.clearReceived();

        FileMan files;
        FileDialogs::ScopedAnswer user ([file] (const FileDialogs::Request&) -> std::optional<juce::File> { return file; });
        // Read directly before the load, so that the page faults of making the file are not
        // counted.
        const auto faultsBefore = threadPageFaults();
        EXPECT_FALSE (ArrangementFile::loadThroughDialog (*processor, files));
        // Refused without reading the file: the gigabyte read into memory
        // would take a fresh page for each of its 262144 pages, a refusal a few.
        EXPECT_LT (threadPageFaults() - faultsBefore, 8192);

        // Anything the load had queued is sent first; otherwise an empty list of received messages
        // would prove nothing.
        ASSERT_TRUE (handOver());
        ASSERT_TRUE (waitForOutputDelivered());
        EXPECT_EQ (snapshot(), before);
        EXPECT_TRUE (receivedWithoutSentinel().empty());
        file.deleteRecursively();
    }
}

TEST_F (Arrangements, CancelledDialogsDoNothing)
{
    open();
    FileMan files;
    // An empty optional stands for a cancelled dialog, and this one answer serves both the save
    // and the load.
    FileDialogs::ScopedAnswer user ([] (const FileDialogs::Request&) -> std::optional<juce::File> { return std::nullopt; });

    EXPECT_FALSE (ArrangementFile::saveThroughDialog (*processor, files));
    EXPECT_FALSE (ArrangementFile::loadThroughDialog (*processor, files));
    // The fixture removed earlier files, so the count also shows that the cancelled save did not
    // write one under its suggested name.
    EXPECT_EQ (FileMan::appDataFolder().findChildFiles (juce::File::findFiles, false, "*.qv6_arr").size(), 0);
}
