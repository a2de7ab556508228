// Parameter edits to the instrument: a host parameter's change leaves as an
// edit sequence, a control change, a program change, the multi select or the
// playing-mode edit, by the send kind of its row in the parameter map.
//
// Runs on whichever thread changed the parameter (the host's threads, the
// audio thread among them, the message thread, the MIDI input thread after an
// identity reply), so nothing here allocates: the edit is built in fixed
// storage on the stack and copied into the port manager's reserved block,
// whose sending is safe from any thread.

#include "MidiCntrState.h"
#include "controller/MIDI_PORTS_Control.h"
#include "device/DeviceEdit.h"
#include "device/DeviceMessage.h"

namespace
{
    struct ChannelEditAddress
    {
        int slot;
        DeviceEdit::Address address;
    };

    /** Edit addresses of the per-channel parameters the instrument takes, by
        slot; the part is the row's channel. "FX Alloc", "AUX 1 Out" and
        "AUX 2 Out" (slots 2, 5, 8) have none: they are stored and shown only. */
    const ChannelEditAddress channelEditAddresses[] =
    {
        {  1, { 1, 0, 5, 0, 0 } },     // Insert Out
        {  4, { 1, 0, 5, 0, 2 } },     // Aux 1 Level
        {  7, { 1, 0, 5, 0, 3 } },     // Aux 2 Level
        {  9, { 1, 0, 1, 0, 22 } },    // Pan
        { 10, { 1, 0, 1, 0, 20 } }     // Level
    };

    /** The playing mode (program 1, multi 2) is edited on part 0. */
    const DeviceEdit::Address playingModeAddress { 12, 0, 0, 0, 11 };

    /** The pan edit is preceded by the pan controller, for receivers that
        follow only controllers. Its data is the pan raised to -63, plus 63. */
    constexpr int panSlot = 9;
    constexpr int panController = 10;
    constexpr int lowestPan = -63;

    const DeviceEdit::Address* editAddressOfSlot (int slot) noexcept
    {
        for (auto& row : channelEditAddresses)
            if (row.slot == slot)
                return &row.address;

        return nullptr;
    }

    /** The multi select: 0x11, multi / 128, multi mod 128, in the device frame. */
    void sendMultiSelect (MIDI_PORTS_Control& ports, int multi)
    {
        const juce::uint8 payload[] { DeviceMessage::multiSelectClass,
                                      (juce::uint8) ((multi / 128) & 0x7F),
                                      (juce::uint8) (multi & 0x7F) };
        ports.SEND_TMX_SYSEX (payload, (int) sizeof (payload));
    }
}

//==============================================================================
void MidiCntrState::HOST_SEND_PARAM (int index, int value)
{
    if (! DATA_OPER::isValidIndex (index))
        return;

    // Channel messages go out at once; the senders number channels 1-16.
    const auto channel = dataOper.channel[index] + 1;

    switch (dataOper.sendKind[index])
    {
        case DATA_OPER::pitchBend:        Send_PchBn_Message (channel, value, false); return;
        case DATA_OPER::channelPressure:  Send_ChannelPressure_Message (channel, value); return;
        case DATA_OPER::polyAfterTouch:   Send_AfterTouch_Message (channel, dataOper.subIndex[index], value); return;
        default:                          Send_PARAM (index, value, getSendDelay(), sampleRate.load()); return;
    }
}

void MidiCntrState::Send_PARAM (int index, int value, int delayMs, double rate)
{
    if (! DATA_OPER::isValidIndex (index))
        return;

    const auto channel = (int) dataOper.channel[index];

    // (channel, controller, data) triples, sent in this order as control changes.
    DeviceEdit::Triples triples;

    switch (dataOper.sendKind[index])
    {
        case DATA_OPER::instrumentEdit:
        {
            const auto slot = dataOper.subIndex[index];
            const auto* address = editAddressOfSlot (slot);

            if (address == nullptr)
                return;

            if (slot == panSlot)
                triples.add (channel, panController, juce::jmax (value, lowestPan) - lowestPan);

            triples.addAll (Send_TPN (channel, address->a1, address->a2, address->a3, address->a4, address->a5, value));
            break;
        }

        case DATA_OPER::channelProgram:
            // The port manager's debounce decides when; it takes no delay.
            if (midiPorts != nullptr)
                midiPorts->send_Program_Change ((juce::uint8) channel, (juce::uint8) ((value / 128) & 0x7F),
                                                (juce::uint8) (value & 0x7F));
            return;

        case DATA_OPER::multiNumber:
            if (midiPorts != nullptr)
                sendMultiSelect (*midiPorts, value);
            return;

        case DATA_OPER::playingMode:
            if (value == 1 || value == 2)
                EditParameter (0, (juce::uint8) playingModeAddress.a1, 0, (juce::uint8) playingModeAddress.a2,
                               (juce::uint8) playingModeAddress.a3, (juce::uint8) playingModeAddress.a4,
                               (juce::uint8) playingModeAddress.a5, 0, value);
            return;

        case DATA_OPER::controllerValue:
            triples.add (channel, dataOper.controller[index], value);
            break;

        default:
            return;
    }

    sendEditToPort (triples, delayMs, rate);
}

//==============================================================================
void MidiCntrState::chooseMulti (int multi)
{
    if (multi < 1 || multi > dataOper.maximum[DATA_OPER::multiNumberIndex])
        return;

    auto& values = dataOper.values;
    values.set (DATA_OPER::multiHighIndex, multi / 128);
    values.set (DATA_OPER::multiLowIndex, multi % 128);
    values.set (DATA_OPER::multiNumberIndex, multi);
    setAutoParChange (DATA_OPER::multiHighIndex, multi / 128);
    setAutoParChange (DATA_OPER::multiLowIndex, multi % 128);
    HOST_SEND_PARAM (DATA_OPER::multiNumberIndex, multi);
    Update_GUI_64_as (DATA_OPER::multiNumberIndex, multi);
}
