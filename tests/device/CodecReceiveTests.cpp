// The codec's receive handlers on their own: which messages they take, by
// length, buffer, part, layer and zone, and that they read nothing a message
// does not hold.

#include "BankTestSupport.h"
#include "CodecTestSupport.h"
#include "support/Bytes.h"

namespace
{
    /** A device message as the dispatcher holds it: without its F0, in a block of exactly its size. */
    juce::MemoryBlock held (const Bytes& wire)
    {
        // The wire message must not be empty, or the size would wrap around. The shortest one made
        // here is F0 F7, which leaves a single byte.
        return juce::MemoryBlock (wire.data() + 1, wire.size() - 1);
    }

    // The step of 7 shares no factor with 256, so the values repeat only after 256 bytes and data
    // shifted by one position compares unequal. Different first values tell two blocks in one test
    // apart.
    juce::MemoryBlock counting (int size, int first = 0)
    {
        juce::MemoryBlock block ((size_t) size);

        for (int i = 0; i < size; ++i)
            block[i] = (char) (first + i * 7);

        return block;
    }

    /** The reply with one packed byte more or less before its F7. */
    Bytes resized (Bytes wire, int delta)
    {
        // Both branches keep F7 as the last byte, so the message stays well framed and only its
        // length is wrong. With a delta of -2 the two bytes just before F7 go; the filler 0x11 is
        // below 0x80 and so a valid SysEx data byte.
        if (delta > 0)
            wire.insert (wire.end() - 1, (size_t) delta, 0x11);
        else
            wire.erase (wire.end() - 1 + delta, wire.end() - 1);

        return wire;
    }

    // Each test gets a new codec and calls its handlers directly, with no ports or threads
    // between, so results can be checked right after the call.
    struct CodecReceive : public ::testing::Test
    {
        ZT3Class codec;
    };
}

//==============================================================================
TEST_F (CodecReceive, ALayerIsTheWhole318BytesFromTheFirstDataByte)
{
    // 318 bytes pack into 364; with the 11 header bytes and F7 that is the
    // 376-byte message. Reading one byte later would lose the layer's first
    // packed byte and leave 317 shifted bytes.
    const auto layer = counting (318, 3);
    // The arguments are class, part, buffer and index, then bytes that travel as they are, then
    // bytes that get packed.
    const auto message = held (EmulatedObjectBuffers::reply (0x02, 3, 1, 5, {}, layer));
    ASSERT_EQ (message.getSize(), 376u);

    codec.ReceiveBUFR_Program (message, 3, 1, 5);

    EXPECT_EQ (codec.programEdits[3]->getLayerBytes (5), layer);
    // The whole list is compared, so a second code for the same message would fail too.
    EXPECT_EQ (codec.programEdits[3]->getChangeCodes(), juce::Array<short> { 5 });
}

