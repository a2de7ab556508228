#include "LibFileDialog.h"

#include "library/FileMan.h"

namespace
{
    int openDialogs = 0;
}

bool LibFileDialog::choose (int mode, int kind, const juce::String& proposedName, juce::File& chosen)
{
    const juce::ScopedValueSetter<int> open (openDialogs, openDialogs + 1);
    FileMan files;

    if (files.ShowMeOpen (mode, kind, proposedName) == 0)
        return false;

    chosen = files.chosenFile;
    return true;
}

bool LibFileDialog::isOpen()
{
    return openDialogs > 0;
}
