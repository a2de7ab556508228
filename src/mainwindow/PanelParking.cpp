/*
 * Hides a panel on a small parked square and later restores its former bounds, which the caller
 * keeps.
 */
#include "PanelParking.h"

void PanelParking::park (juce::Component& panel, bool& shown, juce::Rectangle<int>& savedBounds,
                         juce::Point<int> parkedAt)
{
    // Parking a hidden panel again must not overwrite the saved bounds with the parked square.
    if (panel.isVisible())
        savedBounds = panel.getBounds();

    shown = false;
    panel.setVisible (false);
    panel.setBounds (parkedAt.x, parkedAt.y, parkedSize, parkedSize);
}

void PanelParking::restore (juce::Component& panel, bool& shown, const juce::Rectangle<int>& savedBounds,
                            juce::Rectangle<int> fallback)
{
    shown = true;
    panel.setBounds (savedBounds.isEmpty() ? fallback : savedBounds);
    panel.setVisible (true);
}