TEST_F (CodecReceive, FixedLengthBuffersTakeOnlyTheirLength)
{
    struct Case
    {
        const char* what;
        Bytes reply;
        std::function<void (const juce::MemoryBlock&)> receive;
        std::function<juce::Array<short>()> codes;
        short code;
    };

    auto& edit = *codec.programEdits[3];
    auto& multi = *codec.editedMulti;

    // Each reply is built with the data size its buffer calls for: 318, 92, 20 + 45 and 394 bytes.
    // The wrong lengths are derived from it in the loop.
    const Case cases[] =
    {
        { "program buffer 1", EmulatedObjectBuffers::reply (0x02, 3, 1, 0, {}, counting (318)),
          [&] (auto& m) { codec.ReceiveBUFR_Program (m, 3, 1, 0); }, [&] { return edit.getChangeCodes(); }, 0 },
        { "program buffer 2", EmulatedObjectBuffers::reply (0x02, 3, 2, 0, {}, counting (92)),
          [&] (auto& m) { codec.ReceiveBUFR_Program (m, 3, 2, 0); }, [&] { return edit.getChangeCodes(); }, 35 },
        { "multi buffer 0",   EmulatedObjectBuffers::reply (0x0B, 0, 0, 0, Bytes (20, 0x41), counting (45)),
          [&] (auto& m) { codec.ReceiveBUFR_Setup (m, 0, 0); }, [&] { return multi.getChangeCodes(); }, 16 },
        { "multi buffer 1",   EmulatedObjectBuffers::reply (0x0B, 0, 1, 0, {}, counting (394)),
          [&] (auto& m) { codec.ReceiveBUFR_Setup (m, 1, 0); }, [&] { return multi.getChangeCodes(); }, 17 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // One snapshot covers all the wrong lengths. For program buffer 1 the wire message has 377
        // bytes, so delta runs from -375, which leaves F0 F7, up to 3.
        const auto before = codecSnapshot (codec);

        // Every shorter message, down to nothing, and a few longer ones.
        for (int delta = -(int) c.reply.size() + 2; delta <= 3; ++delta)
            if (delta != 0)
                c.receive (held (resized (c.reply, delta)));

        EXPECT_TRUE (changedBetween (before, codecSnapshot (codec)).empty());

        // The right length has to come after the comparison, because it changes the codes.
        c.receive (held (c.reply));
        EXPECT_EQ (c.codes().getLast(), c.code);
    }
}

TEST_F (CodecReceive, MultiPartsLandOnlyInsideTheCommonPart)
{
    auto& common = *codec.editedMulti->common;
    // 462 zero bytes are just enough for both parts, as 68 + 394 = 462, and any byte written
    // outside them shows up as non-zero.
    common.setCommonBytes (juce::MemoryBlock (462, true));

    const Bytes name (20, 0x4D);
    codec.ReceiveBUFR_Setup (held (EmulatedObjectBuffers::reply (0x0B, 0, 0, 0, name, counting (45, 1))), 0, 0);
    codec.ReceiveBUFR_Setup (held (EmulatedObjectBuffers::reply (0x0B, 0, 1, 0, {}, counting (394, 2))), 1, 0);

    const auto bytes = common.getCommonBytes();
    ASSERT_EQ (bytes.getSize(), 462u);
    EXPECT_EQ (juce::MemoryBlock (bytes.begin(), 20), juce::MemoryBlock (name.data(), 20));
    EXPECT_EQ (juce::MemoryBlock (bytes.begin() + 20, 3), juce::MemoryBlock (3, true));   // between name and head
    // The head takes bytes 23 to 67 and the next part starts right behind it at 68, so an error of
    // one in either offset makes one of these comparisons fail.
    EXPECT_EQ (juce::MemoryBlock (bytes.begin() + 23, 45), counting (45, 1));
    EXPECT_EQ (juce::MemoryBlock (bytes.begin() + 68, 394), counting (394, 2));

    // A common part shorter than the data keeps its length.
    common.setCommonBytes (juce::MemoryBlock (100, true));
    // Data from byte 68 on would need 462 bytes, but the block has 100. Growing it would show in
    // the length, which is all that is checked here.
    codec.ReceiveBUFR_Setup (held (EmulatedObjectBuffers::reply (0x0B, 0, 1, 0, {}, counting (394, 2))), 1, 0);
    EXPECT_EQ (common.getCommonBytes().getSize(), 100u);
}

TEST_F (CodecReceive, AZoneIsTakenUpToOnePastTheZoneCount)
{
    auto& multi = *codec.editedMulti;
    const auto zoneBytes = counting (40);
    auto zoneMessage = [&] (int zone) { return held (EmulatedObjectBuffers::reply (0x0B, 0, 2, zone, {}, zoneBytes)); };

    struct Case { int zoneCount; int zone; bool taken; };
    // With a count of 5, zone 6 is still taken and 7 is not. Zone 16 is refused although it is one
    // past 15, so there is a fixed upper limit as well. A count that cannot be read acts like 0:
    // zone 1 is taken, zone 2 is not.
    const Case cases[] =
    {
        { 5, 6, true }, { 5, 7, false }, { 5, 0, true }, { 15, 16, false }, { 5, -1, false },
        { -1, 1, true }, { -1, 2, false },   // a common part too short to hold the count
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE ("count " + std::to_string (c.zoneCount) + " zone " + std::to_string (c.zone));
        // The count sits in byte 67, so a block of 60 bytes cannot hold it, while 462 is the full
        // length.
        juce::MemoryBlock common (c.zoneCount < 0 ? 60 : 462, true);

        if (c.zoneCount >= 0)
            common[67] = (char) c.zoneCount;

        multi.common->setCommonBytes (std::move (common));
        // Read after the common part is set, so that only the zone message can add to the number.
        const auto codesBefore = multi.getChangeCodes().size();

        codec.ReceiveBUFR_Setup (zoneMessage (c.zone), 2, c.zone);

        EXPECT_EQ (multi.getChangeCodes().size() > codesBefore, c.taken);

        // The guard also keeps refused numbers such as -1 from being used as an index into the
        // zones.
        if (c.taken)
        {
            EXPECT_EQ (multi.zones[c.zone]->getZoneBytes(), zoneBytes);
            EXPECT_EQ (multi.getChangeCodes().getLast(), c.zone);
        }
    }
}

TEST_F (CodecReceive, PartsLayersAndBuffersThatDoNotExistAreIgnored)
{
    const auto before = codecSnapshot (codec);
    const auto common = held (EmulatedObjectBuffers::reply (0x02, 0, 4, 0, {}, counting (30)));
    // Of the length a layer needs, so a refusal below comes from the layer number and not from the
    // length check.
    const auto layer = held (EmulatedObjectBuffers::reply (0x02, 0, 1, 0, {}, counting (318)));

    for (int part : { -1, 16, 0x20, 127 })
        codec.ReceiveBUFR_Program (common, part, 4, 0);

    // A layer's number doubles as its change code. Layers 33 and 35, if taken, would look like the
    // codes of buffers 4 and 2.
    for (int layerNumber : { -1, 32, 33, 35 })
        codec.ReceiveBUFR_Program (layer, 0, 1, layerNumber);

    for (int buffer : { 3, 5, 7, 0x33 })
        codec.ReceiveBUFR_Program (common, 0, buffer, 0);

    for (int buffer : { -1, 4, 0x33 })
        codec.ReceiveBUFR_Master (common, buffer);

    for (int buffer : { 3, 4, 6, 0x32 })
        codec.ReceiveBUFR_Setup (common, buffer, 0);

    EXPECT_TRUE (changedBetween (before, codecSnapshot (codec)).empty());
}

TEST_F (CodecReceive, ProgramInfoOnlyForAProgramTheBankHolds)
{
    loadStore (codec.programBank->store, programObjectType, { { 12, filledBlock (300) } });
    const auto info = counting (40);
    auto message = [&] { return held (EmulatedObjectBuffers::reply (0x02, 0x20, 4, 0, {}, info)); };

    // The missing program has to be tried first, while the info block is still empty and the
    // change code 0; afterwards a refusal would not show in these checks.
    codec.Receive_ROM_ProgramInfo (message(), 13);
    EXPECT_TRUE (codec.programBank->getInfoBlock().isEmpty());
    EXPECT_EQ (codec.programBank->changeCode, 0);

    codec.Receive_ROM_ProgramInfo (message(), 12);
    EXPECT_EQ (codec.programBank->getInfoBlock(), info);
    EXPECT_EQ (codec.programBank->changeCode, 33);
    EXPECT_EQ (codec.programBank->changeIndex, 12);

    // A multi's info is kept whether or not the bank holds the multi.
    codec.Receive_ROM_SetupInfo (message(), 40);
    EXPECT_EQ (codec.multiBank->getInfoBlock(), info);
    EXPECT_EQ (codec.multiBank->changeIndex, 40);
}

TEST_F (CodecReceive, DumpPayloadFrame)
{
    struct Case { int part, buffer, operation; juce::MemoryBlock data; std::vector<juce::uint8> expected; };
    // Without data the frame is 11 header bytes and F7. In the second case three bytes pack into
    // four, lowest bits first: 0x41 keeps its low 7 bits, 0x42 gives 0x02 shifted by one, or 0x04,
    // 0x43 adds 0x0C to the 1 left over from 0x42, or 0x0D, and its top bits leave 0x02.
    const Case cases[] =
    {
        { 2, 4, 3, {}, { 0xF0, 0x07, 0, 0, 0x02, 0, 0, 2, 4, 0, 3, 0xF7 } },
        { 15, 0, 1, juce::MemoryBlock ("\x41\x42\x43", 3), { 0xF0, 0x07, 0, 0, 0x02, 0, 0, 15, 0, 0, 1, 0x41, 0x04, 0x0D, 0x02, 0xF7 } },
    };

    for (auto& c : cases)
    {
        auto data = c.data;
        // The old text has to vanish completely: Dump_Print replaces the contents of its output
        // block and does not append to them.
        juce::MemoryBlock out ("old contents", 12);
        ZT3Class::Dump_Print (c.part, c.buffer, data, c.operation, out);
        EXPECT_EQ (out, juce::MemoryBlock (c.expected.data(), c.expected.size()));
    }
}
