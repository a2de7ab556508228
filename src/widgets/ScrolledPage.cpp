#include "ScrolledPage.h"

#include "widgets/Placement.h"
#include "widgets/VuxBut_ZT4.h"

ScrolledPage::ScrolledPage()
{
    setViewedComponent (&content, false);
}

ScrolledPage::~ScrolledPage()
{
    setViewedComponent (nullptr, false);
}

void ScrolledPage::Content::paint (juce::Graphics& g)
{
    if (page.backdrop)
        page.backdrop (g, *this);

    if (page.paintContent)
        page.paintContent (g);
}

void ScrolledPage::paintBehind (juce::Graphics& g) const
{
    if (backdrop != nullptr && getParentComponent() != nullptr)
        backdrop (g, *getParentComponent());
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

//==============================================================================
juce::Rectangle<int> ScrolledPage::roomOf (const Layout& layout) const
{
    jassert (getParentComponent() != nullptr);
    return layout.room.isEmpty() ? getParentComponent()->getLocalBounds() : layout.room;
}

juce::Point<int> ScrolledPage::hold (const Layout& layout)
{
    const auto room = roomOf (layout);
    const auto& used = layout.used;
    const int margin = layout.column.margin;

    const juce::Point<int> needed = [&]() -> juce::Point<int>
    {
        switch (layout.origin)
        {
            case Origin::placed:  return { used.getWidth() + 2 * margin, used.getHeight() + 2 * margin };
            case Origin::sized:   return { juce::jmax (room.getWidth(), used.getWidth()), juce::jmax (room.getHeight(), used.getHeight()) };
            case Origin::flowing: break;
        }

        return { used.getWidth() + 2 * margin, used.getBottom() + margin };
    }();

    // A page that is only too short keeps its width where the closing
    // controls, at their places while it fits, leave the content and its bar
    // clear however far it scrolls; else the column takes its width.
    const auto holdIn = [&] (juce::Rectangle<int> view)
    {
        fit (view, needed);
        const auto origin = originFor (layout, room);

        if (layout.arrange)
            layout.arrange (origin);

        return origin;
    };

    besideColumn = needed.x > room.getWidth();
    auto origin = holdIn (room);

    if (besideColumn || (needed.y > room.getHeight() && closingWouldCover (layout, origin + getPosition())))
    {
        besideColumn = true;
        origin = holdIn (room.withTrimmedRight (layout.column.controlWidth + margin + layout.column.gap));
    }

    // Beside the column or not, the content's top left lies at the view's,
    // unscrolled, so the layout's places in the owner are these.
    placeClosing (layout, room, origin + getPosition());
    return origin;
}

juce::Rectangle<int> ScrolledPage::closingHome (const Layout& layout, juce::Point<int> toOwner)
{
    juce::Rectangle<int> home;

    for (auto& c : layout.closing)
    {
        const auto h = (c.home.isEmpty() ? c.control->getBounds() - toOwner : c.home) + toOwner;
        home = home.isEmpty() ? h : home.getUnion (h);
    }

    return home;
}

// Whether the closing controls belong to the layout's rows, or at their
// places while the layout fits would lie on a control of the content at some
// point of its scrolling up and down, or on the vertical bar.
bool ScrolledPage::closingWouldCover (const Layout& layout, juce::Point<int> toOwner) const
{
    if (layout.closing.empty())
        return false;

    // A closing control whose home lies in the layout stands in its rows:
    // kept in a room that the rows scroll through, it would leave them.
    auto placed = closingHome (layout, toOwner);

    if (layout.used.intersects (placed - toOwner))
        return true;

    // Controls that keep their places must find them inside the room; the
    // others are moved in.
    const auto room = roomOf (layout);

    if (layout.whileFits != WhileFits::atHome)
        placed = Placement::keepInside (placed, room, layout.column.margin);
    else if (! room.withTrimmedRight (layout.column.margin).withTrimmedBottom (layout.column.margin).contains (placed))
        return true;

    const auto home = placed.expanded (layout.column.gap);

    const int travel = juce::jmax (0, content.getHeight() - getViewHeight());
    const auto bar = getBounds().withTrimmedLeft (getWidth() - getScrollBarThickness());

    if (home.intersects (bar))
        return true;

    for (auto r : Placement::controlsOf (content, content.getLocalBounds(), {}))
        if (home.intersects ((r + getPosition()).withTop (r.getY() + getY() - travel)))
            return true;

    return false;
}

juce::Point<int> ScrolledPage::originFor (const Layout& layout, juce::Rectangle<int> room) const
{
    const auto& used = layout.used;
    const int margin = layout.column.margin;
    const int width = content.getWidth(), height = content.getHeight();

    switch (layout.origin)
    {
        case Origin::flowing:
            // A content narrower than the layout would cut its controls at the sides.
            if (layout.width == 0)
                return {};

            return { juce::jlimit (margin - used.getX(), width - margin - used.getRight(), (width - layout.width) / 2), 0 };

        case Origin::placed:
        {
            // Moved only as far as the margins need: at a size with room the
            // layout keeps its places, and a layout that begins far from the
            // room's edges gives up that empty stretch before anything scrolls.
            const auto inRoom = used - room.getPosition();
            const auto keep = [margin] (int low, int high, int size)
            {
                return juce::jlimit (margin - low, juce::jmax (margin - low, size - margin - high), 0);
            };

            return juce::Point<int> (keep (inRoom.getX(), inRoom.getRight(), width),
                                     keep (inRoom.getY(), inRoom.getBottom(), height))
                 - room.getPosition();
        }

        case Origin::sized:
            break;
    }

    return {};
}

// The controls the content shows in the view, in the owner's coordinates:
// what a closing control keeps clear of.
std::vector<juce::Rectangle<int>> ScrolledPage::controlsInView (const juce::Component* except) const
{
    auto controls = Placement::controlsOf (content, getViewArea(), { except });
    const auto contentTopLeft = getPosition() - getViewPosition();

    for (auto& c : controls)
        c += contentTopLeft;

    return controls;
}

void ScrolledPage::placeClosing (const Layout& layout, juce::Rectangle<int> room, juce::Point<int> toOwner)
{
    if (layout.closing.empty())
        return;

    const auto& column = layout.column;
    std::vector<juce::Rectangle<int>> homes;
    juce::Rectangle<int> home, group;

    for (auto& c : layout.closing)
    {
        const auto h = c.home.isEmpty() ? c.control->getBounds() - toOwner : c.home;
        const auto inGroup = h.withPosition (c.inColumn);
        home = homes.empty() ? h : home.getUnion (h);
        group = homes.empty() ? inGroup : group.getUnion (inGroup);
        homes.push_back (h);
    }

    home += toOwner;

    const auto place = [&]() -> juce::Rectangle<int>
    {
        const auto all = controlsInView();

        if (besideColumn)
        {
            const int level = juce::jmax (room.getY() + column.margin, home.getY() + group.getY());
            return Placement::nearestFreePlace (group.withPosition (room.getRight(), layout.columnFromBottom ? room.getBottom() : level),
                                                room, all, column.margin, column.gap);
        }

        switch (layout.whileFits)
        {
            case WhileFits::atHome:           return home;
            case WhileFits::keptInside:       return Placement::keepInside (home, room, column.margin);
            case WhileFits::nearestFree:      return Placement::nearestFreePlace (home, room, all, column.margin, column.gap);
            case WhileFits::nearestFreeInset: return Placement::nearestFreePlace (home, room.reduced (column.margin), all, 0, column.gap);
            case WhileFits::freeOrMakeRoom:   break;
        }

        auto free = Placement::freePlace (home, room, all, column.margin, column.margin);

        if (! free && layout.yielding != nullptr)
        {
            free = Placement::freePlace (home, room, controlsInView (layout.yielding), column.margin, column.margin);

            if (free && layout.makeRoom)
                layout.makeRoom (free->getY() - column.margin);
        }

        return free.value_or (Placement::keepInside (home, room, column.margin));
    }();

    for (size_t i = 0; i < homes.size(); ++i)
    {
        const auto r = besideColumn ? homes[i].withPosition (place.getPosition() - group.getPosition() + layout.closing[i].inColumn)
                                 : homes[i] + toOwner + (place.getPosition() - home.getPosition());
        if (auto* control = layout.closing[i].control)
            control->SetPosition (r);
    }
}
