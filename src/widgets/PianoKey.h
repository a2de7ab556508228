#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/PlayedNote.h"

class MidiCntrState;

//==============================================================================
/** One key of the on-screen keyboard's pad. It plays its note through the
    controller state's senders on the global MIDI channel, and ends it on the
    channel it started on; the overlay above
    the pad decides which key a gesture meant and calls NoteON / NoteOFF.

    The picture follows the note a little later (20 ms after the note-on,
    30 ms after the note-off), so a very short press never shows.
    Message thread only.
*/
class PianoKey  : public juce::Component,
                  public juce::ChangeBroadcaster,
                  public juce::Timer
{
public:
    /** Key sizes at scale 1, as the key pictures are drawn. */
    static constexpr int whiteWidth = 25, whiteHeight = 152, blackWidth = 16, blackHeight = 100;

    PianoKey (MidiCntrState* state, int keyIndex, int keyKind);
    ~PianoKey() override;

    /** Plays the key for a press at height y in the pad's pixels. Does nothing
        while the key is lit or when its note lies above 127.
    */
    void NoteON (int y);

    /** Releases the note this key sent, if it is lit. */
    void NoteOFF();

    /** The velocity a press at height y gives when the keyboard velocity asks
        for it (5 or less); -1 when such a press plays nothing.
    */
    static int velocityFromPosition (int keyKind, int y);

    void paint (juce::Graphics&) override;
    void timerCallback() override;

    //==============================================================================
    MidiCntrState* state;
    int keyIndex;
    int keyKind;                    // 0 white, 1 black
    bool lit = false;               // its note is sounding
    bool shownLit = false;          // the state last painted
    float scale = 1.0f;
    float keyX = 0, keyY = 0, keyW = 0, keyH = 0;   // its rectangle in the pad
    float hitX = 0;                 // where its zone in the upper band begins

private:
    // The note of the last note-on and its channel: the keyboard octave and
    // the current channel may change while the key is held, and the note-off
    // must go to the note that is sounding.
    PlayedNote sounding;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoKey)
};
