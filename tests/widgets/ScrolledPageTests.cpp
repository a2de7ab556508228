// How large a scrolled page's content is for its view and what its layout
// needs: a bar only for an axis that does not fit, and the room a bar takes.

#include <gtest/gtest.h>

#include "widgets/ScrolledPage.h"

TEST (ScrolledPage, TheContentFillsTheViewAndGrowsOnlyWhereTheLayoutNeedsMore)
{
    struct Case
    {
        const char* what;
        juce::Point<int> view, needed, content;
    };

    constexpr int bar = 8;
    const Case cases[] =
    {
        { "fits",                           { 1201, 1008 }, { 986, 701 }, { 1201, 1008 } },
        { "fits exactly",                   { 986, 701 },   { 986, 701 }, { 986, 701 } },
        { "too low: a vertical bar",        { 996, 646 },   { 986, 701 }, { 988, 701 } },
        { "too narrow: a horizontal bar",   { 950, 709 },   { 986, 701 }, { 986, 701 } },
        { "the horizontal bar calls for a vertical one", { 950, 705 }, { 986, 701 }, { 986, 701 } },
        { "the vertical bar calls for a horizontal one", { 990, 600 }, { 986, 701 }, { 986, 701 } },
        { "both",                           { 420, 66 },    { 986, 701 }, { 986, 701 } },
        { "too narrow for a bar",           { 8, 800 },     { 986, 701 }, { 986, 800 } },
        { "wider than needed, too low",     { 1201, 300 },  { 986, 701 }, { 1193, 701 } },
    };

    for (auto& c : cases)
        EXPECT_EQ (ScrolledPage::contentSizeFor (c.view, c.needed, bar), c.content) << c.what;
}

TEST (ScrolledPage, ABarShowsOnlyForTheAxisThatDoesNotFit)
{
    ScrolledPage page;

    page.fit ({ 0, 0, 996, 646 }, { 986, 701 });
    EXPECT_TRUE (page.scrolls());
    EXPECT_TRUE (page.getVerticalScrollBar().isVisible());
    EXPECT_FALSE (page.getHorizontalScrollBar().isVisible());
    EXPECT_EQ (page.getViewWidth(), page.content.getWidth());

    page.fit ({ 0, 0, 1201, 1008 }, { 986, 701 });
    EXPECT_FALSE (page.scrolls());
    EXPECT_FALSE (page.getVerticalScrollBar().isVisible());
    EXPECT_EQ (page.content.getBounds(), juce::Rectangle<int> (0, 0, 1201, 1008));
}

// Scrolled to its far corner, then given a view that holds its layout (one
// that needs less there, as with a list that gives up rows), the page shows
// the whole content and no bar for an axis that fits: nothing is left of the
// old position.
TEST (ScrolledPage, AScrolledContentThatFitsAgainIsShownWhole)
{
    struct Case { const char* what; juce::Rectangle<int> view; bool horizontal; };
    const Case cases[] = { { "both axes fit", { 0, 0, 996, 558 }, false }, { "only the height fits", { 0, 0, 600, 558 }, true } };

    for (auto& c : cases)
    {
        ScrolledPage page;
        page.fit ({ 0, 0, 596, 129 }, { 906, 618 });
        page.setViewPosition (906, 618);
        ASSERT_NE (page.getViewPosition(), juce::Point<int>()) << c.what;

        page.fit (c.view, { 906, 316 });
        EXPECT_FALSE (page.getVerticalScrollBar().isVisible()) << c.what;
        EXPECT_EQ (page.getHorizontalScrollBar().isVisible(), c.horizontal) << c.what;
        EXPECT_EQ (page.getViewPosition().y, 0) << c.what;
        EXPECT_EQ (page.getViewArea().getBottom(), page.content.getHeight()) << c.what;
    }
}
