/*
 * Answers identity requests arriving at the emulated instrument with a reply built from the
 * current codes. The handler and the test's setters meet only in a shared block of atomics, so
 * codes and answering can change while requests come in.
 */
#include "EmulatedIdentity.h"

namespace
{
    // Packing the four codes in one word lets a single atomic store replace them together, so no
    // reply mixes old and new codes. 46 00 08 00 becomes 0x46000800.
    juce::uint32 packCodes (EmulatedIdentity::Codes c)
    {
        return (juce::uint32) c.familyLow << 24 | (juce::uint32) c.familyHigh << 16
             | (juce::uint32) c.memberLow << 8 | c.memberHigh;
    }

    EmulatedIdentity::Codes unpackCodes (juce::uint32 word)
    {
        return { (juce::uint8) (word >> 24), (juce::uint8) (word >> 16), (juce::uint8) (word >> 8), (juce::uint8) word };
    }

    constexpr juce::uint8 ownDeviceId = 0x00;
    constexpr juce::uint8 allDevices = 0x7F;
}

EmulatedIdentity::EmulatedIdentity (EmulatedInstrument& instrument)
    : EmulatedIdentity (instrument, Codes())
{
}

EmulatedIdentity::EmulatedIdentity (EmulatedInstrument& instrument, Codes codes)
{
    // Set before the handler is attached, since the shared word starts at 0 and would be sent as
    // four zero codes.
    setCodes (codes);

    instrument.addSysexHandler ([s = shared] (EmulatedInstrument& from, const juce::uint8* data, int size)
    {
        if (! s->answering || ! isIdentityRequest (data, size))
            return;

        const auto reply = replyFor (unpackCodes (s->codes));
        // Counted before sending, so the count already includes a reply when the plug-in receives
        // it.
        ++s->answered;
        from.sendToPlugin (juce::MidiMessage (reply.data(), (int) reply.size()));
    });
}

void EmulatedIdentity::setCodes (Codes codes)         { shared->codes = packCodes (codes); }
void EmulatedIdentity::setAnswering (bool answer)     { shared->answering = answer; }
int EmulatedIdentity::getNumRequestsAnswered() const  { return shared->answered; }

std::vector<juce::uint8> EmulatedIdentity::replyFor (Codes c)
{
    return { 0xF0, 0x7E, ownDeviceId, 0x06, 0x02, 0x07,
             c.familyLow, c.familyHigh, c.memberLow, c.memberHigh,
             0x01, 0x00, 0x00, 0x00, 0xF7 };
}

bool EmulatedIdentity::isIdentityRequest (const juce::uint8* data, int size)
{
    return size == 6 && data[0] == 0xF0 && data[1] == 0x7E
        && (data[2] == allDevices || data[2] == ownDeviceId)
        && data[3] == 0x06 && data[4] == 0x01 && data[5] == 0xF7;
}
