#pragma once

// Under Xvfb there is no window manager, so the WM_STATE atom that JUCE only
// looks up (never creates) does not exist and JUCE's window code fails with
// BadAtom. Before JUCE opens its display, this creates the atom on a
// connection of our own that stays open for the life of the process (the X
// server forgets atoms when its last client leaves).
namespace HeadlessDisplay
{
    void prepare();
}
