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
    has the configurations the panels use). Message thread only.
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
    int greatestFirstRow() const noexcept       { return rowCount - visibleRows(); }

    /** The rows painted: the smaller of the visible rows and the row count. */
    int shownRows() const noexcept              { return juce::jmin (visibleRows(), rowCount); }

    /** The id in a row; 0 for a row outside the list. */
    int idInRow (int row) const noexcept        { return ids[row]; }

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
    juce::Array<int> ids;
    int rowCount = 0;
    int filterMode = 0, filterArgument = 0;
    juce::Array<int> columnWidths;
    int columnCount = 0;
    int selectedRow = -1;
    int selectedId = 1;
    int firstVisibleRow = 0;
    int scrollPosition = 0;
    int lastScrollPosition = 0;
    int scrollDirection = 0;                  // of the repeating scroll: 1 up, 0 down
    int clickedColumn = 0;
    bool clickedInList = false, draggingThumb = false;
    int lastMouseX = 0, lastMouseY = 0;
    int viewWidth = 0, viewHeight = 0;
    int thumbTop = 0;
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
            const int row = firstVisibleRow + i;
            paintRow (ShownRow { rowHeight * i, row, rowHeight * i + numberFontHeight, idInRow (row), row == selectedRow });
        }
    }

    void queueWord (int kind);
    void applyScrollPosition (int position);
    int columnAt (int x) const;
    int columnStart (int column) const;

    /** The x where the category column ends in the plain look's row lines. */
    int rowLineEnd() const                    { return columnWidths[0] + 4 + columnWidths[1] + columnWidths[2]; }

    juce::Font rowFont (int height, bool bold) const;

    /** The parts of an LCD row that both lists draw: strip, id and name. */
    void paintLcdRowBase (juce::Graphics& g, const ShownRow& shown);

    /** The 1-pixel line along the top of a row, across the text columns. */
    void paintRowLine (juce::Graphics& g, const ShownRow& shown);

    /** The category text, right-aligned at the bottom of its box. */
    void paintCategoryText (juce::Graphics& g, int baseLine, const juce::String& text, juce::Colour colour, bool bold);

    /** The small third line of an LCD row. */
    void paintThirdLine (juce::Graphics& g, int baseLine, const juce::String& text);

private:
    void paintPlainLook (juce::Graphics& g);
    void paintLcdLook (juce::Graphics& g);
    void dragThumb (int y);
    void dragList (int y);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuxGrid)
};
