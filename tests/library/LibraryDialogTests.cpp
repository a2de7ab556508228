// LOAD, SAVE, and the exports offered before the library is replaced, with
// the file dialogs answered by the test; the window while a dialog is open.

#include "DialogUser.h"
#include "LibraryWindowFixture.h"

#include "library/FileDialogs.h"
#include "library/Lib_Manager_Win.h"

using namespace libtest;

namespace
{
    struct LibraryDialogs : LibraryContent
    {
        LibraryDialogs()    { openContent(); library(); }

        juce::File fileOf (const char* name)    { return TestDataFolder::dataFolder().getChildFile (name); }

        /** A library file of other arrangements. */
        juce::File otherLibrary (const char* name, juce::StringArray names)
        {
            VuxFile other (fileOf (name));

            for (auto& n : names)
                other.addItem (n, stateWithPrograms ({}));

            EXPECT_TRUE (other.Save_sFile (other.libraryFile));
            return other.libraryFile;
        }

        DialogUser user;
        FileDialogs::ScopedAnswer scoped { user.answer() };
    };

    const juce::StringArray defaults { "Starters", "Potatoes", "Meat", "Synths", "Slow Pads" };
}

TEST_F (LibraryDialogs, SaveExportsThroughTheSaveDialog)
{
    const auto target = fileOf ("export.qv6_arrlib");
    user.replies = { target };
    list().modified = true;

    press (Lib_Manager_Comp::saveId);

    ASSERT_EQ (user.requests.size(), 1u);
    EXPECT_TRUE (user.requests[0].save);
    EXPECT_EQ (user.requests[0].title, "Save Arrangements");
    EXPECT_EQ (user.requests[0].startFile.getFileNameWithoutExtension(), "Untitled");
    EXPECT_EQ (user.requests[0].filter, "*.qv6_arrlib");
    EXPECT_TRUE (target.existsAsFile());
    EXPECT_FALSE (list().modified);

    VuxFile reread (target);
    ASSERT_TRUE (reread.Load_Lib_File (target));
    EXPECT_EQ (namesOf (reread), defaults);
}

// LOAD without unsaved changes goes straight to the open dialog; the loaded
// arrangements become the user's library when the window closes.
TEST_F (LibraryDialogs, LoadReplacesTheListAndClosingKeepsIt)
{
    user.replies = { otherLibrary ("other.qv6_arrlib", { "One", "Two" }) };
    press (Lib_Manager_Comp::loadId);

    EXPECT_EQ (user.titles(), juce::StringArray ({ "Load Arrangements" }));
    EXPECT_FALSE (user.requests[0].save);
    EXPECT_EQ (namesOf (list()), juce::StringArray ({ "One", "Two" }));
    EXPECT_FALSE (list().modified);
    EXPECT_EQ (list().libraryFile, libraryFile());
    EXPECT_EQ (shown (content->libraryButtons), juce::StringArray ({ "CLEAR ALL", "LOAD", "SAVE", "ADD CURRENT" }));

    closeContent();
    VuxFile reread (libraryFile());
    ASSERT_TRUE (reread.Load_Lib_File (libraryFile()));
    EXPECT_EQ (namesOf (reread), juce::StringArray ({ "One", "Two" }));
}

// An emptied list has nothing left to lose: LOAD goes straight to the open
// dialog although the emptying is not saved yet.
TEST_F (LibraryDialogs, LoadOnAnEmptiedListAsksNothing)
{
    list().removeAll();
    ASSERT_TRUE (list().modified);
    user.replies = { otherLibrary ("other.qv6_arrlib", { "One" }) };
    press (Lib_Manager_Comp::loadId);

    EXPECT_TRUE (library().prompt == nullptr || ! library().prompt->isVisible());
    EXPECT_EQ (user.titles(), juce::StringArray ({ "Load Arrangements" }));
    EXPECT_EQ (namesOf (list()), juce::StringArray ({ "One" }));
}

TEST_F (LibraryDialogs, CancelledLoadLeavesTheList)
{
    user.replies = { std::nullopt };
    press (Lib_Manager_Comp::loadId);
    EXPECT_EQ (user.requests.size(), 1u);
    EXPECT_EQ (namesOf (list()), defaults);
}

