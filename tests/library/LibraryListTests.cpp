// The library list: clicks, selection words, the scroll track, the thumb,
// the repeat, the wheel and the drags.

#include "LibraryTestSupport.h"
#include "support/PaintedText.h"
#include "widgets/WidgetTestHelpers.h"

using namespace libtest;

namespace
{
    // 10 rows fit a list of 340 pixels (the height the view gives at 900 x 620
    // is 476, 14 rows; a smaller list keeps the numbers short).
    struct ListFixture : ::testing::Test
    {
        VuxFile list { libraryFile() };

        // Adds to the entries already there, then rebuilds the rows and sets the size. At 34
        // pixels a row, the usual height of 340 shows ten rows.
        void fill (int n, int height = 340)
        {
            for (int i = 0; i < n; ++i)
                list.addItem ("Entry " + juce::String (i), patternBlock (i));

            list.Populate();
            list.setBounds (0, 0, 334, height);
        }

        // With the width that fill sets, x from 1 to 271 hits a row, and the tests use x 310 for
        // the scroll track.
        void press (int x, int y)   { list.mouseDown (WidgetTest::mouseAt (list, { (float) x, (float) y })); }
        void drag (int x, int y)    { list.mouseDrag (WidgetTest::mouseAt (list, { (float) x, (float) y })); }
        void release()              { list.mouseUp (WidgetTest::mouseAt (list, { 0, 0 })); }

        // A negative deltaY scrolls towards the end of the list, a positive one back to its start.
        void wheel (float deltaY)
        {
            juce::MouseWheelDetails w { 0.0f, deltaY, false, false, false };
            list.mouseWheelMove (WidgetTest::mouseAt (list, { 10, 10 }), w);
        }

        // Hands over the queued words and empties the queue, so each check sees only what was
        // queued since the last call.
        std::vector<juce::uint64> takeWords()
        {
            std::vector<juce::uint64> words (list.eventQueue.begin(), list.eventQueue.end());
            list.eventQueue.clearQuick();
            return words;
        }
    };
}

TEST_F (ListFixture, ClicksSelectRowsAndQueueTheEntry)
{
    fill (30);
    // Two steps put row 2 at the top. From there y 40 is row 2 + 40 / 34 = 3 and y 339 is row 2 +
    // 9 = 11, while y 5000 lies beyond the last row and is held at 29.
    list.scrollStep (1);
    list.scrollStep (1);

    struct Case { int x, y; int row; const char* what; };
    const Case cases[] = {
        { 1,   0,   2,  "first pixel of the list area" },
        { 271, 40,  3,  "last pixel left of the track" },
        { 100, 339, 11, "bottom row shown" },
        { 100, 5000, 29, "below the last row: the last row" },
    };

    for (const auto& c : cases)
    {
        press (c.x, c.y);
        EXPECT_EQ (list.highlightedRow, c.row) << c.what;
        EXPECT_EQ (list.selectedEntry, c.row) << c.what;
        // One press queues exactly one word, with the row as its last argument.
        EXPECT_EQ (takeWords(), (std::vector<juce::uint64> { SelectionMessage::build (7, 0, 0, 0, c.row) })) << c.what;
        release();
    }

    // at x 0 and at 272 the press is neither a row nor the track
    const int before = list.highlightedRow;
    press (0, 40);
    press (272, 40);
    EXPECT_EQ (list.highlightedRow, before);
    EXPECT_TRUE (takeWords().empty());
}

