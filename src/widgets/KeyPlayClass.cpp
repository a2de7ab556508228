#include "KeyPlayClass.h"

#include "controller/MidiCntrState.h"

namespace
{
    // The twelve note keys in pitch order from baseNote, as typed with Shift.
    constexpr char noteKeys[12] = { 'Z', 'S', 'X', 'D', 'C', 'V', 'G', 'B', 'H', 'N', 'J', 'M' };

    const char* const noteNames[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    constexpr int shiftedSpace = ' ' + 32;
    constexpr int statusMs = 750;

    // The velocity moves in steps of 5 and stays within 5-125: a note-on with
    // velocity 0 would reach the instrument as a note-off.
    constexpr int velocityStep = 5, lowestVelocity = 5, highestVelocity = 125;

    int noteKeyIndex (int lowerCaseCode)
    {
        for (int k = 0; k < 12; ++k)
            if (lowerCaseCode == noteKeys[k] + 32)
                return k;

        return -1;
    }

    // Arrow keys, F5 and F6 are taken so that they do not reach the host while
    // the player has the focus; F1-F4 and the other special keys are passed on.
    // Hosts on every platform may hand over the function-key codes of the Mac
    // keyboard (0xF700-0xF703 arrows, 0xF704-0xF709 F1-F6), so those count too,
    // besides this platform's own codes of the same keys.
    bool isSwallowedSpecialKey (int code)
    {
        constexpr int macArrowsFirst = 0xF700, macArrowsLast = 0xF703, macF5 = 0xF708, macF6 = 0xF709;

        if ((code >= macArrowsFirst && code <= macArrowsLast) || code == macF5 || code == macF6)
            return true;

        for (int swallowed : { juce::KeyPress::upKey, juce::KeyPress::downKey, juce::KeyPress::leftKey,
                               juce::KeyPress::rightKey, juce::KeyPress::F5Key, juce::KeyPress::F6Key })
            if (code == swallowed)
                return true;

        return false;
    }
}

KeyPlayClass::KeyPlayClass (MidiCntrState& s)
    : state (s)
{
    setWantsKeyboardFocus (true);
    setSize (10, 10);
}

KeyPlayClass::~KeyPlayClass() = default;

bool KeyPlayClass::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();

    if (isSwallowedSpecialKey (code))
        return true;

    if (code > 255)
        return false;

    if (key.getModifiers().isShiftDown())
        return PlayNoteON (code + 32);

    return false;
}

bool KeyPlayClass::PlayNoteON (int code)
{
    const int k = noteKeyIndex (code);
    if (k >= 0)
    {
        Set_Note_On (k);
        return true;
    }

    switch (code)
    {
        case shiftedSpace:
            allNotesOff();
            showStatus ("All Notes OFF");
            return true;

        case 'i':
        case 'u':
            if (code == 'i' && velocity + velocityStep <= highestVelocity)
                velocity += velocityStep;
            else if (code == 'u' && velocity - velocityStep >= lowestVelocity)
                velocity -= velocityStep;

            showStatus ("Note Velocity: " + juce::String (velocity));
            return true;

        case 'o':
        case 'p':
            if (code == 'o' && baseNote > 0)
                baseNote -= 12;
            else if (code == 'p' && baseNote < 115)
                baseNote += 12;

            showStatus ("Octave " + juce::String (baseNote / 12 - 2));
            return true;

        default:
            return false;
    }
}

void KeyPlayClass::Set_Note_On (int k)
{
    const int note = baseNote + k;

    // only the twelve note keys play; anything else would index past the key table
    if (! juce::isPositiveAndBelow (k, 12))
        return;

    if (note <= 127)
    {
        // a held key repeats: it keeps the note it started
        if (noteFlags[note] != 0 || heldNotes[k].isSounding())
            return;

        noteFlags[note] = 1;
        heldNotes[k].start (state, note, velocity);
    }

    showStatus ("Play Chn: " + juce::String (state.globalMidiChannel)
                + " Key: " + noteNames[note % 12] + juce::String (note / 12)
                + " Vel: " + juce::String (velocity));
}

bool KeyPlayClass::CheckKeyState (int keyCode) const
{
    return ! isKeyDown (keyCode) && ! isKeyDown (juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) keyCode));
}

bool KeyPlayClass::keyStateChanged (bool)
{
    for (int k = 0; k < 12; ++k)
    {
        if (heldNotes[k].isSounding() && CheckKeyState (noteKeys[k]))
        {
            releaseNoteKey (k);
            return true;
        }
    }

    return false;
}

void KeyPlayClass::releaseNoteKey (int k)
{
    noteFlags[heldNotes[k].getNote()] = 0;
    heldNotes[k].end (state);
}

void KeyPlayClass::allNotesOff()
{
    const int currentChannel = state.globalMidiChannel;

    for (int note = 0; note < 128; ++note)
    {
        noteFlags[note] = 0;
        state.Send_NoteOff_Message (currentChannel, note);
    }

    // Notes started on another channel are ended there as well.
    for (auto& held : heldNotes)
    {
        if (held.getChannel() == currentChannel)
            held.forget();
        else
            held.end (state);
    }
}

void KeyPlayClass::showStatus (const juce::String& text)
{
    statusText = text;
    repaint();
    startTimer (statusMs);
}

void KeyPlayClass::timerCallback()
{
    stopTimer();
    statusText.clear();
    repaint();
}

void KeyPlayClass::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colour (textColour));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText (statusText, 0, 0, 400, 20, juce::Justification::centredLeft, true);
}
