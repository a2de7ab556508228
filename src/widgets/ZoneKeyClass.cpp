/*
 * Maps keys to pixels for painting and pixels to keys for dragging. A press stores the pointer
 * position and high key, each drag derives the new range from those two, and paint darkens what
 * lies outside it. In select mode a press only reports, and since `dragging` stays false the range
 * cannot move.
 */
#include "ZoneKeyClass.h"

#include "widgets/PictureList.h"

namespace
{
    // Left edge of each note in a 35-px octave of the small keyboard picture, C first.
    const int noteOffsets[12] = { 0, 4, 5, 9, 10, 15, 19, 20, 24, 25, 29, 30 };
    constexpr int octaveWidth = 35;
    constexpr int pictureHeight = 14;
}

ZoneKeyClass::ZoneKeyClass()
{
    keyboardPicture = PictureList::load ("ZonesArray_uOct127_341x14");
    setOpaque (true);
    setSize (341, pictureHeight);
}

ZoneKeyClass::~ZoneKeyClass() = default;

int ZoneKeyClass::keyX (int k)
{
    // A negative key would give a negative remainder and index before the table. Key 60 gives 35 *
    // 5 + 0 = 175.
    k = juce::jmax (0, k);
    return octaveWidth * (k / 12) + noteOffsets[k % 12];
}

void ZoneKeyClass::mouseDown (const juce::MouseEvent& e)
{
    if (selectMode)
    {
        sendChangeMessage();
        return;
    }

    downX = e.x;
    downHighKey = highKey;
    dragging = true;
}

void ZoneKeyClass::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    const float pixelsPerKey = (float) stripWidth / (float) maxKey;
    // At 341 / 127, about 2.69 pixels per key, 27 pixels to the right give -10, so the high key
    // rises by 10.
    const int keysLeft = (int) ((float) (downX - e.x) / pixelsPerKey);
    int candidate = downHighKey - keysLeft;

    if (candidate == highKey)
        return;

    // the range moves as a block: it keeps its size and stays within 0..maxKey
    const int span = highKey - lowKey;
    // The lower limit is the span, which keeps lowKey at 0 or above: range 40-60 stops at 0-20.
    candidate = juce::jlimit (span, maxKey, candidate);
    highKey = candidate;
    lowKey = candidate - span;

    repaint();
    sendChangeMessage();
}

void ZoneKeyClass::mouseUp (const juce::MouseEvent& e)
{
    dragging = false;

    // A release inside the component reports even when the range did not move.
    if (e.x >= 0 && e.x <= getWidth() && e.y >= 0 && e.y <= getHeight())
        sendChangeMessage();
}

void ZoneKeyClass::paint (juce::Graphics& g)
{
    const float s = stripScale;
    const int h = (int) ((float) pictureHeight * s);

    g.fillAll (juce::Colour (0xff232528));
    g.setOpacity (1.0f);
    g.drawImage (keyboardPicture, 0, 0, (int) (341.0f * s), h, 0, 0,
                 keyboardPicture.getWidth(), keyboardPicture.getHeight());

    const int left = (int) (s * (float) keyX (lowKey));
    const int right = left + (int) (s * (float) keyX (highKey + 1) - (float) left);

    g.setColour (juce::Colour (0x66000000));
    g.fillRect (0, 0, left, h);
    g.fillRect (right, 0, getWidth(), h);
}
