#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What a real window on the X server shows, read back from the server, so a
// test can save and inspect the pixels the user would see (a component
// snapshot only repaints into an image and misses what the window does).
// libX11 is loaded at run time, as HeadlessDisplay does.
namespace WindowCapture
{
    /** The on-screen content of a component that is on the desktop (it has a
        peer): the peer's whole window as an RGB image. Call it after the
        message loop has run, so the window has been painted. A null image
        when there is no X display or no peer. It waits (running the message
        loop, up to its deadline) until the window shows what the component
        paints. The window's own pixels, also where another process's window
        lies over it (the server is asked to keep them). */
    juce::Image capture (juce::Component& componentOnDesktop);

    /** The same for a part of the window only (window coordinates), for a
        caller that polls and needs each look to be quick. */
    juce::Image capture (juce::Component& componentOnDesktop, juce::Rectangle<int> area);
}
