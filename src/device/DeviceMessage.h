#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The instrument's SysEx message, the device message: F0 07 46 08, the device
    id, the message class, class-specific 7-bit bytes, F7.

    frameInto() is the one place that writes the device header (frame() wraps
    it in a block); both ways of sending use it (MidiCntrState::SEND_torm_SYSEX for payloads that already
    end in F7, MIDI_PORTS_Control::SEND_TMX_SYSEX for payloads without it).
    The builders below make the exact bytes of the requests the controller
    sends on its own; they are pure, so the bytes can be checked without a port.

    A received device message is held without its F0: position 0 is 07,
    position 3 the device id, position 4 the class.
*/
struct DeviceMessage
{
    enum : juce::uint8
    {
        startOfExclusive = 0xF0,
        endOfExclusive   = 0xF7,
        manufacturerId   = 0x07,
        headerByte2      = 0x46,
        headerByte3      = 0x08
    };

    /** Message classes this system sends or receives. */
    enum Class : juce::uint8
    {
        programClass       = 0x02,
        masterClass        = 0x04,
        multiClass         = 0x0B,
        fxChainClass       = 0x0D,
        multiSelectClass   = 0x11,
        programChangeClass = 0x20,
        partSelectClass    = 0x40,
        objectAccess       = 0x5A,
        objectAccessAlt    = 0x5B
    };

    /** Bytes in front of the class: F0 07 46 08 and the device id. */
    static constexpr int headerSize = 5;

    /** Payloads of SEND_torm_SYSEX start with this many placeholder bytes,
        which the header overwrites (together with one inserted byte). */
    static constexpr int placeholderSize = 4;

    /** Whether frame() adds F7 or the body already ends with it. */
    enum class End { bodyHasIt, append };

    /** F0 07 46 08, deviceId, then body (which begins with the class byte),
        then F7 when asked for. */
    static juce::MemoryBlock frame (const void* body, size_t bodySize, int deviceId, End end);

    /** The same message written into the caller's storage (no heap block, for
        the audio thread); out must hold framedSize (bodySize, end) bytes.
        Returns the message's size. */
    static size_t frameInto (juce::uint8* out, const void* body, size_t bodySize, int deviceId, End end) noexcept;

    static constexpr size_t framedSize (size_t bodySize, End end) noexcept
    {
        return headerSize + bodySize + (end == End::append ? 1u : 0u);
    }

    /** A payload built with placeholders (class at byte 4, own F7 at the end)
        framed for sending; empty when it is too short to hold a class. */
    static juce::MemoryBlock frameOverPlaceholders (const juce::MemoryBlock& payload, int deviceId);

    /** A payload that begins with the class byte, framed with header and F7. */
    static juce::MemoryBlock frameWithHeader (const juce::MemoryBlock& payload, int deviceId);

    //==============================================================================
    /** Largest object id that two 7-bit bytes carry. */
    static constexpr int maxObjectId = 0x3FFF;

    /** Name bytes in the object write request: 16 characters and two zeros. */
    static constexpr int nameFieldSize = 18;

    /** The object write request (class, id high, id low, part, 00 00 11,
        18 name bytes) framed whole: 31 bytes. Empty for an id below 1 or one
        too large for two 7-bit bytes. */
    static juce::MemoryBlock objectWriteRequest (int objectClass, int id, int part,
                                                 const juce::String& name, int deviceId);

    /** The name of the write request: the name padded with blanks, its first
        16 characters by ZT3Class::fromASC, then two zeros. Characters that
        would not be 7-bit data go out as blanks. */
    static juce::MemoryBlock nameField (const juce::String& name);

    /** Payload with placeholders of the open-object request for one object
        (type code and id), ready for SEND_torm_SYSEX: 12 bytes. */
    static juce::MemoryBlock openObjectPayload (int objectType, int id);

    /** The big-endian 16-bit word at offset, or -1 when the block does not
        hold both bytes. Numbers inside the instrument's objects are big-endian. */
    static int bigEndianWord (const juce::MemoryBlock& block, int offset) noexcept;
};
