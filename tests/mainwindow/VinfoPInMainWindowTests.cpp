// The virtual-parameter table inside the main window: built on first use,
// shown in the work area, laid out again on every resize with EXIT inside the
// window, closed by its EXIT and shown again as it was left.

#include "MainWindowFixture.h"
#include "panels/PrgSelClass.h"
#include "panels/VinfoPclass.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;

namespace
{
    constexpr int tableChannel = 2;

    struct VinfoPInWindow : public MainWindow
    {
        VinfoPInWindow()
        {
            openEditor();
            EXPECT_TRUE (displayCaughtUp());
        }

        VinfoPclass& table()    { return *main().vinfoTable; }
        VuxBut& exitButton()    { return *table().buttons[2]; }

        void pressExit()
        {
            exitButton().mouseDown (WidgetTest::mouseAt (exitButton(), { 10.0f, 10.0f }));
            exitButton().mouseUp (WidgetTest::mouseAt (exitButton(), { 10.0f, 10.0f }));
            EXPECT_TRUE (deliverPosted());
        }
    };
}

TEST_F (VinfoPInWindow, ShownInTheWorkAreaAndFollowingEveryResize)
{
    auto& m = main();
    EXPECT_EQ (m.vinfoTable, nullptr) << "built on first use";

    m.show_VinfoP (true, tableChannel);
    ASSERT_NE (m.vinfoTable, nullptr);
    EXPECT_TRUE (m.vinfoTableShown);
    EXPECT_TRUE (table().shown);
    EXPECT_TRUE (table().isVisible());
    EXPECT_TRUE (table().isAlwaysOnTop());
    EXPECT_EQ (table().channel, tableChannel);
    EXPECT_EQ (table().grid->channel, tableChannel);
    EXPECT_EQ (table().getBounds(), m.workArea());
    EXPECT_EQ (table().getBounds(), VinfoPclass::areaInMainWindow (1028, 730));

    const std::pair<int, int> sizes[] = { { 452, 150 }, { 1233, 1092 }, { 452, 1092 }, { 1233, 150 }, { 1028, 730 } };

    for (auto [w, h] : sizes)
    {
        editor->setSize (w, h);
        EXPECT_EQ (table().getBounds(), m.workArea()) << w << " x " << h;

        const auto exit = m.getLocalArea (&exitButton(), exitButton().getLocalBounds());
        EXPECT_TRUE (m.getLocalBounds().contains (exit)) << w << " x " << h << ": " << exit.toString();
        EXPECT_TRUE (exitButton().isVisible());
    }
}

TEST_F (VinfoPInWindow, ExitParksTheTableAndReopeningKeepsItsState)
{
    auto& m = main();
    m.show_VinfoP (true, tableChannel);

    const juce::MouseWheelDetails down { 0.0f, -1.0f, false, false, false };
    for (int i = 0; i < 4; ++i)
        table().grid->mouseWheelMove (WidgetTest::mouseAt (*table().grid, { 100.0f, 100.0f }), down);

    table().grid->mouseDown (WidgetTest::mouseAt (*table().grid, { 60.0f, 40.0f }));
    table().grid->mouseUp (WidgetTest::mouseAt (*table().grid, { 60.0f, 40.0f }));
    EXPECT_TRUE (deliverPosted());

    pressExit();
    EXPECT_FALSE (m.vinfoTableShown);
    EXPECT_FALSE (table().shown);
    EXPECT_FALSE (table().isVisible());
    EXPECT_EQ (table().getBounds(), R (-4000, -3000, 50, 50));
    EXPECT_TRUE (table().events.isEmpty());

    // A resize while parked leaves it parked.
    editor->setSize (900, 600);
    EXPECT_EQ (table().getBounds(), R (-4000, -3000, 50, 50));

    m.show_VinfoP (true, tableChannel + 1);
    EXPECT_TRUE (table().isVisible());
    EXPECT_EQ (table().getBounds(), m.workArea());
    EXPECT_EQ (table().channel, tableChannel + 1);
    EXPECT_EQ (table().grid->scrollPosition, 4);
    EXPECT_EQ (table().grid->selectedRow, 5);
}

