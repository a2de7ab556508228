// The virtual-parameter table on hand-made programs: what its cells show,
// how it scrolls, what a click reports and binds, where EXIT stands.

#include "VinfoPTestSupport.h"
#include "support/PaintedText.h"
#include "support/RepaintWatch.h"

using namespace vinfop;

namespace
{
    // The tests put their programs on this channel and later expect it back in the control's
    // channel and in the word passed to the main window.
    constexpr int gridChannel = 4;

    // The ids 10, 20 and 30 match the first three assignments below. Ids -5 and 40 have no name
    // here, so the name cells of rows 3 and 4 must stay empty.
    const std::vector<Named> names { { 10, 7, "Cutoff Freq" }, { 20, 1, "Resonance" }, { 30, 200, "Drive" } };

    // The fields are sub-system, entry id, entry value and controller, and the index is the grid
    // row. The value is byte 2 of the stored assignment, which is the byte later tests read back.
    // Changing an entry here changes the texts, colours and clicks expected further down.
    const std::vector<Assignment> assignments
    {
        { 0,    10, 64,  7 },     // Global
        { 4,    20, -1,  1 },     // Prg Insert, no value
        { 12,   30, 0,   127 },   // Layer Insert 8, controller 127
        { 13,   -5, 127, 11 },    // unknown sub-system, negative id
        { -1,   40, 5,   64 },    // negative sub-system
    };

    // Gives each test a fresh state and table over an emptied data folder, with a scripted menu in
    // place of one that would wait for a user.
    struct VinfoPTable : public ::testing::Test
    {
        VinfoPTable()
        {
            TestDataFolder::clear();
            state = std::make_unique<MidiCntrState>();
            table = VinfoPclass::buildAsMainWindowShowsIt (*state, gridChannel, 1028, 730);
            menu.installOn (*table);
        }

        // The order matters. The table goes first because it was built on the state and its
        // chooseValue points into the menu member. Left to the default order, the menu would be
        // destroyed before the table. The folder is cleared last, once nothing is left that could
        // use it.
        ~VinfoPTable() override
        {
            table.reset();
            state.reset();
            TestDataFolder::clear();
        }

        // The reference is good only while the table lives, so fetch it again instead of keeping
        // it.
        vptGrid& grid()     { return *table->grid; }
        TmxCont& control()  { return *table->valueControl; }

        /** Paints the grid once, as the screen would, so the thumb has its place. */
        void paintGrid()
        {
            // The image is thrown away. Painting is done for its side effect of setting thumbY,
            // which the scroll bar tests read before they press.
            juce::Image image (juce::Image::ARGB, grid().getWidth(), grid().getHeight(), true);
            juce::Graphics g (image);
            grid().paint (g);
        }

        // Declared before the table, so it is destroyed after it even without the explicit resets.
        std::unique_ptr<MidiCntrState> state;
        std::unique_ptr<VinfoPclass> table;
        ScriptedMenu menu;
    };
}

//==============================================================================
TEST_F (VinfoPTable, CellsOfAHandMadeProgram)
{
    // Sets the bytes and rebuilds the record in one step. Names come from the record, so setting
    // the bytes alone would not be enough for column 1.
    putProgram (*state, gridChannel, makeProgram (names, assignments));

    struct Case { int row; std::vector<std::string> cells; };
    // Row 1 shows that a stored value of -1 reads "---", while row 2 shows that 0 is a real value.
    // Row 2 also keeps "# 127" in column 4 although its controller name is looked up with the
    // entry id 30. Rows 3 and 4 have sub-systems outside the known ones and leave column 2 empty.
    // Row 38 is the last of the grid's 39 rows.
    const Case cases[] =
    {
        { 0, { "10", "Cutoff Freq", "Global", VinfoP_Class::Description_Control_ZT4 (7).toStdString(), "# 7", "64" } },
        { 1, { "20", "Resonance", "Prg Insert", "MOD WHEEL", "# 1", "---" } },
        { 2, { "30", "Drive", "Layer Insert 8", VinfoP_Class::Description_Control_ZT4 (30).toStdString(), "# 127", "0" } },
        { 3, { "-5", "", "", "CC PEDAL", "# 11", "127" } },
        { 4, { "40", "", "", "SW.PEDAL 1a", "# 64", "5" } },
        { 5, { "", "", "", "", "", "" } },      // past the count
        { 38, { "", "", "", "", "", "" } },
    };

    for (auto& c : cases)
    {
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ (grid().getCaption (c.row, column).toStdString(), c.cells[(size_t) column])
                << "row " << c.row << ", column " << column;

        // Column 6 is one past the last column and must give an empty text.
        EXPECT_EQ (grid().getCaption (c.row, 6), "");
    }

    // A controller of 127 names the controller of the entry's id.
    EXPECT_EQ (grid().getCaption (2, 3), "SWITCH 1");
}

