// The program list: list mode, the keypad, the filters, the steps and the
// words the panel passes on to the main window.

#include "ProgramPanelFixture.h"
#include "support/ButtonLists.h"
#include "support/PaintedText.h"

using namespace programpanel;

namespace
{
    using ProgramList = ProgramPanel;
}

TEST_F (ProgramList, LcdPressAndExitToggleListMode)
{
    show (3, organProgram);
    auto& list = *panel->programList;
    auto& lcd = *panel->lcd;

    pressLcd();
    EXPECT_TRUE (panel->listMode);
    EXPECT_EQ (lcd.getPosition(), juce::Point<int> (360, 22));
    EXPECT_TRUE (list.isVisible());
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (0, 0, panelArea.getWidth(), panelArea.getHeight()));
    EXPECT_EQ (list.channel, 3);

    // A redisplay keeps the list mode and the LCD beside the list.
    panel->requestRedisplay (3, synthProgram);
    ASSERT_TRUE (waitForRedisplay());
    EXPECT_TRUE (panel->listMode);
    EXPECT_EQ (lcd.getPosition(), juce::Point<int> (360, 22));

    pressLcd();
    EXPECT_FALSE (panel->listMode);
    EXPECT_EQ (lcd.getPosition(), juce::Point<int> (10, 10));
    EXPECT_FALSE (list.isVisible());
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (-2000, -100, 50, 50));

    pressLcd();
    press (*list.exitButton);
    EXPECT_FALSE (panel->listMode);
    EXPECT_EQ (lcd.getPosition(), juce::Point<int> (10, 10));
    EXPECT_FALSE (list.isVisible());
}

// The list's filters stand in two titled frames, and VP TABLE, which belongs
// to the front panel, is not offered over the list.
TEST_F (ProgramList, FiltersStandUnderTheirTitlesAndTheListHidesVpTable)
{
    show (0, organProgram);
    pressLcd();
    auto& list = *panel->programList;
    EXPECT_FALSE (panel->vinfoOpener->isVisible());

    const auto painting = PaintedText::of (list);

    struct Frame { const char* title; juce::Array<VuxBut*> buttons; };
    const Frame frames[] =
    {
        { "BANK",     { list.bankButtons[0], list.bankButtons[1], list.bankButtons[2] } },
        { "CATEGORY", { list.categoryButtons[1], list.categoryButtons[3], list.categoryButtons[10] } },
    };

    for (auto& frame : frames)
    {
        SCOPED_TRACE (frame.title);
        const auto* title = painting.find (frame.title);
        ASSERT_NE (title, nullptr);

        auto area = frame.buttons[0]->getBounds();
        for (auto* button : frame.buttons)
            area = area.getUnion (button->getBounds());

        EXPECT_LT (title->origin.y, (float) area.getY()) << "above its buttons";
        EXPECT_GT (title->origin.x, (float) area.getX() - 20.0f);
        EXPECT_LT (title->origin.x, (float) area.getRight());
    }

    pressLcd();
    EXPECT_TRUE (panel->vinfoOpener->isVisible()) << "back with the front panel";
}

// In a panel too small for EXIT's place, EXIT stays whole inside it, lies on
// no other control (the list, a button, the LCD over the list; each as far
// as it shows), and is what a click at its centre reaches: whether the list
// is opened at the small size or the window shrinks under the open list.
// The sizes are the panel's at the window's sizes 452 x 150 to 1233 x 1092,
// the keyboard shown or not, and those in between where EXIT leaves its place.
TEST_F (ProgramList, ExitStaysInsideSmallPanelsAndLiesOnNothingElse)
{
    const juce::Point<int> sizes[] = { { 420, 66 }, { 668, 65 }, { 668, 129 }, { 668, 229 }, { 420, 200 }, { 560, 146 },
                                       { 800, 180 }, { 900, 211 }, { 996, 140 }, { 996, 406 }, { 996, 558 }, { 1201, 920 } };

    for (bool shrunk : { false, true })
        for (auto size : sizes)
        {
            const juce::Rectangle<int> area { 16, 152, size.x, size.y };
            SCOPED_TRACE (area.toString() + (shrunk ? " shrunk under the list" : " opened there"));
            show (0, organProgram, shrunk ? panelArea : area);
            pressLcd();
            panel->ShowMePrgSel (0, area.getX(), area.getY(), area.getWidth(), area.getHeight());

            auto& list = *panel->programList;
            auto& exit = *list.exitButton;
            const auto shown = list.getLocalBounds();
            ASSERT_TRUE (shown.contains (exit.getBounds())) << exit.getBounds().toString();

            // The list and the buttons scroll in the list's page: each as far
            // as the page shows it.
            juce::Array<juce::Component*> others { panel->lcd.get() };
            for (auto* parent : { (juce::Component*) &list, (juce::Component*) &list.scrolledArea.content })
                for (auto* child : parent->getChildren())
                    if (child != &exit && child != &list.scrolledArea && child->isVisible())
                        others.add (child);

            for (auto* other : others)
            {
                auto where = list.getLocalArea (other, other->getLocalBounds());

                for (auto* p = other->getParentComponent(); p != nullptr && p != &list; p = p->getParentComponent())
                    where = where.getIntersection (list.getLocalArea (p, p->getLocalBounds()));

                where = where.getIntersection (shown);
                EXPECT_FALSE (where.intersects (exit.getBounds())) << typeid (*other).name() << " at " << where.toString();
            }

            const auto centre = panel->getLocalPoint (&list, exit.getBounds().getCentre());
            EXPECT_EQ (panel->getComponentAt (centre), &exit);

            pressLcd();
        }
}

