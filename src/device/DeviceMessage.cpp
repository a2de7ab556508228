/*
 * Builds the instrument's SysEx messages as byte blocks and reads big-endian words out of its
 * objects. The request builders lay out a body or a placeholder payload, and the framing functions
 * add the header through one shared writer. No state is kept, so calls need no order.
 */
#include "DeviceMessage.h"
#include "ZT3Class.h"

size_t DeviceMessage::frameInto (juce::uint8* out, const void* body, size_t bodySize, int deviceId, End end) noexcept
{
    // The mask keeps the id below 0x80, since a higher byte would be read as a status byte; 0x81
    // goes out as 1.
    const juce::uint8 header[headerSize] = { startOfExclusive, manufacturerId, headerByte2, headerByte3,
                                             (juce::uint8) (deviceId & 0x7F) };

    std::memcpy (out, header, headerSize);

    // An empty body may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (bodySize > 0)
        std::memcpy (out + headerSize, body, bodySize);

    if (end == End::append)
        out[headerSize + bodySize] = endOfExclusive;

    return framedSize (bodySize, end);
}

juce::MemoryBlock DeviceMessage::frame (const void* body, size_t bodySize, int deviceId, End end)
{
    // The block starts uninitialised because frameInto fills every byte of framedSize.
    juce::MemoryBlock message (framedSize (bodySize, end), false);
    frameInto (static_cast<juce::uint8*> (message.getData()), body, bodySize, deviceId, end);
    return message;
}

juce::MemoryBlock DeviceMessage::frameOverPlaceholders (const juce::MemoryBlock& payload, int deviceId)
{
    // Byte 4 of such a payload is the class; whatever stands before it is
    // replaced by the header.
    if (payload.getSize() <= (size_t) placeholderSize)
        return {};

    // A 12-byte payload loses 4 bytes and gains the 5-byte header, so it goes out as 13 bytes, its
    // own F7 last.
    return frame (static_cast<const char*> (payload.getData()) + placeholderSize,
                  payload.getSize() - placeholderSize, deviceId, End::bodyHasIt);
}

juce::MemoryBlock DeviceMessage::frameWithHeader (const juce::MemoryBlock& payload, int deviceId)
{
    return frame (payload.getData(), payload.getSize(), deviceId, End::append);
}

//==============================================================================
juce::MemoryBlock DeviceMessage::nameField (const juce::String& name)
{
    constexpr int nameLength = 16;
    // Zero-filled, so the two bytes after the 16 characters need no writing.
    juce::MemoryBlock field ((size_t) nameFieldSize, true);
    auto* bytes = static_cast<juce::uint8*> (field.getData());

    for (int i = 0; i < nameLength; ++i)
    {
        const auto character = i < name.length() ? juce::String::charToString (name[i]) : juce::String (" ");
        const auto code = ZT3Class::fromASC (character);

        // Codes 128 to 159 would be status bytes inside the SysEx message and
        // cut it short at the instrument; they go out as blanks.
        bytes[i] = (juce::uint8) (code <= 0x7F ? code : 0x20);
    }

    return field;
}

juce::MemoryBlock DeviceMessage::objectWriteRequest (int objectClass, int id, int part,
                                                     const juce::String& name, int deviceId)
{
    if (id < 1 || id > maxObjectId)
        return {};

    constexpr juce::uint8 writeOperation = 0x11;
    // The id travels high seven bits first: 300 becomes 2 and 44. The range check above keeps the
    // high byte within 0x7F.
    const juce::uint8 fields[] = { (juce::uint8) (objectClass & 0x7F),
                                   (juce::uint8) (id >> 7), (juce::uint8) (id & 0x7F),
                                   (juce::uint8) (part & 0x7F),
                                   0x00, 0x00, writeOperation };

    juce::MemoryBlock body (fields, sizeof (fields));
    body.append (nameField (name).getData(), (size_t) nameFieldSize);

    return frame (body.getData(), body.getSize(), deviceId, End::append);
}

juce::MemoryBlock DeviceMessage::openObjectPayload (int objectType, int id)
{
    constexpr juce::uint8 openRequest = 0x20;
    // Type and id go low seven bits first, the reverse of objectWriteRequest: id 300 becomes 44
    // and 2.
    const juce::uint8 payload[] = { startOfExclusive, manufacturerId, 0x00, 0x00,     // placeholders
                                    objectAccess, openRequest, 0x00,
                                    (juce::uint8) (objectType & 0x7F), (juce::uint8) ((objectType >> 7) & 0x7F),
                                    (juce::uint8) (id & 0x7F), (juce::uint8) ((id >> 7) & 0x7F),
                                    endOfExclusive };

    return { payload, sizeof (payload) };
}

int DeviceMessage::bigEndianWord (const juce::MemoryBlock& block, int offset) noexcept
{
    // Both bytes must lie inside, so a 2-byte block accepts only offset 0. A valid word is 0 to
    // 65535 and cannot be mistaken for -1.
    if (offset < 0 || (size_t) offset + 1 >= block.getSize())
        return -1;

    const auto* bytes = static_cast<const juce::uint8*> (block.getData()) + offset;
    return (int) bytes[0] << 8 | (int) bytes[1];
}
