#pragma once

class MidiCntrState;

//==============================================================================
/**
    A note that one of the editor's players started, and the channel it went
    to. Its note-off goes to that channel and note, whatever the current
    channel and octave are when the key is let go: any click on another
    channel's mixer strip makes that channel the current one while a note may
    still be held, and a note-off sent there would leave this note hanging.

    The on-screen keys and the computer-keyboard players keep one per key.
    Message thread only.
*/
class PlayedNote
{
public:
    /** Sends a note-on on the current channel and remembers where it went. */
    void start (MidiCntrState& state, int note, int velocity);

    /** Sends the note-off where the note-on went; nothing when none sounds. */
    void end (MidiCntrState& state);

    /** Forgets the note without sending anything: a note-off has reached it
        another way. */
    void forget() noexcept                  { note = -1; }

    bool isSounding() const noexcept        { return note >= 0; }
    int getNote() const noexcept            { return note; }
    int getChannel() const noexcept         { return channel; }

private:
    int channel = 0;
    int note = -1;
};
