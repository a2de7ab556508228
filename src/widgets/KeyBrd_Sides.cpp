// The keyboard's top band is its handle: the strip can be dragged up and down
// the main window by it, and drops to its lowest place when pulled far down.

#include "KeyBrd.h"

namespace
{
    constexpr int bandBottom = 19;          // the top band, in the keyboard's pixels
    constexpr int highestY = 64;            // just below the main window's app bar
}

void KeyBrd::mouseMove (const juce::MouseEvent& e)
{
    const float s = scale;
    const bool onBand = e.y <= bandBottom;
    const bool onCorner = (float) e.x > 10.0f * s && (float) e.x < 19.0f * s
                       && (float) e.y > 7.0f * s && (float) e.y < 16.0f * s;

    setMouseCursor (onBand && ! onCorner ? juce::MouseCursor::UpDownResizeCursor
                                         : juce::MouseCursor::NormalCursor);
}

void KeyBrd::mouseDown (const juce::MouseEvent& e)
{
    // brought to the front of every other always-on-top sibling
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);

    dragging = false;
    dragStartX = getX();
    dragStartY = e.y;

    if (e.y <= bandBottom)
        dragging = true;
}

void KeyBrd::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    int newY = e.y - dragStartY + getY();

    if ((float) newY > 680.0f * scale)
        newY = (int) (730.0f * scale);

    newY = juce::jmax (newY, highestY);

    posY = (float) newY;
    setTopLeftPosition (dragStartX, newY);
}