TEST_F (ProgramList, KeypadTypesNumbersOfUpToFourDigits)
{
    show (0, organProgram);
    pressLcd();
    auto& lcd = *panel->lcd;

    struct Case { std::vector<int> keys; std::vector<int> shown; };
    const Case cases[] =
    {
        { { 1, 2, 3, 4, 5 }, { 1, 12, 123, 1234, 1234 } },
        { { 0, 0, 7, 0 },    { 0, 0, 7, 70 } },
        { { 9, 99, 3 },      { 9, 0, 3 } },                     // Clear starts again
    };

    for (auto& c : cases)
    {
        type ({ ProgPanel::clearId });
        std::vector<int> shown;

        for (auto key : c.keys)
        {
            type ({ key });
            shown.push_back (lcd.insertNumber);
        }

        EXPECT_EQ (shown, c.shown);
    }

    type ({ 0 });
    EXPECT_TRUE (lcd.insertMode);
    type ({ ProgPanel::clearId });
    EXPECT_FALSE (lcd.insertMode);
    type ({ 0 });
    EXPECT_FALSE (lcd.insertMode);                             // a leading 0 does nothing
}

TEST_F (ProgramList, EnterChoosesTheTypedProgramAndReportsIt)
{
    show (6, synthProgram);
    pressLcd();
    deliverListWords();
    recorder.words.clear();

    type ({ 1, 4, ProgPanel::enterId });
    deliverListWords();

    const auto expected = [] (int kind) { return SelectionMessage::build (kind, 11, 11, 6, organProgram); };
    EXPECT_EQ (recorder.words, (std::vector<juce::uint64> { expected (14), expected (7) }));
    EXPECT_EQ (panel->programList->list->ids()[panel->programList->list->selectedRow()], organProgram);
    EXPECT_TRUE (panel->programList->list->eventQueue.isEmpty());

    // A number no program has: nothing is reported.
    recorder.words.clear();
    type ({ ProgPanel::clearId, 8, 1, 9, 0, ProgPanel::enterId });
    deliverListWords();
    EXPECT_TRUE (recorder.words.empty());
}

TEST_F (ProgramList, CategoryAndBankButtonsFilterAndLightOneButton)
{
    show (0, organProgram);
    pressLcd();
    auto& list = *panel->programList;
    auto& user = buttonWithText (list.bankButtons, "USER");
    auto& organ = buttonWithText (list.categoryButtons, "ORGAN");

    press (user);
    EXPECT_TRUE (user.lit);
    EXPECT_EQ (list.filterMode, 1);
    EXPECT_EQ (list.filterArgument, 1);

    EXPECT_EQ (organ.textColour, 0xff00abdfu);

    press (organ);
    EXPECT_TRUE (organ.lit);
    EXPECT_FALSE (user.lit);
    EXPECT_EQ (organ.textColour, 0xffffffffu) << "blue on the red lit face cannot be read";

    const auto& ids = list.list->ids();
    ASSERT_FALSE (ids.isEmpty());
    EXPECT_EQ (ids, cntr().zt3.programBank->store.PopulateBanks (2, 4));

    for (auto id : ids)
        EXPECT_EQ (cntr().zt3.programBank->store.categoryOf (id), 4) << id;

    press (buttonWithText (list.bankButtons, "ALL"));
    EXPECT_FALSE (organ.lit);
    EXPECT_EQ (organ.textColour, 0xff00abdfu);
    EXPECT_EQ (list.list->ids(), cntr().zt3.programBank->store.PopulateBanks (4, 0));
}

