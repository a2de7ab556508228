// The instrument's replies travel to the plug-in and land in the object
// models. Requests and dumps leave through the plug-in's output port to the
// emulated instrument; its replies come back through the plug-in's input
// port, whose SysEx collection hands them to the device-message dispatcher.

#include "CodecTestSupport.h"
#include "controller/MIDI_PORTS_Control.h"
#include "controller/MidiInTestSupport.h"
#include "support/Bytes.h"

namespace
{
    using Snapshot = std::map<std::string, juce::MemoryBlock>;
    using Names = std::set<std::string>;

    // Used both as the part byte of a request and as the index into programEdits, so a reply filed
    // under another part shows up as a change with a wrong prefix, such as part2.main.
    constexpr int part = 3;

    // Declaration order matters: buffers is built from the session's instrument, so session has to
    // come before it and is destroyed after it. The state is made in the constructor body, once
    // the folder and the port names are ready.
    struct CodecEndToEnd : public ::testing::Test
    {
        // The folder is emptied and the port names are saved before the state is made, since the
        // tests expect its ports to be open straight away. The differing programs make replies
        // differ from what the blocks hold; equal bytes would leave a snapshot unchanged.
        CodecEndToEnd()
        {
            TestDataFolder::clear();
            EmulatorSession::saveEmulatorPortNames();
            state = std::make_unique<MidiCntrState>();

            // The plug-in's channel 3 plays program 1; the instrument's part 3 another one.
            buffers.programOnPart[part] = 7;
            buffers.currentMulti = 2;

            // Long replies come in pieces, as a driver hands them over.
            buffers.setPieceSize (128);
        }

        ~CodecEndToEnd() override
        {
            // As a member, the state would otherwise be destroyed only after this body, with the
            // folder already cleared; here it goes first, while the session and the buffers still
            // exist.
            state.reset();
            TestDataFolder::clear();
        }

        /** Sends a request through the output port and waits until the
            plug-in's input has handled the reply: the reply is on its way to
            the input once sent, and the input handles messages in order. */
        void ask (int messageClass, int buffer, int index = 0, int askedPart = part)
        {
            // The wait is for a running total, so each request has to go through this method and
            // bring one reply. A failed ASSERT leaves only this method: the calling test goes on,
            // but is marked as failed.
            state->SEND_torm_SYSEX (EmulatedObjectBuffers::requestPayload (messageClass, askedPart, buffer, index));
            ASSERT_TRUE (buffers.waitForReplies (++replies)) << "class " << messageClass << " buffer " << buffer;
            ASSERT_TRUE (midiin::waitForInputHandled (*session.instrument, *state, drained)) << "class " << messageClass;
        }

        /** Asks, and returns which blocks and change fields the reply changed. */
        Names changesOf (int messageClass, int buffer, int index = 0)
        {
            // Both snapshots are copies, so the comparison also catches blocks that the reply had
            // no business touching.
            const auto before = codecSnapshot (state->zt3);
            ask (messageClass, buffer, index);
            return changedBetween (before, codecSnapshot (state->zt3));
        }

        ZT3Class& codec()   { return state->zt3; }

        EmulatorSession session;
        EmulatedObjectBuffers buffers { *session.instrument };
        std::unique_ptr<MidiCntrState> state;
        midiin::Drained drained;
        int replies = 0;
    };

    // std::includes needs both ranges sorted, which std::set gives. An empty set of changes
    // passes, so callers check separately that the data landed.
    bool isSubset (const Names& changed, const Names& allowed)
    {
        return std::includes (allowed.begin(), allowed.end(), changed.begin(), changed.end());
    }
}

