/*
 * Pairs each note-off with the channel and note its note-on stored.
 */
#include "PlayedNote.h"

#include "controller/MidiCntrState.h"

void PlayedNote::start (MidiCntrState& state, int newNote, int velocity)
{
    channel = state.globalMidiChannel;
    note = newNote;
    state.Send_NoteOn_Message (channel, note, velocity);
}

void PlayedNote::end (MidiCntrState& state)
{
    if (! isSounding())
        return;

    state.Send_NoteOff_Message (channel, note);
    // Cleared last, because the message above still needs the note.
    forget();
}
