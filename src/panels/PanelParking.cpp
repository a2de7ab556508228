#include "PanelParking.h"

#include "widgets/Placement.h"

// The window may have been resized while the panel was parked: a place saved
// in a larger window would leave the panel cut off on two sides.
juce::Rectangle<int> PanelParking::fitted (juce::Rectangle<int> saved, juce::Rectangle<int> area)
{
    const auto size = saved.withSize (juce::jmin (saved.getWidth(), area.getWidth()),
                                      juce::jmin (saved.getHeight(), area.getHeight()));
    return Placement::keepInside (size, area);
}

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
                            juce::Rectangle<int> workArea,
                            const std::function<void (juce::Rectangle<int>)>& place)
{
    shown = true;
    const auto bounds = savedBounds.isEmpty() ? workArea : fitted (savedBounds, workArea);

    if (place)
        place (bounds);
    else
        panel.setBounds (bounds);

    panel.setVisible (true);
}
