#include "VuxLabel.h"

VuxLabel::VuxLabel() = default;
VuxLabel::~VuxLabel() = default;

void VuxLabel::mouseDown (const juce::MouseEvent& e)
{
    // the outermost row and column do not count, so a click on the border between two labels selects neither
    if (e.x >= 1 && e.x < getWidth() && e.y >= 1 && e.y < getHeight())
        sendChangeMessage();
}

void VuxLabel::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    if (labelStyle == -1)
    {
        g.setOpacity (1.0f);
        g.drawImage (picture, 0, 0, w, h, 0, 0, w, h);
    }

    if (labelStyle == 1 || labelStyle == 2)
    {
        g.setColour (juce::Colour (fillColour));
        g.fillRect (0, 0, w, h);
    }

    if (labelStyle == 2)
    {
        g.setColour (juce::Colour (outlineColour));
        g.drawRect (0, 0, w, h, 1);
    }

    g.setColour (juce::Colour (textColour));
    g.setFont (fontName.isEmpty() ? juce::Font (fontHeight, fontStyle) : juce::Font (fontName, fontHeight, fontStyle));
    g.drawText (text, 0, 0, w, h, juce::Justification (justification), false);
}
