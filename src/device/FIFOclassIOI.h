#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    Reading the instrument's object access replies (class 5A, or 5B) and its
    multi info replies, as the transfer mailbox holds them: without F0, D[4]
    the class, D[5] the reply code.

    Every field is read only when the message holds all of its bytes and each
    of them is 7-bit data; a field that is cut off or runs into the F7 reads as
    absent (-1), so a damaged reply can never be taken for a good one.
*/
struct FIFOclassIOI
{
    enum ReplyCode { dataReply = 1, acknowledge = 2, negativeAcknowledge = 3, objectInfo = 5 };

    /** Name characters an info reply carries (D[15] ... D[34]). */
    static constexpr int nameLength = 20;

    struct Reply
    {
        int code = -1;              // D[5]; -1 when the message is not an object access reply
        int type = -1, id = -1;     // D[7..8], D[9..10]
        int objectSize = -1;        // info: D[11..13]
        int offset = -1;            // data: D[11..13]
        int chunkLength = -1;       // data: D[14..16]
        int nakReason = -1;         // negative acknowledge: D[11]

        /** Data: the packed chunk D[17] ... D[n - 4] (empty for n <= 20). */
        const juce::uint8* packed = nullptr;
        size_t packedSize = 0;

        /** Info: the name as the object's 20 name bytes and as text. */
        juce::uint8 nameBytes[nameLength] {};
        juce::String name;
    };

    /** Reads an object access reply; code -1 for any other message. */
    static Reply read (const juce::MemoryBlock& d);

    /** The multi id of a multi info reply (class 0B, D[10] = 1, D[7] = 20,
        D[8] = 33, not 12 bytes long), or -1 for any other message. */
    static int multiInfoId (const juce::MemoryBlock& d);

    /** The name an info reply gives: the characters D[15] up to D[min(n, 35) - 1],
        a byte outside 20-127 (the F7 too) as a blank, padded with blanks to 20. */
    static juce::String nameFrom (const juce::uint8* d, size_t n);

    //==============================================================================
    /** What a negative acknowledge's reason tells the engine. */
    enum class Refusal
    {
        noSuchObject,   // the slot is empty on the instrument (or no reason was given)
        transient,      // busy, short of memory, bad checksum: asking again may work
        other           // a request the instrument will not serve
    };

    static Refusal refusalOf (int reason) noexcept;
    static const char* reasonText (int reason) noexcept;
};
