#pragma once

// Under Xvfb there is no window manager, so the WM_STATE atom that JUCE only
// looks up (never creates) does not exist and JUCE's window code fails with
// BadAtom. Before JUCE opens its display, this creates the atom on a
// connection of our own that stays open for the life of the process (the X
// server forgets atoms when its last client leaves).
//
// JUCE installs its X error handler only in a standalone application; a plug-in
// relies on its host's. Without one, Xlib's default handler ends the process on
// the first error, such as the BadWindow a query about a window that was
// destroyed a moment before gets when a busy machine lets the two cross. The
// tests install a handler that reports such an error and goes on, as a host does.
namespace HeadlessDisplay
{
    void prepare();
}
