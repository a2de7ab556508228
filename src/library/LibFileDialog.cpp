#include "LibFileDialog.h"

#include "library/FileMan.h"

namespace
{
    int openDialogs = 0;
}

bool LibFileDialog::choose (int mode, int kind, const juce::String& proposedName, juce::File& chosen)
{
    const juce::ScopedValueSetter<int> open (openDialogs, openDialogs + 1);
    juce::ignoreUnused (mode, kind, proposedName, chosen);
    return false;
}

bool LibFileDialog::isOpen()
{
    return openDialogs > 0;
}
