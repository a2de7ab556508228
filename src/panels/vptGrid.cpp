/*
 * Draws a scrolling grid of a program's controller assignments and reports mouse input as event
 * words. Painting, single captions and row presses all start from a Snapshot, copied from the
 * channel's edit object under its lock, and captionOf turns it into text without going back to the
 * program. Wheel, drags, scroll bar and resizing all end in applyPosition, which limits the
 * position and repaints. Painting also records where the thumb stands, and the next scroll-bar
 * press is judged against that.
 */
#include "vptGrid.h"

#include "controller/MidiCntrState.h"
#include "device/BoundedBytes.h"
#include "device/ProgramLayout.h"
#include "widgets/PictureList.h"

namespace
{
    constexpr int autoscrollIntervalMs = 200;
    constexpr int thumbPictureWidth = 25;       // the picture is narrower than the thumb's hit width
    constexpr int minimumProgramForNames = 61;  // bytes up to the layer count

    // Justification 36 centres a column's text; 1 puts it left, 7 pixels in.
    constexpr int columnJustification[vptGrid::numColumns] = { 36, 1, 36, 1, 36, 36, 1 };
    constexpr int leftInset = 7;

    const char* const subSystemNames[] =
    {
        "Global", "Synth", "Aux 1", "Aux 2", "Prg Insert",
        "Layer Insert 1", "Layer Insert 2", "Layer Insert 3", "Layer Insert 4",
        "Layer Insert 5", "Layer Insert 6", "Layer Insert 7", "Layer Insert 8"
    };

    juce::String subSystemName (int subSystem)
    {
        // Numbers outside 0-12 give an empty name; 5 gives "Layer Insert 1" and 12 gives "Layer
        // Insert 8".
        return juce::isPositiveAndBelow (subSystem, (int) std::size (subSystemNames)) ? subSystemNames[subSystem] : "";
    }

    // The name table's own count, which decides whether a name cell answers a
    // click; only a table of at least 20 bytes in a program that reaches its
    // layer count has one.
    int namedEntryCount (const BoundedBytes& program)
    {
        const auto start = ProgramLayout::nameTableStart (program);
        const auto length = ProgramLayout::nameTableEnd (program) - start;

        return program.size >= minimumProgramForNames && length >= ProgramLayout::minimumTableLength
                   ? program.u16 (start + 2) : 0;
    }

    /** True when the record parsed the assignments the program holds now. */
    bool recordDescribes (const VinfoP_Class& record, const BoundedBytes& program, juce::int64 table, int count)
    {
        // The count is settled before any id is compared. Only byte 1, the id, is then checked: an
        // edited value or controller keeps the names, while a single differing id drops them for
        // every row.
        if (record.assignmentCount != count)
            return false;

        for (int i = 0; i < count; ++i)
            if (record.assignmentIds[i] != program.s8 (ProgramLayout::assignmentByte (table, i, 1)))
                return false;

        return true;
    }
}

//==============================================================================
vptGrid::vptGrid (MidiCntrState& state)
    : cntrState (state)
{
    setWantsKeyboardFocus (true);
    background = PictureList::load ("TormRes_bankBkgrnd");
    thumbImage = PictureList::load ("VuxResor_wixGridTmb");
}

vptGrid::~vptGrid()
{
    stopTimer();
}

