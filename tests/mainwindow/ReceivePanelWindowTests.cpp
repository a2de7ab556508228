// The receive panel in a real window, driven as a user drives it: clicks and
// keys travel from the window's peer to whatever lies under them. While the
// progress panel is up it is modal and the app bar does nothing, so its
// buttons and Escape are the only ways out, whatever the user did to the
// window's size before.

#include "MainWindowFixture.h"

#include "device/RecTrn_VST.h"
#include "mainwindow/AppBar.h"
#include "mainwindow/MIDI_Setup.h"
#include "support/DisplayFocus.h"
#include "support/WindowCapture.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;

namespace
{
    /** START's place in the progress panel, and the centre a user aims at. */
    const R startPlace { 690, 340, 90, 30 };

    struct ReceivePanelWindow : public MainWindow
    {
        /** What lies at a point of the main window for a click. */
        juce::Component* hitAt (P inMain)    { return main().getComponentAt (inMain); }

        void clickAt (P inMain)
        {
            mouseFromPeer (inMain, true);
            mouseFromPeer (inMain, false);
        }

        /** Clicks the centre of a button where the window shows it; fails when
            something else lies there. */
        void click (juce::Component& button)
        {
            const auto centre = main().getLocalArea (&button, button.getLocalBounds()).getCentre();
            auto* hit = hitAt (centre);
            ASSERT_TRUE (hit == &button || button.isParentOf (hit))
                << "something else lies at " << centre.toString() << ": "
                << (hit == nullptr ? "nothing" : typeid (*hit).name());
            clickAt (centre);
        }

        /** MIDI, RECEIVE DATA, Programs: the progress panel opens. */
        ProgBar* openReceivePanelAsAUser()
        {
            auto& m = main();
            click (*m.appBar->button (AppBar::midiIndex));
            EXPECT_TRUE (pumpUntil ([&] { return m.midiWindow != nullptr; }));

            if (m.midiWindow == nullptr)
                return nullptr;

            click (*m.midiWindow->receiveButton);
            EXPECT_TRUE (pumpUntil ([&] { return m.recTrn != nullptr; }));

            if (m.recTrn == nullptr)
                return nullptr;

            click (*m.recTrn->typeButtons[RecTrn::programsEntry]);
            return m.recTrn->progressPanel;
        }

        /** START pressed where its place is, in the panel's coordinates. */
        void pressStartAtItsPlace (ProgBar& panel)
        {
            const auto centre = main().getLocalPoint (&panel, startPlace.getCentre());
            auto* hit = hitAt (centre);
            ASSERT_TRUE (hit == &panel.startButton || panel.startButton.isParentOf (hit))
                << "START is not what lies at its place " << centre.toString();
            clickAt (centre);
        }

        bool panelClosed()
        {
            auto& m = main();
            return pumpUntil ([&] { return m.recTrn != nullptr && m.recTrn->progressPanel == nullptr; })
                && ! cntr().transferBusy && m.recTrn->typeButtons[RecTrn::exitEntry]->isVisible();
        }
    };
}

//==============================================================================
TEST_F (ReceivePanelWindow, OpenedSmallThenEnlargedStartAndCancelStandAtTheirPlacesAndCancelCloses)
{
    auto& m = openRealWindow (700, 301);
    auto* panel = openReceivePanelAsAUser();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isCurrentlyModal());

    editor->setSize (1028, 730);
    EXPECT_EQ (panel->getBounds(), m.recTrn->getLocalBounds()) << "as large as its window";
    EXPECT_EQ (panel->startButton.getBounds(), startPlace);
    EXPECT_EQ (panel->cancelButton.getBounds(), R (580, 340, 90, 30));

    // Nothing answers here: the picture below is of a transfer still waiting
    // for its first reply, however slowly a loaded machine runs this test (an
    // open request's own timeout is about half a second).
    panel->replyTimeout = [] (const FIFOclassRequest&) { return 60000; };
    pressStartAtItsPlace (*panel);
    EXPECT_FALSE (panel->startButton.isVisible()) << "the transfer started";
    EXPECT_EQ (panel->cancelButton.getBounds(), startPlace) << "CANCEL stands where START stood";

    // What the user sees now, with the pointer moved off CANCEL (which came
    // under it), so the picture does not depend on when the hover shows.
    mouseFromPeer ({ 900, 650 }, false);
    ASSERT_TRUE (pumpUntil ([&] { return ! panel->cancelButton.isMouseOver(); }));
    if (const auto onScreen = WindowCapture::capture (*editor); onScreen.isValid())
        WidgetTest::saveToGallery (onScreen, "receive_panel_window_700x301_then_1028x730.png");

    click (panel->cancelButton);
    EXPECT_TRUE (panelClosed());
}

