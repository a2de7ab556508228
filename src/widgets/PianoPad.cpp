/*
 * Builds the pad's keys and lays them out in whole pixels under one overlay. ScaleMe works out the
 * white keys first, then the black ones, which also shift the hit zones of their right neighbours;
 * after that it applies the bounds and the stacking.
 */
#include "PianoPad.h"

namespace
{
    // By position in the octave from C: the key's kind (0 white, 1 black) and,
    // for the black keys, their x within the octave's 175 pixels.
    constexpr int kindInOctave[12]   = { 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0 };
    // ScaleMe reads these for black keys only; the 25s at white positions place nothing.
    constexpr int offsetInOctave[12] = { 25, 15, 25, 44, 25, 25, 90, 25, 116, 25, 144, 25 };
}

PianoPad::PianoPad (MidiCntrState* s, float x, float y, float width, float height)
    : state (s), padX (x), padY (y), padW (width), padH (height)
{
    setOpaque (true);

    for (int k = 0; k < numKeys; ++k)
    {
        keyKinds[k] = kindInOctave[k % 12];
        blackKeyOffsets[k] = offsetInOctave[k % 12];
        addAndMakeVisible (keys.add (new PianoKey (state, k, keyKinds[k])));
    }

    overlay = std::make_unique<KeyOverlay>();
    overlay->keys.addArray (keys.begin(), keys.size());
    addAndMakeVisible (*overlay);
}

PianoPad::~PianoPad()
{
    // The overlay holds plain pointers to the keys, so it goes before they do.
    overlay.reset();
    keys.clear();
}

void PianoPad::applyBounds()
{
    setBounds ((int) (padX * scale), (int) (padY * scale), (int) (padW * scale), (int) (padH * scale));

    // The height comes from key 0, whose keyH is 0 until ScaleMe has set it.
    if (overlay != nullptr && ! keys.isEmpty())
        overlay->setBounds (0, 0, getWidth(), (int) keys[0]->keyH);
}

void PianoPad::ScaleMe (float s)
{
    scale = s;
    const int scaledWhiteWidth = (int) ((float) PianoKey::whiteWidth * s);
    int runningX = 0;

    for (int k = 0; k < numKeys; ++k)
    {
        if (keyKinds[k] != 0)
            continue;

        auto* key = keys[k];
        key->scale = s;
        key->keyX = (float) runningX;
        key->keyY = 0.0f;
        key->keyW = (float) scaledWhiteWidth;
        key->keyH = (float) (int) ((float) PianoKey::whiteHeight * s);
        // The black pass may move this zone, so it has to run second.
        key->hitX = key->keyX;
        runningX += scaledWhiteWidth;
    }

    for (int k = 0; k < numKeys; ++k)
    {
        if (keyKinds[k] == 0)
            continue;

        auto* key = keys[k];
        key->scale = s;
        // At scale 1.5 a white key is 37 wide and an octave 259, so key 13 sits at 22.5 + 259, cut
        // to 281. It is 24 wide, which starts key 14's zone at 308.
        key->keyX = (float) (int) ((float) blackKeyOffsets[k] * s + (float) (7 * scaledWhiteWidth * (k / 12)));
        key->keyY = 0.0f;
        key->keyW = (float) (int) ((float) PianoKey::blackWidth * s);
        key->keyH = (float) (int) ((float) PianoKey::blackHeight * s);
        key->hitX = key->keyX;

        // the white key to the right begins its upper zone past the black key
        if (k + 1 < numKeys)
            keys[k + 1]->hitX = key->keyX + key->keyW + 2.0f * s;

        key->toFront (false);
    }

    for (auto* key : keys)
        key->setBounds ((int) key->keyX, (int) key->keyY, (int) key->keyW, (int) key->keyH);

    applyBounds();
    // Raising the black keys put them above the overlay, so it is raised after them.
    overlay->toFront (false);
    overlay->keyCount = numKeys;
}

void PianoPad::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}
