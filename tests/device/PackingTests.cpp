/*
 * Checks the conversion between 8-bit object bytes and the 7-bit bytes a MIDI message can carry,
 * in both directions. Small helpers run each conversion on a fresh vuxclass and hand back its
 * result as plain bytes. Hand-worked groups pin the format; longer and random data is compared
 * with reference conversions that treat a group as one 56-bit number. The remaining cases cover
 * sizes, a result used as its own input, and cutting off a message's front.
 */
#include <gtest/gtest.h>

#include "device/vuxclass.h"
#include "support/Bytes.h"

#include <vector>

namespace
{
    Bytes pack (const Bytes& objectBytes)
    {
        vuxclass packer;
        packer.DATA_PACK (objectBytes.data(), objectBytes.size());
        return bytesOf (packer.result);
    }

    Bytes unpack (const Bytes& packedBytes)
    {
        vuxclass unpacker;
        unpacker.DATA_UN_PACK (juce::MemoryBlock (packedBytes.data(), packedBytes.size()));
        return bytesOf (unpacker.result);
    }

    Bytes withF7 (Bytes bytes)
    {
        bytes.push_back (0xF7);
        return bytes;
    }

    /** The packing as the instrument documents it: seven bytes as one
        little-endian 56-bit number, sent as its 7-bit slices lowest first; a
        partial group of r bytes sends r + 1 slices. Written independently of
        the production code's per-byte shifts. */
    Bytes referencePack (const Bytes& in)
    {
        Bytes out;

        for (size_t pos = 0; pos < in.size(); pos += 7)
        {
            const auto count = std::min<size_t> (7, in.size() - pos);
            juce::uint64 number = 0;

            for (size_t i = 0; i < count; ++i)
                number |= (juce::uint64) in[pos + i] << (8 * i);

            // r bytes are 8r bits and r + 1 slices hold 7r + 7, so the top 7 - r bits of the last
            // slice are zero. For 41 42 43 (hex) the number is 0x434241 and its four slices are
            // 41, 04, 0D and 02.
            const auto slices = count == 7 ? 8 : count + 1;

            for (size_t j = 0; j < slices; ++j)
                out.push_back ((juce::uint8) ((number >> (7 * j)) & 0x7F));
        }

        return out;
    }

    Bytes randomBytes (juce::Random& random, size_t size, int limit = 256)
    {
        Bytes bytes (size);

        for (auto& b : bytes)
            b = (juce::uint8) random.nextInt (limit);

        return bytes;
    }
}

//==============================================================================
TEST (Packing, KnownGroupsPackAndUnpackBothWays)
{
    struct Case { const char* what; Bytes object; Bytes packed; };
    // In the fifth row the 0x80 is the last byte of its group, so its set bit is bit 55 of the
    // number: the top bit, 0x40, of the eighth slice. The 0x81 then starts a group of its own and
    // takes two packed bytes.
    const Case cases[] =
    {
        { "three letters",     { 0x41, 0x42, 0x43 },                          { 0x41, 0x04, 0x0D, 0x02 } },
        { "seven FF",          Bytes (7, 0xFF),                               Bytes (8, 0x7F) },
        { "one high bit",      { 0x80 },                                      { 0x00, 0x01 } },
        { "five bytes alone",  { 0x01, 0x80, 0xFF, 0x10, 0xAA },              { 0x01, 0x00, 0x7E, 0x07, 0x21, 0x15 } },
        { "group then one",    { 0, 0, 0, 0, 0, 0, 0x80, 0x81 },              { 0, 0, 0, 0, 0, 0, 0, 0x40, 0x01, 0x01 } },
        { "empty",             {},                                            {} }
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (pack (c.object), c.packed) << c.what;
        EXPECT_EQ (unpack (c.packed), c.object) << c.what;
        EXPECT_EQ (unpack (withF7 (c.packed)), c.object) << c.what << " with F7";
    }
}

TEST (Packing, ALoneLastPackedByteCarriesNoObjectByte)
{
    EXPECT_TRUE (unpack ({ 0x41 }).empty());
    // The F7 must be dropped before the group is counted. Taken as a second slice it would make
    // two packed bytes and yield one object byte.
    EXPECT_TRUE (unpack ({ 0x41, 0xF7 }).empty());
    EXPECT_TRUE (unpack ({ 0xF7 }).empty());
    // 0x41 gives bits 0 to 6 and 0x01 gives bit 7: 0x41 + 0x80 = 0xC1.
    EXPECT_EQ (unpack ({ 0x41, 0x01 }), Bytes ({ 0xC1 }));

    // Nine packed bytes: one whole group and a lone byte that gives nothing.
    EXPECT_EQ (unpack (Bytes (9, 0x7F)), Bytes (7, 0xFF));
}

