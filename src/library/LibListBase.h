#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/SelectionMessage.h"

//==============================================================================
/** The scrolling list of the library window's two views: the arrangements of
    the library (VuxFile) and the 64 slots of the plug-in's bank (Plugin_File).

    Rows of 34 pixels show a number and a name; a scroll track with a thumb
    lies right of the split position while the rows do not fit. A click on a
    row highlights it, makes its entry the selected one and queues a kind-7
    SelectionMessage word with the entry index as value, announced by the
    change broadcast. The track scrolls one row per click and repeats every
    200 ms while held; the thumb and the rows can be dragged; the wheel
    scrolls. Keys are not handled. Message thread only. */
class LibListBase  : public juce::Component,
                     public juce::Timer,
                     public juce::ChangeListener,
                     public juce::ChangeBroadcaster
{
public:
    LibListBase();
    ~LibListBase() override;

    /** The entry that a list row shows. */
    virtual int entryOfRow (int row) const          { return row; }

    /** The name shown in a list row. */
    virtual juce::String rowName (int row) const = 0;

    //==============================================================================
    /** Rows that fit the list's height (0 with no height). */
    int rowsThatFit() const noexcept                { return juce::jmax (0, getHeight() / rowHeight); }

    /** Rows painted: the rows that fit, at most the row count. */
    int visibleRows() const noexcept                { return juce::jmin (rowsThatFit(), rowCount); }

    /** Whether the rows do not fit, so the track and thumb are there. */
    bool scrolls() const noexcept                   { return rowCount > rowsThatFit(); }

    /** The highest first visible row: the scroll position's range is 0 to this. */
    int lastScrollPosition() const noexcept         { return juce::jmax (0, rowCount - visibleRows()); }

    /** The thumb's top in the track for the scroll position. */
    int thumbY() const;

    /** One row up (-1) or down (+1), within the range. */
    void scrollStep (int delta);

    /** Back to the top with nothing highlighted or selected. */
    void clearSelectionAndScroll();

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    //==============================================================================
    int rowCount = 0;
    int highlightedRow = -1;
    int selectedEntry = -1;
    int firstVisibleRow = 0;
    int scrollPosition = 0;
    int repeatDirection = 1;            // -1 up, +1 down
    int pressX = 0, pressY = 0;
    bool rowDrag = false, thumbDrag = false;

    int rowHeight = 34;
    int splitPosition = 302;
    int scrollbarWidth = 36;
    int thumbHeight = 43;
    juce::Colour background { 0xff373535 };
    float numberTextSize = 14.0f, nameTextSize = 15.0f;
    juce::Colour numberColour { 0xffaaaaaa }, nameColour { 0xffcccccc };
    juce::Colour selectedNumberColour { 0xffeeeeee }, selectedNameColour { 0xffffffff };

    juce::Image thumbImage;
    WidgetEventQueue eventQueue;

    static constexpr int chosenKind = WordKind::chosen;

private:
    void paintRow (juce::Graphics& g, int top, int row);
    void paintTrack (juce::Graphics& g);
    void pressRow (int y);
    void pressTrack (int y);
    void setScrollPosition (int position);
    void dragThumb (int y);
    void dragRows (int y);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibListBase)
};
