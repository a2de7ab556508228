#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    The main window's two pop-up menus, built apart from showing them: the
    file menu (opened at the PROGRAM button) and the arrangement menu (opened
    at the mouse from the three-bar button). Message thread only.
*/
struct AppMenus
{
    enum Item
    {
        fileLoad = 1, fileSave = 2, fileAbout = 3,
        saveArrangement = 11, loadArrangement = 21,
        browseAlgorithms = 31, browseKeymaps, browseIntonationTables, browseShiftPatterns,
        browseVelocityPatterns, browseSongs     // in the order of ObjSelPanel::family
    };

    /** "Load Arrangement", "Save <program name>", a separator, "About". */
    static juce::PopupMenu fileMenu (const juce::String& programName);

    /** "Save Current Arragement", "Load Arrangement", and the "Browse"
        sub-menu. */
    static juce::PopupMenu arrangementMenu();

    /** One item per object selector: algorithms, keymaps, intonation tables,
        shift and velocity patterns, songs. */
    static juce::PopupMenu browseMenu();

    /** The selection type that opens the selector of a Browse item; -1 for
        any other item. */
    static int browseSelectionType (int item);

    /** The ids and texts of a menu's items (separators left out), for checks. */
    static juce::Array<std::pair<int, juce::String>> itemsOf (const juce::PopupMenu& menu);
};
