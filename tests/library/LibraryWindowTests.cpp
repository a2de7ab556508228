// The library window as a desktop window under Xvfb: opening, bringing to
// the front, the views and their buttons, closing after the broadcast,
// moving by the title strip.

#include "LibraryWindowFixture.h"

#include "library/Lib_Manager_Win.h"
#include "support/MessageLoop.h"
#include "support/PaintedText.h"
#include "widgets/KeyPlayClass.h"

using namespace libtest;

namespace
{
    /** What the main window does with the library window: one window, built
        on the first opening, brought to the front on the next, deleted after
        a broadcast of 1113 has returned. */
    struct MainWindowStandIn : juce::ChangeListener
    {
        explicit MainWindowStandIn (VareskAudioProcessor& p) : processor (p) {}
        // Deletes the window while this object is still a whole listener. std::unique_ptr clears
        // its pointer before deleting, so a callback arriving during the deletion would find
        // window null and return.
        ~MainWindowStandIn() override { window.reset(); }

        void show()
        {
            // A window whose deletion is still queued counts as open here: it comes to the front,
            // and the queued call then deletes it all the same. Reopening after a close therefore
            // needs the message loop to run first.
            if (window != nullptr)
                window->bringToFront();
            else
                window = Lib_Manager_Win::open (processor, this);
        }

        void changeListenerCallback (juce::ChangeBroadcaster* source) override
        {
            // The null test has to come first, since the other two dereference the window. A
            // broadcast from some other source, or one with another result code, is dropped
            // without being counted.
            if (window == nullptr || source != window->content.get() || window->content->windowResultCode != 1113)
                return;

            ++closeRequests;
            // The broadcast is still running inside the content, so deleting the window here would
            // destroy the broadcaster under its own call. The deletion is posted to the message
            // loop instead.
            juce::MessageManager::callAsync ([this, w = juce::Component::SafePointer<Lib_Manager_Win> (window.get())]
            {
                // The SafePointer is null if the window went in the meantime, and that test must
                // stay first: destroying this object deletes the window too, so a late call stops
                // before it touches a member. The comparison then spares a newer window opened
                // since.
                if (w != nullptr && w == window.get())
                    window.reset();
            });
        }

        VareskAudioProcessor& processor;
        std::unique_ptr<Lib_Manager_Win> window;
        // Counts matching broadcasts, not deletions, so resetting the window directly leaves it
        // unchanged.
        int closeRequests = 0;
    };

    struct LibraryWindow : LibraryContent
    {
        LibraryWindow()  { open(); }
        // The window and its content work on the processor owned by the base, so they are deleted
        // before the base is torn down.
        ~LibraryWindow() override { main.reset(); }

        MainWindowStandIn& mainWindow()
        {
            if (main == nullptr)
                main = std::make_unique<MainWindowStandIn> (*processor);

            return *main;
        }

        // Needs an open window, as neither pointer is checked. The reference dies with that
        // window, so fetch it again after a close and reopen.
        Lib_Manager_Comp& shownContent()    { return *mainWindow().window->content; }

        /** Only for checking that something does not happen meanwhile. */
        void runLoop (int ms = 30)          { messageloop::pumpFor (ms); }

        std::unique_ptr<MainWindowStandIn> main;
    };
}

// Checks the state right after the first opening: placement, default view, layout and the buttons
// offered.
TEST_F (LibraryWindow, OpensOnTheBankViewCentredAndOnTop)
{
    mainWindow().show();
    auto* window = mainWindow().window.get();
    ASSERT_NE (window, nullptr);
    auto& c = shownContent();

    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isAlwaysOnTop());
    EXPECT_EQ (window->getWidth(), 900);
    EXPECT_EQ (window->getHeight(), 620);
    // With no title bar the content fills the whole window, which is why its bounds below are the
    // full 900 by 620.
    EXPECT_EQ (window->getTitleBarHeight(), 0);
    EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (0, 0, 900, 620));

    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_EQ (window->getBounds().getCentre(), area.getCentre());

    EXPECT_NE (c.bankView, nullptr);
    EXPECT_EQ (c.libraryView, nullptr);
    EXPECT_EQ (c.titleText(), "QV 6 CHANNELS ARRANGEMENTS: PRESET BANK");
    // The view spans y 50 to 578, so the button row at y 550 lies over its last 28 pixels. The
    // list ends at 10 + 476 = 486 in the view, which is 536 in the content, and stays above that
    // row.
    EXPECT_EQ (c.bankView->getBounds(), juce::Rectangle<int> (0, 50, 900, 528));
    EXPECT_EQ (c.bankView->list.getBounds(), juce::Rectangle<int> (20, 10, 334, 476));
    EXPECT_EQ (Lib_Manager_Comp::findButton (c.windowButtons, Lib_Manager_Comp::doneId)->getBounds(),
               juce::Rectangle<int> (770, 550, 100, 34));
    EXPECT_EQ (shown (c.bankButtons), juce::StringArray ({ "LOAD BANK", "SAVE BANK" }));
    EXPECT_TRUE (shown (c.libraryButtons).isEmpty());
    EXPECT_EQ (shown (c.windowButtons).size(), 3) << "DONE, and both views can be reached";
    EXPECT_EQ (c.keyPlayer->getBounds(), juce::Rectangle<int> (100, 4, 200, 20));
}