// What the user reads: the title, the column headings over the grid, and the
// rows in view from the first one scrolled to, the clicked one lit.
TEST_F (VinfoPTable, PaintsItsTitleHeadingsAndTheRowsInViewWithTheClickedOneLit)
{
    putProgram (*state, gridChannel, makeProgram (names, assignments));
    // One notch moves the view by one row, so row 0 is out of sight and a painter that ignored the
    // scroll position would show the wrong ids.
    wheel (grid(), -1.0f);
    ASSERT_EQ (grid().firstVisibleRow, 1);
    // Row 2 is now the second row in view. Selecting it shows that the highlight follows the row
    // number and not the place on screen.
    clickCell (grid(), 2, vptGrid::entryIdColumn);
    settle();

    // The painting covers the whole table, so its positions are in the table's coordinates and
    // grid positions have to be shifted before they are compared.
    const auto painting = PaintedText::of (*table);
    const auto gridTop = (float) grid().getY();
    const auto* title = painting.find ("Virtual Parameter Table");
    ASSERT_NE (title, nullptr);
    EXPECT_LT (title->origin.y, gridTop);

    // A heading may span several columns: "Assigned to:" stands over the controller's name and its
    // number, columns 3 and 4.
    struct Heading { const char* text; int firstColumn, lastColumn; };
    const Heading headings[] = { { "Unique ID#", 0, 0 }, { "Virtual Parameter", 1, 1 }, { "Sub System", 2, 2 },
                                 { "Assigned to:", 3, 4 }, { "Entry Value", 5, 5 } };

    for (auto& h : headings)
    {
        SCOPED_TRACE (h.text);
        const auto* run = painting.find (h.text);
        ASSERT_NE (run, nullptr);
        // The heading must start between the left edge of its first column, with ten pixels of
        // slack, and the right edge of its last one.
        const auto left = grid().getX() + vptGrid::columnX[h.firstColumn];
        const auto right = grid().getX() + vptGrid::columnX[h.lastColumn] + vptGrid::columnWidths[h.lastColumn];
        EXPECT_GT (run->origin.y, title->origin.y);
        EXPECT_LT (run->origin.y, gridTop);
        EXPECT_GE (run->origin.x, (float) left - 10.0f);
        EXPECT_LT (run->origin.x, (float) right);
    }

    const auto cellText = [&] (int row, int column)
    {
        // cellArea counts from the grid's corner, so the grid's position is added to reach the
        // table's coordinates.
        const auto cell = grid().cellArea (row, column) + grid().getPosition();
        return painting.textsIn (cell.toFloat());
    };

    EXPECT_EQ (cellText (1, vptGrid::entryIdColumn), "20") << "the top row shows row 1 after one step";
    EXPECT_EQ (cellText (1, vptGrid::nameColumn), "Resonance");
    EXPECT_EQ (cellText (4, vptGrid::controllerColumn), "# 64");

    for (int row = 1; row <= 4; ++row)
    {
        SCOPED_TRACE (row);
        // Finding the run by its id text works because the ids in rows 1 to 4, which are 20, 30,
        // -5 and 40, differ from one another.
        const auto* run = painting.find (grid().getCaption (row, vptGrid::entryIdColumn));
        ASSERT_NE (run, nullptr);
        EXPECT_EQ (run->colour, juce::Colour (row == 2 ? grid().selectedTextColour : grid().textColour));
    }
}

TEST_F (VinfoPTable, AShortAssignmentTableShowsNoRowsAndBindsNothing)
{
    // Three assignments instead of five. Even row 0, whose assignment is present, must then show
    // nothing.
    putProgram (*state, gridChannel, makeProgram (names, { assignments[0], assignments[1], assignments[2] }));

    for (int column = 0; column < 6; ++column)
        EXPECT_EQ (grid().getCaption (0, column), "") << column;

    // With five assignments a click on a value cell binds the control and opens a menu. Here it
    // may do no more than select.
    clickCell (grid(), 0, vptGrid::valueColumn);
    settle();

    EXPECT_EQ (grid().selectedRow, 0);           // selected and highlighted all the same
    EXPECT_EQ (menu.calls, 0);
    // Binding sets this field to 1 or 2 depending on the column, so 0 means the control was left
    // unbound.
    EXPECT_EQ (control().tpn110, 0);
    EXPECT_TRUE (takeWords (*table).empty());
}