//==============================================================================
TEST_F (CodecEndToEnd, ProgramBuffersOfAPartLandInTheirBlocks)
{
    ASSERT_TRUE (state->midiPorts->outputOpen);
    ASSERT_TRUE (state->midiPorts->inputOpen);
    auto& edit = *codec().programEdits[part];
    ChangeCounter messages (edit);

    const auto program = buffers.programBytes (part);
    const BoundedBytes view (program);
    // The name table is cut out of the program by the program's own layout, which gives the bytes
    // that buffer 4 should deliver.
    const auto tableStart = (int) ProgramLayout::nameTableStart (view);
    const auto nameTable = blockAt (program, tableStart, (int) ProgramLayout::nameTableEnd (view) - tableStart);

    struct Case
    {
        int buffer, layer;
        Names changes;
        int code;                                   // -1: no code
        std::function<juce::MemoryBlock()> landed;  // what now holds the data
        juce::MemoryBlock expected;
    };

    // A layer's change code is its own number, so layer 2 gives 2, while the other buffers have
    // fixed codes. Buffer 2 leaves only a code behind and buffer 0 nothing at all; their empty
    // functions skip the data check.
    const Case cases[] =
    {
        { 1, 2, { "part3.layer2", "part3.codes" }, 2,  [&] { return edit.getLayerBytes (2); }, buffers.layerBytes (part, 2) },
        { 4, 0, { "part3.common", "part3.codes" }, 33, [&] { return edit.getCommonBlock(); }, nameTable },
        { 6, 0, { "part3.main", "part3.codes" },   36, [&] { return edit.getMainBlock(); },   blockAt (program, 0, 250) },
        { 2, 0, { "part3.codes" },                 35, {}, {} },
        { 0, 0, {},                                -1, {}, {} },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE ("buffer " + std::to_string (c.buffer));
        // Settling first delivers what earlier steps left pending, so that it is not counted for
        // this reply.
        const auto messagesBefore = messages.settle();

        EXPECT_EQ (changesOf (0x02, c.buffer, c.layer), c.changes);

        if (c.landed)
        {
            EXPECT_EQ (c.landed(), c.expected);
        }

        if (c.code >= 0)
        {
            EXPECT_EQ (edit.getChangeCodes().getLast(), c.code);
        }

        // Only whether a message came is compared, not how many, because a ChangeBroadcaster may
        // merge several changes into one message.
        EXPECT_EQ (messages.settle() > messagesBefore, c.code >= 0);
    }

    // A layer is all of its 318 bytes.
    EXPECT_EQ (edit.getLayerBytes (2).getSize(), 318u);
}

TEST_F (CodecEndToEnd, MasterBuffersReplaceTheMastersBuffers)
{
    ChangeCounter messages (*codec().master);
    // Indexed by buffer: 0 gives 3, 1 gives 2, 2 gives 1 and 3 gives 4.
    const int codes[] = { 3, 2, 1, 4 };

    for (int buffer = 0; buffer < 4; ++buffer)
    {
        SCOPED_TRACE ("buffer " + std::to_string (buffer));
        // Not const, because names that begin with "part" are taken out for buffer 3. A name such
        // as programInfo does not begin that way and would still fail the check.
        auto changed = changesOf (0x04, buffer);

        // Buffer 3 holds the instrument's programs per channel: the channels
        // take them up, so their program copies may change with it.
        if (buffer == 3)
            for (auto it = changed.begin(); it != changed.end();)
                it = it->rfind ("part", 0) == 0 ? changed.erase (it) : std::next (it);

        // A subset is enough here, as a buffer may already hold the same bytes; the next two
        // checks pin down the contents and the code.
        EXPECT_TRUE (isSubset (changed, { "master" + std::to_string (buffer), "master.code" }));
        EXPECT_EQ (codec().master->getBuffer (buffer), buffers.masterBytes (buffer));
        EXPECT_EQ (codec().master->changeCode, codes[buffer]);
        // The count runs on through the loop and is settled in each round, so every buffer has to
        // add exactly one message.
        EXPECT_EQ (messages.settle(), buffer + 1);
    }
}