//==============================================================================
vptGrid::Snapshot vptGrid::takeSnapshot (const ObjProgramEditClass& edit)
{
    Snapshot shown;

    // The input thread swaps whole programs and records in under this lock.
    const juce::ScopedLock sl (edit.bytesLock);
    // The program and the record are read under one hold of the lock, so the ids compared and the
    // names taken belong to the same moment. The lock is released on return, and callers work from
    // the copy.
    const BoundedBytes program (edit.programBlock);
    const auto table = ProgramLayout::nameTableEnd (program);

    shown.entryCount = ProgramLayout::assignmentCount (program);
    shown.namedCount = namedEntryCount (program);

    // The copied rows stop at the grid's 39, while entryCount keeps the program's own number: 50
    // assignments give a count of 50 and 39 entries.
    const int rows = juce::jlimit (0, (int) numRows, shown.entryCount);
    const bool named = recordDescribes (*edit.vpRecord, program, table, shown.entryCount);

    for (int row = 0; row < rows; ++row)
    {
        const auto byte = [&] (int b) { return program.s8 (ProgramLayout::assignmentByte (table, row, b)); };
        shown.entries.push_back ({ byte (0), byte (1), byte (2), byte (3) });
        // A row without a name still adds an empty string, which keeps names and entries on the
        // same index.
        shown.names.add (named ? edit.vpRecord->Description_Info (row) : juce::String());
    }

    return shown;
}

juce::String vptGrid::captionOf (const Snapshot& shown, int row, int column)
{
    if (! juce::isPositiveAndBelow (row, (int) shown.entries.size()))
        return {};

    const auto& entry = shown.entries[(size_t) row];

    switch (column)
    {
        case entryIdColumn:         return juce::String (entry.id);
        case nameColumn:            return shown.names[row];
        case subSystemColumn:       return subSystemName (entry.subSystem);
        case controllerNameColumn:  return VinfoP_Class::Description_Control_ZT4 (entry.controller > 126 ? entry.id
                                                                                                       : entry.controller);
        case controllerColumn:      return "# " + juce::String (entry.controller);
        case valueColumn:           return entry.value < 0 ? juce::String ("---") : juce::String (entry.value);
        default:                    return {};
    }
}

vptGrid::Snapshot vptGrid::snapshot() const
{
    if (auto* edit = cntrState.zt3.programEdits[channel])
        return takeSnapshot (*edit);

    return {};
}

juce::String vptGrid::getCaption (int row, int column) const
{
    return captionOf (snapshot(), row, column);
}

//==============================================================================
void vptGrid::queueWord (int kind)
{
    WidgetEvents::post (events, *this, SelectionMessage::build (kind, 0, 0, 0, 0));
}

void vptGrid::scrollStep (int delta)
{
    applyPosition (scrollPosition + delta);
}

void vptGrid::applyPosition (int position)
{
    // A height of 360 shows 10 of the 39 rows, so the last position is 29. At 720 it is 19, and a
    // grid standing at 25 is pulled back to 19 when resized calls this.
    const int clamped = juce::jlimit (0, juce::jmax (0, lastPosition()), position);

    if (clamped == scrollPosition)
        return;

    // These move together: rows, presses and cellArea go by firstVisibleRow, the thumb by
    // scrollPosition. Changing one alone would part the thumb from the rows on screen.
    scrollPosition = lastScrollPosition = firstVisibleRow = clamped;
    repaint();
}

int vptGrid::columnAt (int x) const
{
    // Column 0 is the answer when no column matches. The last column is 0 pixels wide, so it is
    // never found.
    int found = 0;

    for (int c = 0; c < numColumns; ++c)
        if (columnX[c] < x && x < columnX[c] + columnWidths[c])
            found = c;

    return found;
}

juce::Rectangle<int> vptGrid::cellArea (int row, int column) const
{
    // With row 5 at the top, row 7 is the third one shown, so its column 2 cell lies at x 385, y
    // 72 and measures 100 by 36.
    const int shownRow = row - firstVisibleRow;

    if (! juce::isPositiveAndBelow (shownRow, visibleRows()) || ! juce::isPositiveAndBelow (column, (int) numColumns))
        return {};

    return { columnX[column], shownRow * rowHeight, columnWidths[column], rowHeight };
}

//==============================================================================
// The background is stretched once per size, not on every paint.
void vptGrid::resized()
{
    // Both must be stored before applyPosition runs, because visibleRows works from the height
    // field.
    width = getWidth();
    height = getHeight();
    sizedBackground = width > 0 && height > 0 ? background.rescaled (width, height) : juce::Image();

    // A taller grid has fewer rows left to scroll.
    applyPosition (scrollPosition);
}

