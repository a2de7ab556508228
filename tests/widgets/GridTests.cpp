/*
 * Drives a list with mouse, wheel, timer and direct calls, and checks the selected row, the words
 * it queues and its scroll position. The fixture's bank holds ids 1, 2, 3, 7, 12, 100 and 4096,
 * which fill rows 0 to 6 of a view with room for 14. Scrolling tests call Populate (0, 0) to list
 * all 8192 slots instead. takeKinds empties the queue, so a check after it sees only later events.
 * The last test builds lists of its own from extreme layouts.
 */
#include "GridTestSupport.h"

using Kinds = std::vector<int>;

//==============================================================================
TEST_F (GridFixture, ClicksQueueTheChoiceThenTheContextWord)
{
    const auto right = juce::ModifierKeys::rightButtonModifier;
    const auto controlLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    struct Case { const char* what; int x, y; juce::ModifierKeys mods; Kinds kinds; int row; };
    // The row is y / 34, so y 112 hits row 3, and y 400 would be row 11 but is held at the last
    // row, 6. Columns are 50, 100 and 60 wide, which puts x 170 in column 2, the one with its own
    // context word, 0x58. Kind 7 comes before the context word, so an owner has the new choice
    // before it opens a menu. A row of -1 means that the click changes nothing.
    const Case cases[] = {
        { "left click, column 0",          20,  44, juce::ModifierKeys::leftButtonModifier, { 7 },        1 },
        { "right click, column 0",         20,  78, right,                                  { 7, 0x5b },  2 },
        { "right click, column 2",        170,  10, right,                                  { 7, 0x58 },  0 },
        { "control click, column 1",      120, 112, controlLeft,                            { 7, 0x5b },  3 },
        { "below the last row",            20, 400, juce::ModifierKeys::leftButtonModifier, { 7 },        6 },
        { "just left of the scroll bar",  236,  10, juce::ModifierKeys::leftButtonModifier, { 7 },        0 },
        { "scroll bar of a fitting list", 250,  10, juce::ModifierKeys::leftButtonModifier, {},          -1 },
        { "left edge (x 0)",                0,  10, juce::ModifierKeys::leftButtonModifier, {},          -1 },
    };

    for (auto& c : cases)
    {
        // The cases run on one grid without a reset, so a click that is ignored must leave the row
        // chosen by the case before it.
        const int rowBefore = grid.selectedRow();
        click (c.x, c.y, c.mods);
        EXPECT_EQ (takeKinds(), c.kinds) << c.what;

        const int expectedRow = c.row >= 0 ? c.row : rowBefore;
        EXPECT_EQ (grid.selectedRow(), expectedRow) << c.what;

        for (auto value : lastValues)
            EXPECT_EQ (value, grid.idInRow (expectedRow)) << c.what;
    }
}

