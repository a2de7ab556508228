#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** The file dialogs of the library window, and whether one is open.

    On Linux a file dialog does not block the library window, so its buttons
    stay live while the dialog runs; the window asks isOpen() and ignores them
    meanwhile. */
namespace LibFileDialog
{
    /** Shows the dialog of a file kind (mode 98 open, 99 save) and gives the
        chosen file; false when the user cancelled. */
    bool choose (int mode, int kind, const juce::String& proposedName, juce::File& chosen);

    /** True while a dialog started here has not returned. */
    bool isOpen();
}
