/*
 * Flips the checked state on the press, not the release, and draws one of three pictures; the
 * caption comes from paint or from the owner's call to PrintOver, depending on captionInside.
 */
#include "Check_But.h"

#include "widgets/PictureList.h"

Check_But::Check_But()
{
    imageOn = PictureList::load ("Check_But_ch_on");
    imageOff = PictureList::load ("Check_But_ch_off");
    imageDown = PictureList::load ("Check_But_ch_dn");
    setSize (30, 30);
}

Check_But::~Check_But() = default;

void Check_But::drawCaption (juce::Graphics& g, int x, int y) const
{
    g.setColour (juce::Colour (captionColour));
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    g.drawText (caption, x, y, 300, 15, juce::Justification::centredLeft, true);
}

// Works in the owner's coordinates, as the caption starts 30 pixels right of the box, where a
// component of the default width would clip its own drawing.
void Check_But::PrintOver (juce::Graphics& ownerGraphics)
{
    if (! captionInside)
        drawCaption (ownerGraphics, getX() + 30, getY());
}

void Check_But::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    checked = ! checked;
    repaint();
    sendChangeMessage();
}

void Check_But::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void Check_But::paint (juce::Graphics& g)
{
    if (captionInside)
        drawCaption (g, 30, 0);

    const auto& image = pressed ? imageDown : (checked ? imageOn : imageOff);
    // drawImage uses the current opacity, which a translucent captionColour would have lowered.
    g.setOpacity (1.0f);
    g.drawImage (image, 2, 2, 20, 11, 0, 0, image.getWidth(), image.getHeight());
}
