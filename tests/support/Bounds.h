#pragma once

// Where a component sits, as the layout tests compare it.

#include <juce_gui_basics/juce_gui_basics.h>

/** A component's bounds in its parent. */
inline juce::Rectangle<int> boundsOf (const juce::Component& c)    { return c.getBounds(); }
