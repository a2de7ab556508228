/*
 * Runs a file dialog and keeps a count of the running ones as a property of the asker's top-level
 * window, raised before the dialog and lowered after it.
 */
#include "LibFileDialog.h"

#include "library/FileMan.h"

namespace
{
    const juce::Identifier openDialogsProperty ("openFileDialogs");

    void countOpenDialogs (juce::Component* window, int change)
    {
        // The window may have been deleted during the dialog; the SafePointer then gives null and
        // there is no count left to lower.
        if (window != nullptr)
        {
            auto& properties = window->getProperties();
            properties.set (openDialogsProperty, (int) properties.getWithDefault (openDialogsProperty, 0) + change);
        }
    }
}

bool LibFileDialog::choose (juce::Component& asker, int mode, int kind, const juce::String& proposedName, juce::File& chosen)
{
    // The window may close while the dialog runs (the host closes the editor).
    juce::Component::SafePointer<juce::Component> window (asker.getTopLevelComponent());
    countOpenDialogs (window, 1);

    FileMan files;
    const auto picked = files.ShowMeOpen (mode, kind, proposedName) != 0;

    countOpenDialogs (window, -1);

    // On a cancel the caller's file keeps its value.
    if (picked)
        chosen = files.chosenFile;

    return picked;
}

bool LibFileDialog::isOpenFor (const juce::Component& c)
{
    auto* window = c.getTopLevelComponent();
    return window != nullptr && (int) window->getProperties().getWithDefault (openDialogsProperty, 0) > 0;
}