// With unsaved changes LOAD and CLEAR ALL first ask; YES offers the export,
// and only an export that happened lets the list be replaced.
TEST_F (LibraryDialogs, ExportOfferedBeforeReplacing)
{
    struct Case
    {
        const char* what; int button; int answer;
        std::vector<std::optional<juce::File>> replies;
        juce::StringArray titles; juce::StringArray names; bool exported;
    };

    const auto other = otherLibrary ("other.qv6_arrlib", { "Other" });
    const auto target = fileOf ("before.qv6_arrlib");
    const juce::StringArray changed { "Starters", "Potatoes", "Meat", "Synths", "Slow Pads", "Mine" };

    const Case cases[] = {
        { "LOAD, YES",                  Lib_Manager_Comp::loadId,     1201, { target, other },
          { "Save Arrangements", "Load Arrangements" }, { "Other" }, true },
        { "LOAD, YES, export cancelled", Lib_Manager_Comp::loadId,    1201, { std::nullopt, other },
          { "Save Arrangements" }, changed, false },
        { "LOAD, NO",                   Lib_Manager_Comp::loadId,     1200, { other },
          { "Load Arrangements" }, { "Other" }, false },
        { "LOAD, CANCEL",               Lib_Manager_Comp::loadId,     1202, {},
          {}, changed, false },
        { "CLEAR ALL, YES",             Lib_Manager_Comp::clearAllId, 1201, { target },
          { "Save Arrangements" }, {}, true },
        { "CLEAR ALL, YES, export cancelled", Lib_Manager_Comp::clearAllId, 1201, { std::nullopt },
          { "Save Arrangements" }, changed, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        target.deleteFile();
        closeContent();
        libraryFile().deleteFile();
        openContent();
        list().addItem ("Mine", stateWithPrograms ({}));
        user.requests.clear();
        user.replies = c.replies;

        press (c.button);
        EXPECT_EQ (library().prompt->message->getText(), "Save changes?");
        EXPECT_TRUE (user.requests.empty()) << "nothing before the answer";
        answer (c.answer);

        EXPECT_EQ (user.titles(), c.titles);
        EXPECT_EQ (namesOf (list()), c.names);
        EXPECT_EQ (target.existsAsFile(), c.exported);
        EXPECT_FALSE (library().prompt->isVisible());
    }
}

// While a file dialog is open, the window's buttons, DONE and its close do
// nothing; after it returned they work again.
TEST_F (LibraryDialogs, WindowIsInertWhileADialogIsOpen)
{
    WidgetTest::ChangeCounter counter (*content);
    user.replies = { std::nullopt };
    user.whileOpen = [this]
    {
        Lib_Manager_Comp::findButton (content->windowButtons, Lib_Manager_Comp::doneId)->reportPress();
        content->WIN_Action (122);
        Lib_Manager_Comp::findButton (content->windowButtons, Lib_Manager_Comp::presetBankId)->reportPress();
        press (Lib_Manager_Comp::addCurrentId);
        press (Lib_Manager_Comp::loadId);
    };

    press (Lib_Manager_Comp::loadId);
    counter.flush();

    EXPECT_EQ (user.requests.size(), 1u) << "no second dialog";
    EXPECT_EQ (counter.count, 0);
    EXPECT_EQ (content->windowResultCode, 0);
    EXPECT_NE (content->libraryView, nullptr);
    EXPECT_TRUE (library().prompt == nullptr || ! library().prompt->isVisible());

    user.whileOpen = nullptr;
    Lib_Manager_Comp::findButton (content->windowButtons, Lib_Manager_Comp::doneId)->reportPress();
    counter.flush();
    EXPECT_EQ (counter.count, 1);
    EXPECT_EQ (content->windowResultCode, 1113);
}

// A dialog that returns after the window went (the editor was closed while it
// was open) touches nothing: the library file holds what the view wrote as
// it was deleted.
TEST_F (LibraryDialogs, DialogReturningAfterTheWindowWentTouchesNothing)
{
    struct Case { const char* what; int button; int answer; bool modified; };
    const Case cases[] = {
        { "LOAD",                 Lib_Manager_Comp::loadId,     0,    false },
        { "SAVE",                 Lib_Manager_Comp::saveId,     0,    true },
        { "CLEAR ALL, YES",       Lib_Manager_Comp::clearAllId, 1201, true },
        { "LOAD, NO",             Lib_Manager_Comp::loadId,     1200, true },
    };

    const auto other = otherLibrary ("other.qv6_arrlib", { "Other" });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        closeContent();
        libraryFile().deleteFile();

        auto window = Lib_Manager_Win::open (*processor, nullptr);
        Lib_Manager_Comp::findButton (window->content->windowButtons, Lib_Manager_Comp::libraryId)->reportPress();
        auto& view = *window->content->libraryView;
        view.list.addItem ("Mine", stateWithPrograms ({}));
        view.list.modified = c.modified;

        user.requests.clear();
        user.replies = { other };
        user.whileOpen = [&] { window.reset(); };

        auto* button = Lib_Manager_Comp::findButton (window->content->libraryButtons, c.button);
        button->reportPress();

        if (c.answer != 0)
        {
            auto& prompt = *view.prompt;
            (c.answer == 1201 ? prompt.okButton : prompt.noButton)->reportPress();
        }

        EXPECT_EQ (window, nullptr);
        EXPECT_EQ (user.requests.size(), 1u);

        VuxFile untouched (other);
        ASSERT_TRUE (untouched.Load_Lib_File (other));
        EXPECT_EQ (namesOf (untouched), juce::StringArray ({ "Other" })) << "no export after the window went";
        user.whileOpen = nullptr;

        VuxFile reread (libraryFile());
        ASSERT_TRUE (reread.Load_Lib_File (libraryFile()));
        EXPECT_EQ (namesOf (reread).joinIntoString (","), "Starters,Potatoes,Meat,Synths,Slow Pads,Mine");
    }
}

