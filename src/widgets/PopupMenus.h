#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

//==============================================================================
/** How every pop-up menu of the editor is shown. Message thread only. */
struct PopupMenus
{
    /** Shows a menu modally in the editor's menu look: at the anchor, else in
        targetScreenArea when it is not empty, else at the mouse. Returns the
        chosen item id, 0 when dismissed. The caller checks afterwards that it
        still exists: the host may close the editor while the menu is open.
    */
    static int show (const juce::PopupMenu& menu, juce::Component* anchor,
                     juce::Rectangle<int> targetScreenArea = {});

    /** How a menu owner asks the user; tests install their own answer. */
    using Chooser = std::function<int (const juce::PopupMenu& menu, juce::Component* anchor)>;

    /** The chooser every owner starts with: show. */
    static int showAt (const juce::PopupMenu& menu, juce::Component* anchor)  { return show (menu, anchor); }
};
