// The controller's side of the object transfer engine: the hand-over of
// device messages into the transfer mailbox and the arming of a read-back.

#include "MidiCntrState.h"

// MIDI input thread: copies the message into the mailbox without waiting.
void MidiCntrState::passToTransferMailbox (juce::MemoryBlock& message)
{
    zt3.transferMailbox->RECEIVE_DATA (message);
}

// Message thread, just before the open request of the written object is sent.
void MidiCntrState::armReadBackOfObject (int objectType, int id)
{
    zt3.transferMailbox->armReadBack (objectType, id);
}
