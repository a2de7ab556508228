#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

//==============================================================================
/**
    The part of a panel that keeps its own layout at every size. Its content
    is as large as the view, or as large as the layout needs where that is
    larger, and the framework's viewport scrolls it with the look's scroll
    bars and the mouse wheel; where everything fits, no bar shows and nothing
    scrolls. The owner adds its children to `content`, paints the content
    through `paintContent`, and says what its layout needs with `fit`.
    Message thread only.
*/
class ScrolledPage  : public juce::Viewport
{
public:
    ScrolledPage();
    ~ScrolledPage() override;

    /** The content's size in a view of `view` for a layout that needs
        `needed`: the view less the room of the bars that show, or the need
        where that is larger. A bar shows only for an axis that the view
        cannot hold (or, the viewport decides, that the other bar narrows
        too much); a view too small for a bar shows none. */
    static juce::Point<int> contentSizeFor (juce::Point<int> view, juce::Point<int> needed, int barThickness);

    /** Places the view and sizes the content (`contentResized` runs when
        its size changes). */
    void fit (juce::Rectangle<int> viewBounds, juce::Point<int> needed);

    /** The content's size for this view's present size and a need. */
    juce::Point<int> contentSizeFor (juce::Point<int> needed) const;

    /** Whether the view is smaller than its content, so that it scrolls. */
    bool scrolls() const;

    /** Whether the content is taller than the view shows of it. */
    bool scrollsVertically() const;

    //==============================================================================
    /** Beside a content that scrolls, a column at the right of the panel
        that holds the page, for a control that must stay in reach (a
        closing button): the control's width, its margin to the panel's
        edges and its gap to the view. */
    struct Column
    {
        int controlWidth, margin, gap;
    };

    /** Holds a fixed layout, `layoutWidth` wide, in the panel that holds the
        page (its parent). `used` is what the layout's controls and the
        frames painted around them cover, in the layout's coordinates; it
        keeps `column.margin` from the content's sides and bottom. Where it
        fits the panel, the view covers the panel and the content is the
        panel's size, so that nothing scrolls; else the view leaves the column
        free and the content is as large as the layout needs. Returns the
        layout's origin in the content: centred horizontally, as far as that
        keeps `used` inside the content. */
    juce::Point<int> holdLayout (juce::Rectangle<int> used, int layoutWidth, Column column);

    /** As holdLayout, for an overlay's layout, whose places are given in the
        parent's coordinates and do not follow its size: `used` is in those
        coordinates too. Where it fits the room (the margins kept, the layout
        moved if need be) nothing scrolls; else the view leaves the column free.
        Returns what turns the layout's coordinates into the content's: the
        layout stays where it stands in the room, as far as that keeps `used`
        inside the content. */
    juce::Point<int> holdPlacedLayout (juce::Rectangle<int> used, Column column);

    /** The part of the parent that the view and the column share (the
        parent's coordinates); empty, as by default: all of the parent. An
        overlay that runs on below the window, or lies over a strip that is
        not its own, gives the part the user sees and reaches. */
    juce::Rectangle<int> room;

    /** Where the column's control goes, `home` being its place where nothing
        scrolls (the panel's coordinates, which are then the content's): there,
        or in the column where the content scrolls; in either case inside the
        panel and off the controls in view (Placement::nearestFreePlace). */
    juce::Rectangle<int> placeInColumn (juce::Rectangle<int> home, Column column) const;

    std::function<void (juce::Graphics&)> paintContent;
    std::function<void()> contentResized;

    struct Content  : public juce::Component
    {
        explicit Content (ScrolledPage& p) : page (p)     { setOpaque (true); }

        void paint (juce::Graphics& g) override           { if (page.paintContent) page.paintContent (g); }
        void resized() override                            { if (page.contentResized) page.contentResized(); }

        ScrolledPage& page;
    };

    Content content { *this };

    /** The view covers the room where a layout that needs `needed` fits it,
        else what the column leaves of the room; the content is sized for the
        need (fit). */
    void fitBesideColumn (juce::Point<int> needed, Column column);

private:
    juce::Rectangle<int> roomInParent() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrolledPage)
};
