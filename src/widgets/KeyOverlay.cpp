/*
 * Turns pointer positions into key indices and starts or ends notes on the pad's keys, with press
 * and drag sharing findKey. currentKey carries a drag from one event to the next: leaving a key
 * releases it and sets -1, and the following move starts the new one. Mouse-up sends NoteOFF to
 * every key in the list.
 */
#include "KeyOverlay.h"

#include "widgets/PianoKey.h"

KeyOverlay::KeyOverlay()
{
    setOpaque (false);
}

KeyOverlay::~KeyOverlay() = default;

int KeyOverlay::findKey (int x, int y) const
{
    const int count = juce::jmin (keyCount, keys.size());
    // keys[1] is read below for the black keys' lower edge, so two keys must exist.
    if (count < 2)
        return -1;

    const bool upperBand = (float) y < keys[1]->keyH;
    int found = upperBand ? 0 : -1;
    float shownRight = 0.0f;

    for (int k = 0; k < count; ++k)
    {
        auto* key = keys[k];
        if (! key->isVisible())
            continue;

        shownRight = juce::jmax (shownRight, key->keyX + key->keyW);

        // The last match wins, so the keys must be stored from left to right.
        if (upperBand ? key->hitX <= (float) x
                      : (key->keyKind == 0 && key->keyX <= (float) x))
            found = k;
    }

    // The pad runs on past its last shown key; the hidden keys there (and the
    // zone a hidden black key would have had) must not sound.
    if ((float) x >= shownRight || found < 0 || ! keys[found]->isVisible())
        return -1;

    return found;
}

void KeyOverlay::mouseDown (const juce::MouseEvent& e)
{
    const int k = findKey (e.x, e.y);
    if (k >= 0)
        keys[k]->NoteON (e.y);
}

void KeyOverlay::mouseDrag (const juce::MouseEvent& e)
{
    const int k = findKey (e.x, e.y);
    if (k == currentKey)
        return;

    if (currentKey == -1)
    {
        currentKey = k;
        if (k >= 0)
            keys[k]->NoteON (e.y);
        return;
    }

    if (juce::isPositiveAndBelow (currentKey, keys.size()))
        keys[currentKey]->NoteOFF();

    currentKey = -1;
}

void KeyOverlay::mouseUp (const juce::MouseEvent&)
{
    for (auto* key : keys)
        key->NoteOFF();
}