TEST_F (ReceivePanelWindow, EscapePressesCancel)
{
    // After START, and before it with a field holding the focus: the key
    // reaches the panel either way.
    struct Case { const char* what; bool start; };
    const Case cases[] = { { "transfer running", true }, { "range being typed", false } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& m = openRealWindow (700, 301);
        auto* panel = openReceivePanelAsAUser();
        ASSERT_NE (panel, nullptr);
        editor->setSize (1028, 730);

        if (c.start)
        {
            pressStartAtItsPlace (*panel);
            EXPECT_FALSE (panel->startButton.isVisible());
        }
        else
        {
            EXPECT_TRUE (displayfocus::giveUntilHeld (panel->fromField, [&] { click (panel->fromField); }))
                << "a click in the field never gave it the focus";
        }

        editor->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
        EXPECT_TRUE (panelClosed());

        m.show_RECEIVE_TRANSMIT (false, 0);
        editor.reset();
    }
}

// However the window's size changed while the panel was up, START and CANCEL
// are what the window hits at their centres, and stand at their places once
// there is room for them; during a transfer CANCEL stands where START does.
TEST_F (ReceivePanelWindow, StartAndCancelStayInReachThroughEveryOrderOfResizes)
{
    using Path = std::vector<std::pair<int, int>>;
    const Path paths[] =
    {
        { { 700, 301 }, { 1028, 730 } },
        { { 1233, 1092 }, { 452, 150 }, { 1028, 730 } },
        { { 1028, 730 }, { 452, 1092 }, { 1233, 150 }, { 700, 401 } },
    };

    for (auto& path : paths)
    {
        for (bool transfer : { false, true })
        {
            SCOPED_TRACE (transfer ? "transfer running" : "idle");
            auto& m = openRealWindow (path.front().first, path.front().second);
            m.show_RECEIVE_TRANSMIT (true, 2012);
            m.recTrn->showProgressBar (programObjectType, 2012);
            auto& panel = *m.recTrn->progressPanel;

            if (transfer)
                panel.Start_Receive();

            for (auto [w, h] : path)
            {
                SCOPED_TRACE (juce::String (w) + " x " + juce::String (h));
                editor->setSize (w, h);
                EXPECT_EQ (panel.getBounds(), m.recTrn->getLocalBounds());

                juce::Array<VuxBut*> shown { &panel.cancelButton };

                if (! transfer)
                    shown.add (&panel.startButton);

                for (auto* b : shown)
                {
                    const auto area = m.getLocalArea (b, b->getLocalBounds());
                    EXPECT_TRUE (m.getLocalBounds().contains (area)) << b->text << " at " << area.toString();
                    auto* hit = m.getComponentAt (area.getCentre());
                    EXPECT_TRUE (hit == b || b->isParentOf (hit)) << b->text;
                }

                // Beside parts that scroll, the two stand in a column of their
                // own, CANCEL below START; else in a row, CANCEL left of it.
                const bool room = w >= 788 && h - 64 >= 378;
                const auto start = panel.startButton.getBounds();
                const auto idleCancel = panel.partsPage.scrolls() ? start + P (0, 36) : start - P (110, 0);
                EXPECT_EQ (panel.cancelButton.getBounds(), transfer ? start : idleCancel);

                if (room)
                {
                    EXPECT_EQ (start, startPlace);
                }
            }

            editor.reset();
        }
    }
}
