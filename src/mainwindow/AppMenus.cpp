/*
 * Builds the menus as plain data and translates a chosen Browse id back to its selector. The
 * Browse entries come from ObjSelPanel::family: index plus browseAlgorithms is the item id, and
 * browseSelectionType() reverses that sum. Reordering the family therefore shifts the ids against
 * the names in the Item enum.
 */
#include "AppMenus.h"

#include "panels/ObjSelPanel.h"

juce::PopupMenu AppMenus::fileMenu (const juce::String& programName)
{
    juce::PopupMenu menu;
    menu.addItem (fileLoad, "Load Arrangement");
    menu.addItem (fileSave, "Save " + programName);
    menu.addSeparator();
    menu.addItem (fileAbout, "About");
    return menu;
}

juce::PopupMenu AppMenus::arrangementMenu()
{
    juce::PopupMenu menu;
    menu.addItem (saveArrangement, "Save Current Arragement");
    menu.addItem (loadArrangement, "Load Arrangement");
    menu.addSubMenu ("Browse", browseMenu());
    return menu;
}

juce::PopupMenu AppMenus::browseMenu()
{
    juce::PopupMenu menu;

    for (size_t i = 0; i < ObjSelPanel::family.size(); ++i)
        menu.addItem (browseAlgorithms + (int) i, ObjSelPanel::family[i]->browseLabel);

    return menu;
}

int AppMenus::browseSelectionType (int item)
{
    const auto index = item - browseAlgorithms;
    // Item 33 gives index 2; item 21 gives -10 and is refused, as is an index past the family's
    // end.
    return juce::isPositiveAndBelow (index, (int) ObjSelPanel::family.size()) ? ObjSelPanel::family[(size_t) index]->selectionType
                                                                              : -1;
}

juce::Array<std::pair<int, juce::String>> AppMenus::itemsOf (const juce::PopupMenu& menu)
{
    juce::Array<std::pair<int, juce::String>> items;

    // The iterator does not enter sub-menus by default, so "Browse" appears as one entry without
    // its children.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();

        if (! item.isSeparator)
            items.add ({ item.itemID, item.text });
    }

    return items;
}
