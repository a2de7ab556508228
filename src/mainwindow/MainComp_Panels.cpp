// Opening and closing the panels of the main window.

#include "MainComp.h"

#include "plugin/PluginProcessor.h"
#include "widgets/KeyBrd.h"

namespace
{
    constexpr int keyboardPanel = 105;
}

//==============================================================================
void MainComp::SHOW_PANEL (int code, bool show, int selectionType, int a, int b)
{
    juce::ignoreUnused (selectionType, a, b);

    if (code == keyboardPanel)
    {
        // A toggle beside the panels: nothing else changes.
        cntrState.keyboardShown = show;

        if (keyboard == nullptr)
            return;

        if (show)
        {
            ResizePanels();
            keyboard->toFront (false);
        }
        else
        {
            placeKeyboardAtBottom();
            ResizePanels();
        }

        keyboard->setVisible (show);
        return;
    }

    // the MIDI window, the about box and the work-area panels are opened and closed here
}
