#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

    /** Brings a child in front of its siblings and keeps it in front of any
        sibling added later without this call. Calling it for several children
        in turn stacks them in that order, the last in front. */
    inline void bringToFront (juce::Component& c)
    {
        c.setAlwaysOnTop (false);
        c.setAlwaysOnTop (true);
    }
}
