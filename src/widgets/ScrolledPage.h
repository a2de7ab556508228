#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class VuxBut;

//==============================================================================
/**
    The part of a panel that keeps its own layout at every size. Its content
    is as large as the view, or as large as the layout needs where that is
    larger, and the framework's viewport scrolls it with the look's scroll
    bars and the mouse wheel; where everything fits, no bar shows and nothing
    scrolls. The owner adds its children to `content`.

    A page without controls of its own to keep in reach is sized with `fit`.
    A panel that has them (a closing button: EXIT, OK, WRITE and CANCEL)
    describes its layout and those controls in a `Layout` and hands it to
    `hold`: where the layout fits, the controls go where the panel's own rule
    puts them; where it scrolls, they stand in a column of their own beside
    the view, always in reach.

    The owner's backdrop (`backdrop`) is painted alike on the content and,
    through the owner's paint calling `paintBehind`, on the owner's part
    around the view (the column, under the bars); the content's own picture
    (`paintContent`) over it on the content.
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

    /** The content's size for this view's present size and a need. */
    juce::Point<int> contentSizeFor (juce::Point<int> needed) const;

    /** Places the view and sizes the content (`contentResized` runs when
        its size changes), for a page without a closing column. */
    void fit (juce::Rectangle<int> viewBounds, juce::Point<int> needed);

    //==============================================================================
    /** Beside a content that scrolls, a column at the right of the room for
        the controls that must stay in reach: its width, its margin to the
        room's edges and its gap to the view and the controls in view. */
    struct Column
    {
        int controlWidth, margin, gap;
    };

    /** Where the closing controls go while the layout fits the room (the
        layout's places then being the owner's, moved as `hold` moves the
        layout). They move as one group. */
    enum class WhileFits
    {
        atHome,             ///< at their places in the layout
        keptInside,         ///< moved in only as far as the room's right and bottom margins need (Placement::keepInside)
        nearestFree,        ///< inside, and off the controls in view (Placement::nearestFreePlace)
        nearestFreeInset,   ///< as nearestFree, with the margin kept on every side of the room
        freeOrMakeRoom      ///< the free place nearest home, a margin off everything (Placement::freePlace); where there
                            ///< is none, free of all but `yielding`, which `makeRoom` then clears down to the top it is given
    };

    /** A closing control: its place in the layout's coordinates (empty:
        where `arrange` left it, the owner's coordinates being the layout's),
        and its place in the column's group, from the point that stands level
        with the group's home. Without a control, a place the group keeps
        free in the column. */
    struct Closing
    {
        VuxBut* control;
        juce::Rectangle<int> home;
        juce::Point<int> inColumn;
    };

    /** How a layout's coordinates become the content's. */
    enum class Origin
    {
        flowing,    ///< the layout starts at the content's top, centred across it where `width` is given, else at its left
        placed,     ///< the layout's places are the room's and stay where they stand, moved only as far as the margins need
        sized       ///< the content is the room's size, or `used`'s where that is larger; the layout's places are the content's
    };

    struct Layout
    {
        /** What the layout's controls and the frames painted around them
            cover (the layout's coordinates), kept `column.margin` from the
            content's edges; for `sized`, the least size of the content. */
        juce::Rectangle<int> used;
        Origin origin = Origin::flowing;
        int width = 0;                      ///< flowing: the layout's width, to centre it; 0 keeps it at the left

        /** The part of the owner that the view and the column share (the
            owner's coordinates); empty: all of it. An overlay that runs on
            below the window, or lies over a strip that is not its own, gives
            the part the user sees and reaches. */
        juce::Rectangle<int> room;
        Column column;

        /** Places the layout's own children, at this origin in the content,
            once the content has its size; before the closing controls, which
            keep clear of them. */
        std::function<void (juce::Point<int> origin)> arrange;

        std::vector<Closing> closing;
        WhileFits whileFits = WhileFits::nearestFree;
        bool columnFromBottom = false;      ///< the group stands at the bottom of the column, else level with its home,
                                            ///< a margin below the room's top at least
        const juce::Component* yielding = nullptr;
        std::function<void (int top)> makeRoom;
    };

    /** Places the view and sizes the content for the layout, places the
        closing controls, and returns what turns the layout's coordinates
        into the content's. Where the layout fits the room, the view covers
        the room and nothing scrolls. Where it is too wide, the view leaves
        the column free; where it is only too tall, too, unless the closing
        controls have their homes outside the layout and, at their places
        while it fits, leave the content's controls and its bar clear however
        far it scrolls: then the page keeps its width and only scrolls up and
        down. */
    juce::Point<int> hold (const Layout& layout);

    /** Whether the view is smaller than its content, so that it scrolls. */
    bool scrolls() const;

    /** Whether the content is taller than the view shows of it. */
    bool scrollsVertically() const;

    //==============================================================================
    /** Paints the owner's backdrop on a surface: the content, or the owner
        (its coordinates), which shows in the column and under the bars. */
    std::function<void (juce::Graphics&, const juce::Component& surface)> backdrop;

    /** The owner's backdrop on the owner: called from the owner's paint. */
    void paintBehind (juce::Graphics& g) const;
    std::function<void (juce::Graphics&)> paintContent;
    std::function<void()> contentResized;

    struct Content  : public juce::Component
    {
        explicit Content (ScrolledPage& p) : page (p)     { setOpaque (true); }

        void paint (juce::Graphics& g) override;
        void resized() override                            { if (page.contentResized) page.contentResized(); }

        ScrolledPage& page;
    };

    Content content { *this };

private:

    bool besideColumn = false;          // the view leaves the closing column free

    juce::Rectangle<int> roomOf (const Layout&) const;
    static juce::Rectangle<int> closingHome (const Layout&, juce::Point<int> toOwner);
    bool closingWouldCover (const Layout&, juce::Point<int> toOwner) const;
    juce::Point<int> originFor (const Layout&, juce::Rectangle<int> room) const;
    void placeClosing (const Layout&, juce::Rectangle<int> room, juce::Point<int> toOwner);
    std::vector<juce::Rectangle<int>> controlsInView (const juce::Component* except = nullptr) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrolledPage)
};