TEST_F (VinfoPTable, NamesOnlyWhileTheRecordDescribesTheProgram)
{
    putProgram (*state, gridChannel, makeProgram (names, assignments));
    // Makes sure the record really held names for the first program. Otherwise the empty names
    // below would prove nothing.
    ASSERT_EQ (grid().getCaption (0, 1), "Cutoff Freq");

    // A program without a name table: the record keeps the previous program's
    // assignments, which do not describe this one.
    auto other = assignments;
    // The changed id makes the new assignments differ from those the record still holds.
    other[0].id = 11;
    putProgram (*state, gridChannel, makeProgram ({}, other));

    // Ids and sub-systems are read from the program itself and stay visible. Names depend on the
    // record: row 1 still has id 20, which was "Resonance" a moment ago, and yet it must show no
    // name.
    EXPECT_EQ (grid().getCaption (0, 0), "11");
    EXPECT_EQ (grid().getCaption (0, 1), "");
    EXPECT_EQ (grid().getCaption (1, 1), "");
    EXPECT_EQ (grid().getCaption (1, 2), "Prg Insert");
}

//==============================================================================
TEST_F (VinfoPTable, ScrollingStopsAtTheFirstAndTheLastRow)
{
    // 540 pixels hold 15 rows of 36. With 39 rows in all, the last scroll position is 39 - 15 =
    // 24.
    ASSERT_EQ (grid().getHeight(), 540);
    ASSERT_EQ (grid().visibleRows(), 15);

    struct Step { const char* what; std::function<void()> act; int position; };
    // The steps build on one another, each starting from the position the one before it left. The
    // drag below the grid, for instance, goes from 23 to 24 and the drag above it goes back to 23.
    const Step steps[] =
    {
        { "wheel up at the top",        [&] { wheel (grid(), 1.0f); },         0 },
        { "wheel down",                 [&] { wheel (grid(), -1.0f); },        1 },
        { "wheel down past the end",    [&] { wheel (grid(), -1.0f, 40); },    24 },
        { "autoscroll past the end",    [&] { grid().timerCallback(); },       24 },
        { "first step back",            [&] { wheel (grid(), 1.0f); },         23 },
        { "drag a row below the grid",  [&] { press (grid(), 100, 100);
                                              grid().mouseDrag (WidgetTest::mouseAt (grid(), { 100.0f, 600.0f })); }, 24 },
        { "drag a row above the grid",  [&] { press (grid(), 100, 100);
                                              grid().mouseDrag (WidgetTest::mouseAt (grid(), { 100.0f, -5.0f })); }, 23 },
    };

    for (auto& s : steps)
    {
        s.act();
        // The two fields must agree after every step, as rows are drawn and picked by the row in
        // view.
        EXPECT_EQ (grid().scrollPosition, s.position) << s.what;
        EXPECT_EQ (grid().firstVisibleRow, s.position) << s.what;
    }
}

TEST_F (VinfoPTable, TheScrollBarStepsRepeatsAndDragsTheThumb)
{
    paintGrid();
    // At position 0 the thumb sits at the top, so the press at y 300 falls below it.
    ASSERT_EQ (grid().thumbY, 0);

    // Below the thumb: one step down at once, then one per tick until released.
    press (grid(), 790, 300);
    EXPECT_EQ (grid().scrollPosition, 1);
    EXPECT_TRUE (grid().isTimerRunning());
    // Called by hand in place of waiting for the timer, which makes the repeat exactly one step.
    grid().timerCallback();
    EXPECT_EQ (grid().scrollPosition, 2);
    grid().mouseUp (WidgetTest::mouseAt (grid(), { 790.0f, 300.0f }));
    EXPECT_FALSE (grid().isTimerRunning());

    // Above the thumb: up.
    paintGrid();
    // Position 2 has moved the painted thumb down, which leaves y 1 above it. Without the repaint
    // thumbY would still be 0 and the press would land on the thumb.
    press (grid(), 790, 1);
    EXPECT_EQ (grid().scrollPosition, 1);
    grid().mouseUp (WidgetTest::mouseAt (grid(), { 790.0f, 1.0f }));

    // The thumb dragged to the bottom shows the last rows; back to the top, the first.
    paintGrid();
    // Twenty pixels below the thumb's top edge is inside it, so the press starts a drag instead of
    // a step.
    press (grid(), 790, grid().thumbY + 20);
    EXPECT_TRUE (grid().thumbDrag);
    // Both drags end far outside the grid, at 2000 and at -50, and the position must stop at 24
    // and 0.
    grid().mouseDrag (WidgetTest::mouseAt (grid(), { 790.0f, 2000.0f }));
    EXPECT_EQ (grid().scrollPosition, 24);
    grid().mouseDrag (WidgetTest::mouseAt (grid(), { 790.0f, -50.0f }));
    EXPECT_EQ (grid().scrollPosition, 0);
}

