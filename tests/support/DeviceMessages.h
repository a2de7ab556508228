#pragma once

// The instrument's codes and messages as the tests and the emulated
// instrument write them.

#include "device/ObjectTypeCode.h"
#include "support/Bytes.h"

#include <array>

/** Device message classes (wire byte 5). */
constexpr juce::uint8 programObjectClass = 0x02, masterObjectClass = 0x04, multiObjectClass = 0x0B,
                      fxChainObjectClass = 0x0D, multiSelectClass = 0x11, programSelectClass = 0x20;

/** An object write request: 31 bytes, operation 11 at wire byte 11, then
    16 name characters. */
constexpr int objectWriteSize = 31, writtenNameStart = 12, writtenNameLength = 16;
constexpr juce::uint8 writeOperation = 0x11;

/** The edit addresses of a part's level and of the playing mode. */
constexpr std::array<juce::uint8, 5> levelAddress { 1, 0, 1, 0, 20 }, modeAddress { 12, 0, 0, 0, 11 };

/** A device message as it travels: header, class, body, end byte. */
inline Bytes deviceMessage (juce::uint8 messageClass, const Bytes& body)
{
    Bytes message { 0xF0, 0x07, 0x46, 0x08, 0x00, messageClass };
    message.insert (message.end(), body.begin(), body.end());
    message.push_back (0xF7);
    return message;
}

/** A device message of exactly `size` wire bytes: the header, the class,
    then `fields` from wire byte 6 on, zeros after them, F7 last. */
inline Bytes deviceMessage (juce::uint8 messageClass, const Bytes& fields, int size)
{
    auto message = deviceMessage (messageClass, fields);
    message.pop_back();
    message.resize ((size_t) size - 1, 0x00);
    message.push_back (0xF7);
    return message;
}

/** The program change of a channel (0-15) to a bank and program. */
inline Bytes programChange (int channel, int bank, int program)
{
    return deviceMessage (programSelectClass, { (juce::uint8) channel, (juce::uint8) bank, (juce::uint8) program });
}

/** An identity reply: family low/high, member low/high, software revision, F7. */
inline Bytes identityReply (int familyLow, int familyHigh, int memberLow, int memberHigh)
{
    return { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, (juce::uint8) familyLow, (juce::uint8) familyHigh,
             (juce::uint8) memberLow, (juce::uint8) memberHigh, 0x01, 0x00, 0x00, 0x00, 0xF7 };
}

/** The edited instrument's identity reply. */
inline const Bytes instrumentIdentityReply = identityReply (0x46, 0x00, 0x08, 0x00);

/** MIDI song position, in sixteenths. */
inline Bytes songPosition (int sixteenths)
{
    return { 0xF2, (juce::uint8) (sixteenths & 0x7F), (juce::uint8) ((sixteenths >> 7) & 0x7F) };
}
