/*
 * Checks how ShowMeOpen turns a mode and a kind number into a dialog request and a chosen file,
 * and how findString searches a block of bytes. The dialog tests install a RecordingAnswer through
 * FileDialogs::ScopedAnswer, call ShowMeOpen, then compare the kept requests with the public
 * fields of the FileMan. The last test installs the framework's own chooser instead, and a timer
 * ends the dialog while ShowMeOpen is still waiting for it.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "library/FileDialogs.h"
#include "library/FileMan.h"
#include "support/TestDataFolder.h"

#include <vector>

namespace
{
    /** Answers every dialog with a fixed file name (or cancels) and keeps the requests. */
    struct RecordingAnswer
    {
        std::vector<FileDialogs::Request> requests;
        juce::String typedName;   // empty: the user cancels

        FileDialogs::Answer answer()
        {
            // The function holds a pointer to this object, so the object must outlive the
            // ScopedAnswer and stay where it is. In return, a typedName changed between two
            // dialogs counts for the next one.
            return [this] (const FileDialogs::Request& r) -> std::optional<juce::File>
            {
                // Kept before the answer is chosen, so a cancelled dialog is recorded too.
                requests.push_back (r);

                if (typedName.isEmpty())
                    return std::nullopt;

                // A save request starts at a file and an open request at the folder itself. With
                // config/Untitled and the typed name B.fxb, a save gives config/B.fxb; taking the
                // parent for an open would land one folder too high.
                return (r.save ? r.startFile.getParentDirectory() : r.startFile).getChildFile (typedName);
            };
        }
    };

    juce::File appData()  { return TestDataFolder::root().getChildFile ("config"); }
}

TEST (FileMan, AppDataFolderFollowsTheConfigHome)
{
    EXPECT_EQ (FileMan::appDataFolder(), appData());
    EXPECT_EQ (FileMan::dataFolder(), TestDataFolder::dataFolder());
}

TEST (FileMan, UnexpectedDialogFailsTheTestAsCancelled)
{
    // Starts at a value other than 0, so the check below proves that the call came back and
    // returned 0.
    int result = -1;
    // No answer is installed here, so the dialog itself has to report the failure.
    EXPECT_NONFATAL_FAILURE (result = FileMan().ShowMeOpen (98, 8, {}), "opened unexpectedly");
    EXPECT_EQ (result, 0);
}

