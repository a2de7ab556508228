#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The file dialogs of the library window, and whether one is open.

    On Linux a file dialog does not block the library window, so its buttons
    stay live while the dialog runs; the window, its views and their prompts
    ask isOpenFor() and ignore them meanwhile. The open dialogs are counted on
    the window that asked for them (the top-level component of the asker), so
    a dialog of one window never stills another. */
namespace LibFileDialog
{
    /** Shows the dialog of a file kind (mode 98 open, 99 save) for the window
        that holds asker, and gives the chosen file; false when the user
        cancelled. */
    bool choose (juce::Component& asker, int mode, int kind, const juce::String& proposedName, juce::File& chosen);

    /** True while a dialog asked for by the window that holds c has not returned. */
    bool isOpenFor (const juce::Component& c);
}
