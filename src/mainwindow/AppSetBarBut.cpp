#include "AppSetBarBut.h"

AppSetBarBut::AppSetBarBut (MidiCntrState& state)
    : cntrState (state)
{
    setSize (36, 36);
}

AppSetBarBut::~AppSetBarBut() = default;

void AppSetBarBut::mouseDown (const juce::MouseEvent& e)
{
    // The release may no longer carry the button or the modifier that the
    // press had: decide on the press.
    menuClick = e.mods.isPopupMenu() || e.mods.isAnyModifierKeyDown();
}

void AppSetBarBut::mouseUp (const juce::MouseEvent&)
{
    reportedId = menuClick ? arrangementMenuId : libraryId;
    sendChangeMessage();
}

void AppSetBarBut::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xffbbbbbb));

    for (int y : { 8, 14, 20 })
        g.fillRect (8, y, 20, 3);
}