//==============================================================================
// CLEAR ALL asks "Save changes?"; SAVE opens the export dialog; NO on the
// prompt while that dialog is still open must neither empty the list nor
// let the export write an emptied library.
TEST_F (LibraryDialogs, ThePromptWaitsWhileTheWindowsDialogIsOpen)
{
    const auto target = fileOf ("export.qv6_arrlib");
    press (Lib_Manager_Comp::clearAllId);
    ASSERT_TRUE (library().prompt->isVisible());

    user.replies = { target };
    user.whileOpen = [this] { answer (1200); answer (1201); answer (1202); };
    press (Lib_Manager_Comp::saveId);
    user.whileOpen = nullptr;

    EXPECT_EQ (namesOf (list()), defaults);
    EXPECT_TRUE (library().prompt->isVisible()) << "the question is still open";

    VuxFile exported (target);
    ASSERT_TRUE (exported.Load_Lib_File (target));
    EXPECT_EQ (namesOf (exported), defaults);
}

// A dialog belongs to the window that opened it: another library window (of
// this instance or another) keeps working meanwhile, and one opened then
// shows its view.
TEST_F (LibraryDialogs, ADialogStillsOnlyItsOwnWindow)
{
    auto other = std::make_unique<Lib_Manager_Comp> (*processor);
    other->buildContent();
    std::unique_ptr<Lib_Manager_Comp> openedMeanwhile;
    bool otherSwitched = false;

    user.replies = { std::nullopt };
    user.whileOpen = [&]
    {
        Lib_Manager_Comp::findButton (other->windowButtons, Lib_Manager_Comp::libraryId)->reportPress();
        otherSwitched = other->libraryView != nullptr;

        openedMeanwhile = std::make_unique<Lib_Manager_Comp> (*processor);
        openedMeanwhile->buildContent();

        // The window that opened the dialog still ignores its own buttons.
        Lib_Manager_Comp::findButton (content->windowButtons, Lib_Manager_Comp::presetBankId)->reportPress();
    };

    press (Lib_Manager_Comp::saveId);

    EXPECT_TRUE (otherSwitched);
    ASSERT_NE (openedMeanwhile, nullptr);
    EXPECT_NE (openedMeanwhile->bankView, nullptr) << "a window opened meanwhile shows its view";
    EXPECT_NE (content->libraryView, nullptr);
    EXPECT_EQ (content->bankView, nullptr);
}
