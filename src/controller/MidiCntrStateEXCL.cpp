// The device SysEx protocol on the controller: the dispatcher of messages
// from the instrument and the senders of edits, object writes and read-backs.
// The bytes themselves are built and routed by the pure helpers in device/.

#include "MidiCntrState.h"
#include "device/DeviceEdit.h"
#include "device/DeviceIdentity.h"
#include "device/DeviceMessage.h"
#include "device/ObjectTypeCode.h"
#include "device/DeviceRouting.h"

namespace
{
    /** Host parameter whose edit follows every identity reply (channel 15, slot 10). */
    constexpr int identityFollowUpParameter = 250;

    void nameInstrument (MidiCntrState& state, const juce::uint8* reply, int size)
    {
        const juce::SpinLock::ScopedLockType sl (state.deviceNameLock);
        state.deviceName = DeviceIdentity::nameFromReply (reply, size, state.deviceName);
    }

    /** Hands the device message (without its F0) to the receiver its route names. */
    void deliver (MidiCntrState& state, const DeviceRouting::Decision& decision, juce::MemoryBlock& d)
    {
        switch (decision.route)
        {
            case DeviceRouting::Route::transferMailbox:  state.passToTransferMailbox (d); break;
            case DeviceRouting::Route::romProgramInfo:   state.receiveStoredProgramInfo (d, decision.objectId); break;
            case DeviceRouting::Route::romSetupInfo:     state.receiveStoredMultiInfo (d, decision.objectId); break;
            case DeviceRouting::Route::programBuffer:    state.receiveProgramBuffer (d, decision.part, decision.buffer, decision.index); break;
            case DeviceRouting::Route::masterBuffer:     state.receiveMasterBuffer (d, decision.buffer); break;
            case DeviceRouting::Route::setupBuffer:      state.receiveMultiBuffer (d, decision.buffer, decision.index); break;
            case DeviceRouting::Route::fxChainBuffer:    state.receiveFxChainBuffer (d, decision.buffer); break;
            case DeviceRouting::Route::drop:
            case DeviceRouting::Route::identityReply:    break;
        }
    }

    void sendEdit (MidiCntrState& state, int part, const DeviceEdit::Address& address, int value)
    {
        state.sendEditToPort (state.Send_TPN (part, address.a1, address.a2, address.a3, address.a4, address.a5, value));
    }
}

//==============================================================================
void MidiCntrState::MIDIExclRec (const juce::Array<juce::uint8>& message)
{
    const auto* bytes = message.getRawDataPointer();
    const auto size = message.size();
    const auto decision = DeviceRouting::decide (bytes, size, transferBusy.load());

    if (decision.route == DeviceRouting::Route::identityReply)
    {
        // Any reply, however short, means the instrument is there.
        nameInstrument (*this, bytes, size);
        Send_PARAM (identityFollowUpParameter, -1, 0, sampleRate.load());
        Update_GUI_32_as (DisplayWords::eventWord (DisplayWords::onLineEvent));
        return;
    }

    if (decision.route != DeviceRouting::Route::drop)
    {
        juce::MemoryBlock d (bytes + 1, (size_t) size - 1);
        deliver (*this, decision, d);
    }

    if (decision.updateMasterPrograms)
        Update_Master_VolP();
}

juce::String MidiCntrState::getDeviceName() const
{
    const juce::SpinLock::ScopedLockType sl (deviceNameLock);
    return deviceName;
}

//==============================================================================
void MidiCntrState::SEND_torm_SYSEX (juce::MemoryBlock payload, bool)
{
    const auto message = DeviceMessage::frameOverPlaceholders (payload, portDeviceId());

    if (! message.isEmpty())
        sendSysexToPort (message);
}

void MidiCntrState::Write_Obj (int objectClass, int id, int part, int, int, juce::String name)
{
    const auto message = DeviceMessage::objectWriteRequest (objectClass, id, part, name, portDeviceId());

    if (! message.isEmpty())
        sendSysexToPort (message);
}

void MidiCntrState::Get_Written_Obj (int objectClass, int id, int, int)
{
    if (id <= 0 || id > DeviceMessage::maxObjectId)
        return;

    const auto type = objectClass == DeviceMessage::programClass ? programObjectType
                    : objectClass == DeviceMessage::multiClass   ? multiObjectType
                                                                 : 0;
    if (type == 0)
        return;

    armReadBackOfObject (type, id);
    SEND_torm_SYSEX (DeviceMessage::openObjectPayload (type, id));
}

//==============================================================================
DeviceEdit::Triples MidiCntrState::Send_TPN (int channel, int address1, int address2, int address3,
                                             int address4, int address5, int value)
{
    return DeviceEdit::tpnSequence (channel, { address1, address2, address3, address4, address5 }, value);
}

void MidiCntrState::EditParameter (juce::uint8 specialCode, juce::uint8 address1, juce::uint8 part,
                                   juce::uint8 address2, juce::uint8 address3, juce::uint8 address4,
                                   juce::uint8 address5, juce::uint8, int value)
{
    // A part names one of the sixteen program copies the value is adjusted
    // against; there is no seventeenth to edit.
    if (part > 15)
        return;

    const DeviceEdit::Address address { address1, address2, address3, address4, address5 };
    int adjusted = value;

    // Only an adjusted edit reads the program copy and the master's tempo,
    // whose copy (taken under the master's lock) allocates: the playing-mode
    // edit, sent from the host's audio thread, needs neither.
    if (specialCode != 0)
    {
        // The input thread swaps a received program into this copy under the
        // same lock; the adjustment reads and may patch it in place.
        const juce::ScopedLock sl (zt3.programEdits[part]->bytesLock);
        adjusted = DeviceEdit::adjustValue (specialCode, address, value, partProgramCopy (part), masterBuffer (0));
    }

    sendEdit (*this, part, address, adjusted);
}

void MidiCntrState::SEND_NRPN_ANY (juce::uint8 part, juce::uint8 address5, int value, int, int)
{
    sendEdit (*this, part, { 1, 0, 0, 0, address5 }, value);
}

void MidiCntrState::Update_Master_VolP()
{
    const auto* buffer3 = masterBuffer (3);

    if (buffer3 == nullptr)
        return;

    int programNumbers[16];

    for (int channel = 0; channel < 16; ++channel)
        programNumbers[channel] = hostParameterValue (DATA_OPER::channelRow (channel, DATA_OPER::programSlot));

    for (auto& change : DeviceEdit::masterProgramChanges (*buffer3, programNumbers))
        PARAM_A_CHANGE (change.parameterIndex, change.program, false);
}
