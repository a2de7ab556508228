#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The requests of the object transfer: which one the engine waits for, and
    the bytes that ask the instrument for it.

    Payloads are built with four placeholder bytes in front and their own F7,
    for MidiCntrState::SEND_torm_SYSEX. Type, id, offset and length travel low
    seven bits first (the multi info request: id high seven bits first).
*/
struct FIFOclassRequest
{
    enum class Kind { none, open, read, multiInfo };

    Kind kind = Kind::none;
    int type = 0;       // ObjectTypeCode
    int id = 0;
    int offset = 0;     // read: first object byte of the chunk
    int length = 0;     // read: object bytes asked for

    bool operator== (const FIFOclassRequest& other) const noexcept
    {
        return kind == other.kind && type == other.type && id == other.id
            && offset == other.offset && length == other.length;
    }

    //==============================================================================
    /** The instrument reads at most this many object bytes per chunk: 2341
        packed bytes plus the reply's 20 bytes of message. */
    static constexpr int maxChunkLength = 2048;

    /** The payload that asks for this request; empty for Kind::none. */
    juce::MemoryBlock payload() const;

    /** open object: 5A 20 00, type, id (12 bytes with placeholders). */
    static juce::MemoryBlock openPayload (int type, int id);

    /** read: 5A 00 00, type, id, offset and length in three bytes each (18 bytes). */
    static juce::MemoryBlock readPayload (int type, int id, int offset, int length);

    /** multi info: 0B, id high, id low, 20 33 00 00; for id 0: 0B 00 00 00 33 00 00. */
    static juce::MemoryBlock multiInfoPayload (int id);

    /** Wire bytes of the request and of the longest reply it can bring (both with
        F0 and F7): what a 31250-baud cable has to carry for one round trip. */
    int roundTripWireBytes() const noexcept;
};