TEST_F (ProgramList, StepsNeedARowToStepFrom)
{
    show (2, organProgram);
    pressLcd();
    auto& list = *panel->programList;
    deliverListWords();
    recorder.words.clear();

    // An empty list (a category without programs): neither step reports anything.
    list.applyFilter (2, 14);
    ASSERT_EQ (list.list->rowCount(), 0);
    type ({ ProgPanel::stepUpId, ProgPanel::stepDownId });
    deliverListWords();
    EXPECT_TRUE (recorder.words.empty());

    // Every program, none selected: "-" does nothing, "+" takes the first row.
    press (buttonWithText (list.bankButtons, "ALL"));
    type ({ ProgPanel::stepDownId });
    deliverListWords();
    EXPECT_TRUE (recorder.words.empty());

    type ({ ProgPanel::stepUpId });
    deliverListWords();
    const int first = list.list->ids()[0];
    ASSERT_EQ (recorder.words.size(), 2u);
    EXPECT_EQ (kindOf (recorder.words[0]), 14);
    EXPECT_EQ (kindOf (recorder.words[1]), 7);
    EXPECT_EQ (SelectionMessage::value (recorder.words[1]), first);

    // At the top, "-" reports the same program again.
    recorder.words.clear();
    type ({ ProgPanel::stepDownId });
    deliverListWords();
    ASSERT_EQ (recorder.words.size(), 1u);
    EXPECT_EQ (SelectionMessage::value (recorder.words[0]), first);
}

TEST_F (ProgramList, ListKeepsItsPlaceWhetherShownOrResized)
{
    struct Case { int height; int listHeight; };
    const Case cases[] = { { 558, 522 }, { 600, 522 }, { 700, 638 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        show (1, organProgram, { 16, 152, 996, c.height });
        pressLcd();
        const juce::Rectangle<int> expected (10, 22, 320, c.listHeight);
        auto& list = *panel->programList->list;
        EXPECT_EQ (list.getBounds(), expected);

        // shown again at the same size, and resized with the window
        panel->ShowMePrgSel (1, 16, 152, 996, c.height);
        EXPECT_EQ (list.getBounds(), expected);
        panel->ShowMePrgSel (1, 16, 152, 996, c.height + 10);
        panel->ShowMePrgSel (1, 16, 152, 996, c.height);
        EXPECT_EQ (list.getBounds(), expected);
        EXPECT_EQ (panel->programList->listFrame, expected);

        pressLcd();
    }
}

TEST_F (ProgramList, ShowingListsEveryProgramWithTheChosenOneSelected)
{
    show (0, organProgram);
    pressLcd();
    press (buttonWithText (panel->programList->categoryButtons, "PIANO"));

    deliverListWords();
    recorder.words.clear();
    show (9, synthProgram);
    deliverListWords();

    auto& list = *panel->programList->list;
    EXPECT_EQ (list.ids(), cntr().zt3.programBank->store.PopulateBanks (4, 0));
    EXPECT_EQ (list.ids()[list.selectedRow()], synthProgram);
    EXPECT_EQ (list.channel, 9);
    EXPECT_EQ (recorder.words, (std::vector<juce::uint64> { SelectionMessage::build (14, 11, 11, 9, synthProgram) }));
}

// Typed and entered, a program far down the list scrolls the rows, and the
// scroll position with them: the wheel goes on from the rows shown.
TEST_F (ProgramList, ATypedProgramScrollsTheListAndTheWheelGoesOnFromThere)
{
    show (3, organProgram);
    pressLcd();
    type ({ 5, 2, ProgPanel::enterId });

    auto& list = *panel->programList->list;
    const int row = list.ids().indexOf (52);
    ASSERT_GE (row, 0);
    ASSERT_GT (list.greatestFirstRow(), row);
    EXPECT_EQ (list.selectedRow(), row);
    EXPECT_EQ (list.firstVisibleRow(), row);
    EXPECT_EQ (list.scrollPosition(), row);

    for (int i = 0; i < 3; ++i)
        list.mouseWheelMove (WidgetTest::mouseAt (list, { 100.0f, 100.0f }), { 0.0f, -1.0f, false, false, false });

    EXPECT_EQ (list.firstVisibleRow(), row + 3);
}