TEST_F (VinfoPInWindow, WordsOfAHiddenTableAndChannelsOutsideTheRangeAreIgnored)
{
    auto& m = main();

    m.show_VinfoP (true, 16);
    EXPECT_EQ (m.vinfoTable, nullptr);
    m.show_VinfoP (true, -1);
    EXPECT_EQ (m.vinfoTable, nullptr);

    // Built hidden by a close; its words are emptied unread.
    m.show_VinfoP (false, 0);
    ASSERT_NE (m.vinfoTable, nullptr);
    EXPECT_FALSE (table().isVisible());

    pressExit();
    EXPECT_TRUE (table().events.isEmpty());
    EXPECT_FALSE (m.vinfoTableShown);

    // The touch word of a bound cell asks nothing of the window.
    m.show_VinfoP (true, tableChannel);
    WidgetEvents::post (table().events, table(), SelectionMessage::build (19, 2, 0, tableChannel, 0));
    ASSERT_TRUE (pumpUntil ([&] { return table().events.isEmpty(); }));
    EXPECT_TRUE (m.vinfoTableShown);
    EXPECT_TRUE (table().isVisible());
    EXPECT_TRUE (table().events.isEmpty());
}

TEST_F (VinfoPInWindow, AProgramPanelWordOpensItAndAnotherPanelClosesIt)
{
    auto& m = main();

    m.PrgSelMessage (SelectionMessage::build (16, 0, 11, 5, 1));
    ASSERT_NE (m.vinfoTable, nullptr);
    EXPECT_TRUE (m.vinfoTableShown);
    EXPECT_TRUE (table().isVisible());
    EXPECT_EQ (table().channel, 5);

    // It stays in front of everything, so asking for another panel closes it.
    m.SHOW_PANEL (113, true, 0, 0, 0);
    EXPECT_FALSE (m.vinfoTableShown);
    EXPECT_FALSE (table().isVisible());
    EXPECT_TRUE (m.mixerShown);

    // The keyboard and the about box are beside the panels: the table stays.
    m.PrgSelMessage (SelectionMessage::build (16, 0, 11, 5, 1));
    m.SHOW_PANEL (105, true, 0, 0, 0);
    EXPECT_TRUE (m.vinfoTableShown);
    EXPECT_TRUE (table().isVisible());
}

TEST_F (VinfoPInWindow, TheProgramPanelsOpenerShowsTheTableOfItsChannel)
{
    auto& m = main();
    m.show_PRGSEL (true, 3, 1);
    ASSERT_TRUE (pumpUntil ([&] { return ! m.programPanel->pending; }));     // the front panel's redisplay

    auto& opener = *m.programPanel->vinfoOpener;
    ASSERT_TRUE (opener.isVisible() && m.programPanel->isVisible());
    EXPECT_TRUE (m.programPanel->getLocalBounds().contains (opener.getBounds()));

    // The opener is left of the right wood strip at every size.
    for (auto [w, h] : { std::pair { 452, 150 }, std::pair { 1233, 1092 }, std::pair { 1028, 730 } })
    {
        editor->setSize (w, h);
        const auto inWindow = m.getLocalArea (&opener, opener.getLocalBounds());
        EXPECT_LE (inWindow.getRight(), w - 16) << w;
        EXPECT_GE (inWindow.getX(), 16) << w;
    }

    opener.mouseDown (WidgetTest::mouseAt (opener, { 5.0f, 5.0f }));
    opener.mouseUp (WidgetTest::mouseAt (opener, { 5.0f, 5.0f }));

    ASSERT_NE (m.vinfoTable, nullptr);
    EXPECT_TRUE (m.vinfoTableShown);
    EXPECT_TRUE (table().isVisible());
    EXPECT_EQ (table().channel, 3);
    EXPECT_TRUE (m.programPanelShown) << "the table covers the program panel, which stays";

    // EXIT shows the program panel again as it was.
    pressExit();
    EXPECT_FALSE (m.vinfoTableShown);
    EXPECT_TRUE (m.programPanel->isVisible());

    // In list mode the list covers the front panel, the opener with it.
    m.programPanel->enterListMode();
    EXPECT_FALSE (opener.isVisible());
    m.programPanel->leaveListMode();
    EXPECT_TRUE (opener.isVisible());
}
