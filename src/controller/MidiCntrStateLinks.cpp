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

int MidiCntrState::hostParameterValue (int index) const
{
    return dataOper.values[index];
}

void MidiCntrState::passToTransferMailbox (juce::MemoryBlock&)
{
    // zt3.transferMailbox->RECEIVE_DATA (message)
}

void MidiCntrState::armReadBackOfObject (int, int)
{
    // The transfer engine, armed to read one object (mode 787).
}
