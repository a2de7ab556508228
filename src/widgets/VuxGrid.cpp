/*
 * Shows the records of a bank as a scrolling list and reports selections as words posted to an
 * event queue. Filling the list drops the highlight and returns to the top; a click or a
 * programmatic selection then sets the highlighted row together with the record id that the queued
 * words carry. Wheel, thumb, bar clicks and their timer repeat all move the view through one
 * clamping function, so none of them needs its own range check. Painting takes one of two looks
 * and draws the scroll bar once the rows are done.
 */
#include "VuxGrid.h"

#include "device/BoundedBytes.h"
#include "device/ObjectTypeCode.h"
#include "device/ProgramLayout.h"
#include "widgets/CategoryTiles.h"
#include "widgets/ControlFaces.h"
#include "widgets/PictureList.h"
#include "widgets/RowText.h"

namespace
{
    constexpr int minimumCategoryLength = 23; // a program shorter than this has no category byte worth showing
    constexpr int tileWidth = 100, tileHeight = 50;

    // Info line: the first name-table entry of this kind names the program's sound.
    constexpr int infoEntryMarker = 0x80;
    // A larger count is taken as unusable data: programInfoLine then shows asterisks instead of
    // walking the table.
    constexpr int maxInfoEntries = 100;

    const juce::Colour rowLineColour (0xff555555);
    const juce::Colour lcdIdColour (0xffecb613);
    const juce::Colour lcdCategoryColour (0xff8bb5e2);
    const juce::Colour infoLineColour (0xffdddddd);
    const juce::Colour barFillColour (0x50323230);
    const juce::Colour barOutlineColour (0x5a4b4f57);

    // Name-table text as the list shows it: control bytes, bytes above 0x7F and "@" become blanks.
    juce::String infoText (const BoundedBytes& bytes, juce::int64 start, int length)
    {
        // Every byte gives exactly one character, so a name keeps its length and spacing when
        // bytes are blanked.
        juce::String text;

        for (int i = 0; i < length; ++i)
        {
            const auto c = bytes.u8 (start + i);
            text << (c < 0x20 || c > 0x7f || c == '@' ? ' ' : (char) c);
        }

        return text;
    }
}

//==============================================================================
VuxGrid::VuxGrid (DataMBHolderClass& bankToList, bool useLcdLook)
    : bank (bankToList), lcdLook (useLcdLook)
{
    // An opaque component must cover its whole area itself, which is why both looks start by
    // filling with black.
    setOpaque (true);
    // Lets the grabKeyboardFocus call in mouseDown take effect.
    setWantsKeyboardFocus (true);

    // Only the images of the chosen look are loaded; the thumb image is needed by both.
    if (lcdLook)
    {
        rowImage = PictureList::load ("VuxResor_moLcd");
        selectedRowImage = PictureList::load ("VuxResor_moLcd_on");
        categorySheet = PictureList::load ("LCD_Cat_sm_lcd_catSm");
    }
    else
    {
        background = PictureList::load ("TormRes_bankBkgrnd");
    }

    thumbImage = PictureList::load ("VuxResor_wixGridTmb");
}

VuxGrid::~VuxGrid()
{
    // Ends a scroll repeat that is still running before the state read by timerCallback goes away.
    stopTimer();
    deleteAllChildren();
}

//==============================================================================
void VuxGrid::Initialize (juce::Array<int> widths)
{
    // Both looks place the record name relative to the first width, so the widths have to be set
    // before the rows are painted.
    columnWidths = widths;
    columnCount = widths.size();
    highlightedRow = -1;
    topRow = 0;
}

void VuxGrid::Populate (int mode, int argument)
{
    // The filter is kept in members besides being passed to the bank; showIds, called directly,
    // leaves these two values as they were.
    filterMode = mode;
    filterArgument = argument;
    showIds (bank.PopulateBanks (mode, argument));
}

void VuxGrid::showIds (const juce::Array<int>& idsToList)
{
    listedIds = idsToList;
    // Row numbers of the old list mean nothing in the new one. selectedId is left alone, so it can
    // still name a record that is no longer listed.
    highlightedRow = -1;
    topRow = 0;
    repaint();
}

