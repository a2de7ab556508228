#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/DataMBHolderClass.h"
#include "widgets/SelectionMessage.h"

//==============================================================================
/** The scrolling list of the ids of one bank store, in which the panels choose
    a stored object (a program, a keymap, a pattern ...).

    Two looks: the plain look draws rows of text over a textured background
    (the selector panels, the write dialog); the LCD look draws every row as a
    small LCD strip with a category picture and an info line (the program list).

    What the user does is reported as SelectionMessage words in `eventQueue`,
    each followed by a change broadcast; the owner drains the queue (see
    WidgetEvents). Every word carries `selectionType` in its extra and type
    fields, `channel`, and the `selectedId` at the moment it is queued:
      7     a row was chosen (click, Increment, SelectItem with notify)
      14    a row was selected by SetIndex
      0x58  right- or Control-click in column 2
      0x5B  right- or Control-click anywhere else in the list area

    The owner sets the configuration members after construction (GridConfig
    has the configurations the panels use). The rows, the selection and the
    scroll position are the list's own: owners read them and change them
    only through the operations. Message thread only.
*/
class VuxGrid  : public juce::Component,
                 public juce::Timer,
                 public juce::ChangeBroadcaster
{
public:
    VuxGrid (DataMBHolderClass& bankToList, bool useLcdLook);
    ~VuxGrid() override;

    enum EventKind
    {
        rowChosen = WordKind::chosen,
        rowSelected = WordKind::highlighted,
        contextClickColumn2 = 0x58,
        contextClick = 0x5B
    };

    void Initialize (juce::Array<int> widths);
    void Populate (int filterMode, int argument);

    /** Lists these ids, in this order, from the top and with no row
        highlighted; `selectedId` keeps its value and no word is queued.
        Populate lists through it; owners with a list of their own use it. */
    void showIds (const juce::Array<int>& idsToList);
    void SetIndex (int row, bool);
    void SelectItem (int id, bool notify);
    void Increment (int delta);
    juce::String FormatBANK (int row) const;

    /** The scroll bar, painted last by paint. */
    void Wix_Repaint (juce::Graphics& g);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void timerCallback() override;

    //==============================================================================
    // Our own helpers beside the list's operations.

    /** Rows that fit the view (0 while the row height is 0). */
    int visibleRows() const noexcept;

    /** The highest row that can stand at the top; negative for a list that fits its view. */
    int greatestFirstRow() const noexcept       { return rowCount() - visibleRows(); }

    /** The rows painted: the smaller of the visible rows and the row count. */
    int shownRows() const noexcept              { return juce::jmin (visibleRows(), rowCount()); }

    /** The id in a row; 0 for a row outside the list. */
    int idInRow (int row) const noexcept        { return listedIds[row]; }

    /** The listed ids, top row first, and how many there are. */
    const juce::Array<int>& ids() const noexcept { return listedIds; }
    int rowCount() const noexcept               { return listedIds.size(); }

    /** The highlighted row; -1 for none. */
    int selectedRow() const noexcept            { return highlightedRow; }

    /** The row at the top of the view. It is also the scroll position: the
        wheel, the scroll bar and a selection all move this one value, and the
        thumb is drawn from it. */
    int firstVisibleRow() const noexcept        { return topRow; }
    int scrollPosition() const noexcept         { return topRow; }

    /** Where the thumb lies for the scroll position (0 while there is nothing to scroll). */
    int thumbTop() const noexcept;

    /** The category text of a listed id: the program category for programs
        long enough to hold one, else empty. */
    juce::String categoryText (int id) const;

    /** The third line of a program row: the first name-table entry marked 0x80,
        "-" when there is none, "***" when the table claims more than 100 entries. */
    static juce::String programInfoLine (const juce::MemoryBlock& payload);

    /** The area of the small category sheet that a category and sub-type pick;
        empty when they name no whole tile of the sheet. */
    static juce::Rectangle<int> categoryTileArea (int category, int subType);

    //==============================================================================
    DataMBHolderClass& bank;
    bool lcdLook = false;
    WidgetEventQueue eventQueue;
    int filterMode = 0, filterArgument = 0;
    juce::Array<int> columnWidths;
    int columnCount = 0;
    int selectedId = 1;
    int scrollDirection = 0;                  // of the repeating scroll: 1 up, 0 down
    int clickedColumn = 0;
    bool clickedInList = false, draggingThumb = false;
    int lastMouseX = 0, lastMouseY = 0;
    int viewWidth = 0, viewHeight = 0;
    float rowsPerPixel = 0.0f;

    int selectionType = 0;
    int channel = 0;
    int rowHeight = 0;
    int scrollbarX = 242;
    int thumbWidth = 36, thumbHeight = 43;
    int numberFontHeight = 14, nameFontHeight = 15, categoryFontHeight = 11;
    juce::uint32 rowFillColour = 0, selectedRowFillColour = 0;
    juce::uint32 numberColour = 0xffaaaaaa, nameColour = 0xffcccccc, categoryColour = 0xffbbbbbb;
    juce::uint32 selectedNumberColour = 0xffeeeeee, selectedNameColour = 0xffffffff, selectedCategoryColour = 0xffffffff;

    juce::Image rowImage, selectedRowImage;   // LCD look, 290x58
    juce::Image categorySheet;                // LCD look, 2108x252, tiles of 100x50
    juce::Image background;                   // plain look, 246x360
    juce::Image thumbImage;                   // 25x43

protected:
    /** Where one shown row is painted and what it shows. */
    struct ShownRow
    {
        int top, row, baseLine, id;
        bool selected;
    };

    template <typename Painter>
    void forEachShownRow (Painter&& paintRow) const
    {
        for (int i = 0; i < shownRows(); ++i)
        {
            const int row = topRow + i;
            paintRow (ShownRow { rowHeight * i, row, rowHeight * i + numberFontHeight, idInRow (row), row == highlightedRow });
        }
    }

    void queueWord (int kind);

    /** Puts a row at the top, as far as the list lets it: a list that fits
        its view stays at the top, and no view starts past the last row. */
    void scrollTo (int row);

    int columnAt (int x) const;
    int columnStart (int column) const;

    /** The x where the category column ends in the plain look's row lines. */
    int rowLineEnd() const                    { return columnWidths[0] + 4 + columnWidths[1] + columnWidths[2]; }

    juce::Font rowFont (int height, bool bold) const;

    /** The parts of an LCD row that both lists draw: strip, id and name. */
    void paintLcdRowBase (juce::Graphics& g, const ShownRow& shown);

    /** The 1-pixel line along the top of a row, across the text columns. */
    void paintRowLine (juce::Graphics& g, const ShownRow& shown);

    /** Where the texts of a row end: short of the scroll bar. */
    int textEnd() const noexcept              { return scrollbarX - 8; }

    /** The name of a row from x, in the current font and colour, with an
        ellipsis when it does not fit before textEnd. */
    void paintName (juce::Graphics& g, const ShownRow& shown, int x);

    /** The category text, right-aligned at the bottom of its box. */
    void paintCategoryText (juce::Graphics& g, int baseLine, const juce::String& text, juce::Colour colour, bool bold);

    /** The small third line of an LCD row. */
    void paintThirdLine (juce::Graphics& g, int baseLine, const juce::String& text);

private:
    juce::Array<int> listedIds;               // only showIds changes the rows
    int highlightedRow = -1;
    int topRow = 0;                           // first visible row and scroll position in one

    float thumbRowsPerPixel() const noexcept;
    bool hasThumb() const noexcept;
    void paintPlainLook (juce::Graphics& g);
    void paintLcdLook (juce::Graphics& g);
    void dragThumb (int y);
    void dragList (int y);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuxGrid)
};
