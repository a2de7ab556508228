// Where the device protocol's dispatcher meets the codec: received device
// messages go to ZT3Class's receive handlers, and the edit sender reaches the
// parts' program copies and the master data. MIDI input thread, except where
// a comment says otherwise.

#include "MidiCntrState.h"

void MidiCntrState::receiveStoredProgramInfo (juce::MemoryBlock& message, int id)
{
    zt3.Receive_ROM_ProgramInfo (message, id);
}

void MidiCntrState::receiveStoredMultiInfo (juce::MemoryBlock& message, int id)
{
    zt3.Receive_ROM_SetupInfo (message, id);

    // The same reply also carries the multi's name for the multi-info store.
    zt3.multiInfo.storeMultiName (id, ZT3Class::unpackFrom (message, 11));
}

void MidiCntrState::receiveProgramBuffer (juce::MemoryBlock& message, int part, int buffer, int layer)
{
    zt3.ReceiveBUFR_Program (message, part, buffer, layer);
}

void MidiCntrState::receiveMasterBuffer (juce::MemoryBlock& message, int buffer)
{
    zt3.ReceiveBUFR_Master (message, buffer);
}

void MidiCntrState::receiveMultiBuffer (juce::MemoryBlock& message, int buffer, int zone)
{
    zt3.ReceiveBUFR_Setup (message, buffer, zone);
}

void MidiCntrState::receiveFxChainBuffer (juce::MemoryBlock& message, int buffer)
{
    zt3.ReceiveBUFR_FX_Chain (message, buffer);
}

//==============================================================================
// The edit sender adjusts a few edits against the part's program and writes the
// adjusted byte back into it, on the thread that changes the parameter.
juce::MemoryBlock* MidiCntrState::partProgramCopy (int part)
{
    if (auto* edit = zt3.programEdits[part])
        return &edit->programBlock;

    return nullptr;
}

const juce::MemoryBlock* MidiCntrState::masterBuffer (int buffer) const
{
    if (! juce::isPositiveAndBelow (buffer, (int) ObjMasterClass::numBuffers))
        return nullptr;

    // The MIDI input thread swaps a received master buffer in under the
    // master's lock and frees the old bytes, so a caller on another thread
    // reads a copy taken under that lock: one per buffer and thread, valid
    // until the same thread asks for that buffer again.
    thread_local juce::MemoryBlock copies[ObjMasterClass::numBuffers];
    copies[buffer] = zt3.master->getBuffer (buffer);
    return &copies[buffer];
}
