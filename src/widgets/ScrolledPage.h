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

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrolledPage)
};
