#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

//==============================================================================
/** Where the editor's children go: the placement rules every panel shares.
    Message thread only. */
namespace Placement
{
    /** The rectangle moved, never resized, so that it lies inside the area and
        at least `margin` pixels from the area's right and bottom edges. A
        rectangle larger than the room keeps to the area's left and top edges:
        a closing button stays whole and keeps its caption, where the
        framework's constrainedWithin would cut it to a sliver. */
    inline juce::Rectangle<int> keepInside (juce::Rectangle<int> r, juce::Rectangle<int> area, int margin = 0)
    {
        const int x = juce::jmax (area.getX(), juce::jmin (r.getX(), area.getRight() - margin - r.getWidth()));
        const int y = juce::jmax (area.getY(), juce::jmin (r.getY(), area.getBottom() - margin - r.getHeight()));
        return r.withPosition (x, y);
    }

    /** Where a closing button goes in a panel too small for the place its
        layout gives it: inside the area as keepInside puts it, and where that
        place meets one of the other controls (each kept `gap` pixels clear),
        the free place nearest to it. The candidates are keepInside's place and
        the places just beside an obstacle's sides; nothing when none is free,
        so that the panel can make room (a list giving up rows, say). */
    inline std::optional<juce::Rectangle<int>> freePlace (juce::Rectangle<int> r, juce::Rectangle<int> area,
                                                          const std::vector<juce::Rectangle<int>>& obstacles,
                                                          int margin = 0, int gap = 0)
    {
        const auto kept = keepInside (r, area, margin);

        auto isFree = [&] (juce::Rectangle<int> place)
        {
            return std::none_of (obstacles.begin(), obstacles.end(),
                                 [&] (auto o) { return o.expanded (gap).intersects (place); });
        };

        if (isFree (kept))
            return kept;

        std::vector<int> xs { kept.getX(), area.getX() }, ys { kept.getY(), area.getY() };

        for (auto o : obstacles)
        {
            xs.insert (xs.end(), { o.getRight() + gap, o.getX() - gap - r.getWidth() });
            ys.insert (ys.end(), { o.getBottom() + gap, o.getY() - gap - r.getHeight() });
        }

        std::optional<juce::Rectangle<int>> best;
        auto bestDistance = std::numeric_limits<juce::int64>::max();

        for (int x : xs)
            for (int y : ys)
            {
                const auto place = keepInside (r.withPosition (x, y), area, margin);
                const auto dx = (juce::int64) (place.getX() - kept.getX()), dy = (juce::int64) (place.getY() - kept.getY());

                if (dx * dx + dy * dy < bestDistance && isFree (place))
                {
                    best = place;
                    bestDistance = dx * dx + dy * dy;
                }
            }

        return best;
    }

    /** As freePlace; when no place is free, keepInside's place (in front of
        what it covers). */
    inline juce::Rectangle<int> nearestFreePlace (juce::Rectangle<int> r, juce::Rectangle<int> area,
                                                  const std::vector<juce::Rectangle<int>>& obstacles,
                                                  int margin = 0, int gap = 0)
    {
        return freePlace (r, area, obstacles, margin, gap).value_or (keepInside (r, area, margin));
    }

    /** The parts inside the area (the panel's own coordinates) of a panel's
        shown children other than `except`: what a closing button placed with
        nearestFreePlace keeps clear of. */
    inline std::vector<juce::Rectangle<int>> controlsOf (const juce::Component& panel, juce::Rectangle<int> area,
                                                        std::initializer_list<const juce::Component*> except)
    {
        std::vector<juce::Rectangle<int>> found;

        for (auto* child : panel.getChildren())
        {
            const auto visible = child->getBounds().getIntersection (area);

            if (child->isVisible() && ! visible.isEmpty()
                 && std::find (except.begin(), except.end(), child) == except.end())
                found.push_back (visible);
        }

        return found;
    }

    /** Brings a child in front of its siblings and keeps it in front of any
        sibling added later without this call. Calling it for several children
        in turn stacks them in that order, the last in front. */
    inline void bringToFront (juce::Component& c)
    {
        c.setAlwaysOnTop (false);
        c.setAlwaysOnTop (true);
    }
}