TEST (FileMan, EachKindShowsItsOwnDialog)
{
    struct Case { int mode, kind; bool save; const char* title; const char* filter; int flags; const char* proposed; };

    const Case cases[] =
    {
        { 98,   8, false, "Load Arrangement",      "*.qv6_arr",    5,   nullptr },
        { 98,   9, false, "Load Arrangements",     "*.qv6_arrlib", 5,   nullptr },
        { 98,  10, false, "Load Arrangement Bank", "*.fxb",        5,   nullptr },
        { 98,  11, false, "Load VST Program",      "*.fxp",        5,   nullptr },
        { 99, 108, true,  "Save Arrangement",      "*.qv6_arr",    134, "Untitled" },
        { 99, 109, true,  "Save Arrangements",     "*.qv6_arrlib", 134, "Untitled" },
        { 99, 110, true,  "Save Arrangement Bank", "*.fxb",        134, "Untitled" },
        { 99, 111, true,  "Save VST Program",      "*.fxp",        134, "Grand Piano" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        // A new recorder for each row keeps the request count at one. Its typedName stays empty,
        // so the dialog is cancelled and ShowMeOpen returns 0.
        RecordingAnswer user;
        FileDialogs::ScopedAnswer scoped (user.answer());

        FileMan files;
        EXPECT_EQ (files.ShowMeOpen (c.mode, c.kind, "Grand Piano"), 0);

        // Ends the test here when nothing was asked, because front() on an empty vector is
        // undefined.
        ASSERT_EQ (user.requests.size(), 1u);
        const auto& r = user.requests.front();
        EXPECT_EQ (r.save, c.save);
        EXPECT_EQ (r.title, c.title);
        EXPECT_EQ (r.filter, c.filter);
        EXPECT_EQ (r.flags, c.flags);
        EXPECT_EQ (files.title, c.title);

        // The open dialog starts in the folder itself and ignores the proposed name.
        EXPECT_EQ (r.startFile, c.save ? appData().getChildFile ("Grand Piano") : appData());
    }
}

TEST (FileMan, ASecondDialogHoldsOnlyItsOwnPattern)
{
    RecordingAnswer user;
    FileDialogs::ScopedAnswer scoped (user.answer());
    FileMan files;

    // Both calls use the same FileMan, so a pattern left over from this one would show up beside
    // *.fxb.
    files.ShowMeOpen (98, 9, {});
    files.ShowMeOpen (99, 110, "Untitled");
    EXPECT_EQ (files.patterns, juce::StringArray ("*.fxb"));
    EXPECT_EQ (user.requests.back().filter, "*.fxb");

    // A kind outside the table shows every file under the last title.
    files.ShowMeOpen (98, 3, {});
    EXPECT_TRUE (files.patterns.isEmpty());
    EXPECT_EQ (user.requests.back().filter, "");
    EXPECT_EQ (user.requests.back().title, "Save Arrangement Bank");
}

TEST (FileMan, CancelledDialogKeepsTheLastChosenFile)
{
    RecordingAnswer user;
    FileDialogs::ScopedAnswer scoped (user.answer());
    FileMan files;

    user.typedName = "First.qv6_arr";
    ASSERT_NE (files.ShowMeOpen (98, 8, {}), 0);
    EXPECT_EQ (files.chosenFile, appData().getChildFile ("First.qv6_arr"));

    // The installed answer reads this field at each dialog, so the next one is cancelled without
    // installing another.
    user.typedName = {};
    EXPECT_EQ (files.ShowMeOpen (99, 108, "Untitled"), 0);
    EXPECT_EQ (files.chosenFile, appData().getChildFile ("First.qv6_arr"));
}

TEST (FileMan, SavedNamesGainTheKindsExtensionUnlessTheyEndWithIt)
{
    struct Case { int mode, kind; const char* typed; const char* expected; };

    // The ending is compared with the kind's whole extension, ignoring case: B.FXB stays as it is,
    // while Set.qv6_arr saved as kind 109 does not end with .qv6_arrlib and gains it. Kind 3 has
    // no extension to add.
    const Case cases[] =
    {
        { 99, 108, "Untitled",     "Untitled.qv6_arr" },
        { 99, 110, "B.fxb",        "B.fxb" },
        { 99, 110, "B.FXB",        "B.FXB" },
        { 99, 108, "Pads v1.25",   "Pads v1.25.qv6_arr" },   // a dot in the name is no extension
        { 99, 111, "Mr. Smith",    "Mr. Smith.fxp" },
        { 99, 109, "Set.a",        "Set.a.qv6_arrlib" },
        { 99, 109, "Set.qv6_arr",  "Set.qv6_arr.qv6_arrlib" },
        { 98,   8, "Old Song",     "Old Song" },             // what was opened is taken as it is
        { 99,   3, "NoKind",       "NoKind" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        RecordingAnswer user;
        user.typedName = c.typed;
        FileDialogs::ScopedAnswer scoped (user.answer());

        FileMan files;
        ASSERT_NE (files.ShowMeOpen (c.mode, c.kind, "Untitled"), 0);
        EXPECT_EQ (files.chosenFile, appData().getChildFile (c.expected));
    }
}

TEST (FileMan, ProposedNameStaysInsideTheFolder)
{
    RecordingAnswer user;
    FileDialogs::ScopedAnswer scoped (user.answer());
    FileMan files;

    // Taken as a relative path, this name would climb out of config into a sibling folder. The
    // dialog is cancelled, so only the proposed start file is looked at.
    files.ShowMeOpen (99, 111, "../Lead/Pad");
    ASSERT_EQ (user.requests.size(), 1u);
    EXPECT_EQ (user.requests.front().startFile.getParentDirectory(), appData());
}

TEST (FileMan, FindStringTable)
{
    // 16 bytes: "head" starts at 2 and "MARK" at 10. The limit bounds where a match may start and
    // is itself excluded, so 10 misses MARK and 11 finds it. Offset 0 is tried even with limit 0.
    // "MARK..X" would need a byte at offset 16, past the end.
    const juce::String data ("..head....MARK..");
    const juce::MemoryBlock block (data.toRawUTF8(), (size_t) data.length());

    // Null bytes stand for the shared block above.
    struct Case { const char* what; const char* marker; const char* bytes; int limit; int expected; };

    const Case cases[] =
    {
        { "empty marker",                 "",        nullptr,  100, -1 },
        { "data shorter than the marker", "MARKER",  "MARK",   100, -1 },
        { "marker starting at the limit", "MARK",    nullptr,   10, -1 },
        { "one byte below the limit",     "MARK",    nullptr,   11, 10 },
        { "limit 0, marker at 0",         "..head",  nullptr,    0,  0 },
        { "limit 0, marker later",        "head",    nullptr,    0, -1 },
        { "cut by the data's end",        "MARK..X", nullptr,  100, -1 },
        { "first of two",                 "..",      nullptr,  100,  0 },
        { "absent",                       "XYZ",     nullptr,  100, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto bytes = c.bytes == nullptr ? block
                                              : juce::MemoryBlock (c.bytes, std::strlen (c.bytes));
        EXPECT_EQ (FileMan::findString (c.marker, bytes, c.limit), c.expected);
    }

    EXPECT_EQ (FileMan::findString ("A", juce::MemoryBlock(), 5), -1);
}

//==============================================================================
namespace
{
    /** Waits for the framework's file dialog, types a name into it and ends it. */
    struct DialogDriver  : juce::Timer
    {
        juce::String typedName;   // empty: cancel
        juce::String seenTitle;
        juce::File seenRoot;
        int ticks = 0;

        // Runs from the message loop that the open dialog keeps going, which is how the test can
        // act while ShowMeOpen has not returned.
        void timerCallback() override
        {
            auto* modal = juce::Component::getCurrentlyModalComponent();
            auto* box = dynamic_cast<juce::FileChooserDialogBox*> (modal);

            if (box == nullptr)
            {
                // Ticks are counted only until the file dialog is found. At 50 ms a tick, some
                // other modal component is dismissed after about five seconds, so the test fails
                // instead of hanging.
                if (++ticks > 100 && modal != nullptr)
                    modal->exitModalState (0);
                return;
            }

            // One driver serves one dialog; a later dialog needs a driver of its own.
            stopTimer();
            seenTitle = box->getName();

            if (auto* browser = findBrowser (*box))
            {
                seenRoot = browser->getRoot();
                browser->setFileName (typedName);
            }

            // 1 accepts the typed name and 0 cancels.
            box->exitModalState (typedName.isEmpty() ? 0 : 1);
        }

        // Searches depth first, since the browser may sit several levels below the dialog box;
        // null when there is none.
        static juce::FileBrowserComponent* findBrowser (juce::Component& c)
        {
            if (auto* b = dynamic_cast<juce::FileBrowserComponent*> (&c))
                return b;

            for (auto* child : c.getChildren())
                if (auto* b = findBrowser (*child))
                    return b;

            return nullptr;
        }
    };
}

TEST (FileMan, FrameworkChooserIsDrivenThroughTheSeam)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no display";

    FileDialogs::ScopedAnswer scoped (FileDialogs::frameworkChooser (false));
    FileMan files;

    DialogDriver driver;
    driver.typedName = "Pads v1.25";
    // Must be started before ShowMeOpen, which does not return until the dialog has ended.
    driver.startTimer (50);

    ASSERT_NE (files.ShowMeOpen (99, 108, "Untitled"), 0);
    EXPECT_EQ (driver.seenTitle, "Save Arrangement");
    EXPECT_EQ (driver.seenRoot, appData());
    EXPECT_EQ (files.chosenFile, appData().getChildFile ("Pads v1.25.qv6_arr"));

    // Its typedName is left empty, so this dialog is cancelled and the file chosen above has to
    // remain.
    DialogDriver canceller;
    canceller.startTimer (50);
    EXPECT_EQ (files.ShowMeOpen (98, 8, {}), 0);
    EXPECT_EQ (canceller.seenTitle, "Load Arrangement");
    EXPECT_EQ (files.chosenFile, appData().getChildFile ("Pads v1.25.qv6_arr"));
}
