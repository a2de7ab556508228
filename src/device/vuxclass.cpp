#include "vuxclass.h"
#include "device/DeviceMessage.h"

namespace
{
    constexpr int objectBytesPerGroup = 7;
    constexpr int packedBytesPerGroup = 8;

    /** Packed byte j of a group holds bits 7j to 7j + 6 of the 56-bit number
        whose byte i is object byte i: the top j bits of byte j - 1 below the
        low 7 - j bits of byte j. Missing object bytes count as zero. */
    void packGroup (const juce::uint8* in, int numIn, juce::uint8* out, int numOut) noexcept
    {
        for (int j = 0; j < numOut; ++j)
        {
            unsigned int slice = 0;

            if (j > 0 && j - 1 < numIn)
                slice |= (unsigned int) in[j - 1] >> (8 - j);

            if (j < numIn)
                slice |= (unsigned int) in[j] << j;

            out[j] = (juce::uint8) (slice & 0x7F);
        }
    }

    /** Object byte i of a group is the low bits of packed byte i shifted down
        by i, below packed byte i + 1 shifted up by 7 - i, modulo 256. Missing
        packed bytes count as zero. */
    void unpackGroup (const juce::uint8* in, int numIn, juce::uint8* out, int numOut) noexcept
    {
        for (int i = 0; i < numOut; ++i)
        {
            unsigned int value = (unsigned int) in[i] >> i;

            if (i + 1 < numIn)
                value |= (unsigned int) in[i + 1] << (7 - i);

            out[i] = (juce::uint8) (value & 0xFF);
        }
    }
}

//==============================================================================
size_t vuxclass::packedSize (size_t numObjectBytes) noexcept
{
    const auto remainder = numObjectBytes % objectBytesPerGroup;
    return (numObjectBytes / objectBytesPerGroup) * packedBytesPerGroup
         + (remainder > 0 ? remainder + 1 : 0);
}

size_t vuxclass::unpackedSize (size_t numPackedBytes) noexcept
{
    const auto remainder = numPackedBytes % packedBytesPerGroup;
    return (numPackedBytes / packedBytesPerGroup) * objectBytesPerGroup
         + (remainder > 1 ? remainder - 1 : 0);
}

//==============================================================================
void vuxclass::DATA_PACK (const juce::MemoryBlock& objectBytes)
{
    DATA_PACK (objectBytes.getData(), objectBytes.getSize());
}

void vuxclass::DATA_PACK (const void* objectBytes, size_t numBytes)
{
    // Built apart and swapped in, so the input may be the result itself.
    juce::MemoryBlock packed (packedSize (numBytes), false);

    auto* in = static_cast<const juce::uint8*> (objectBytes);
    auto* out = static_cast<juce::uint8*> (packed.getData());

    for (size_t pos = 0; pos < numBytes; pos += objectBytesPerGroup)
    {
        const auto numIn = (int) juce::jmin ((size_t) objectBytesPerGroup, numBytes - pos);
        const auto numOut = numIn < objectBytesPerGroup ? numIn + 1 : packedBytesPerGroup;
        packGroup (in + pos, numIn, out, numOut);
        out += numOut;
    }

    result.swapWith (packed);
}

//==============================================================================
void vuxclass::DATA_UN_PACK (const juce::MemoryBlock& packedBytes)
{
    DATA_UN_PACK (packedBytes.getData(), packedBytes.getSize());
}

void vuxclass::DATA_UN_PACK (const void* packedBytes, size_t numBytes)
{
    auto* in = static_cast<const juce::uint8*> (packedBytes);

    if (numBytes > 0 && in[numBytes - 1] == DeviceMessage::endOfExclusive)
        --numBytes;

    juce::MemoryBlock unpacked (unpackedSize (numBytes), false);
    auto* out = static_cast<juce::uint8*> (unpacked.getData());

    for (size_t pos = 0; pos < numBytes; pos += packedBytesPerGroup)
    {
        const auto numIn = (int) juce::jmin ((size_t) packedBytesPerGroup, numBytes - pos);
        const auto numOut = numIn - 1;      // a lone last byte gives nothing

        if (numOut > 0)
        {
            unpackGroup (in + pos, numIn, out, numOut);
            out += numOut;
        }
    }

    result.swapWith (unpacked);
}

//==============================================================================
void vuxclass::memTrimLeft (int n, const juce::MemoryBlock& block)
{
    const auto start = (size_t) juce::jmax (0, n);

    if (start >= block.getSize())
    {
        result.setSize (0);
        return;
    }

    // Built apart and swapped in, so trimming the result itself stays safe.
    juce::MemoryBlock trimmed (static_cast<const char*> (block.getData()) + start, block.getSize() - start);
    result.swapWith (trimmed);
}