TEST_F (VinfoPTable, PressesOnTheThumbsEdgesAndOutsideTheColumnsChangeNothing)
{
    putProgram (*state, gridChannel, makeProgram (names, assignments));
    // Row 3 is now the top row, so the row 4 clicked below is the second one in view.
    wheel (grid(), -1.0f, 3);
    paintGrid();
    clickCell (grid(), 4, vptGrid::subSystemColumn);
    // Empties the queue of what that click reported, so the check in the loop sees the loop's own
    // presses alone.
    takeKinds (grid().events);

    const int thumb = grid().thumbY;
    // A thumb at 0 would have its upper edge on the grid's edge, and the first press would test
    // something else.
    ASSERT_GT (thumb, 0);

    // The first two points are the thumb's top edge and 43 pixels below it, the last two lie
    // beside the columns. At y 100 the row would be 3 + 100 / 36 = 5, so a wrongly accepted press
    // would show up as a changed selection.
    for (auto [x, y] : { std::pair { 790, thumb }, std::pair { 790, thumb + 43 },
                         std::pair { 0, 100 }, std::pair { 775, 100 } })
    {
        click (grid(), x, y);
        EXPECT_EQ (grid().scrollPosition, 3) << x << ", " << y;
        EXPECT_EQ (grid().selectedRow, 4) << x << ", " << y;
        EXPECT_EQ (grid().selectedColumn, (int) vptGrid::subSystemColumn) << x << ", " << y;
        EXPECT_FALSE (grid().isTimerRunning());
        EXPECT_TRUE (grid().events.isEmpty());
    }
}

TEST_F (VinfoPTable, GridWordsOfClicks)
{
    putProgram (*state, gridChannel, makeProgram (names, assignments));

    struct Case { const char* what; int row, column; juce::ModifierKeys mods; std::vector<int> kinds; };
    // A selection is made in every case, but a word is queued only for some cells. Row 3 has no
    // name to report and row 5 no assignment. A right click adds 91 after the normal 6, while a
    // control click on an id gives 91 alone.
    const Case cases[] =
    {
        { "value cell",                 1, vptGrid::valueColumn,          juce::ModifierKeys::leftButtonModifier, { 6 } },
        { "controller cell",            4, vptGrid::controllerColumn,     juce::ModifierKeys::leftButtonModifier, { 6 } },
        { "name cell of a named entry", 2, vptGrid::nameColumn,           juce::ModifierKeys::leftButtonModifier, { 6 } },
        { "name cell past the names",   3, vptGrid::nameColumn,           juce::ModifierKeys::leftButtonModifier, {} },
        { "sub-system cell",            0, vptGrid::subSystemColumn,      juce::ModifierKeys::leftButtonModifier, {} },
        { "value cell past the count",  5, vptGrid::valueColumn,          juce::ModifierKeys::leftButtonModifier, {} },
        { "right click on a value",     0, vptGrid::valueColumn,          juce::ModifierKeys::rightButtonModifier, { 6, 91 } },
        { "control click on an id",     0, vptGrid::entryIdColumn,
          juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier), { 91 } },
    };

    for (auto& c : cases)
    {
        const auto cell = grid().cellArea (c.row, c.column);
        click (grid(), cell.getCentreX(), cell.getCentreY(), c.mods);

        EXPECT_EQ (grid().selectedRow, c.row) << c.what;
        EXPECT_EQ (grid().selectedColumn, c.column) << c.what;
        // Taking the kinds also drains the queue, so the next case starts from an empty one.
        EXPECT_EQ (takeKinds (grid().events), c.kinds) << c.what;
    }

    grid().mouseDoubleClick (WidgetTest::mouseAt (grid(), { 100.0f, 10.0f }));
    EXPECT_EQ (takeKinds (grid().events), std::vector<int> { 13 });
    // Returning false leaves the key unused, and JUCE then offers it to the parent components.
    EXPECT_FALSE (grid().keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
}

