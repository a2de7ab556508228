// Channel messages to the instrument, and the send delay of timed buffers.

#include "MidiCntrState.h"
#include "controller/MIDI_PORTS_Control.h"

namespace
{
    // Send delays in milliseconds of the preset latency modes 401-403, by rate code
    // (44100 or unlisted, 48000, 88200, 96000, 176400, 192000 Hz).
    constexpr int firstPresetMode = 401;
    constexpr int clockDelayTable[3][6] =
    {
        {  66,  62, 34, 32, 22, 20 },    // 401 small
        {  67,  64, 34, 31, 23, 20 },    // 402 medium
        { 138, 128, 70, 64, 45, 40 }     // 403 large
    };

    constexpr int userModeLatency = 400;
    constexpr int userModeEntry = 6;

    constexpr int modWheelParameterBase = 256;      // + (channel - 1) * 128 + controller
    constexpr int pitchBendParameterBase = 2313;    // + channel

    juce::uint8 statusFor (int kind, int channel) noexcept
    {
        return (juce::uint8) (kind | ((channel - 1) & 0x0F));
    }
}

//==============================================================================
void MidiCntrState::sendChannelMessage (const juce::MidiMessage& message)
{
    // A channel message fits the port manager's reserved block: the host's
    // audio thread sends these without allocating.
    if (midiPorts == nullptr || ! midiPorts->outputOpen)
        return;

    midiPorts->sendMessageBytes (message.getRawData(), message.getRawDataSize());
}

/*  The wheels queue their host parameter with the value already stored, so the
    hand-over finds it unchanged and does not send it to the instrument a second
    time. The display update that the hand-over would then have made (other
    views of the same controller follow the wheel) is made here instead. */
void MidiCntrState::Send_cc_Message (int channel, int value)
{
    const auto index = modWheelParameterBase + (channel - 1) * 128 + 1;
    setAutoParChange (index, value);
    Update_GUI_64_as (index, value);
    sendChannelMessage (juce::MidiMessage (statusFor (0xB0, channel), 1, value & 0x7F));
}

void MidiCntrState::Send_NoteOn_Message (int channel, int note, int velocity)
{
    if (! juce::isPositiveAndBelow (note, 128))
        return;

    sendChannelMessage (juce::MidiMessage (statusFor (0x90, channel), note, juce::jmin (velocity & 0xFF, 127)));
}

void MidiCntrState::Send_NoteOff_Message (int channel, int note)
{
    if (! juce::isPositiveAndBelow (note, 128))
        return;

    sendChannelMessage (juce::MidiMessage (statusFor (0x80, channel), note, 0));
}

void MidiCntrState::Send_PchBn_Message (int channel, int value, bool queueForHost)
{
    if (queueForHost)
    {
        setAutoParChange (pitchBendParameterBase + channel, value);
        Internal_Update_MIDI_controls (DisplayWords::pitchBendEvent, (juce::uint8) ((channel - 1) & 0x0F), 0, value);
    }

    sendChannelMessage (juce::MidiMessage (statusFor (0xE0, channel), value & 0x7F, (value >> 7) & 0x7F));
}

void MidiCntrState::Send_ChannelPressure_Message (int channel, int value)
{
    sendChannelMessage (juce::MidiMessage (statusFor (0xD0, channel), value & 0x7F));
}

void MidiCntrState::Send_AfterTouch_Message (int channel, int note, int value)
{
    sendChannelMessage (juce::MidiMessage (statusFor (0xA0, channel), note & 0x7F, value & 0x7F));
}

//==============================================================================
namespace
{
    /** Delays is any list whose operator[] gives 0 outside it. */
    template <typename Delays>
    int delayFor (int mode, int rateCode, const Delays& userDelays)
    {
        if (mode <= 99)
            return userDelays[rateCode];

        if (mode == userModeLatency)
            return userDelays[userModeEntry];

        if (mode >= firstPresetMode && mode < firstPresetMode + 3 && juce::isPositiveAndBelow (rateCode, 6))
            return clockDelayTable[mode - firstPresetMode][rateCode];

        return 0;
    }
}

int MidiCntrState::sendDelayFor (int mode, int rateCode, const juce::Array<int>& userDelays)
{
    return delayFor (mode, rateCode, userDelays);
}

int MidiCntrState::sendDelayFor (int mode, int rateCode, const UserDelayList& userDelays)
{
    return delayFor (mode, rateCode, userDelays);
}

int MidiCntrState::getSendDelay() const
{
    return sendDelayFor (latencyMode.load(), rateCode.load(), userLatency);
}
