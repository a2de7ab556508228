// The library window: a separate desktop window that the app bar's
// three-bar button opens; it asks to be deleted with the result code 1113.

#include "MainComp.h"

#include "library/Lib_Manager_Win.h"

void MainComp::show_Lib (bool show)
{
    if (! show)
    {
        delete std::exchange (libraryWindow, nullptr);
        return;
    }

    if (libraryWindow != nullptr)
    {
        libraryWindow->bringToFront();
        return;
    }

    libraryWindow = Lib_Manager_Win::open (processor, this).release();
}

// The window asks from inside its own button or window-control handler, whose
// broadcast is delivered here: it is hidden now and deleted once this
// callback has returned.
bool MainComp::takeLibraryWindowBroadcast (juce::ChangeBroadcaster* source)
{
    if (libraryWindow == nullptr || source != libraryWindow->content.get())
        return false;

    if (libraryWindow->content->windowResultCode == Lib_Manager_Comp::closeResultCode)
        deleteAfterCallback (std::exchange (libraryWindow, nullptr));

    return true;
}