TEST_F (GridFixture, ContextClickOnAnEmptyListReportsOnlyTheLastId)
{
    // The fixture stores id % 11 as the category, so none can be above 10.
    grid.Populate (2, 99);   // no program has category 99
    ASSERT_EQ (grid.rowCount(), 0);

    click (20, 10, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (takeKinds(), Kinds ({ 0x5b }));
    EXPECT_EQ (lastValues, std::vector<int> ({ 1 }));
    EXPECT_EQ (grid.selectedRow(), -1);
}

TEST_F (GridFixture, StepsReportTheSelectionThatStandsAtEitherEnd)
{
    // before any selection a step down stays put and reports the initial id 1
    grid.Increment (-1);
    EXPECT_EQ (takeKinds(), Kinds ({ 7 }));
    EXPECT_EQ (lastValues, std::vector<int> ({ 1 }));
    EXPECT_EQ (grid.selectedRow(), -1);

    // From no selection the step lands on row 0. Kind 14 is queued because the row changes; the
    // step down before it and the one at the last row below queue only 7.
    grid.Increment (+1);
    EXPECT_EQ (takeKinds(), Kinds ({ 14, 7 }));
    EXPECT_EQ (lastValues, std::vector<int> ({ 1, 1 }));
    EXPECT_EQ (grid.selectedRow(), 0);

    // Goes to the last row and drains the queue, so that the next check sees the words of the step
    // alone.
    grid.SetIndex (6, false);
    takeKinds();
    grid.Increment (+1);
    EXPECT_EQ (takeKinds(), Kinds ({ 7 }));
    EXPECT_EQ (lastValues, std::vector<int> ({ 4096 }));

    // a refill clears the highlight, keeps the id, and the next step starts at the top
    grid.Populate (4, 0);
    EXPECT_EQ (grid.selectedRow(), -1);
    EXPECT_EQ (grid.selectedId, 4096);
    EXPECT_TRUE (grid.eventQueue.isEmpty());
    grid.Increment (+1);
    EXPECT_EQ (takeKinds(), Kinds ({ 14, 7 }));
    EXPECT_EQ (lastValues, std::vector<int> ({ 1, 1 }));
}

TEST_F (GridFixture, SelectItemByIdNotifiesOnlyWhenAsked)
{
    grid.SelectItem (100, true);
    EXPECT_EQ (takeKinds(), Kinds ({ 14, 7 }));
    EXPECT_EQ (grid.selectedRow(), 5);

    grid.SelectItem (12, false);
    EXPECT_EQ (takeKinds(), Kinds ({ 14 }));
    EXPECT_EQ (lastValues, std::vector<int> ({ 12 }));

    // An id that is not in the list queues nothing and leaves row 4, chosen by id 12, selected.
    grid.SelectItem (55, true);   // not listed
    EXPECT_EQ (takeKinds(), Kinds());
    EXPECT_EQ (grid.selectedRow(), 4);

    // Valid rows are 0 to 6, so 7 is the first one past the end.
    for (int row : { -1, 7, 1000 })
    {
        grid.SetIndex (row, false);
        EXPECT_EQ (takeKinds(), Kinds()) << row;
    }
}

// The rows, the scroll position and the thumb move together: the wheel goes
// on from the rows a selection brought into view.
TEST_F (GridFixture, ASelectionScrollsOnlyAsFarAsTheLastPageAndTheThumbAndWheelFollow)
{
    grid.SetIndex (6, false);   // 7 rows in a view of 14: stays at the top
    EXPECT_EQ (grid.firstVisibleRow(), 0);

    grid.Populate (0, 0);       // every slot: 8192 rows
    ASSERT_EQ (grid.rowCount(), 8192);
    // The thumb is 43 high and its top can move over 476 - 43 = 433 pixels. One pixel stands for
    // 8178 / 433, about 18.9 rows, so row 100 puts the thumb at 5.
    const float rowsPerThumbPixel = (float) (8192 - 14) / (float) (476 - 43);

    grid.SetIndex (100, false);
    EXPECT_EQ (grid.firstVisibleRow(), 100);
    EXPECT_EQ (grid.scrollPosition(), 100);
    EXPECT_EQ (grid.thumbTop(), (int) std::floor (100.0f / rowsPerThumbPixel));

    wheel (-1.0f);
    EXPECT_EQ (grid.firstVisibleRow(), 101);
    wheel (+1.0f);
    wheel (+1.0f);
    EXPECT_EQ (grid.firstVisibleRow(), 99);

    // Row 8190 cannot become the top row, because only two rows would be left to show. The view
    // stops at 8178, and the selection still goes to id 8191.
    grid.SetIndex (8190, false);
    EXPECT_EQ (grid.firstVisibleRow(), 8192 - 14);
    EXPECT_EQ (grid.scrollPosition(), 8192 - 14);
    EXPECT_EQ (grid.selectedId, 8191);
    wheel (-1.0f);
    EXPECT_EQ (grid.firstVisibleRow(), 8192 - 14);
}

TEST_F (GridFixture, AViewThatGrowsKeepsItsRowsWithinTheList)
{
    grid.Populate (0, 0);
    grid.SetIndex (8191, false);
    ASSERT_EQ (grid.firstVisibleRow(), 8192 - 14);

    // The view now shows 28 rows. Left at 8178, it would run to 8206 and show 14 empty rows, so
    // the first row has to move back to 8164.
    grid.setSize (274, 28 * 34);
    EXPECT_EQ (grid.firstVisibleRow(), 8192 - 28);
    EXPECT_EQ (grid.scrollPosition(), 8192 - 28);
    EXPECT_EQ (grid.firstVisibleRow() + grid.shownRows(), 8192) << "no empty rows at the bottom";

    WidgetTest::render (grid);
    EXPECT_LE (grid.thumbTop() + grid.thumbHeight, grid.getHeight());

    wheel (+1.0f);   // the first notch back moves at once
    EXPECT_EQ (grid.firstVisibleRow(), 8192 - 29);
}

TEST_F (GridFixture, WheelStepsStayWithinTheList)
{
    wheel (-1.0f);   // a list that fits its view never scrolls
    EXPECT_EQ (grid.scrollPosition(), 0);
    EXPECT_EQ (grid.firstVisibleRow(), 0);

    grid.Populate (0, 0);
    const int greatest = 8192 - 14;

    for (int i = 0; i < 3; ++i)
        wheel (-1.0f);
    EXPECT_EQ (grid.scrollPosition(), 3);
    EXPECT_EQ (grid.firstVisibleRow(), 3);

    // Five notches up from 3 must stop at 0. If the position went on to -2, the next notch down
    // would show no movement.
    for (int i = 0; i < 5; ++i)
        wheel (+1.0f);
    EXPECT_EQ (grid.scrollPosition(), 0);
    EXPECT_EQ (grid.firstVisibleRow(), 0);

    wheel (-1.0f);   // the first step after a stop at the top still moves
    EXPECT_EQ (grid.scrollPosition(), 1);

    wheel (0.0f);
    EXPECT_EQ (grid.scrollPosition(), 1);

    // dragging the thumb far below its track reaches the last page, no further
    WidgetTest::render (grid);
    grid.mouseDown (WidgetTest::mouseAt (grid, { 250.0f, (float) grid.thumbTop() + 10.0f }));
    ASSERT_TRUE (grid.draggingThumb);
    // The pointer goes far below the 476 pixel view, where the position worked out from it would
    // be well past the list, so it has to be held at 8178.
    grid.mouseDrag (WidgetTest::mouseAt (grid, { 250.0f, 2000.0f }));
    EXPECT_EQ (grid.scrollPosition(), greatest);
    EXPECT_EQ (grid.firstVisibleRow(), greatest);

    for (int i = 0; i < 3; ++i)
        wheel (-1.0f);
    EXPECT_EQ (grid.scrollPosition(), greatest);
    EXPECT_EQ (grid.firstVisibleRow(), greatest);
}

TEST_F (GridFixture, ScrollBarStepsRepeatUntilMouseUpAndTheThumbDrags)
{
    grid.Populate (0, 0);
    WidgetTest::render (grid);   // painting places the thumb
    ASSERT_EQ (grid.thumbTop(), 0);

    grid.mouseDown (WidgetTest::mouseAt (grid, { 250.0f, 300.0f }));   // below the thumb
    EXPECT_EQ (grid.scrollPosition(), 1);
    EXPECT_TRUE (grid.isTimerRunning());
    EXPECT_EQ (grid.getTimerInterval(), 200);

    // Calling the callback directly gives exactly two repeats without waiting for the 200 ms
    // timer: 1 + 2 = 3.
    grid.timerCallback();
    grid.timerCallback();
    EXPECT_EQ (grid.scrollPosition(), 3);
    EXPECT_EQ (grid.firstVisibleRow(), 3);

    grid.mouseUp (WidgetTest::mouseAt (grid, { 250.0f, 300.0f }));
    EXPECT_FALSE (grid.isTimerRunning());

    WidgetTest::render (grid);
    // At position 3 the thumb's top is still at 0, since 3 / 18.9 rounds down. A press on that
    // very pixel counts as above the thumb and steps up.
    grid.mouseDown (WidgetTest::mouseAt (grid, { 250.0f, 0.0f }));       // at the thumb's top edge: up
    EXPECT_EQ (grid.scrollPosition(), 2);
    EXPECT_EQ (grid.scrollDirection, 1);
    grid.mouseUp (WidgetTest::mouseAt (grid, { 250.0f, 0.0f }));

    grid.mouseDown (WidgetTest::mouseAt (grid, { 250.0f, 20.0f }));      // inside the thumb
    EXPECT_TRUE (grid.draggingThumb);
    EXPECT_FALSE (grid.isTimerRunning());

    grid.mouseDrag (WidgetTest::mouseAt (grid, { 250.0f, 100.0f }));
    const float rowsPerPixel = (float) (8192 - 14) / (float) (14 * 34 - 43);
    // The pointer grabbed the thumb at y 20 and moved to 100, which gives 100 - 43 + 20 = 77
    // pixels and, at about 18.9 rows each, position 1454.
    EXPECT_EQ (grid.scrollPosition(), (int) std::floor (rowsPerPixel * (float) (100 - 43 + 20)));
    EXPECT_EQ (grid.firstVisibleRow(), grid.scrollPosition());
    EXPECT_TRUE (grid.eventQueue.isEmpty());   // scrolling reports nothing
}

TEST_F (GridFixture, DraggingARowOutOfTheListScrollsOneRowPerEvent)
{
    grid.Populate (0, 0);
    click (20, 10);
    takeKinds();

    grid.mouseDown (WidgetTest::mouseAt (grid, { 20.0f, 10.0f }));
    // y 500 lies below the view of 476, and each drag event there moves the rows by one, however
    // far out the pointer is.
    for (int i = 0; i < 3; ++i)
        grid.mouseDrag (WidgetTest::mouseAt (grid, { 20.0f, 500.0f }));
    EXPECT_EQ (grid.firstVisibleRow(), 3);

    grid.mouseDrag (WidgetTest::mouseAt (grid, { 20.0f, -4.0f }));
    EXPECT_EQ (grid.firstVisibleRow(), 2);
    EXPECT_EQ (grid.selectedRow(), 0);
    EXPECT_EQ (grid.scrollPosition(), 2);     // the thumb goes with the rows
    EXPECT_EQ (takeKinds(), Kinds ({ 7 }));   // only the mouse-down's choice

    // The button is still down; the wheel goes on from row 2, where the drag left the list.
    wheel (-1.0f);
    EXPECT_EQ (grid.firstVisibleRow(), 3);
}

TEST_F (GridFixture, FormatBankPadsToFourDigits)
{
    struct Case { int row; const char* text; };
    const Case cases[] = { { 3, "0007" }, { 4, "0012" }, { 5, "0100" }, { 6, "4096" }, { 7, "0000" }, { -1, "0000" } };

    for (auto& c : cases)
        EXPECT_EQ (grid.FormatBANK (c.row), juce::String (c.text)) << c.row;
}

//==============================================================================
// A row height of 0, an empty bank and a view smaller than the thumb are all
// configurations an owner can leave a list in before it lays it out.
TEST (Grid, DegenerateConfigurationsNeverDivideByZero)
{
    FeelAndLook look;
    DataMBHolderClass emptyStore;   // never loaded: no slots at all

    std::map<int, juce::MemoryBlock> payloads;
    for (int id = 1; id <= 40; ++id)
        payloads[id] = GridTest::programPayload ("P", 1, 0);
    DataMBHolderClass store;
    loadStore (store, programObjectType, payloads);

    struct Case { const char* what; DataMBHolderClass* bank; int rowHeight, w, h; bool lcd; };
    // Each case makes a divisor or a range vanish: a row height of 0 leaves no way to count the
    // rows in view, an empty bank has nothing to scroll, and the thumb's 43 pixels leave a track
    // of -13 in a view of 30 and of 0 in a view of 43.
    const Case cases[] = { { "row height 0",            &store,      0,  274, 476, false },
                           { "row height 0, LCD look",  &store,      0,  320, 300, true },
                           { "empty bank",              &emptyStore, 34, 274, 476, false },
                           { "empty bank, LCD look",    &emptyStore, 58, 320, 300, true },
                           { "view shorter than thumb", &store,      34, 274, 30,  false },
                           { "view as tall as thumb",   &store,      43, 274, 43,  true } };

    for (auto& c : cases)
    {
        VuxGrid grid (*c.bank, c.lcd);
        grid.Initialize ({ 50, 180, 0, 0 });
        grid.rowHeight = c.rowHeight;
        grid.setSize (c.w, c.h);
        grid.Populate (4, 0);

        WidgetTest::render (grid);
        // A float divided by zero gives infinity without stopping the program, so the ratio has to
        // be tested for it.
        EXPECT_TRUE (std::isfinite (grid.rowsPerPixel)) << c.what;
        EXPECT_GE (grid.thumbTop(), 0) << c.what;

        // Each point gets a full press, drags beyond both ends of the view and a timer tick,
        // whether or not the press started the timer.
        for (auto p : { juce::Point<float> (20, 20), juce::Point<float> (250, 5), juce::Point<float> (250, 25) })
        {
            grid.mouseDown (WidgetTest::mouseAt (grid, p));
            grid.mouseDrag (WidgetTest::mouseAt (grid, p.translated (0, 900)));
            grid.mouseDrag (WidgetTest::mouseAt (grid, p.translated (0, -900)));
            grid.timerCallback();
            grid.mouseUp (WidgetTest::mouseAt (grid, p));
        }

        juce::MouseWheelDetails down { 0.0f, -1.0f, false, false, false };
        grid.mouseWheelMove (WidgetTest::mouseAt (grid, { 20, 20 }), down);
        grid.Increment (+1);
        grid.SetIndex (0, false);
        WidgetTest::render (grid);

        EXPECT_TRUE (std::isfinite (grid.rowsPerPixel)) << c.what;
        EXPECT_GE (grid.firstVisibleRow(), 0) << c.what;
        EXPECT_GE (grid.scrollPosition(), 0) << c.what;
        // For an empty bank rowCount() - 1 is -1; jmax raises the limit to 0, which together with
        // the check for 0 or more allows only row 0.
        EXPECT_LE (grid.firstVisibleRow(), juce::jmax (0, grid.rowCount() - 1)) << c.what;
    }
}