void VuxGrid::SetIndex (int row, bool)
{
    // An out-of-range row, or any row of an empty list, leaves highlight, scroll position and
    // queue untouched.
    if (rowCount() < 1 || row < 0 || row >= rowCount())
        return;

    highlightedRow = row;
    // Must be set before queueWord, which builds its word from selectedId at the moment of the
    // call.
    selectedId = idInRow (row);
    // Brings the row to the top of the view, or as near to it as the clamp in scrollTo allows
    // towards the end of the list.
    scrollTo (row);
    repaint();
    queueWord (rowSelected);
}

void VuxGrid::SelectItem (int id, bool notify)
{
    // The search goes on after a match: if an id is listed twice, both rows are selected in turn
    // and the later one stays highlighted. An id that is not listed changes nothing.
    for (int row = 0; row < rowCount(); ++row)
    {
        if (idInRow (row) != id)
            continue;

        SetIndex (row, false);

        // The word for the choice follows the rowSelected word that SetIndex has already queued.
        if (notify)
            queueWord (rowChosen);
    }
}

void VuxGrid::Increment (int delta)
{
    // After a fill the highlighted row is -1, so a delta of 1 selects row 0.
    SetIndex (highlightedRow + delta, false);
    queueWord (rowChosen);
}

juce::String VuxGrid::FormatBANK (int row) const
{
    // Pads the record id, not the row number, to four digits: id 7 gives 0007, and a longer number
    // is not cut.
    return juce::String (idInRow (row)).paddedLeft ('0', 4);
}

//==============================================================================
int VuxGrid::visibleRows() const noexcept
{
    // Counts whole rows only: a height of 105 with rows of 20 gives 5. The test avoids a division
    // by zero while no row height is set.
    return rowHeight > 0 ? viewHeight / rowHeight : 0;
}

void VuxGrid::queueWord (int kind)
{
    WidgetEvents::post (eventQueue, *this, SelectionMessage::build (kind, selectionType, selectionType, channel, selectedId));
}

void VuxGrid::scrollTo (int row)
{
    // The outer jmax keeps the upper limit at 0 for an empty list, where rowCount() - 1 is -1;
    // jlimit needs a limit that is not below its lower bound.
    const int lastTop = juce::jmax (0, juce::jmin (greatestFirstRow(), rowCount() - 1));
    const int top = juce::jlimit (0, lastTop, row);

    // Skips the repaint when the view is already at the end, for example while the timer keeps
    // repeating.
    if (top == topRow)
        return;

    topRow = top;
    repaint();
}

int VuxGrid::thumbTop() const noexcept
{
    // Inverse of the rows-per-pixel ratio: at 0.25 rows per pixel, top row 10 puts the thumb at
    // pixel 40. The checks also avoid dividing by a zero or negative ratio, which a list that fits
    // the view would give.
    const float perPixel = thumbRowsPerPixel();
    return hasThumb() && perPixel > 0.0f ? (int) std::floor ((float) topRow / perPixel) : 0;
}

// A view no taller than the thumb leaves the thumb no track: it stays at the top.
float VuxGrid::thumbRowsPerPixel() const noexcept
{
    // The thumb's top edge can travel only the view height less its own height. With 110 rows, 20
    // of them visible, a view of 400 and a thumb of 40, 90 rows spread over 360 pixels, or 0.25
    // rows per pixel.
    const int track = viewHeight - thumbHeight;
    return track > 0 ? (float) (rowCount() - visibleRows()) / (float) track : 0.0f;
}

bool VuxGrid::hasThumb() const noexcept
{
    // Equivalent to comparing row counts, except that a row height of 0 gives false, so no thumb
    // appears.
    return rowCount() * rowHeight > visibleRows() * rowHeight;
}

int VuxGrid::columnStart (int column) const
{
    // Sum of the widths to the left: with widths 50 and 200, column 2 starts at 250.
    int x = 0;

    for (int c = 0; c < column; ++c)
        x += columnWidths[c];

    return x;
}

int VuxGrid::columnAt (int x) const
{
    for (int c = 0; c < columnCount; ++c)
    {
        const int start = columnStart (c);

        // Both edges are excluded, so a pixel exactly on a boundary matches no column and falls
        // through to 0, as does a position right of the last column.
        if (x > start && x < start + columnWidths[c])
            return c;
    }

    return 0;
}

