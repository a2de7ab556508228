// Where the device protocol meets the parts of the controller that own the
// ports, the edit senders, the parameter map, the object models, the codec
// and the transfer engine. Each member forwards to its owner, named in its
// comment. Until that owner is linked in here, the member does nothing: a
// message to send is not sent, a received one is not handled, a value asked
// for is absent.

#include "MidiCntrState.h"

void MidiCntrState::sendSysexToPort (const juce::MemoryBlock& wholeMessage)
{
    if (midiPorts != nullptr)
        midiPorts->Send_SYSEX (wholeMessage);
}

void MidiCntrState::sendMidiToPort (const juce::MidiBuffer& messages)
{
    if (midiPorts != nullptr)
        midiPorts->SEND_MIDI (messages);
}

int MidiCntrState::portDeviceId() const
{
    return midiPorts != nullptr ? (int) midiPorts->deviceId : 0;
}

void MidiCntrState::Send_PARAM (int, int, int, double)
{
    // The edit sender by the parameter map's send kind.
}

void MidiCntrState::PARAM_A_CHANGE (int, int, bool)
{
    // The outside-value path of the MIDI input.
}

int MidiCntrState::hostParameterValue (int index) const
{
    return dataOper.values[index];
}

juce::MemoryBlock* MidiCntrState::partProgramCopy (int)
{
    // programBlock of the part's ObjProgramEditClass.
    return nullptr;
}

const juce::MemoryBlock* MidiCntrState::masterBuffer (int) const
{
    // masterBuffer0 ... masterBuffer3 of ObjMasterClass.
    return nullptr;
}

void MidiCntrState::receiveStoredProgramInfo (juce::MemoryBlock&, int)
{
    // zt3.Receive_ROM_ProgramInfo (message, id)
}

void MidiCntrState::receiveStoredMultiInfo (juce::MemoryBlock&, int)
{
    // zt3.Receive_ROM_SetupInfo (message, id), then set_MultiInfo (message)
    // of the multi-info object.
}

void MidiCntrState::receiveProgramBuffer (juce::MemoryBlock&, int, int, int)
{
    // zt3.ReceiveBUFR_Program (message, part, buffer, layer)
}

void MidiCntrState::receiveMasterBuffer (juce::MemoryBlock&, int)
{
    // zt3.ReceiveBUFR_Master (message, buffer)
}

void MidiCntrState::receiveMultiBuffer (juce::MemoryBlock&, int, int)
{
    // zt3.ReceiveBUFR_Setup (message, buffer, zone)
}

void MidiCntrState::receiveFxChainBuffer (juce::MemoryBlock&, int)
{
    // zt3.ReceiveBUFR_FX_Chain (message, buffer)
}
