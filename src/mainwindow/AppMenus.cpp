#include "AppMenus.h"

#include "device/ParDes.h"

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

namespace
{
    struct BrowseItem
    {
        int item;
        const char* text;
        int selectionType;
    };

    const BrowseItem browseItems[] =
    {
        { AppMenus::browseAlgorithms,       "Algorithms",                    787 },
        { AppMenus::browseKeymaps,          "Keymaps",                       133 },
        { AppMenus::browseIntonationTables, "Intonation Tables",             103 },
        { AppMenus::browseShiftPatterns,    "Arpeggiator Shift Patterns",    163 },
        { AppMenus::browseVelocityPatterns, "Arpeggiator Velocity Patterns", 164 },
        { AppMenus::browseSongs,            "Songs",                         112 },
    };
}

juce::PopupMenu AppMenus::browseMenu()
{
    juce::PopupMenu menu;

    for (auto& b : browseItems)
        menu.addItem (b.item, b.text);

    return menu;
}

int AppMenus::browseSelectionType (int item)
{
    for (auto& b : browseItems)
        if (b.item == item)
            return b.selectionType;

    return -1;
}

int AppMenus::show (const juce::PopupMenu& menu, juce::Component* anchor)
{
    auto look = ParDes::setLAF();
    auto shown = menu;
    shown.setLookAndFeel (look.get());

    auto options = juce::PopupMenu::Options();

    if (anchor != nullptr)
        options = options.withTargetComponent (anchor);

    return shown.showMenu (options);   // modal: the caller checks its owner afterwards
}

juce::Array<std::pair<int, juce::String>> AppMenus::itemsOf (const juce::PopupMenu& menu)
{
    juce::Array<std::pair<int, juce::String>> items;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();

        if (! item.isSeparator)
            items.add ({ item.itemID, item.text });
    }

    return items;
}