//==============================================================================
TEST_F (VinfoPTable, ABoundCellStartsTheControlAtItsFirstValueAndPopsItsMenuAtTheCell)
{
    putProgram (*state, gridChannel, makeProgram (names, assignments));
    menu.choice = ZT3Class::noMenuChoice;   // dismissed: nothing changes

    struct Case { int row, column; const char* caption; int minimum, maximum, code; };
    // Entry values start at -1, which stands for no value, and controllers at 1. The code tells
    // the control which of the two it edits.
    const Case cases[] =
    {
        { 0, vptGrid::valueColumn,      "Entry Value", -1, 127, 1 },
        { 2, vptGrid::controllerColumn, "MIDI CC",      1, 127, 2 },
    };

    for (auto& c : cases)
    {
        // Kept to show that a dismissed menu leaves the program's bytes as they were.
        const auto before = state->zt3.programEdits[gridChannel]->getProgramBlock();
        const int callsBefore = menu.calls;

        clickCell (grid(), c.row, c.column);
        settle();

        EXPECT_EQ (menu.calls, callsBefore + 1);
        // The menu opens at the range's minimum, not at the stored value: row 0 holds 64 but the
        // control shows -1.
        EXPECT_EQ (menu.shownValue, c.minimum);
        EXPECT_EQ (menu.minimum, c.minimum);
        EXPECT_EQ (menu.maximum, c.maximum);
        // The menu is placed in screen coordinates, so the cell's area is converted before the
        // comparison.
        EXPECT_EQ (menu.area, grid().localAreaToGlobal (grid().cellArea (c.row, c.column)));

        EXPECT_EQ (control().caption, c.caption);
        EXPECT_EQ (control().displayCode, 783);
        EXPECT_EQ (control().wordExtra, 2);
        EXPECT_EQ (control().channel, gridChannel);
        EXPECT_EQ (control().tpn110, c.code);
        EXPECT_EQ (control().tpn111, 0);
        EXPECT_EQ (control().tpn112, 9);
        // The row travels with the binding, which is how a chosen value finds its assignment.
        EXPECT_EQ (control().tpn113, c.row);
        EXPECT_EQ (control().tpn114, c.code);
        EXPECT_FALSE (control().isVisible());

        // The touch-control word is passed on as it came.
        EXPECT_EQ (takeWords (*table), std::vector<juce::uint64> { SelectionMessage::build (19, 2, 0, gridChannel, 0) });
        EXPECT_EQ (state->zt3.programEdits[gridChannel]->getProgramBlock(), before);
    }
}

TEST_F (VinfoPTable, ADoubleClickOnACellPopsOneMenu)
{
    putProgram (*state, gridChannel, makeProgram (names, assignments));
    menu.choice = 12;

    const auto cell = grid().cellArea (1, vptGrid::valueColumn);
    const auto at = cell.getCentre().toFloat();
    click (grid(), (int) at.x, (int) at.y);
    // Delivers the grid's words alone. The control is bound, but the posted call that opens the
    // menu is still waiting when the second press comes.
    grid().dispatchPendingMessages();            // bound, its menu not shown yet
    press (grid(), (int) at.x, (int) at.y);
    grid().dispatchPendingMessages();            // bound again
    grid().mouseDoubleClick (WidgetTest::mouseAt (grid(), at));
    grid().mouseUp (WidgetTest::mouseAt (grid(), at));
    settle();

    // Two bindings came before the first menu could open, and they must end in one menu. Its
    // answer 12 replaces the -1 of row 1.
    EXPECT_EQ (menu.calls, 1);
    EXPECT_EQ (assignmentByte (*state, gridChannel, 1, 2), 12);
}

TEST_F (VinfoPTable, AValueThatFollowsTheTouchWordInOneDrainIsWritten)
{
    putProgram (*state, gridChannel, makeProgram (names, assignments));
    menu.choice = ZT3Class::noMenuChoice;

    clickCell (grid(), 3, vptGrid::valueColumn);
    grid().dispatchPendingMessages();            // binds: the touch word waits in the control's queue
    ASSERT_EQ (control().events.size(), 1);

    // Installed after the binding, so the repaints it counts come from the value being written.
    RepaintWatch onScreen (grid());
    // The queue now holds the touch word and the value word. Handling the first must not lose the
    // second.
    control().setValue (99, false, false);       // a value word right behind it
    control().dispatchPendingMessages();

    EXPECT_EQ (assignmentByte (*state, gridChannel, 3, 2), 99);
    EXPECT_EQ (grid().getCaption (3, vptGrid::valueColumn), "99");
    EXPECT_GT (onScreen.repaints(), 0) << "the cell would show the old value until something else repaints";
    // Only the touch word goes on to the main window; the value word is used up by writing the
    // byte.
    EXPECT_EQ (takeWords (*table).size(), 1u);
    EXPECT_TRUE (control().events.isEmpty());
    // Runs the menu call still pending from the binding. The menu answers as dismissed, so 99
    // stays.
    settle();
}

