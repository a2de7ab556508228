#include "ScrolledPage.h"

#include "widgets/Placement.h"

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

    // The content keeps its scroll position as far as it still covers the
    // view: one that fits the view along an axis comes back to its edge
    // there, where the viewport would keep a bar for the old position.
    const auto position = content.getPosition();
    content.setBounds (juce::jlimit (juce::jmin (0, getWidth() - size.x), 0, position.x),
                       juce::jlimit (juce::jmin (0, getHeight() - size.y), 0, position.y), size.x, size.y);
}

bool ScrolledPage::scrolls() const
{
    return content.getWidth() > getWidth() || content.getHeight() > getHeight();
}

bool ScrolledPage::scrollsVertically() const
{
    return content.getHeight() > getViewHeight();
}

juce::Rectangle<int> ScrolledPage::roomInParent() const
{
    jassert (getParentComponent() != nullptr);
    return room.isEmpty() ? getParentComponent()->getLocalBounds() : room;
}

void ScrolledPage::fitBesideColumn (juce::Point<int> needed, Column column)
{
    auto view = roomInParent();

    if (needed.x > view.getWidth() || needed.y > view.getHeight())
        view.removeFromRight (column.controlWidth + column.margin + column.gap);

    fit (view, needed);
}

juce::Point<int> ScrolledPage::holdLayout (juce::Rectangle<int> used, int layoutWidth, Column column)
{
    fitBesideColumn ({ used.getWidth() + 2 * column.margin, used.getBottom() + column.margin }, column);

    // A content narrower than the layout would cut its controls at the sides.
    const int width = content.getWidth();
    return { juce::jlimit (column.margin - used.getX(), width - column.margin - used.getRight(), (width - layoutWidth) / 2), 0 };
}

juce::Point<int> ScrolledPage::holdPlacedLayout (juce::Rectangle<int> used, Column column)
{
    const auto area = roomInParent();
    fitBesideColumn ({ used.getWidth() + 2 * column.margin, used.getHeight() + 2 * column.margin }, column);

    // Moved only as far as the margins need: at a size with room the layout
    // keeps its places, and a layout that begins far from the room's edges
    // gives up that empty stretch before anything scrolls.
    const auto inRoom = used - area.getPosition();
    const auto keep = [margin = column.margin] (int low, int high, int size)
    {
        return juce::jlimit (margin - low, juce::jmax (margin - low, size - margin - high), 0);
    };

    return juce::Point<int> (keep (inRoom.getX(), inRoom.getRight(), content.getWidth()),
                             keep (inRoom.getY(), inRoom.getBottom(), content.getHeight()))
         - area.getPosition();
}

juce::Rectangle<int> ScrolledPage::placeInColumn (juce::Rectangle<int> home, Column column) const
{
    const auto panel = roomInParent();
    auto controls = Placement::controlsOf (content, getViewArea(), {});
    const auto contentTopLeft = getPosition() - getViewPosition();

    for (auto& c : controls)
        c += contentTopLeft;

    return Placement::nearestFreePlace (scrolls() ? home.withX (panel.getRight()) : home, panel, controls,
                                        column.margin, column.gap);
}
