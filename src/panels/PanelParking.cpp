#include "PanelParking.h"

void PanelParking::park (juce::Component& panel, bool& shown, juce::Rectangle<int>& savedBounds,
                         juce::Point<int> parkedAt)
{
    if (panel.isVisible())
        savedBounds = panel.getBounds();

    shown = false;
    panel.setVisible (false);
    panel.setBounds (parkedAt.x, parkedAt.y, parkedSize, parkedSize);
}

void PanelParking::restore (juce::Component& panel, bool& shown, const juce::Rectangle<int>& savedBounds,
                            juce::Rectangle<int> fallback,
                            const std::function<void (juce::Rectangle<int>)>& place)
{
    shown = true;
    const auto bounds = savedBounds.isEmpty() ? fallback : savedBounds;

    if (place)
        place (bounds);
    else
        panel.setBounds (bounds);

    panel.setVisible (true);
}
