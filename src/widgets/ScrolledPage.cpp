#include "ScrolledPage.h"

ScrolledPage::ScrolledPage()
{
    setViewedComponent (&content, false);
}

ScrolledPage::~ScrolledPage()
{
    setViewedComponent (nullptr, false);
}

juce::Point<int> ScrolledPage::contentSizeFor (juce::Point<int> view, juce::Point<int> needed, int barThickness)
{
    // Where one bar makes the other necessary, the content is already larger
    // than the view along the other axis: its size is the need there.
    const bool barsFit = view.x > barThickness && view.y > barThickness;
    const bool vertical = barsFit && needed.y > view.y;
    const bool horizontal = barsFit && needed.x > view.x;

    return { juce::jmax (needed.x, view.x - (vertical ? barThickness : 0)),
             juce::jmax (needed.y, view.y - (horizontal ? barThickness : 0)) };
}

juce::Point<int> ScrolledPage::contentSizeFor (juce::Point<int> needed) const
{
    return contentSizeFor ({ getWidth(), getHeight() }, needed, getScrollBarThickness());
}

void ScrolledPage::fit (juce::Rectangle<int> viewBounds, juce::Point<int> needed)
{
    setBounds (viewBounds);
    const auto size = contentSizeFor (needed);
    content.setSize (size.x, size.y);
}

bool ScrolledPage::scrolls() const
{
    return content.getWidth() > getWidth() || content.getHeight() > getHeight();
}