TEST (Packing, SizesFollowTheGroupsOfSevenAndEight)
{
    struct Case { size_t objectBytes; size_t packedBytes; };
    // 100 bytes are 14 groups of 7 and 2 over: 14 x 8 + 3 = 115. 2048 bytes are 292 groups and 4
    // over: 292 x 8 + 5 = 2341.
    const Case cases[] = { { 0, 0 }, { 1, 2 }, { 6, 7 }, { 7, 8 }, { 8, 10 }, { 100, 115 }, { 2048, 2341 } };

    for (auto c : cases)
    {
        EXPECT_EQ (vuxclass::packedSize (c.objectBytes), c.packedBytes) << c.objectBytes;
        EXPECT_EQ (vuxclass::unpackedSize (c.packedBytes), c.objectBytes) << c.packedBytes;
        EXPECT_EQ (pack (Bytes (c.objectBytes, 0xA5)).size(), c.packedBytes) << c.objectBytes;
    }
}

TEST (Packing, EveryLengthUpToFortyComesBackUnchanged)
{
    juce::Random random (6);

    for (size_t length = 0; length <= 40; ++length)
    {
        const auto object = randomBytes (random, length);
        const auto packed = pack (object);

        EXPECT_EQ (packed, referencePack (object)) << length;
        EXPECT_EQ (unpack (packed), object) << length;
        EXPECT_EQ (unpack (withF7 (packed)), object) << length;
    }
}

TEST (Packing, RandomObjectsUpTo64KiBRoundTripAsSevenBitData)
{
    // The seed differs between runs, so the trace prints it with a failure and the same data can
    // be made again.
    const auto seed = juce::Random::getSystemRandom().nextInt64();
    juce::Random random (seed);
    SCOPED_TRACE ("seed " + juce::String (seed).toStdString());

    for (int round = 0; round < 60; ++round)
    {
        const auto length = (size_t) random.nextInt (65537);
        const auto object = randomBytes (random, length);
        const auto packed = pack (object);

        ASSERT_EQ (packed, referencePack (object)) << length;
        // A byte of 0x80 or more would be read as a MIDI status byte inside the message.
        ASSERT_TRUE (std::all_of (packed.begin(), packed.end(), [] (auto b) { return b < 0x80; })) << length;
        ASSERT_EQ (unpack (withF7 (packed)), object) << length;
    }
}

TEST (Packing, UnpackingReadsAnySevenBitStreamAsTheBitsItCarries)
{
    // Also streams the packer never makes (bits set beyond a partial group's
    // data), as a corrupted or foreign message may hold.
    auto referenceUnpack = [] (const Bytes& in)
    {
        Bytes out;

        for (size_t pos = 0; pos < in.size(); pos += 8)
        {
            const auto count = std::min<size_t> (8, in.size() - pos);
            juce::uint64 number = 0;

            for (size_t j = 0; j < count; ++j)
                number |= (juce::uint64) in[pos + j] << (7 * j);

            // n slices give n - 1 bytes, so a lone slice gives none, and bits above them are
            // dropped: 41 7F (hex) is the number 0x3FC1 and yields only C1.
            for (size_t i = 0; i + 1 < count; ++i)
                out.push_back ((juce::uint8) (number >> (8 * i)));
        }

        return out;
    };

    juce::Random random (66);

    for (int round = 0; round < 500; ++round)
    {
        const auto packed = randomBytes (random, (size_t) random.nextInt (50), 0x80);
        ASSERT_EQ (unpack (packed), referenceUnpack (packed)) << packed.size();
    }
}

TEST (Packing, TheResultMayBeItsOwnInput)
{
    vuxclass block;
    const Bytes object { 1, 2, 3, 250, 251, 252, 253, 254, 255 };

    block.DATA_PACK (object.data(), object.size());
    // The input is the member that receives the output, so its bytes must be read before they are
    // overwritten. The nine object bytes were packed to 8 + 3 = 11.
    block.DATA_UN_PACK (block.result);
    EXPECT_EQ (bytesOf (block.result), object);

    block.memTrimLeft (3, block.result);
    EXPECT_EQ (bytesOf (block.result), Bytes (object.begin() + 3, object.end()));
}

TEST (Packing, TrimmingCutsTheFrontOff)
{
    const Bytes message { 0x07, 0x46, 0x08, 0x00, 0x02, 0, 0, 3, 4, 0, 1, 0x41, 0x04, 0xF7 };
    const juce::MemoryBlock block (message.data(), message.size());

    struct Case { int n; Bytes expected; };
    // An n at or past the end gives an empty result, and zero or a negative n leaves the message
    // whole. With 11 of the 14 bytes cut, three remain.
    const Case cases[] =
    {
        { 11, { 0x41, 0x04, 0xF7 } },
        { 13, { 0xF7 } },
        { 0,  message },
        { -3, message },
        { 14, {} },
        { 99, {} }
    };

    for (auto& c : cases)
    {
        vuxclass trimmer;
        trimmer.memTrimLeft (c.n, block);
        EXPECT_EQ (bytesOf (trimmer.result), c.expected) << c.n;
    }
}
