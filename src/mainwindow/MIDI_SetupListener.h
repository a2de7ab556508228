#pragma once

//==============================================================================
/** Told, on the message thread, of every action the user takes in the MIDI
    window, as a code and a value; the main window carries it out. */
class MIDI_SetupListener
{
public:
    virtual ~MIDI_SetupListener() = default;
    virtual void MidiSetupChanged (int code, int value) = 0;
};