//==============================================================================
void VuxGrid::resized()
{
    // The row and thumb arithmetic reads these stored sizes, so they must be updated before the
    // scroll position is clamped again.
    viewWidth = getWidth();
    viewHeight = getHeight();

    // A taller view has fewer rows left to scroll.
    scrollTo (topRow);
}

void VuxGrid::mouseDown (const juce::MouseEvent& e)
{
    // Both flags are cleared first because mouseDrag acts on them; one left over from an earlier
    // press would scroll the wrong way of dragging.
    clickedInList = false;
    draggingThumb = false;
    grabKeyboardFocus();
    lastMouseX = e.x;
    lastMouseY = e.y;
    clickedColumn = columnAt (e.x);

    // The bar's column starts at scrollbarX: every pixel left of it belongs to a row.
    if (e.x >= 1 && e.x < scrollbarX)
    {
        clickedInList = true;
        const int rowOffset = rowHeight > 0 ? e.y / rowHeight : 0;
        // With rows of 20 and top row 10, a click at y 65 hits row 13. A click below the last row
        // picks the last one; an empty list gives -1, which the next test keeps out.
        const int row = juce::jmin (juce::jmax (0, rowOffset + topRow), rowCount() - 1);

        if (rowCount() > 0)
        {
            // Unlike SetIndex, a click does not scroll, so the row stays under the pointer.
            highlightedRow = row;
            selectedId = idInRow (row);
            repaint();
            queueWord (rowChosen);
        }

        // The context word comes after the rowChosen word, so the selection is reported before the
        // context click on it.
        if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
            queueWord (clickedColumn == 2 ? contextClickColumn2 : contextClick);
    }
    else if (e.x >= scrollbarX && rowCount() * rowHeight > getHeight())
    {
        const int thumb = thumbTop();

        if (e.y > thumb && e.y < thumb + thumbHeight)
        {
            // Returns before the timer is started, since a held thumb follows the pointer and must
            // not step by itself.
            draggingThumb = true;
            return;
        }

        // 1 means up and 0 means down; timerCallback reads the same code. The first step happens
        // at once, and the timer supplies the following ones.
        scrollDirection = e.y <= thumb ? 1 : 0;
        scrollTo (scrollDirection == 1 ? topRow - 1 : topRow + 1);
        startTimer (ControlFaces::repeatIntervalMs);
    }
}

void VuxGrid::mouseDrag (const juce::MouseEvent& e)
{
    if (draggingThumb)
        dragThumb (e.y);
    else if (clickedInList)
        dragList (e.y);
}

// A view no taller than the thumb has no track to drag along.
void VuxGrid::dragThumb (int y)
{
    const int visible = visibleRows();
    const int track = visible * rowHeight - thumbHeight;

    if (track <= 0)
        return;

    rowsPerPixel = (float) (rowCount() - visible) / (float) track;
    // The thumb's top is placed 20 pixels short of its full height above the pointer: with a thumb
    // of 40, y 100 gives a travel of 80, which at 0.25 rows per pixel is row 20.
    int travel = juce::jmax (0, y - thumbHeight + 20);

    // The extra pixel makes up for rounding: floor could otherwise turn a product just under the
    // last top row into the row before it.
    if (travel > track)
        travel = track + 1;

    // scrolling clamps the position, so a travel one pixel past the track
    // never leaves the scroll position beyond the last page
    scrollTo ((int) std::floor (rowsPerPixel * (float) travel));
}

// Dragging a row out of the list scrolls it one row per drag event; the
// selection stays where the click put it.
void VuxGrid::dragList (int y)
{
    if (y > getHeight())
        scrollTo (topRow + 1);
    else if (y < 0)
        scrollTo (topRow - 1);
}

void VuxGrid::mouseUp (const juce::MouseEvent&)
{
    stopTimer();
}

void VuxGrid::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0.0f)
        scrollTo (topRow - 1);
    else if (wheel.deltaY < 0.0f)
        scrollTo (topRow + 1);
}

bool VuxGrid::keyPressed (const juce::KeyPress&)
{
    // Reports the key as unused, so JUCE offers it to the parent components although the list
    // holds the focus.
    return false;
}

