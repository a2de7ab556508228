#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

#include "widgets/SelectionMessage.h"

class MidiCntrState;
class ObjProgramEditClass;

//==============================================================================
/** The 39-row grid of the virtual-parameter table: one row per controller
    assignment of the program current on `channel`, with its id, the name of
    the parameter it drives, its sub-system, the physical controller and MIDI
    controller it is assigned to and its value.

    Every text comes from the channel's edit object: the assignment bytes from
    the program itself (so an edit shows at once), the parameter names from the
    channel's virtual-parameter record only while that record describes the
    same assignments (a program without a readable name table leaves the
    previous program's record in place).

    What the user does is reported as bare words (kind only) in `events`, each
    followed by a change broadcast, for the panel to drain:
      6   a cell that can be edited was clicked (read selectedRow, selectedColumn)
      13  double click
      91  a click with the pop-up-menu modifier (right button or Control)

    Message thread only.
*/
class vptGrid  : public juce::Component,
                 public juce::Timer,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    explicit vptGrid (MidiCntrState& state);
    ~vptGrid() override;

    enum EventKind { cellClicked = 6, doubleClicked = 13, menuClicked = 91 };

    enum
    {
        numColumns = 7, numRows = 39, rowHeight = 36, tableWidth = 775, lineEnd = 765,
        entryIdColumn = 0, nameColumn = 1, subSystemColumn = 2, controllerNameColumn = 3,
        controllerColumn = 4, valueColumn = 5
    };

    static constexpr int columnWidths[numColumns] = { 45, 340, 100, 160, 60, 60, 0 };
    static constexpr int columnX[numColumns]      = { 0, 45, 385, 485, 645, 705, 765 };

    //==============================================================================
    /** What the grid shows of a channel's program, read at once under the edit
        object's lock (one per paint, not one per cell). */
    struct Snapshot
    {
        struct Entry { int subSystem = 0, id = 0, value = 0, controller = 0; };

        int entryCount = 0;                 // get_Item_Count_VP
        int namedCount = 0;                 // the name table's 16-bit count; 0 for a short table
        std::vector<Entry> entries;         // rows 0 .. min(entryCount, numRows) - 1
        juce::StringArray names;            // per row; empty while the record is another program's
    };

    static Snapshot takeSnapshot (const ObjProgramEditClass& edit);

    /** The text of one cell of a snapshot; empty for rows at or past the count. */
    static juce::String captionOf (const Snapshot& snapshot, int row, int column);

    /** The channel's program as it stands now; empty for a channel outside 0-15. */
    Snapshot snapshot() const;

    /** The text of one cell for the grid's channel. */
    juce::String getCaption (int row, int column) const;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    //==============================================================================
    /** Rows that fit the grid's height, at most numRows. */
    int visibleRows() const noexcept        { return juce::jlimit (0, (int) numRows, height / rowHeight); }

    /** The greatest scroll position: the last row stands at the bottom. */
    int lastPosition() const noexcept       { return numRows - visibleRows(); }

    /** Scrolls by delta rows (-1 up, +1 down), stopping at either end; repaints
        only when the position changed. */
    void scrollStep (int delta);

    /** The cell's area in the grid, or empty when the row is scrolled out of view. */
    juce::Rectangle<int> cellArea (int row, int column) const;

    //==============================================================================
    MidiCntrState& cntrState;
    int channel = 0;

    int selectedRow = -1, selectedColumn = 0;
    int firstVisibleRow = 0, scrollPosition = 0, lastScrollPosition = 0;
    int autoscrollDirection = 0;            // 1 up, 0 down
    bool rowDrag = false, thumbDrag = false;
    int pressX = 0, pressY = 0;

    int thumbWidth = 36, thumbHeight = 43;
    int thumbY = 0;                         // where the last paint drew the thumb
    float scale = 0.0f;                     // rows per pixel of thumb travel
    int width = 0, height = 0;

    juce::uint32 selectedFillColour = 0x22606060, textColour = 0xffaaaaaa, selectedTextColour = 0xffffffff;
    juce::Image background, thumbImage;
    juce::Image sizedBackground;            // the background stretched to the grid's size

    WidgetEventQueue events;

private:
    void queueWord (int kind);
    void applyPosition (int position);
    int columnAt (int x) const;
    void pressOnRow (const juce::MouseEvent& e);
    void pressOnScrollBar (int y);
    void dragThumb (int y);

    void paintLines (juce::Graphics& g) const;
    void paintRows (juce::Graphics& g, const Snapshot& shown) const;
    void paintScrollBar (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vptGrid)
};
