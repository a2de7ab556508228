#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    Closing and reopening a work-area panel that stays built: closed, it keeps
    its bounds as its saved bounds, clears its shown flag, hides and moves far
    outside the window; restored, it comes back at its saved bounds.
    Message thread only.
*/
struct PanelParking
{
    /** Parks the panel at (parkedAt, 50 x 50). A panel that is already hidden
        keeps the bounds it saved when it was closed: closing twice never saves
        the parked rectangle. */
    static void park (juce::Component& panel, bool& shown, juce::Rectangle<int>& savedBounds,
                      juce::Point<int> parkedAt);

    /** Shows the panel at its saved bounds fitted to the work area of the
        moment (fitted), or at that area when it was never parked. A panel
        that lays itself out in a placing function of its own passes it as
        place; otherwise the bounds are simply set. */
    static void restore (juce::Component& panel, bool& shown, const juce::Rectangle<int>& savedBounds,
                         juce::Rectangle<int> workArea,
                         const std::function<void (juce::Rectangle<int>)>& place = {});

    /** Saved bounds in the work area of the moment: where they still fit,
        unchanged; otherwise no larger than the area and moved inside it. */
    static juce::Rectangle<int> fitted (juce::Rectangle<int> saved, juce::Rectangle<int> workArea);

    static constexpr int parkedSize = 50;
};
