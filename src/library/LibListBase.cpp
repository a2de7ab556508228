/*
 * Paints a list of numbered rows with an optional scroll track and turns mouse input into a
 * selection or a scroll position. A press decides between row, thumb and track, and the flags it
 * sets tell later drag events what to move. Scrolling goes through setScrollPosition, which clamps
 * and repaints, while clearSelectionAndScroll resets the fields directly. Derived classes supply
 * the names and may map rows to other entries; the public rowCount sets the ranges.
 */
#include "LibListBase.h"

#include "widgets/ControlFaces.h"
#include "widgets/PictureList.h"
#include "widgets/RowText.h"

namespace
{
    constexpr int rowMargin = 4;            // rows end this far left of the split position
    constexpr int listAreaMargin = 30;      // clicks on rows end this far left of it
    constexpr int nameMargin = 8;           // names stop this far short of the row face's rounded end
    constexpr int trackX = 305, trackWidth = 24, thumbX = 304;
}

LibListBase::LibListBase()
{
    thumbImage = PictureList::load ("VuxResor_wixGridTmb");
    setWantsKeyboardFocus (true);
}

LibListBase::~LibListBase()
{
    stopTimer();
}

//==============================================================================
// The track's travel is the list's height less the thumb's; a list no taller
// than the thumb keeps the thumb at the top.
int LibListBase::thumbY() const
{
    const int travel = getHeight() - thumbHeight;

    if (travel <= 0 || rowCount <= visibleRows())
        return 0;

    // With 64 rows, 10 of them visible, and a height of 340, travel is 297 and a row takes 5.5
    // pixels, so position 27 puts the thumb at 148.
    const double rowsPerPixel = (double) (rowCount - visibleRows()) / (double) travel;
    return (int) ((double) scrollPosition / rowsPerPixel);
}

void LibListBase::setScrollPosition (int position)
{
    position = juce::jlimit (0, lastScrollPosition(), position);

    // firstVisibleRow is compared too, because rowCount can change while the position stays the
    // same.
    if (position == scrollPosition && firstVisibleRow == juce::jmin (position, juce::jmax (0, rowCount - 1)))
        return;

    scrollPosition = position;
    // With no height nothing is visible and the last position equals rowCount, so 64 rows allow
    // position 64 but only row index 63; an empty list gives 0.
    firstVisibleRow = juce::jmin (position, juce::jmax (0, rowCount - 1));
    repaint();
}

void LibListBase::scrollStep (int delta)
{
    setScrollPosition (scrollPosition + delta);
}

void LibListBase::clearSelectionAndScroll()
{
    highlightedRow = -1;
    selectedEntry = -1;
    firstVisibleRow = 0;
    scrollPosition = 0;
    repaint();
}

//==============================================================================
void LibListBase::paint (juce::Graphics& g)
{
    g.fillAll (background);

    for (int i = 0; i < visibleRows(); ++i)
        paintRow (g, rowHeight * i, firstVisibleRow + i);

    if (scrolls())
        paintTrack (g);
}

