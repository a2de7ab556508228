/*
 * Stretches the full picture width and its top 768 rows over the component, whichever side it
 * stands on.
 */
#include "WoodSide.h"

#include "widgets/PictureList.h"

WoodSide::WoodSide (bool isRightSide)
    : rightSide (isRightSide)
{
    woodImage = PictureList::load ("VuxResor_RightEdge");
    setOpaque (true);
}

WoodSide::~WoodSide() = default;

void WoodSide::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.drawImage (woodImage, 0, 0, getWidth(), getHeight(), 0, 0, woodImage.getWidth(), 768);
}