TEST_F (CodecEndToEnd, MultiBuffersPatchTheEditedMulti)
{
    auto& multi = *codec().editedMulti;
    ChangeCounter messages (multi);
    const auto source = buffers.multiBytes();

    struct Case
    {
        int buffer, zone;
        Names allowed;
        int code;
        std::function<bool()> landed;
    };

    // Buffer 0 fills bytes 0 to 19 and 23 to 67 of the common part, so bytes 20 to 22 are left out
    // of the comparison. Buffer 1 continues at 68 and ends at 68 + 394 = 462. For buffer 2 the
    // code is the zone number.
    const Case cases[] =
    {
        { 0, 0, { "multi.common", "multi.codes" }, 16, [&]
          {
              const auto common = multi.common->getCommonBytes();
              return blockAt (common, 0, 20) == blockAt (source, 0, 20) && blockAt (common, 23, 45) == blockAt (source, 23, 45);
          } },
        { 1, 0, { "multi.common", "multi.codes" }, 17, [&]
          { return blockAt (multi.common->getCommonBytes(), 68, 394) == blockAt (source, 68, 394); } },
        { 2, 1, { "multi.zone1", "multi.codes" }, 1, [&]
          { return multi.zones[1]->getZoneBytes().getSize() > 1000; } },
        { 0x33, 0, { "multi.received", "multi.codes" }, 200, [&]
          { const juce::ScopedLock sl (multi.bytesLock); return multi.receivedBlock == source; } },
        { 5, 0, {}, -1, [] { return true; } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE ("buffer " + std::to_string (c.buffer));
        const auto messagesBefore = messages.settle();
        const auto changed = changesOf (0x0B, c.buffer, c.zone);

        // The block itself may stay equal if it already held these bytes, but the list of codes
        // has to change wherever a code is expected.
        EXPECT_TRUE (isSubset (changed, c.allowed));
        EXPECT_TRUE (c.landed());

        if (c.code >= 0)
        {
            EXPECT_TRUE (changed.count ("multi.codes"));
            EXPECT_EQ (multi.getChangeCodes().getLast(), c.code);
        }

        EXPECT_EQ (messages.settle() > messagesBefore, c.code >= 0);
    }
}

TEST_F (CodecEndToEnd, EffectChainBuffersChangeNoObject)
{
    // The helper still insists on a reply, so an instrument that stays silent fails the test
    // instead of passing as "nothing changed".
    for (int buffer : { 0, 16, 32 })
        EXPECT_TRUE (changesOf (0x0D, buffer).empty()) << "buffer " << buffer;
}

TEST_F (CodecEndToEnd, ADumpedProgramReadsBackByteForByte)
{
    juce::MemoryBlock nameTable;
    codec().PROGRAM_exportINFO (5, nameTable);
    // Without this an empty export would compare equal to an empty read-back.
    ASSERT_GT (nameTable.getSize(), 20u);

    auto wholeProgram = codec().programBank->store.GetItem (5);

    // The data is held by pointer so that the const table can still hand Dump_Print a block that
    // is not const.
    struct Case { int buffer, operation; juce::MemoryBlock* data; std::function<juce::MemoryBlock()> readBack; };
    const Case cases[] =
    {
        { 4, 3, &nameTable,    [&] { return codec().programEdits[part]->getCommonBlock(); } },
        { 6, 1, &wholeProgram, [&] { return codec().programEdits[part]->getMainBlock(); } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE ("buffer " + std::to_string (c.buffer));
        // The second round would otherwise find the first round's dump and request, and front()
        // would return the wrong message.
        session.instrument->clearReceived();

        juce::MemoryBlock payload;
        ZT3Class::Dump_Print (part, c.buffer, *c.data, c.operation, payload);
        state->SEND_torm_SYSEX (payload);
        ASSERT_TRUE (session.instrument->waitForReceived (1));

        const auto sent = session.instrument->getReceivedBytes().front();
        // Dump_Print puts 11 bytes before the data, and the wire has 12: the two zeros after 0x07
        // have become 0x46, 0x08, 0x00.
        const std::vector<juce::uint8> head { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00,
                                              (juce::uint8) part, (juce::uint8) c.buffer, 0x00, (juce::uint8) c.operation };
        EXPECT_TRUE (std::equal (head.begin(), head.end(), sent.begin())) << juce::String::toHexString (sent.data(), (int) juce::jmin<size_t> (sent.size(), 20));
        EXPECT_EQ (sent.back(), 0xF7);
        EXPECT_EQ (buffers.keptDump (part, c.buffer), *c.data);

        ask (0x02, c.buffer);
        EXPECT_EQ (c.readBack(), *c.data);
    }
}

TEST_F (CodecEndToEnd, RepliesHaveTheInstrumentsLengths)
{
    struct Case { const char* what; EmulatedObjectBuffers::Bytes reply; size_t lengthWithoutF0; };
    // Every 7 data bits take one wire byte. For multi buffer 0 the 20 name bytes go unpacked and
    // 45 bytes pack into 52, so 11 + 20 + 52 + 1 = 84. For multi buffer 1, 394 bytes pack into
    // 451, and 451 + 12 = 463.
    const Case cases[] =
    {
        { "program buffer 0", buffers.programBuffer (part, 0, 0), 184 },
        { "program buffer 1", buffers.programBuffer (part, 1, 4), 376 },
        { "program buffer 2", buffers.programBuffer (part, 2, 0), 118 },
        { "multi buffer 0",   buffers.multiBuffer (0, 0),         84 },
        { "multi buffer 1",   buffers.multiBuffer (1, 0),         463 },
    };

    for (auto& c : cases)
        EXPECT_EQ (c.reply.size() - 1, c.lengthWithoutF0) << c.what;
}