// Each row paints its number and its entry's name, in its own 34 pixels,
// wherever the list is scrolled to; a clicked row stays readable.
TEST_F (ListFixture, RowsShowTheirNumbersAndNames)
{
    fill (30);   // 10 rows fit

    // A clickedRow of -1 means no click. The last case asks for 25 steps but stops at 20, the
    // highest position for 30 rows with ten visible.
    struct Case { int scrollSteps; int firstRow; int clickedRow; };
    const Case cases[] = { { 0, 0, -1 }, { 3, 3, 4 }, { 25, 20, 29 } };

    for (const auto& c : cases)
    {
        list.Populate();

        for (int i = 0; i < c.scrollSteps; ++i)
            list.scrollStep (1);

        // Turns the row number into a place on screen: row 4 with row 3 at the top is pressed at y
        // 34 * 1 + 10 = 44.
        if (c.clickedRow >= 0)
            press (10, 34 * (c.clickedRow - c.firstRow) + 10);

        const auto painting = PaintedText::of (list);

        for (int i = 0; i < 10; ++i)
        {
            const int row = c.firstRow + i;
            // The painted number starts at 1 while the names made by fill start at 0, so row 4
            // reads "5 | Entry 4".
            EXPECT_EQ (painting.textsIn ({ 0.0f, 34.0f * (float) i, 298.0f, 34.0f }),
                       juce::String (row + 1) + " | Entry " + juce::String (row))
                << "scrolled " << c.scrollSteps << ", row " << row;
        }

        // Two runs of text for each row, its number and its name.
        EXPECT_EQ (painting.runs.size(), 20u) << "nothing painted but the ten rows";

        // The clicked row is lit: a lighter face, a white name.
        for (int i = 0; i < 10; ++i)
        {
            const bool lit = c.firstRow + i == c.clickedRow;
            EXPECT_EQ (painting.image.getPixelAt (290, 34 * i + 17), juce::Colour (lit ? 0xff7b7f95 : 0xff3b3b43)) << "row face " << i;
        }

        for (auto& run : painting.runs)
        {
            // Tells names from numbers by their first word. The lit row is matched by its whole
            // text, since "Entry 2" is also the start of "Entry 29".
            const bool name = run.text.startsWith ("Entry");
            const bool lit = c.clickedRow >= 0 && (run.text == "Entry " + juce::String (c.clickedRow)
                                                   || run.text == juce::String (c.clickedRow + 1));
            EXPECT_EQ (run.colour, juce::Colour (lit ? (name ? 0xffffffff : 0xffeeeeee) : (name ? 0xffcccccc : 0xffaaaaaa)))
                << run.text;
        }
    }
}

TEST_F (ListFixture, EmptyListSelectsNothing)
{
    fill (0);
    // A press below the last row selects the last row, but here there is none, so the selection
    // stays at -1 and no word is queued.
    press (100, 10);
    EXPECT_EQ (list.highlightedRow, -1);
    EXPECT_EQ (list.selectedEntry, -1);
    EXPECT_TRUE (takeWords().empty());
}

// After a delete, a load or a clear no entry is selected until a click.
TEST_F (ListFixture, RebuildsClearTheSelection)
{
    fill (5);
    struct Case { const char* what; std::function<void()> change; };
    // The order counts: the delete leaves four rows for the clear, and the clear leaves none, so
    // the loop fills the list again before the load. The load replaces the rows with one record of
    // three bytes, straight from memory.
    const Case cases[] = {
        { "delete", [this] { list.removeItem(); } },
        { "clear",  [this] { list.removeAll(); } },
        { "load",   [this] { juce::MemoryBlock image; appendCount (image, 1); appendCount (image, 3);
                             image.append ("abc", 3); list.DistributeData (image); list.Populate(); } },
    };

    for (const auto& c : cases)
    {
        if (list.rowCount == 0)
            fill (5);

        // y 40 lies in the second row, so there is a selection for the change to clear.
        press (10, 40);
        ASSERT_EQ (list.selectedEntry, 1) << c.what;
        c.change();
        EXPECT_EQ (list.highlightedRow, -1) << c.what;
        EXPECT_EQ (list.selectedEntry, -1) << c.what;
        EXPECT_EQ (list.firstVisibleRow, 0) << c.what;
        // The adds in fill already count as changes, so this shows that no rebuild resets the
        // flag.
        EXPECT_TRUE (list.modified) << c.what;
    }
}

TEST_F (ListFixture, DeleteRemovesTheSelectedEntryOnly)
{
    fill (4);
    // y 73 is row 2, as 73 / 34 gives 2.
    press (10, 34 * 2 + 5);
    list.removeItem();
    EXPECT_EQ (namesOf (list), juce::StringArray ({ "Entry 0", "Entry 1", "Entry 3" }));

    // The first delete cleared the selection, so a second one must not take the row that moved up.
    list.removeItem();   // nothing selected now
    EXPECT_EQ (list.rowCount, 3);
}

