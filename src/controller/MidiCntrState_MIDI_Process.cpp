// What the instrument's channel messages change: programs, controller values,
// held notes and the displays, and values that reach the parameter map from
// outside the host (the instrument, its master data, a patch).
//
// The MIDI input thread runs these (PARAM_A_CHANGE also the message thread).
// The host hears of every change through hostParamQueue, the editors through
// the display queues; both are lock-free, so nothing here waits for the
// message thread.

#include "MidiCntrState.h"

namespace
{
    constexpr int modulationWheel = 1;
    constexpr int bankSelect = 32;
}

//==============================================================================
void MidiCntrState::receiveProgramChange (int midiChannel, int program)
{
    if (! juce::isPositiveAndBelow (midiChannel, 16))
        return;

    receivedProgram[midiChannel] = (juce::uint8) program;
    const auto number = receivedBank[midiChannel] * 128 + receivedProgram[midiChannel];

    // Bank select reaches 127, so the number reaches 16383: beyond the banks'
    // slots there is no program to make current.
    if (number >= numProgramSlots || number == lastReceivedProgram[midiChannel])
        return;

    lastReceivedProgram[midiChannel] = (juce::uint16) number;
    const auto slotIndex = DATA_OPER::channelRow (midiChannel, DATA_OPER::programSlot);

    // With program changes under automation, the host takes the program and
    // applies it like any other automated value.
    if (programChangeOption)
    {
        PARAM_A_CHANGE (slotIndex, number, false);
        return;
    }

    const auto previous = dataOper.values[slotIndex];
    SetVSTPROG (number, midiChannel);

    if (previous != number)
    {
        setAutoParChange (DATA_OPER::channelRow (midiChannel, DATA_OPER::programHighSlot), number >> 7);
        setAutoParChange (DATA_OPER::channelRow (midiChannel, DATA_OPER::programLowSlot), number & 0x7F);
        Update_GUI_64_as (slotIndex, number);
    }
}

void MidiCntrState::receiveController (int midiChannel, int controllerNumber, int value)
{
    if (! juce::isPositiveAndBelow (midiChannel, 16))
        return;

    if (controllerNumber == bankSelect)
        receivedBank[midiChannel] = (juce::uint8) value;

    cc_MESSAGE (midiChannel, controllerNumber, value);

    // The modulation wheel is the one controller the displays follow.
    if (controllerNumber == modulationWheel)
        Internal_Update_MIDI_controls (DisplayWords::controllerEvent, (juce::uint8) midiChannel, (juce::uint8) modulationWheel, value);
}

void MidiCntrState::cc_MESSAGE (int midiChannel, int controllerNumber, int value)
{
    if (! juce::isPositiveAndBelow (midiChannel, 16) || ! juce::isPositiveAndBelow (controllerNumber, 128))
        return;

    const auto index = DATA_OPER::firstController + midiChannel * 128 + controllerNumber;

    if (value == dataOper.values[index])
        return;

    // Stored before the host is told, so the hand-over finds the value
    // unchanged and does not send it back to the instrument.
    dataOper.values.set (index, value);
    setAutoParChange (index, value);
    Update_GUI_64_as (index, value);
}

//==============================================================================
void MidiCntrState::PARAM_A_CHANGE (int index, int value, bool display)
{
    if (! DATA_OPER::isValidIndex (index))
        return;

    const auto kind = dataOper.sendKind[index];
    const auto midiChannel = (int) dataOper.channel[index];

    switch (kind)
    {
        case DATA_OPER::insertChain:
        case DATA_OPER::aux1Chain:
        case DATA_OPER::aux2Chain:
            SetVSTFXC (value, kind, midiChannel);
            break;

        case DATA_OPER::channelProgram:
            // Master data and patches carry 16-bit program numbers; only the
            // banks' slots are programs.
            if (! juce::isPositiveAndBelow (value, numProgramSlots))
                return;

            // The host gets the two halves; the whole number is the program
            // made current, stored by SetVSTPROG.
            SetVSTPROG (value, midiChannel);
            setAutoParChange (index + (DATA_OPER::programHighSlot - DATA_OPER::programSlot), value / 128);
            setAutoParChange (index + (DATA_OPER::programLowSlot - DATA_OPER::programSlot), value % 128);

            if (display)
                Update_GUI_64_as (index, value);

            return;

        default:
            break;
    }

    // Stored before it is queued, so the hand-over finds it unchanged.
    dataOper.values.set (index, value);
    setAutoParChange (index, value);

    if (display)
        Update_GUI_64_as (index, value);
}

//==============================================================================
void MidiCntrState::process_MIDI_NOTES (const juce::MidiMessage& message)
{
    const auto* raw = message.getRawData();

    if (message.getRawDataSize() < 3)
        return;

    const auto midiChannel = (juce::uint8) (raw[0] & 0x0F);
    const auto note = (juce::uint8) (raw[1] & 0x7F);
    const auto velocity = (juce::uint8) (raw[2] & 0x7F);

    if (message.isAllNotesOff())
    {
        const juce::ScopedLock sl (stateLock);

        for (int i = 0; i < noteStates.size(); ++i)
            noteStates.set (i, 0);

        return;
    }

    const auto struck = message.isNoteOn();

    if (! struck && ! message.isNoteOff())
        return;

    {
        const juce::ScopedLock sl (stateLock);

        // noteStates holds 128 entries; set() would append beyond them.
        if (note < noteStates.size())
            noteStates.set (note, struck ? 1 : 0);
    }

    Internal_Update_MIDI_controls (struck ? DisplayWords::noteOnEvent : DisplayWords::noteOffEvent, midiChannel, note, struck ? velocity : 0);
}

void MidiCntrState::process_MIDI_PITCHBEND (const juce::MidiMessage& message)
{
    if (! message.isPitchWheel() || message.getRawDataSize() < 3)
        return;

    const auto* raw = message.getRawData();
    const auto value = (raw[1] & 0x7F) | ((raw[2] & 0x7F) << 7);
    Internal_Update_MIDI_controls (DisplayWords::pitchBendEvent, (juce::uint8) (raw[0] & 0x0F), 0, value);
}