void vptGrid::mouseDown (const juce::MouseEvent& e)
{
    // Each press starts a new gesture; the branch it lands in sets the one flag that mouseDrag
    // goes by.
    rowDrag = thumbDrag = false;
    grabKeyboardFocus();
    pressX = e.x;
    pressY = e.y;

    if (e.x >= 1 && e.x < tableWidth)
        pressOnRow (e);
    else if (e.x > tableWidth)
        pressOnScrollBar (e.y);
}

void vptGrid::pressOnRow (const juce::MouseEvent& e)
{
    rowDrag = true;
    selectedColumn = columnAt (e.x);
    // With row 5 at the top, a press at y = 100 is 100 / 36 = 2 rows down and selects row 7. The
    // limit keeps the result within 0-38.
    selectedRow = juce::jlimit (0, numRows - 1, firstVisibleRow + e.y / rowHeight);

    const auto shown = snapshot();
    const bool entry = selectedRow < shown.entryCount;

    // The selection is set before the word goes out, since the panel reads it on receiving a cell
    // click. A press with Control on an editable cell queues two words, 6 and then 91.
    if ((entry && (selectedColumn == controllerColumn || selectedColumn == valueColumn))
        || (entry && selectedColumn == nameColumn && selectedRow < shown.namedCount))
        queueWord (cellClicked);

    repaint();

    if (e.mods.isPopupMenu() || e.mods.isCtrlDown())
        queueWord (menuClicked);
}

// A press exactly on the thumb's top or bottom edge does nothing.
void vptGrid::pressOnScrollBar (int y)
{
    if (y > thumbY && y < thumbY + thumbHeight)
    {
        thumbDrag = true;
        return;
    }

    if (y < thumbY)
        autoscrollDirection = 1;
    else if (y > thumbY + thumbHeight)
        autoscrollDirection = 0;
    else
        return;

    // The first step is taken at once; the timer adds one more every 200 ms in the stored
    // direction until mouseUp stops it.
    scrollStep (autoscrollDirection == 1 ? -1 : 1);
    startTimer (autoscrollIntervalMs);
}

void vptGrid::mouseDrag (const juce::MouseEvent& e)
{
    if (thumbDrag)
    {
        dragThumb (e.y);
    }
    else if (rowDrag)
    {
        // Dragging out of the grid scrolls it a row per drag event, in step
        // with the wheel and the scroll bar, and shows the rows at once.
        if (e.y > height)
            scrollStep (1);
        else if (e.y < 0)
            scrollStep (-1);
    }
}

// A grid no taller than the thumb has no track to drag along.
void vptGrid::dragThumb (int y)
{
    const int visible = visibleRows();
    const int track = visible * rowHeight - thumbHeight;

    if (track <= 0)
        return;

    // At height 360 the track is 360 - 43 = 317 pixels for 29 positions, about 0.091 rows per
    // pixel. A drag to y = 180 gives a travel of 157 and so position 14.
    scale = (float) (numRows - visible) / (float) track;
    int travel = juce::jmax (0, y - thumbHeight + 20);

    // The extra pixel makes up for the cast to int, which rounds down: 318 pixels give 29.09 and
    // so 29, where a product just under 29 would stop a row short. applyPosition catches any
    // overshoot.
    if (travel > track)
        travel = track + 1;

    applyPosition ((int) (scale * (float) travel));
}

void vptGrid::mouseUp (const juce::MouseEvent&)
{
    stopTimer();
}

void vptGrid::mouseDoubleClick (const juce::MouseEvent&)
{
    queueWord (doubleClicked);
}

void vptGrid::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Only the sign of the movement counts: one row per wheel event, however large the delta.
    if (wheel.deltaY > 0.0f)
        scrollStep (-1);
    else if (wheel.deltaY < 0.0f)
        scrollStep (1);
}