void LibListBase::paintRow (juce::Graphics& g, int top, int row)
{
    const bool highlighted = row == highlightedRow;
    const int width = splitPosition - rowMargin;

    g.setColour (background);
    g.fillRect (0, top, width, rowHeight);

    const juce::Rectangle<float> face (0.0f, (float) top + 4.0f, (float) width, 26.0f);
    g.setColour (juce::Colour (highlighted ? 0xff7b7f95 : 0xff3b3b43));
    g.fillRoundedRectangle (face, 4.0f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (face, 4.0f, 2.0f);

    const auto style = highlighted ? juce::Font::bold : juce::Font::plain;
    g.setFont (juce::Font ("Arial", numberTextSize, style));
    g.setColour (highlighted ? selectedNumberColour : numberColour);
    g.drawSingleLineText (juce::String (row + 1), 7, top + 18);

    g.setFont (juce::Font ("Arial", nameTextSize, style));
    g.setColour (highlighted ? selectedNameColour : nameColour);
    // The name gets 302 - 4 - 44 - 8 = 246 pixels at the default split position.
    RowText::draw (g, rowName (row), 44, top + 22, width - 44 - nameMargin);
}

void LibListBase::paintTrack (juce::Graphics& g)
{
    const juce::Rectangle<float> track ((float) trackX, 0.0f, (float) trackWidth, (float) getHeight());
    g.setColour (juce::Colour (0x50323030));
    g.fillRoundedRectangle (track, 3.0f);
    g.setColour (juce::Colour (0x5a4b4f57));
    g.drawRoundedRectangle (track, 3.0f, 2.1f);
    g.drawImageAt (thumbImage, thumbX, thumbY());
}

//==============================================================================
void LibListBase::mouseDown (const juce::MouseEvent& e)
{
    rowDrag = false;
    thumbDrag = false;

    if (isShowing())
        grabKeyboardFocus();

    pressX = e.x;
    pressY = e.y;

    // By default the rows take x from 1 to 271 and the track takes x from 273; a press at 272 does
    // nothing more.
    const int rowsEnd = splitPosition - listAreaMargin;

    if (e.x >= 1 && e.x < rowsEnd)
        pressRow (e.y);
    else if (e.x > rowsEnd && scrolls())
        pressTrack (e.y);
}

void LibListBase::pressRow (int y)
{
    rowDrag = true;

    if (rowCount < 1)
    {
        highlightedRow = -1;
        return;
    }

    // A press below the last row takes the last one: with 3 rows, y = 200 gives 5, which is cut to
    // 2.
    const int row = juce::jlimit (0, rowCount - 1, firstVisibleRow + y / rowHeight);
    highlightedRow = row;
    selectedEntry = entryOfRow (row);
    repaint();
    WidgetEvents::post (eventQueue, *this, SelectionMessage::build (chosenKind, 0, 0, 0, selectedEntry));
}

void LibListBase::pressTrack (int y)
{
    const int top = thumbY();

    if (y > top && y < top + thumbHeight)
    {
        thumbDrag = true;
        return;
    }

    if (y > top + thumbHeight)
        repeatDirection = 1;
    else if (y <= top)
        repeatDirection = -1;
    else
        return;

    // The first step comes at once and the timer repeats it until mouseUp; at either end of the
    // range setScrollPosition clamps the step away.
    scrollStep (repeatDirection);
    startTimer (ControlFaces::repeatIntervalMs);
}

void LibListBase::mouseDrag (const juce::MouseEvent& e)
{
    if (thumbDrag)
        dragThumb (e.y);
    else if (rowDrag)
        dragRows (e.y);
}

void LibListBase::dragThumb (int y)
{
    const int travel = visibleRows() * rowHeight - thumbHeight;

    if (travel <= 0)
        return;

    // Taking 23 pixels off puts the pointer near the middle of the default 43-pixel thumb.
    int position = juce::jmax (0, y - thumbHeight + 20);

    // Past the end, one extra pixel makes up for the truncation below: with 54 hidden rows and a
    // travel of 297, position 298 gives 54.18 and so row 54.
    if (position > travel)
        position = travel + 1;

    setScrollPosition ((int) ((double) (rowCount - visibleRows()) / (double) travel * (double) position));
}

// Dragging out of the list moves it one row per drag event.
void LibListBase::dragRows (int y)
{
    if (y > getHeight())
        setScrollPosition (firstVisibleRow + 1);
    else if (y < 0)
        setScrollPosition (firstVisibleRow - 1);
}

void LibListBase::mouseUp (const juce::MouseEvent&)
{
    stopTimer();
}

void LibListBase::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (! scrolls())
        return;

    // One wheel event moves one row, however large deltaY is.
    if (wheel.deltaY > 0.0f)
        scrollStep (-1);
    else if (wheel.deltaY < 0.0f)
        scrollStep (1);
}

void LibListBase::timerCallback()
{
    scrollStep (repeatDirection);
}
