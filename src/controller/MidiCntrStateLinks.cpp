// Where the device protocol meets the port manager and the parameter map.

#include "MidiCntrState.h"
#include "controller/MIDI_PORTS_Control.h"

void MidiCntrState::sendSysexToPort (const juce::MemoryBlock& wholeMessage)
{
    // Without a port manager the message is dropped, and the caller gets no sign of it.
    if (midiPorts != nullptr)
        midiPorts->Send_SYSEX (wholeMessage);
}

void MidiCntrState::sendEditToPort (const DeviceEdit::Triples& triples, int delayMs, double rate)
{
    if (midiPorts != nullptr)
        midiPorts->sendEdit (triples, delayMs, rate);
}

int MidiCntrState::portDeviceId() const
{
    // With no port manager this gives 0, which a caller cannot tell from a device ID of 0.
    return midiPorts != nullptr ? (int) midiPorts->deviceId : 0;
}

int MidiCntrState::hostParameterValue (int index) const
{
    // This can be newer than the host's value: PARAM_A_CHANGE stores before it queues.
    return dataOper.values[index];
}
