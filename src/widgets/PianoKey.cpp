/*
 * Starts and ends one note for a keyboard key and draws its up or down picture. The lit flag pairs
 * each note-on with one note-off, and a single timer delays the check that compares it with the
 * last painted state.
 */
#include "PianoKey.h"

#include "controller/MidiCntrState.h"

namespace
{
    constexpr int positionVelocityLimit = 5;   // keyboard velocities up to this take the click's height
    constexpr int whiteKeyTopBand = 52;        // a white key is soft above this depth
    constexpr int showOnMs = 20, showOffMs = 30;
}

PianoKey::PianoKey (MidiCntrState* s, int index, int kind)
    : state (s), keyIndex (index), keyKind (kind)
{
    setOpaque (true);
    setInterceptsMouseClicks (false, false);    // the overlay takes every gesture
}

PianoKey::~PianoKey() = default;

int PianoKey::velocityFromPosition (int kind, int y)
{
    if (y > whiteHeight)
        return -1;

    // A white key pressed at y 102 gives raw 50 and velocity 63; down to y 52 raw is 0, which the
    // limit lifts to 5.
    int raw;
    if (kind == 0)
        raw = juce::jmax (y, whiteKeyTopBand) - whiteKeyTopBand;
    else
        raw = y > blackHeight ? 127 : y;

    return juce::jlimit (positionVelocityLimit, 127, (int) (raw * 1.27));
}

void PianoKey::NoteON (int y)
{
    if (lit)
        return;

    int velocity = state->keyboardVelocity;

    if (velocity <= positionVelocityLimit)
    {
        velocity = velocityFromPosition (keyKind, y);
        if (velocity < 0)
            return;
    }

    // Key 100 at octave 3 would be note 136: the key stays unlit, so the later NoteOFF has nothing
    // to end.
    const int note = keyIndex + 12 * state->keyboardOctave;
    if (note > 127)
        return;

    sounding.start (*state, note, velocity);
    lit = true;
    startTimer (showOnMs);
}

void PianoKey::NoteOFF()
{
    if (! lit)
        return;

    sounding.end (*state);
    lit = false;
    // Restarts the same timer: a release within the 20 ms replaces the pending check, and the
    // later one finds lit equal to shownLit.
    startTimer (showOffMs);
}

void PianoKey::timerCallback()
{
    stopTimer();

    if (lit != shownLit)
        repaint();
}

void PianoKey::paint (juce::Graphics& g)
{
    auto& pictures = state->vuxResor.built();
    const bool white = keyKind == 0;
    const auto& image = white ? (lit ? pictures.keyWhiteDn : pictures.keyWhiteUp)
                              : (lit ? pictures.keyBlackDn : pictures.keyBlackUp);
    const int w = white ? whiteWidth : blackWidth, h = white ? whiteHeight : blackHeight;

    g.setColour (juce::Colours::black);
    g.drawImage (image, 0, 0, (int) ((float) w * scale), (int) ((float) h * scale), 0, 0, w, h);
    shownLit = lit;
}