bool vptGrid::keyPressed (const juce::KeyPress&)
{
    // Returning false leaves the key unused, so JUCE offers it to the parent components even
    // though the grid holds the focus.
    return false;
}

// Repeats the scroll-bar press's step until the button is released.
void vptGrid::timerCallback()
{
    scrollStep (autoscrollDirection == 1 ? -1 : 1);
}

//==============================================================================
void vptGrid::paint (juce::Graphics& g)
{
    // One snapshot serves the whole paint, so all rows show the same state of the program.
    const auto shown = snapshot();

    g.setOpacity ((float) 0xe6 / 255.0f);
    g.drawImageAt (sizedBackground, 0, 0);

    paintLines (g);
    paintRows (g, shown);
    paintScrollBar (g);

    // The background goes on again at about a quarter opacity, over lines, text and thumb, to tint
    // them; it has to come last. The opacity must be set anew because the colours chosen in
    // between replaced it.
    g.setOpacity ((float) 0x40 / 255.0f);
    g.drawImageAt (sizedBackground, 0, 0);
}

void vptGrid::paintLines (juce::Graphics& g) const
{
    g.setColour (juce::Colours::white);

    for (auto x : columnX)
        g.drawVerticalLine (x, 0.0f, (float) height);

    // The lines stay put while the text scrolls, because scrolling moves by whole rows. Those
    // below the grid's height are clipped.
    for (int r = 0; r < numRows; ++r)
        g.drawHorizontalLine (rowHeight * r, 0.0f, (float) lineEnd);
}

void vptGrid::paintRows (juce::Graphics& g, const Snapshot& shown) const
{
    g.setFont (juce::Font ("Arial", 15.0f, juce::Font::bold));

    for (int i = 0; i < visibleRows(); ++i)
    {
        const int row = firstVisibleRow + i;
        const int y = rowHeight * i;
        const bool selected = row == selectedRow;

        if (selected)
        {
            g.setColour (juce::Colour (selectedFillColour));
            // The fill reaches two pixels into the next row. It is drawn before the row's text, so
            // it never covers its own captions.
            g.fillRect (0, y, (int) tableWidth, rowHeight + 2);
        }

        g.setColour (juce::Colour (selected ? selectedTextColour : textColour));

        for (int c = 0; c < numColumns; ++c)
        {
            const auto text = captionOf (shown, row, c);

            if (columnJustification[c] == 1)
                g.drawText (text, columnX[c] + leftInset, y, columnWidths[c], rowHeight, juce::Justification::centredLeft);
            else
                g.drawText (text, columnX[c], y, columnWidths[c], rowHeight, juce::Justification::centred);
        }
    }
}

void vptGrid::paintScrollBar (juce::Graphics& g)
{
    const int x0 = tableWidth + thumbWidth / 18;
    const juce::Rectangle<float> track ((float) x0 + 1.0f, 0.0f, 24.0f, (float) height);

    g.setColour (juce::Colour (0x50323030));
    g.fillRoundedRectangle (track, 3.0f);
    g.setColour (juce::Colour (0x5a4b4f57));
    g.drawRoundedRectangle (track, 3.0f, 2.1f);

    const int visible = visibleRows();

    // The thumb shows only where there is something to scroll and a track to move along.
    if (visible >= numRows || height <= thumbHeight)
        return;

    // The early return above keeps both differences positive, so scale is not zero when it
    // divides. At height 360, position 14 puts the thumb at 14 / (29 / 317), or y = 153.
    scale = (float) (numRows - visible) / (float) (height - thumbHeight);
    thumbY = (int) ((float) scrollPosition / scale);
    // JUCE draws images at the current opacity, here the alpha 0x5a of the outline colour, so
    // changing that colour also changes the thumb.
    g.drawImage (thumbImage, x0, thumbY, thumbPictureWidth, thumbHeight, 0, 0, thumbPictureWidth, thumbHeight);
}
