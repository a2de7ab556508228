#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/PlayedNote.h"

class MidiCntrState;

//==============================================================================
/** Plays the instrument from the computer keyboard while it has the focus:
    Shift with Z S X D C V G B H N J M plays a chromatic octave from baseNote,
    Shift+I / Shift+U raise and lower the velocity, Shift+O / Shift+P move the
    octave, Shift+Space sends note-off for all 128 notes. A small status strip
    shows what the last key did for three quarters of a second.

    Notes go out on the controller state's global MIDI channel and each ends
    on the channel it started on (Shift+Space too ends those); velocity and
    octave are the player's own. Keys without Shift are passed on, so that the
    host and the parent windows still get them. Message thread only.
*/
class KeyPlayClass  : public juce::Component,
                      public juce::Timer
{
public:
    explicit KeyPlayClass (MidiCntrState& state);
    ~KeyPlayClass() override;

    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;

    /** Performs the action of a lower-case key code (and 64 for Shift+Space);
        false for any other code.
    */
    bool PlayNoteON (int code);

    /** Plays baseNote + k for the note key k (0-11), unless that key's note is
        already sounding.
    */
    void Set_Note_On (int k);

    /** True when neither the key code nor its lower-case form is held down. */
    bool CheckKeyState (int keyCode) const;

    void timerCallback() override;
    void paint (juce::Graphics&) override;

    //==============================================================================
    MidiCntrState& state;
    juce::uint32 backgroundColour = 0x000a0a0a;
    juce::uint32 textColour = 0xffffffff;
    int velocity = 100;             // 5-125 in steps of 5
    int baseNote = 36;              // note of Z: a multiple of 12 from 0 to 120
    juce::String statusText;
    juce::uint8 noteFlags[128] {};  // a note-on was sent for the note and no note-off yet

    /** Whether a key code is held down; the framework's keyboard state unless
        replaced (the tests hold keys without a keyboard).
    */
    std::function<bool (int keyCode)> isKeyDown = [] (int code) { return juce::KeyPress::isKeyCurrentlyDown (code); };

private:
    void showStatus (const juce::String& text);
    void allNotesOff();
    void releaseNoteKey (int k);

    // The note each note key sent while it is held: the octave and the
    // current channel may change under a held key, and its release must end
    // the note that is sounding rather than the one the key would play now.
    PlayedNote heldNotes[12];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyPlayClass)
};