// The title strip names the view shown, centred in the strip; a content too
// narrow for the title shows its start and an ellipsis.
TEST_F (LibraryWindow, TitleStripNamesTheViewShown)
{
    auto& shown = openContent();

    struct Case { int view; int width; const char* title; bool whole; };
    const Case cases[] = {
        { Lib_Manager_Comp::presetBankId, 900, "QV 6 CHANNELS ARRANGEMENTS: PRESET BANK", true },
        { Lib_Manager_Comp::libraryId,    900, "QV 6 CHANNELS ARRANGEMENTS: LIBRARY",     true },
        { Lib_Manager_Comp::libraryId,    640, "QV 6 CHANNELS ARRANGEMENTS: LIBRARY",     true },
        { Lib_Manager_Comp::presetBankId, 200, "QV 6 CHANNELS",                           false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        Lib_Manager_Comp::findButton (shown.windowButtons, c.view)->reportPress();
        // The cases share one content, so each sets both view and width and nothing carries over
        // from the case before.
        shown.setSize (c.width, 620);

        const auto painting = PaintedText::of (shown);
        const PaintedText::Run* title = nullptr;

        // Matches on the first characters only, because a shortened title would not equal the full
        // text.
        for (auto& run : painting.runs)
            if (run.text.startsWith ("QV 6"))
                title = &run;

        ASSERT_NE (title, nullptr);
        EXPECT_GE (title->origin.y, 4.0f);
        EXPECT_LE (title->origin.y, 24.0f) << "inside the strip";

        if (c.whole)
        {
            EXPECT_EQ (title->text, c.title);
            // Centring is worked out from the text's width in a 15 point font, leaving half of the
            // remaining width on the left; the tolerance of 2 pixels absorbs rounding.
            const auto width = juce::Font (15.0f).getStringWidthFloat (c.title);
            EXPECT_NEAR (title->origin.x, ((float) c.width - width) / 2.0f, 2.0f) << "centred";
        }
        else
        {
            // Only the start and the ellipsis are checked, as the exact cut depends on the font's
            // metrics.
            EXPECT_TRUE (title->text.startsWith (c.title)) << title->text;
            EXPECT_TRUE (title->text.endsWith ("...")) << title->text;
        }
    }
}

// Opening again keeps the window, its view and its selection.
TEST_F (LibraryWindow, OpeningAgainKeepsTheWindow)
{
    mainWindow().show();
    auto* first = mainWindow().window.get();
    // The selected row marks this particular view. With the list unscrolled the click lands at y =
    // 34 * 3 + 10 = 112.
    clickRow (shownContent().bankView->list, 3);

    mainWindow().show();
    EXPECT_EQ (mainWindow().window.get(), first);
    EXPECT_TRUE (first->isVisible());
    EXPECT_TRUE (first->isAlwaysOnTop());
    EXPECT_EQ (shownContent().bankView->list.selectedEntry, 3);
}

// DONE and the close both ask; the window goes only after the broadcast has
// returned, and the next opening builds everything again on the bank view.
TEST_F (LibraryWindow, DoneAndCloseDeleteAfterTheBroadcast)
{
    struct Case { const char* what; std::function<void (Lib_Manager_Comp&)> close; };
    const Case cases[] = {
        { "DONE",  [] (Lib_Manager_Comp& c) { Lib_Manager_Comp::findButton (c.windowButtons, 1201)->reportPress(); } },
        { "close", [] (Lib_Manager_Comp& c) { c.WIN_Action (122); } },
    };

    for (const auto& c : cases)
    {
        mainWindow().show();
        Lib_Manager_Comp::findButton (shownContent().windowButtons, Lib_Manager_Comp::libraryId)->reportPress();
        // Turns null when the window is really deleted, which a plain pointer could not show.
        juce::Component::SafePointer<Lib_Manager_Win> window (mainWindow().window.get());

        c.close (shownContent());
        // The deletion is only queued at this point; it cannot happen before the loop is pumped
        // below.
        EXPECT_NE (window, nullptr) << c.what << ": still there while its handler runs";
        EXPECT_EQ (shownContent().windowResultCode, 1113);

        EXPECT_TRUE (messageloop::pumpUntil ([&] { return window == nullptr; })) << c.what;
        EXPECT_EQ (mainWindow().window, nullptr) << c.what;

        mainWindow().show();
        EXPECT_NE (shownContent().bankView, nullptr) << c.what;
        EXPECT_EQ (shownContent().libraryView, nullptr) << c.what;
        // Deletes the reopened window without a broadcast, so the next case starts from nothing
        // and the count below stays at one per case.
        mainWindow().window.reset();
    }

    EXPECT_EQ (mainWindow().closeRequests, 2);
}

TEST_F (LibraryWindow, OtherWindowCodesDoNotClose)
{
    mainWindow().show();
    shownContent().WIN_Action (119);
    shownContent().WIN_Action (0);
    // A wrong close would only be posted, so the window would still exist without this wait and
    // the check would prove nothing.
    runLoop();
    EXPECT_NE (mainWindow().window, nullptr);
    EXPECT_EQ (mainWindow().closeRequests, 0);
}

TEST_F (LibraryWindow, TitleStripDragMovesTheWindow)
{
    mainWindow().show();
    auto& window = *mainWindow().window;
    auto& c = shownContent();
    const auto start = window.getPosition();

    struct Case { int pressY; juce::Point<int> moved; };
    // The strip covers y 0 to 19: a press at 19 still drags, one at 20 does not.
    const Case cases[] = { { 10, { 30, 15 } }, { 19, { 30, 15 } }, { 20, { 0, 0 } }, { 300, { 0, 0 } } };

    for (const auto& k : cases)
    {
        // Back to the start for each case, otherwise the moves would add up.
        window.setTopLeftPosition (start);
        c.mouseDown (WidgetTest::mouseAt (c, { 100.0f, (float) k.pressY }));
        c.mouseDrag (WidgetTest::mouseAt (c, { 130.0f, (float) k.pressY + 15.0f }));
        EXPECT_EQ (window.getPosition(), start + k.moved) << k.pressY;
        EXPECT_EQ (window.getWidth(), 900);
    }
}

// The note player sits in the title strip: a press on it, delivered as the
// desktop delivers it, drags the window like any other press in the strip.
TEST_F (LibraryWindow, TitleStripDragsOverTheNotePlayerToo)
{
    mainWindow().show();
    auto& window = *mainWindow().window;
    auto& c = shownContent();
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    const juce::Point<float> press (150.0f, 10.0f);
    // The player covers x 100 to 300 and y 4 to 24, so (150, 10) falls on it. If the layout
    // changed, the test would pass without trying the player at all.
    ASSERT_EQ (c.getComponentAt (press.toInt()), c.keyPlayer.get()) << "the case needs the player under the press";

    const auto start = window.getPosition();
    // The peer takes positions relative to the window, so the content's point goes to the screen
    // and back by the window's current position.
    const auto inPeer = [&] (juce::Point<float> p) { return c.localPointToGlobal (p) - window.getScreenPosition().toFloat(); };
    const auto send = [&] (juce::Point<float> p, juce::ModifierKeys mods, juce::int64 time)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer (p), mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    };

    const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto t = juce::Time::currentTimeMillis();
    // A move without buttons first puts the pointer over the player. The same point with the
    // button down is then the press, the shifted point the drag, and empty modifiers the release.
    send (press, {}, t);
    EXPECT_EQ (c.keyPlayer->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
    send (press, down, t + 10);
    send (press + juce::Point<float> (30.0f, 15.0f), down, t + 20);
    send (press + juce::Point<float> (30.0f, 15.0f), {}, t + 30);

    EXPECT_EQ (window.getPosition(), start + juce::Point<int> (30, 15));
}

TEST_F (LibraryWindow, BankSelectionShowsItsButtonsAndApplies)
{
    mainWindow().show();
    auto& c = shownContent();
    clickRow (c.bankView->list, 2);

    // Selecting a row adds the five buttons that need a slot to the two that are there without a
    // selection.
    EXPECT_EQ (shown (c.bankButtons), juce::StringArray ({ "LOAD BANK", "SAVE BANK", "LOAD PRESET", "SAVE PRESET",
                                                           "SET CURRENT", "APPLY", "RENAME" }));
    EXPECT_EQ (Lib_Manager_Comp::findButton (c.bankButtons, 1216)->getX(), 452) << "the row keeps its places";

    auto& preview = c.bankView->preview;
    EXPECT_TRUE (preview.isVisible());
    EXPECT_EQ (preview.getBounds(), juce::Rectangle<int> (364, 10, 340, 520));
    EXPECT_EQ (preview.name, cntr().plugBank.Get_Program_Name (2));

    // A status call (the view resized) hides it; it comes back for the slot.
    c.setSize (c.getWidth() + 20, c.getHeight());
    EXPECT_TRUE (preview.isVisible());
    EXPECT_FALSE (preview.hidden);

    pressIn (c.bankButtons, Lib_Manager_Comp::applyId);
    // Row and program share the same zero-based index, so row 2 gives program 2.
    EXPECT_EQ (processor->getCurrentProgram(), 2);
}

// Switching views deletes the view left (the library view writes its file)
// and hides its buttons; the title follows.
TEST_F (LibraryWindow, SwitchingViews)
{
    mainWindow().show();
    auto& c = shownContent();
    Lib_Manager_Comp::findButton (c.windowButtons, Lib_Manager_Comp::libraryId)->reportPress();

    EXPECT_EQ (c.bankView, nullptr);
    ASSERT_NE (c.libraryView, nullptr);
    EXPECT_EQ (c.titleText(), "QV 6 CHANNELS ARRANGEMENTS: LIBRARY");
    EXPECT_TRUE (shown (c.bankButtons).isEmpty());
    EXPECT_EQ (shown (c.libraryButtons), juce::StringArray ({ "CLEAR ALL", "LOAD", "SAVE", "ADD CURRENT" }));
    EXPECT_EQ (c.libraryView->getBounds(), juce::Rectangle<int> (0, 50, 900, 528));
    // Opening the library view creates no file, so the one found further down can only come from
    // leaving the view.
    EXPECT_FALSE (libraryFile().exists());

    Lib_Manager_Comp::findButton (c.windowButtons, Lib_Manager_Comp::presetBankId)->reportPress();
    EXPECT_EQ (c.libraryView, nullptr);
    EXPECT_NE (c.bankView, nullptr);
    EXPECT_TRUE (shown (c.libraryButtons).isEmpty());
    EXPECT_EQ (c.titleText(), "QV 6 CHANNELS ARRANGEMENTS: PRESET BANK");
    EXPECT_TRUE (libraryFile().existsAsFile()) << "leaving the library view writes the library";

    auto* bank = c.bankView.get();
    Lib_Manager_Comp::findButton (c.windowButtons, Lib_Manager_Comp::presetBankId)->reportPress();
    // The same pointer shows that pressing the button of the current view does not rebuild it.
    EXPECT_EQ (c.bankView.get(), bank) << "the view shown stays";
}

// Closing the window with the library view open writes the library file.
TEST_F (LibraryWindow, ClosingWritesTheLibrary)
{
    mainWindow().show();
    Lib_Manager_Comp::findButton (shownContent().windowButtons, Lib_Manager_Comp::libraryId)->reportPress();
    // Added to the list in memory only; it reaches the file through the write on closing.
    shownContent().libraryView->list.addItem ("Kept", stateWithPrograms ({}));
    shownContent().WIN_Action (122);
    ASSERT_TRUE (messageloop::pumpUntil ([&] { return mainWindow().window == nullptr; }));
    // A separate list read from disk, so the names below come from the file and not from the
    // closed view. The added entry follows the five the library started with.
    VuxFile reread (libraryFile());
    ASSERT_TRUE (reread.Load_Lib_File (libraryFile()));
    EXPECT_EQ (namesOf (reread).joinIntoString (","), "Starters,Potatoes,Meat,Synths,Slow Pads,Kept");
}
