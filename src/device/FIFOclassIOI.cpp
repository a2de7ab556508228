/*
 * Decodes object access replies and multi info replies, held without their F0, and sorts the
 * instrument's refusal reasons. read() picks the fields by reply code, and sevenBitNumber gives -1
 * for a number that is cut short; refusalOf and reasonText look a reason up in one constant table.
 */
#include "FIFOclassIOI.h"

#include "device/DeviceMessage.h"

namespace
{
    enum
    {
        classPosition = 4, codePosition = 5, typePosition = 7, idPosition = 9,
        sizePosition = 11, offsetPosition = 11, chunkLengthPosition = 14, reasonPosition = 11,
        // A data reply has 17 bytes before the packed chunk and 3 after it, F7 included, which
        // makes the 20 of dataReplyFrame.
        namePosition = 15, nameEnd = 35, packedPosition = 17, dataReplyFrame = 20
    };

    struct Reasons { int number; const char* text; FIFOclassIOI::Refusal refusal; };

    const Reasons reasons[] =
    {
        { 2,  "Nack_bad_checksum",         FIFOclassIOI::Refusal::transient },
        { 4,  "Nack_object_not_found",     FIFOclassIOI::Refusal::noSuchObject },
        { 6,  "Nack_object_not_prepared",  FIFOclassIOI::Refusal::transient },
        { 7,  "Nack_size_or_offset_bad",   FIFOclassIOI::Refusal::other },
        { 8,  "Nack_no_mem_to_process",    FIFOclassIOI::Refusal::transient },
        { 9,  "Nack_object_being_edited",  FIFOclassIOI::Refusal::transient },
        { 10, "Nack_mismatched_type_id",   FIFOclassIOI::Refusal::other }
    };

    /** A number of numBytes 7-bit bytes at position, low seven bits first; -1 when
        the message does not hold them all as data. */
    int sevenBitNumber (const juce::uint8* d, size_t n, int position, int numBytes)
    {
        if ((size_t) (position + numBytes) > n)
            return -1;

        int value = 0;

        // The last byte is the highest, so the loop runs backwards: bytes 0x48, 0x02 give 2 * 128
        // + 72 = 328.
        for (int i = numBytes; --i >= 0;)
        {
            // In a cut message the field can run into the F7, which is caught here instead of
            // being mixed into the number.
            if (d[position + i] > 0x7F)
                return -1;

            value = (value << 7) | d[position + i];
        }

        return value;
    }

    bool isObjectAccess (int messageClass)
    {
        return messageClass == DeviceMessage::objectAccess || messageClass == DeviceMessage::objectAccessAlt;
    }
}

//==============================================================================
FIFOclassIOI::Reply FIFOclassIOI::read (const juce::MemoryBlock& message)
{
    Reply reply;
    const auto* d = static_cast<const juce::uint8*> (message.getData());
    const auto n = message.getSize();

    // After this check the class and code bytes can be read; later fields are each checked against
    // n.
    if (n <= (size_t) codePosition || ! isObjectAccess (d[classPosition]))
        return reply;

    reply.code = d[codePosition];
    reply.type = sevenBitNumber (d, n, typePosition, 2);
    reply.id = sevenBitNumber (d, n, idPosition, 2);

    switch (reply.code)
    {
        case objectInfo:
        {
            reply.objectSize = sevenBitNumber (d, n, sizePosition, 3);
            reply.name = nameFrom (d, n);

            // nameFrom pads to nameLength, so every index exists even when the message was cut,
            // and its characters fit in a byte.
            for (int i = 0; i < nameLength; ++i)
                reply.nameBytes[i] = (juce::uint8) reply.name[i];

            break;
        }

        case dataReply:
        {
            reply.offset = sevenBitNumber (d, n, offsetPosition, 3);
            reply.chunkLength = sevenBitNumber (d, n, chunkLengthPosition, 3);

            // The two bytes before F7 are not chunk data.
            if (n > (size_t) dataReplyFrame)
            {
                // packed points into the message, not to a copy, so the message must outlive the
                // reply and stay unchanged.
                reply.packed = d + packedPosition;
                reply.packedSize = n - dataReplyFrame;
            }

            break;
        }

        case negativeAcknowledge:
            // The reason stands before the F7; a shorter refusal gives none.
            if ((size_t) reasonPosition + 1 < n)
                reply.nakReason = sevenBitNumber (d, n, reasonPosition, 1);

            break;

        default:
            break;
    }

    return reply;
}

int FIFOclassIOI::multiInfoId (const juce::MemoryBlock& message)
{
    const auto* d = static_cast<const juce::uint8*> (message.getData());
    const auto n = message.getSize();

    // The length test comes first so that d[10] is read only when present.
    if (n <= 10 || n == 12 || d[classPosition] != DeviceMessage::multiClass
         || d[10] != 1 || d[7] != 0x20 || d[8] != 0x33 || d[5] > 0x7F || d[6] > 0x7F)
        return -1;

    // High seven bits come first here, unlike in sevenBitNumber: 2 and 44 give 300.
    return d[5] * 128 + d[6];
}

juce::String FIFOclassIOI::nameFrom (const juce::uint8* d, size_t n)
{
    juce::String name;
    const auto end = juce::jmin (n, (size_t) nameEnd);

    // An F7 inside the name range turns into a blank, and a message that ends before the name
    // gives blanks only.
    for (auto i = (size_t) namePosition; i < end; ++i)
        name += (d[i] >= 20 && d[i] <= 127) ? (juce::juce_wchar) d[i] : (juce::juce_wchar) ' ';

    return name.paddedRight (' ', nameLength);
}

//==============================================================================
FIFOclassIOI::Refusal FIFOclassIOI::refusalOf (int reason) noexcept
{
    // Without a reason the refusal is taken as the instrument saying the slot is empty.
    if (reason < 0)
        return Refusal::noSuchObject;

    for (auto& r : reasons)
        if (r.number == reason)
            return r.refusal;

    return Refusal::other;
}

const char* FIFOclassIOI::reasonText (int reason) noexcept
{
    for (auto& r : reasons)
        if (r.number == reason)
            return r.text;

    // Reached for -1 as well as for a number the table does not list.
    return "Nack_bad_type_or_id";
}
