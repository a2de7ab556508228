/*
 * Keeps the bytes of the multi's common part and answers parameter numbers from them. A number is
 * looked up in a table of ranges that yields an offset and a width. Whole blocks are swapped in
 * and received pieces patched over them, with the methods here sharing bytesLock so a read cannot
 * fall halfway through a change.
 */
#include "subObjMltCommon.h"

#include "device/BoundedBytes.h"

namespace
{
    enum Width { byteValue, pairedByteValue, signedWord };

    // Parameter ranges of the common part: first number, count, first offset,
    // distance between values, how the value is read.
    struct CommonValue
    {
        int firstParameter, count, firstOffset, stride;
        Width width;
    };

    // The ranges do not overlap, so their order does not affect a lookup.
    const CommonValue commonValues[] =
    {
        { 3000, 16,  70, 1, pairedByteValue },
        { 3100, 16, 199, 2, byteValue },
        { 3162,  1, 294, 0, signedWord },
        { 3164,  1, 296, 0, signedWord },
        { 3167,  1, 301, 0, byteValue },
        { 3171,  1, 307, 0, byteValue },
        { 3173,  1, 309, 0, byteValue },
        { 3174,  1, 312, 0, byteValue },
        { 3175,  1, 313, 0, byteValue },
        { 3200, 16, 231, 2, byteValue },
        { 3300, 16, 102, 2, signedWord },
        { 3400, 16, 134, 2, signedWord },
        { 4600, 16, 429, 2, byteValue },
    };
}

int subObjMltCommon::r_MULTI_PAR_VALUE_fx (int parameter) const
{
    const juce::ScopedLock sl (bytesLock);
    const BoundedBytes bytes (commonBytes);

    for (auto& value : commonValues)
    {
        const auto k = parameter - value.firstParameter;

        if (! juce::isPositiveAndBelow (k, value.count))
            continue;

        // Parameter 3305 gives k = 5 in the range from 3300, so offset 102 + 2 * 5 = 112.
        const auto offset = value.firstOffset + value.stride * k;

        switch (value.width)
        {
            case signedWord:      return bytes.s16 (offset);
            case byteValue:       return bytes.u8 (offset);
            case pairedByteValue: // a zone's value, plus its offset byte when it is set
                // With 3 at offset 70 and 2 at 86, parameter 3000 gives 5; with 0 at 70 it gives 0
                // whatever 86 holds.
                return bytes.u8 (offset) == 0 ? 0 : bytes.u8 (offset) + bytes.u8 (offset + 16);
        }
    }

    return 0;
}

void subObjMltCommon::setCommonBytes (juce::MemoryBlock&& bytes)
{
    const juce::ScopedLock sl (bytesLock);
    commonBytes.swapWith (bytes);
}

void subObjMltCommon::patchCommonBytes (int offset, const void* bytes, int numBytes)
{
    const juce::ScopedLock sl (bytesLock);
    // A patch does not grow the block: while it is empty, nothing is written.
    const auto size = (int) commonBytes.getSize();

    for (int i = 0; i < numBytes; ++i)
        if (juce::isPositiveAndBelow (offset + i, size))
            commonBytes[(size_t) (offset + i)] = static_cast<const char*> (bytes)[i];
}

juce::MemoryBlock subObjMltCommon::getCommonBytes() const
{
    const juce::ScopedLock sl (bytesLock);
    return commonBytes;
}
