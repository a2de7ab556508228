#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <optional>
#include <vector>

//==============================================================================
/** Where the editor's children go: the two placement rules every panel shares.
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

    /** A closing control's place where its own does not fit: kept inside
        the area, then moved up, and then left, a few pixels at a time, to
        the first place that keeps `margin` pixels from every obstacle;
        nothing where no such place exists. A rectangle that fits and lies
        on no obstacle stays where it is. */
    inline std::optional<juce::Rectangle<int>> clearPlace (juce::Rectangle<int> r, juce::Rectangle<int> area, int margin,
                                                          const std::vector<juce::Rectangle<int>>& obstacles)
    {
        constexpr int step = 4;
        const auto inside = keepInside (r, area, margin);

        const auto isClear = [&] (juce::Rectangle<int> candidate)
        {
            const auto withGap = candidate.expanded (margin);
            return std::none_of (obstacles.begin(), obstacles.end(),
                                 [&] (const juce::Rectangle<int>& o) { return o.intersects (withGap); });
        };

        for (int x = inside.getX(); x >= area.getX(); x -= step)
            for (int y = inside.getY(); y >= area.getY(); y -= step)
                if (isClear (inside.withPosition (x, y)))
                    return inside.withPosition (x, y);

        return std::nullopt;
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