// Repeats the step of the scroll-bar click until mouse-up, wherever the pointer goes.
void VuxGrid::timerCallback()
{
    scrollTo (scrollDirection == 1 ? topRow - 1 : topRow + 1);
}

//==============================================================================
juce::String VuxGrid::categoryText (int id) const
{
    // Only program records have a category here, and one of 23 bytes or fewer gives empty text, so
    // its category byte is not read.
    if (bank.objectType != programObjectType || bank.storedLength (id) <= minimumCategoryLength)
        return {};

    return DataMBHolderClass::CategoryPrg_M (bank.categoryOf (id));
}

// Every count and length in the name table comes from the instrument's data;
// the reads are bounded by the payload, and an entry that runs past it ends
// the search.
juce::String VuxGrid::programInfoLine (const juce::MemoryBlock& payload)
{
    const BoundedBytes bytes (payload);
    const auto section = ProgramLayout::nameTableStart (bytes);
    // The count is a 16-bit value 2 bytes into the table; the entries follow directly at offset 4.
    const int count = bytes.u16 (section + 2);

    if (count > maxInfoEntries)
        return "***";

    auto position = section + 4;

    for (int entry = 0; entry < count; ++entry)
    {
        // Each entry has an 8-byte header, with its kind at offset 3 and its text length at offset
        // 7, so the header must fit before either is read.
        if (! bytes.contains (position, 8))
            break;

        const int length = bytes.u8 (position + 7);

        if (! bytes.contains (position + 8, length))
            break;

        if (bytes.u8 (position + 3) == infoEntryMarker)
            return infoText (bytes, position + 8, length);

        // Steps over header and text: an entry at 100 with 5 characters is followed by one at 113.
        position += 8 + length;
    }

    return "-";
}

juce::Rectangle<int> VuxGrid::categoryTileArea (int category, int subType)
{
    static const juce::Rectangle<int> sheet (0, 0, 2108, 252);
    return CategoryTiles::tileArea (CategoryTiles::listColumn (category), category, subType, sheet, tileWidth, tileHeight);
}

juce::Font VuxGrid::rowFont (int height, bool bold) const
{
    return juce::Font ("Arial", (float) height, bold ? juce::Font::bold : juce::Font::plain);
}

//==============================================================================
void VuxGrid::paint (juce::Graphics& g)
{
    if (lcdLook)
        paintLcdLook (g);
    else
        paintPlainLook (g);
}

void VuxGrid::paintCategoryText (juce::Graphics& g, int baseLine, const juce::String& text, juce::Colour colour, bool bold)
{
    g.setColour (colour);
    g.setFont (rowFont (categoryFontHeight, bold));
    g.drawText (text, 0, baseLine - 3, textEnd(), 20, juce::Justification::bottomRight, true);
}

void VuxGrid::paintName (juce::Graphics& g, const ShownRow& shown, int x)
{
    RowText::draw (g, bank.GetObjName (shown.id), x, shown.baseLine + 3, textEnd() - x);
}

void VuxGrid::paintPlainLook (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    // JUCE draws images with the opacity of the current colour, so only the alpha matters here:
    // 0xe6 lets the background through at about 90 percent over the black.
    g.setColour (juce::Colour (0xe6000000));
    g.drawImage (background, 0, 0, getWidth(), getHeight(), 0, 0, background.getWidth(), background.getHeight());

    const int lineEnd = rowLineEnd();

    forEachShownRow ([&] (const ShownRow& shown)
    {
        paintRowLine (g, shown);

        // A fill colour of 0 means no fill. The fill starts on the row line, so an opaque colour
        // hides that line.
        if (shown.selected && selectedRowFillColour != 0)
        {
            g.setColour (juce::Colour (selectedRowFillColour));
            g.fillRect (0, shown.top, lineEnd, rowHeight + 3);
        }
        else if (! shown.selected && rowFillColour != 0)
        {
            g.setColour (juce::Colour (rowFillColour));
            g.fillRect (0, shown.top, lineEnd, rowHeight - 1);
        }

        g.setColour (juce::Colour (shown.selected ? selectedNumberColour : numberColour));
        g.setFont (rowFont (numberFontHeight, shown.selected));
        g.drawSingleLineText (FormatBANK (shown.row), 7, shown.baseLine + 3);

        g.setColour (juce::Colour (shown.selected ? selectedNameColour : nameColour));
        g.setFont (rowFont (nameFontHeight, shown.selected));
        paintName (g, shown, columnWidths[0] + 6);

        paintCategoryText (g, shown.baseLine, categoryText (shown.id),
                           juce::Colour (shown.selected ? selectedCategoryColour : categoryColour), shown.selected);
    });

    Wix_Repaint (g);

    // A second pass of the background at 20 percent opacity lays its texture over rows and scroll
    // bar, so it has to come last.
    g.setColour (juce::Colour (0x33000000));
    g.drawImage (background, 0, 0, getWidth(), getHeight(), 0, 0, background.getWidth(), background.getHeight());
}

