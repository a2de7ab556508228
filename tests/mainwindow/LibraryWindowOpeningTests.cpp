// The library window as the editor opens and closes it: the three-bar
// button (app-bar id 128), DONE and the window's close control, and the
// editor closing with the window open.

#include "MainWindowFixture.h"

#include "library/FileMan.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Win.h"
#include "library/Plugin_Bank.h"
#include "library/WinMovCan.h"
#include "mainwindow/AppBar.h"
#include "mainwindow/AppSetBarBut.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;

namespace
{
    struct LibraryWindowOpening : MainWindow
    {
        /** A plain click on the three-bar button, delivered through the app bar. */
        void clickThreeBars (MainComp& m)
        {
            auto& button = *m.appBar->menuButton;
            button.mouseDown (WidgetTest::mouseAt (button, { 10, 10 }));
            button.mouseUp (WidgetTest::mouseAt (button, { 10, 10 }, juce::ModifierKeys()));
            EXPECT_TRUE (deliverPosted());
        }

        static LibBut& windowButton (Lib_Manager_Win& w, int id)
        {
            return *Lib_Manager_Comp::findButton (w.content->windowButtons, id);
        }

        static void clickRow (LibListBase& list, int row)
        {
            list.mouseDown (WidgetTest::mouseAt (list, { 10.0f, 34.0f * (float) row + 10.0f }));
            list.dispatchPendingMessages();
        }
    };
}

TEST_F (LibraryWindowOpening, ThreeBarButtonOpensOneWindow)
{
    auto& m = openEditor();
    EXPECT_EQ (m.libraryWindow, nullptr);

    clickThreeBars (m);
    ASSERT_NE (m.libraryWindow, nullptr);
    auto& w = *m.libraryWindow;

    EXPECT_TRUE (w.isOnDesktop());
    EXPECT_TRUE (w.isVisible());
    EXPECT_TRUE (w.isAlwaysOnTop());
    EXPECT_EQ (w.getWidth(), 900);
    EXPECT_EQ (w.getHeight(), 620);
    EXPECT_EQ (w.getBounds().getCentre(), juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentre());
    EXPECT_EQ (w.content->titleText(), "QV 6 CHANNELS ARRANGEMENTS: PRESET BANK");
    EXPECT_NE (w.content->bankView, nullptr);
    EXPECT_EQ (w.content->windowControl->getBounds(), juce::Rectangle<int> (2, 3, 54, 22));

    // again: the same window, its view and its selection kept
    clickRow (w.content->bankView->list, 4);
    clickThreeBars (m);
    EXPECT_EQ (m.libraryWindow, &w);
    EXPECT_EQ (w.content->bankView->list.selectedEntry, 4);
    EXPECT_TRUE (w.isVisible());
}

// DONE and the close control ask; the window is deleted after the broadcast
// has returned, and the next click builds a fresh one on the bank view.
TEST_F (LibraryWindowOpening, DoneAndCloseDeleteTheWindowAfterTheBroadcast)
{
    struct Case { const char* what; std::function<void (Lib_Manager_Win&)> close; };
    const Case cases[] = {
        { "DONE",          [] (Lib_Manager_Win& w) { windowButton (w, Lib_Manager_Comp::doneId).mouseDown (WidgetTest::mouseAt (w, { 0, 0 })); } },
        { "close control", [] (Lib_Manager_Win& w)
          {
              auto& control = *w.content->windowControl;
              control.mouseDown (WidgetTest::mouseAt (control, { 8, 8 }));
              control.mouseUp (WidgetTest::mouseAt (control, { 8, 8 }));
          } },
    };

    auto& m = openEditor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        clickThreeBars (m);
        ASSERT_NE (m.libraryWindow, nullptr);
        windowButton (*m.libraryWindow, Lib_Manager_Comp::libraryId).reportPress();
        juce::Component::SafePointer<Lib_Manager_Win> window (m.libraryWindow);

        c.close (*m.libraryWindow);
        EXPECT_NE (window, nullptr) << "still there while its handler runs";

        EXPECT_TRUE (pumpUntil ([&] { return window == nullptr; }));
        EXPECT_EQ (m.libraryWindow, nullptr);
        EXPECT_TRUE (FileMan().ObjectLib().existsAsFile()) << "the library view wrote its file as it went";

        clickThreeBars (m);
        ASSERT_NE (m.libraryWindow, nullptr);
        EXPECT_NE (m.libraryWindow->content->bankView, nullptr);
        EXPECT_EQ (m.libraryWindow->content->libraryView, nullptr);
        m.show_Lib (false);
        EXPECT_EQ (m.libraryWindow, nullptr);
    }
}

// Closing the editor with the window open deletes the window; the library
// view writes its list on the way.
TEST_F (LibraryWindowOpening, ClosingTheEditorDeletesTheWindow)
{
    auto& m = openEditor();
    clickThreeBars (m);
    ASSERT_NE (m.libraryWindow, nullptr);
    windowButton (*m.libraryWindow, Lib_Manager_Comp::libraryId).reportPress();
    m.libraryWindow->content->libraryView->list.addItem ("Last", juce::MemoryBlock (330, true));
    juce::Component::SafePointer<Lib_Manager_Win> window (m.libraryWindow);

    editor.reset();
    EXPECT_EQ (window, nullptr);

    VuxFile reread (FileMan().ObjectLib());
    ASSERT_TRUE (reread.Load_Lib_File (FileMan().ObjectLib()));
    EXPECT_EQ (reread.rowCount, 6);
    EXPECT_EQ (reread.rowName (5), "Last");
    pumpFor (20);
}

// DONE pressed and the editor closed before the broadcast arrives: the
// deletion that was asked for finds nothing to delete twice.
TEST_F (LibraryWindowOpening, EditorClosedBeforeTheBroadcastArrives)
{
    auto& m = openEditor();
    clickThreeBars (m);
    ASSERT_NE (m.libraryWindow, nullptr);
    windowButton (*m.libraryWindow, Lib_Manager_Comp::doneId).reportPress();
    editor.reset();
    EXPECT_TRUE (deliverPosted());
}
