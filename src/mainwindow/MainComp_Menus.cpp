// The app bar's two pop-up menus. Both are modal: the host may close the
// editor while one is open, so nothing of the editor is touched after the
// menu returns unless the editor still exists.

#include "MainComp.h"

#include "mainwindow/AppBar.h"
#include "mainwindow/ArrangementFile.h"
#include "plugin/PluginProcessor.h"
#include "widgets/VuxBut_ZT4.h"

void MainComp::showFileMenu()
{
    const auto name = cntrState.plugBank.Get_Program_Name (cntrState.currentProgramNumber);
    auto* anchor = appBar != nullptr ? appBar->button (AppBar::fileMenuAnchorIndex) : nullptr;

    juce::Component::SafePointer<MainComp> self (this);
    const int chosen = chooseFromMenu (AppMenus::fileMenu (name), anchor);

    if (self == nullptr)
        return;

    // Loading and saving are the arrangement menu's; this menu only has the about box.
    if (chosen == AppMenus::fileAbout)
        SHOW_PANEL (aboutBoxPanel, ! aboutShown, 0, 0, 0);
}

void MainComp::PopAppBarMenu()
{
    juce::Component::SafePointer<MainComp> self (this);
    const int chosen = chooseFromMenu (AppMenus::arrangementMenu(), nullptr);

    if (self == nullptr)
        return;

    // A Browse item opens its object selector for the current channel.
    if (const int selectionType = AppMenus::browseSelectionType (chosen); selectionType >= 0)
    {
        SHOW_PANEL (0, true, selectionType, cntrState.globalMidiChannel - 1, 1);
        return;
    }

    if (chosen != AppMenus::saveArrangement && chosen != AppMenus::loadArrangement)
        return;

    // The dialog is modal too. The processor outlives the editor, so what the
    // user confirmed is done even if the editor closed meanwhile; the dialog
    // works on a copy of the editor's file state.
    auto& plugin = processor;
    FileMan files (fileMan);

    if (chosen == AppMenus::saveArrangement)
        ArrangementFile::saveThroughDialog (plugin, files);
    else
        ArrangementFile::loadThroughDialog (plugin, files);

    if (self != nullptr)
        self->fileMan = files;
}