void VuxGrid::paintRowLine (juce::Graphics& g, const ShownRow& shown)
{
    g.setColour (rowLineColour);
    g.drawHorizontalLine (shown.top, 0.0f, (float) rowLineEnd());
}

void VuxGrid::paintLcdRowBase (juce::Graphics& g, const ShownRow& shown)
{
    // Restores full opacity, as the row image would otherwise take the alpha of whichever colour
    // was set last.
    g.setOpacity (1.0f);
    g.drawImageAt (shown.selected ? selectedRowImage : rowImage, 0, shown.top);

    g.setColour (lcdIdColour);
    g.setFont (rowFont (numberFontHeight, shown.selected));
    g.drawSingleLineText (juce::String (shown.id), 7, shown.baseLine + 3);

    g.setColour (juce::Colour (shown.selected ? selectedNameColour : nameColour));
    g.setFont (rowFont (nameFontHeight, shown.selected));
    // The category tile starts 10 pixels after the first column and is 50 wide, so an offset of 66
    // leaves a gap of 6 before the name.
    paintName (g, shown, columnWidths[0] + 66);
}

void VuxGrid::paintThirdLine (juce::Graphics& g, int baseLine, const juce::String& text)
{
    g.setColour (infoLineColour);
    g.setFont (rowFont (10, false));
    g.drawText (text, 6, baseLine + 13, 280, 26, juce::Justification::centredLeft, true);
}

void VuxGrid::paintLcdLook (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);

    forEachShownRow ([&] (const ShownRow& shown)
    {
        paintLcdRowBase (g, shown);
        paintCategoryText (g, shown.baseLine, categoryText (shown.id),
                           shown.selected ? juce::Colour (selectedCategoryColour) : lcdCategoryColour, shown.selected);
        paintThirdLine (g, shown.baseLine, programInfoLine (bank.recordPayload (shown.id)));

        const auto tile = categoryTileArea (bank.categoryOf (shown.id), bank.subTypeOf (shown.id));

        // An empty tile area or a sheet that did not load leaves the space blank, and the name
        // keeps its position.
        if (! tile.isEmpty() && categorySheet.isValid())
        {
            g.setOpacity (1.0f);
            // Draws the 100 by 50 tile at half size.
            g.drawImage (categorySheet, columnWidths[0] + 10, shown.baseLine - 9, 50, 25,
                         tile.getX(), tile.getY(), tile.getWidth(), tile.getHeight());
        }
    });

    Wix_Repaint (g);
}

//==============================================================================
void VuxGrid::Wix_Repaint (juce::Graphics& g)
{
    // Integer division: a thumb width of 20 shifts the bar by 1 pixel, and a width below 18 by
    // none.
    const int barX = scrollbarX + thumbWidth / 18;
    const juce::Rectangle<float> bar ((float) (barX + 1), 0.0f, (float) (thumbWidth - 12), (float) viewHeight);

    g.setColour (barFillColour);
    g.fillRoundedRectangle (bar, 3.0f);
    g.setColour (barOutlineColour);
    g.drawRoundedRectangle (bar, 3.0f, 2.1f);

    rowsPerPixel = thumbRowsPerPixel();

    // Painted over the bar but before the thumb, which therefore stays visible on top.
    if (rowFillColour != 0)
    {
        g.setColour (juce::Colour (rowFillColour));
        g.fillRect (scrollbarX, 0, thumbWidth - 2, visibleRows() * rowHeight);
    }

    if (hasThumb())
    {
        g.setOpacity (1.0f);
        g.drawImageAt (thumbImage, barX, thumbTop());
    }
}