// The track scrolls one row per press, above or below the thumb, and repeats
// every 200 ms until release; the position never leaves 0 ... rows - visible.
TEST_F (ListFixture, TrackStepsAndRepeats)
{
    fill (30);   // 10 visible, positions 0 ... 20; travel 297 pixels

    for (int i = 0; i < 5; ++i)
    {
        press (310, 5);
        release();
    }

    EXPECT_EQ (list.scrollPosition, 0) << "above the thumb at the top";
    EXPECT_EQ (list.thumbY(), 0);

    // The thumb is at the top, so y 200 is below it. The first step comes with the press itself,
    // and the timer only adds the repeats.
    press (310, 200);
    EXPECT_EQ (list.scrollPosition, 1);
    EXPECT_EQ (list.firstVisibleRow, 1);
    EXPECT_TRUE (list.isTimerRunning());
    EXPECT_EQ (list.getTimerInterval(), 200);

    // The callback is called directly, so the test need not wait. After the first step 19 are left
    // to the end, and the other 21 calls must change nothing.
    for (int i = 0; i < 40; ++i)
        list.timerCallback();

    EXPECT_EQ (list.scrollPosition, 20);
    EXPECT_EQ (list.firstVisibleRow, 20);
    EXPECT_EQ (list.thumbY(), 340 - 43) << "at the bottom of the track";
    release();
    EXPECT_FALSE (list.isTimerRunning());

    // The thumb is now at the bottom, so the same y 5 lies above it and steps back by one.
    press (310, 5);
    EXPECT_EQ (list.scrollPosition, 19);
    release();
}

TEST_F (ListFixture, ShortListHasNoTrack)
{
    // Ten rows fill the 340 pixels exactly, so there is nothing to scroll, and neither a press at
    // the track's place nor the wheel has an effect.
    fill (10);
    EXPECT_FALSE (list.scrolls());
    press (310, 200);
    wheel (-1.0f);
    EXPECT_EQ (list.scrollPosition, 0);
    EXPECT_FALSE (list.isTimerRunning());
}

TEST_F (ListFixture, WheelScrollsOneRowPerNotch)
{
    // Two rows more than fit, so the highest position is 2 and the third notch is lost; one notch
    // back then gives 1 at once.
    fill (12);
    wheel (-1.0f);
    wheel (-1.0f);
    wheel (-1.0f);
    EXPECT_EQ (list.scrollPosition, 2);
    wheel (1.0f);
    EXPECT_EQ (list.firstVisibleRow, 1);
}

TEST_F (ListFixture, ThumbDragFollowsThePointer)
{
    fill (30);
    const int top = list.thumbY();
    // A press on the thumb starts a drag and not the repeat that a press elsewhere on the track
    // starts.
    press (310, top + 10);
    EXPECT_TRUE (list.thumbDrag);
    EXPECT_FALSE (list.isTimerRunning());

    struct Case { int y; int position; };
    // travel = 10 * 34 - 43 = 297; position = 20 / 297 * max (0, y - 23)
    const Case cases[] = { { 0, 0 }, { 23, 0 }, { 100, 5 }, { 172, 10 }, { 320, 20 }, { 900, 20 }, { 60, 2 } };

    for (const auto& c : cases)
    {
        // The position comes from the pointer's y alone and not from the drag before. For y 100 it
        // is 20 / 297 * 77 = 5.2, so 5, and after y 900 has been held at 20, y 60 goes straight
        // back to 2.
        drag (310, c.y);
        EXPECT_EQ (list.scrollPosition, c.position) << c.y;
        EXPECT_EQ (list.firstVisibleRow, c.position) << c.y;
    }
}

TEST_F (ListFixture, RowDragOutOfTheListScrolls)
{
    fill (13);   // positions 0 ... 3
    press (10, 10);
    // Drops the word of the click, so the check at the end sees only what the drags queued.
    takeWords();

    // y 400 is below the list's 340 pixels, and each drag event there scrolls one row. Only three
    // of the six can move it, as 13 rows end at position 3.
    for (int i = 0; i < 6; ++i)
        drag (10, 400);

    EXPECT_EQ (list.firstVisibleRow, 3);
    EXPECT_EQ (list.scrollPosition, 3);

    drag (10, 100);
    EXPECT_EQ (list.firstVisibleRow, 3) << "inside the list nothing moves";

    // Above the list the same happens upwards, and the two drags left over must not go below 0.
    for (int i = 0; i < 5; ++i)
        drag (10, -5);

    EXPECT_EQ (list.firstVisibleRow, 0);
    EXPECT_EQ (list.highlightedRow, 0) << "the selection stays where the click put it";
    EXPECT_TRUE (takeWords().empty());
}
