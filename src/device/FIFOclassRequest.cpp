/*
 * Turns one transfer request into the bytes that ask the instrument for it, and works out how many
 * bytes the whole exchange puts on the cable. payload() picks a builder by kind. The read and
 * multi info builders share the same start (four placeholder bytes and the class), append their
 * fields as 7-bit values and close with F7; the open request is built by DeviceMessage.
 */
#include "FIFOclassRequest.h"

#include "device/DeviceMessage.h"
#include "device/vuxclass.h"

namespace
{
    constexpr juce::uint8 readRequest = 0x00;
    constexpr juce::uint8 storedObject = 0x20, multiInfoBuffer = 0x33;

    /** Wire sizes of the replies: info D[0..35] with F0; data 20 bytes around the packed chunk. */
    constexpr int infoReplyWireBytes = 37, dataReplyOverhead = 21;

    /** Multi info replies carry a short header and the multi's name; this bounds them generously. */
    constexpr int multiInfoReplyWireBytes = 160;

    // Low seven bits first: 2048 in three bytes goes out as 00 10 00, since 2048 >> 7 is 16. Bits
    // above 7 * numBytes are dropped, so two bytes carry at most 16383.
    void appendSevenBitNumber (juce::MemoryOutputStream& out, int value, int numBytes)
    {
        for (int i = 0; i < numBytes; ++i)
            out.writeByte ((char) ((value >> (7 * i)) & 0x7F));
    }

    juce::MemoryOutputStream& startPayload (juce::MemoryOutputStream& out, juce::uint8 messageClass)
    {
        // Bytes 0-3 are placeholders: the framing writes the header over them.
        const juce::uint8 placeholders[] { DeviceMessage::startOfExclusive, DeviceMessage::manufacturerId, 0, 0 };
        out.write (placeholders, sizeof (placeholders));
        out.writeByte ((char) messageClass);
        return out;
    }
}

juce::MemoryBlock FIFOclassRequest::payload() const
{
    // Open ignores offset and length; multi info ignores the type as well.
    switch (kind)
    {
        case Kind::open:       return openPayload (type, id);
        case Kind::read:       return readPayload (type, id, offset, length);
        case Kind::multiInfo:  return multiInfoPayload (id);
        case Kind::none:       break;
    }

    return {};
}

juce::MemoryBlock FIFOclassRequest::openPayload (int objectType, int objectId)
{
    return DeviceMessage::openObjectPayload (objectType, objectId);
}

juce::MemoryBlock FIFOclassRequest::readPayload (int objectType, int objectId, int chunkOffset, int chunkLength)
{
    juce::MemoryOutputStream out;
    startPayload (out, DeviceMessage::objectAccess);
    out.writeByte ((char) readRequest);
    out.writeByte (0);
    appendSevenBitNumber (out, objectType, 2);
    appendSevenBitNumber (out, objectId, 2);
    appendSevenBitNumber (out, chunkOffset, 3);
    appendSevenBitNumber (out, chunkLength, 3);
    out.writeByte ((char) DeviceMessage::endOfExclusive);
    return out.getMemoryBlock();
}

juce::MemoryBlock FIFOclassRequest::multiInfoPayload (int multiId)
{
    juce::MemoryOutputStream out;
    startPayload (out, DeviceMessage::multiClass);
    // High part first, the reverse of appendSevenBitNumber: id 200 goes out as 01 48.
    out.writeByte ((char) ((multiId >> 7) & 0x7F));
    out.writeByte ((char) (multiId & 0x7F));
    // Id 0 asks for the multi being edited rather than a stored one.
    out.writeByte ((char) (multiId == 0 ? 0 : storedObject));
    out.writeByte ((char) multiInfoBuffer);
    out.writeByte (0);
    out.writeByte (0);
    out.writeByte ((char) DeviceMessage::endOfExclusive);
    return out.getMemoryBlock();
}

int FIFOclassRequest::roundTripWireBytes() const noexcept
{
    switch (kind)
    {
        case Kind::open:       return 13 + infoReplyWireBytes;
        // A negative length counts as 0, since the cast to size_t would make it a huge chunk. A
        // full chunk of 2048 bytes packs to 2341, so the round trip is 19 + 21 + 2341 = 2381
        // bytes.
        case Kind::read:       return 19 + dataReplyOverhead + (int) vuxclass::packedSize ((size_t) juce::jmax (0, length));
        case Kind::multiInfo:  return 13 + multiInfoReplyWireBytes;
        case Kind::none:       break;
    }

    return 0;
}