TEST_F (VinfoPTable, EntryValueNoneIsWrittenAsNoValue)
{
    putProgram (*state, gridChannel, makeProgram (names, assignments));
    // A real choice, not a dismissal: -1 is stored as a signed byte and replaces the 64 of row 0.
    menu.choice = -1;

    clickCell (grid(), 0, vptGrid::valueColumn);
    settle();

    EXPECT_EQ (assignmentByte (*state, gridChannel, 0, 2), -1);
    EXPECT_EQ (grid().getCaption (0, vptGrid::valueColumn), "---");
}

TEST_F (VinfoPTable, ExitStaysInsideAtEveryEditorSize)
{
    const std::pair<int, int> sizes[] = { { 452, 150 }, { 452, 1092 }, { 1233, 150 }, { 800, 500 },
                                          { 1028, 730 }, { 1233, 1092 } };

    for (auto [w, h] : sizes)
    {
        // The same table is laid out again for each size, so nothing may carry over from the size
        // before.
        table->showFor (gridChannel, VinfoPclass::areaInMainWindow (w, h));
        const auto exit = table->buttons[2]->getBounds();
        const auto write = table->buttons[1]->getBounds();

        EXPECT_TRUE (table->getLocalBounds().contains (exit)) << w << " x " << h;
        EXPECT_TRUE (table->getLocalBounds().contains (write)) << w << " x " << h;
        EXPECT_TRUE (table->buttons[2]->isVisible());
        EXPECT_TRUE (table->buttons[1]->isVisible());
        EXPECT_FALSE (table->buttons[0]->isVisible());
        // The grid as far as the table's page shows it.
        const auto gridShown = table->getLocalArea (table->grid.get(), table->grid->getLocalBounds())
                                   .getIntersection (table->scrolledArea.getBounds());
        // Only the part of the grid inside the scrolled area counts. In a low window the grid is
        // taller than what is shown, and its full bounds could reach under the buttons.
        EXPECT_FALSE (gridShown.intersects (exit)) << w << " x " << h;
        EXPECT_FALSE (gridShown.intersects (write)) << w << " x " << h;
        EXPECT_FALSE (write.intersects (exit)) << w << " x " << h;
    }

    // At the default size everything stands where it belongs.
    table->showFor (gridChannel, VinfoPclass::areaInMainWindow (1028, 730));
    EXPECT_EQ (table->grid->getBounds(), juce::Rectangle<int> (84, 56, 810, 540));
    // EXIT begins left of the grid's right edge, which is at 84 + 810 = 894.
    EXPECT_EQ (table->buttons[2]->getX(), 875);
}

// Grown after being scrolled to its end, the grid shows its last page: no
// empty rows, the thumb inside it, and a click on a row picks the row under it.
TEST_F (VinfoPTable, AGridThatGrowsKeepsItsPositionWithinTheRows)
{
    table->setBounds (VinfoPclass::areaInMainWindow (1028, 300));
    // Fewer rows in view allow a higher last position than 24, which is what must be corrected
    // when the grid grows.
    ASSERT_LT (grid().visibleRows(), 15);
    wheel (grid(), -1.0f, 40);
    ASSERT_EQ (grid().scrollPosition, vptGrid::numRows - grid().visibleRows());

    table->setBounds (VinfoPclass::areaInMainWindow (1028, 730));
    ASSERT_EQ (grid().visibleRows(), 15);
    EXPECT_EQ (grid().scrollPosition, 24);
    EXPECT_EQ (grid().firstVisibleRow, 24);

    paintGrid();
    EXPECT_LE (grid().thumbY + grid().thumbHeight, grid().getHeight());

    // The fifteenth row in view: 36 * 14 + 10 = 514 lies in row 24 + 14 = 38, the last one.
    press (grid(), 100, 36 * 14 + 10);
    EXPECT_EQ (grid().selectedRow, 38);
}
