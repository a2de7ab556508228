// The pieces of the transfer: the mailbox hand-over between threads, the
// request bytes, the reading of damaged replies and the progress display.

#include <gtest/gtest.h>

#include <malloc.h>
#include <thread>

#include "controller/MidiCntrState.h"
#include "device/DeviceMessage.h"
#include "device/FIFO_Class.h"
#include "device/FIFOclassIOI.h"
#include "device/FIFOclassRequest.h"
#include "device/ProgBar.h"
#include "device/vuxclass.h"
#include "support/Bytes.h"
#include "support/MessageLoop.h"
#include "support/PostedMessages.h"
#include "support/TestDataFolder.h"

namespace
{
    /** A device message without F0 whose bytes 5 and 6 carry a number. */
    juce::MemoryBlock numbered (int n, size_t size = 12)
    {
        // The block starts zeroed. The number is split into two groups of seven bits, high one
        // first: 1001 becomes 7 and 105, as 7 * 128 + 105 = 1001. Numbers below 16384 keep both
        // bytes under 0x80.
        juce::MemoryBlock d (size, true);
        d[0] = 0x07; d[1] = 0x46; d[2] = 0x08; d[4] = 0x5A;
        d[5] = (char) (n >> 7); d[6] = (char) (n & 0x7F);
        d[size - 1] = (char) 0xF7;
        return d;
    }

    // The casts matter where char is signed, as a byte above 127 would otherwise count as
    // negative.
    int numberOf (const juce::MemoryBlock& d)    { return (juce::uint8) d[5] * 128 + (juce::uint8) d[6]; }

    // Registers itself for as long as it lives, so it has to be declared after its mailbox and is
    // destroyed before it.
    struct Collector  : public juce::ChangeListener
    {
        explicit Collector (FIFO_Class& m) : mailbox (m)     { mailbox.addChangeListener (this); }
        ~Collector() override                                { mailbox.removeChangeListener (this); }

        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            // The reply is read during the callback, while the state says that one is handed over;
            // a later message will take its place in replyMailbox. Changes in other states carry
            // no new message and are not counted.
            if (mailbox.mailboxState == FIFO_Class::handedOverState)
                numbers.push_back (numberOf (mailbox.replyMailbox));
        }

        FIFO_Class& mailbox;
        std::vector<int> numbers;
    };
}

//==============================================================================
TEST (TransferMailbox, EveryMessageIsHandedOverInOrderNoneReplacesAnother)
{
    FIFO_Class mailbox;
    Collector collector (mailbox);

    // A burst from the input thread before the message thread gets to run:
    // one-deep, all but the last would be lost.
    std::thread input ([&]
    {
        for (int n = 1; n <= 40; ++n)
        {
            auto message = numbered (n);
            mailbox.RECEIVE_DATA (message);
        }
    });
    // Joining before the loop is pumped makes sure that all 40 messages are waiting at once.
    input.join();

    // The first wait ends as soon as 40 have come, and the second lets a surplus or doubled
    // message arrive before the lists are compared.
    ASSERT_TRUE (messageloop::pumpUntil ([&] { return collector.numbers.size() >= 40; }));
    ASSERT_TRUE (messageloop::deliverPosted());     // anything more would have come by now

    std::vector<int> expected (40);
    std::iota (expected.begin(), expected.end(), 1);
    // Comparing the whole list checks order, gaps and repeats in one go.
    EXPECT_EQ (collector.numbers, expected);
    EXPECT_EQ (mailbox.getNumDropped(), 0);
}

TEST (TransferMailbox, InputThreadNeverWaitsAndDropsOnlyWhatCannotBeKept)
{
    FIFO_Class mailbox;
    Collector collector (mailbox);

    // The message thread does not run while the input thread hands over far
    // more than the slots hold: the input thread finishes anyway.
    std::atomic<bool> finished { false };
    // The message loop is not pumped until after the join, so a hand-over that waited for room
    // would hang the test here.
    std::thread input ([&]
    {
        for (int n = 1; n <= 1000; ++n)
        {
            auto message = numbered (n);
            mailbox.RECEIVE_DATA (message);
        }

        // One byte more than a slot holds, and then a block without bytes: both are refused
        // whatever room there is, which adds 2 to the dropped count.
        auto tooLong = numbered (5000, FIFO_Class::slotCapacity + 1);
        mailbox.RECEIVE_DATA (tooLong);
        juce::MemoryBlock empty;
        mailbox.RECEIVE_DATA (empty);
        finished = true;
    });
    input.join();
    ASSERT_TRUE (finished);

    // One slot fewer than slotCount can be waiting at the same time.
    const auto kept = FIFO_Class::slotCount - 1;
    ASSERT_TRUE (messageloop::pumpUntil ([&] { return (int) collector.numbers.size() >= kept; }));
    ASSERT_TRUE (messageloop::deliverPosted());     // anything more would have come by now

    // Checked with an assert, because front and back below need a list that is not empty.
    ASSERT_EQ ((int) collector.numbers.size(), kept);
    EXPECT_EQ (collector.numbers.front(), 1);
    // The numbers run from 1 to kept: when the slots are full the new message is dropped, and
    // those already waiting are not overwritten.
    EXPECT_EQ (collector.numbers.back(), kept);
    // With 64 slots, for example, 63 would be kept and 1000 - 63 + 2 = 939 dropped.
    EXPECT_EQ (mailbox.getNumDropped(), 1000 - kept + 2);

    // Room again once the message thread has taken them.
    auto next = numbered (1001);
    mailbox.RECEIVE_DATA (next);
    // Hands over on the calling thread right away, so no pumping is needed before the check.
    mailbox.deliverWaiting();
    EXPECT_EQ (collector.numbers.back(), 1001);
}

// Every instance keeps a mailbox with room for bursts it rarely uses. Its
// slots are pages the system hands over when first written, not a block of
// the allocator's heap: freeing a block of that size makes the allocator
// serve the next ones from its heap, where a later instance's mailbox took
// the room its other blocks would have reused.
TEST (TransferMailbox, SlotsTakeNoRoomInTheHeapEvenAfterAnotherMailboxWasFreed)
{
   #if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator keeps no heap of its own like this";
   #else
    // uordblks counts the bytes in use in the allocator's heap and leaves out blocks it maps
    // separately. The cast to a signed type lets a difference go below zero when memory was given
    // back in between.
    const auto heapInUse = [] { return (long) ::mallinfo2().uordblks; };

    // The first round alone would not show the effect described above: the second and third make
    // their mailbox after an earlier one was freed.
    for (int made = 0; made < 3; ++made)
    {
        const auto before = heapInUse();
        auto mailbox = std::make_unique<FIFO_Class>();
        // The limit leaves room for the object itself and its small blocks, but not for the slots.
        EXPECT_LT (heapInUse() - before, 16 * 1024) << "mailbox " << made;

        // Writing a message puts one of the slots to use before the mailbox is freed at the end of
        // the round.
        auto message = numbered (made);
        mailbox->RECEIVE_DATA (message);
    }
   #endif
}

TEST (TransferMailbox, GetArrayCopiesOnlyBytesTheBlockHolds)
{
    auto block = blockOf ({ 1, 2, 3, 4, 5 });

    // The second number is the end, not a length, and is itself left out: 1 to 3 gives the bytes
    // at 1 and 2. An end behind the block is cut to its size and a negative start counts as 0;
    // when nothing lies between the two, the result is empty.
    EXPECT_EQ (bytesOf (FIFO_Class::GetArray (block, 1, 3)), Bytes ({ 2, 3 }));
    EXPECT_EQ (bytesOf (FIFO_Class::GetArray (block, 3, 99)), Bytes ({ 4, 5 }));
    EXPECT_EQ (bytesOf (FIFO_Class::GetArray (block, -4, 1)), Bytes ({ 1 }));
    EXPECT_TRUE (FIFO_Class::GetArray (block, 3, 3).isEmpty());
    EXPECT_TRUE (FIFO_Class::GetArray (block, 4, 2).isEmpty());
    EXPECT_TRUE (FIFO_Class::GetArray (block, 7, 9).isEmpty());
}

//==============================================================================
TEST (TransferRequests, RequestsCarryTheirNumbersInSevenBitGroups)
{
    struct Case { const char* what; juce::MemoryBlock payload; Bytes wire; };
    // Numbers in object requests go lowest group first. Type 138 is 0A 01 (10 + 128), id 4097 is
    // 01 20 (1 + 32 * 128), and both take two bytes. Offsets and lengths take three: 20000 is 20
    // 1C 01, that is 32 + 28 * 128 + 16384, and 904 is 08 07 00.
    const Case cases[] =
    {
        { "open program 4097",
          FIFOclassRequest::openPayload (programObjectType, 4097),
          { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x01, 0x20, 0xF7 } },
        { "read multi 4096, offset 4096, length 904",
          FIFOclassRequest::readPayload (multiObjectType, 4096, 4096, 904),
          { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, 0x00, 0x00, 0x1B, 0x01, 0x00, 0x20, 0x00, 0x20, 0x00, 0x08, 0x07, 0x00, 0xF7 } },
        { "read effect chain 8192, offset 20000, length 2048",
          FIFOclassRequest::readPayload (effectChainObjectType, 8192, 20000, 2048),
          { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, 0x00, 0x00, 0x1C, 0x01, 0x00, 0x40, 0x20, 0x1C, 0x01, 0x00, 0x10, 0x00, 0xF7 } },
        { "multi info 4097",
          FIFO_Class::ASK_SETUP_INFO (4097),
          { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, 0x20, 0x01, 0x20, 0x33, 0x00, 0x00, 0xF7 } },
        { "multi info of the edited multi",
          FIFO_Class::ASK_SETUP_INFO (0),
          { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x33, 0x00, 0x00, 0xF7 } }
    };

    // The payloads are framed before they are compared, so the table shows complete messages from
    // F0 to F7.
    for (auto& c : cases)
        EXPECT_EQ (bytesOf (DeviceMessage::frameOverPlaceholders (c.payload, 0)), c.wire) << c.what;
}

//==============================================================================
TEST (TransferReplies, InfoReplyNameTakesWhatTheReplyHolds)
{
    // Held length 30: 14 characters D[15..28], the F7 at D[29] as a blank,
    // then 5 blanks to make 20.
    Bytes d { 0x07, 0x46, 0x08, 0x00, 0x5A, 0x05, 0x00, 0x0A, 0x01, 0x01, 0x20, 0x10, 0x00, 0x00, 0x00 };
    for (auto c : juce::String ("Fourteen Chars"))
        d.push_back ((juce::uint8) c);
    d.push_back (0xF7);
    // The positions used here and below depend on this length: 15 bytes before the name, 14
    // characters and the F7.
    ASSERT_EQ (d.size(), 30u);

    const auto reply = FIFOclassIOI::read (blockOf (d));
    EXPECT_EQ (reply.code, FIFOclassIOI::objectInfo);
    EXPECT_EQ (reply.type, programObjectType);
    EXPECT_EQ (reply.id, 4097);
    // The size stands in D[11..13], lowest group first, here 16; it has nothing to do with the
    // length of the name.
    EXPECT_EQ (reply.objectSize, 16);
    EXPECT_EQ (reply.name, "Fourteen Chars      ");
    // nameBytes[13] is D[28], the last real character, and nameBytes[14] is D[29], where the F7
    // stands.
    EXPECT_EQ (reply.nameBytes[13], 's');
    EXPECT_EQ (reply.nameBytes[14], ' ');

    // Control bytes and bytes above 127 in a name are blanks.
    d[15] = 0x05;
    d[16] = 0x9A;
    // The two bytes are replaced in place, so the rest of the name does not move and its length
    // stays 20.
    EXPECT_EQ (FIFOclassIOI::read (blockOf (d)).name, "  urteen Chars      ");
}

TEST (TransferReplies, CutOffOrDamagedFieldsReadAsAbsent)
{
    // An expected -1 means that the field is absent, and packed is the number of packed bytes
    // found in the reply.
    struct Case { const char* what; Bytes d; int code, type, id, size, offset, chunkLength, reason; size_t packed; };
    // Fields are read from the front, and the first one that runs into the F7 or the end is absent
    // while those before it keep their values. So a reply cut off inside the id still gives type
    // 138, and one cut off in its length still gives offset 5. A declared length is reported even
    // without bytes behind it: 16 with none packed. Two bytes of data take three packed ones, as
    // 16 bits need three groups of seven; the two bytes before the F7 are not counted.
    const Case cases[] =
    {
        { "not an object access reply",    { 0x07, 0x46, 0x08, 0x00, 0x02, 0x05, 0xF7 },              -1, -1, -1, -1, -1, -1, -1, 0 },
        { "class only",                    { 0x07, 0x46, 0x08, 0x00, 0x5A },                          -1, -1, -1, -1, -1, -1, -1, 0 },
        { "info cut off inside the id",    { 0x07, 0x46, 0x08, 0x00, 0x5A, 0x05, 0x00, 0x0A, 0x01, 0x01, 0xF7 },
                                                                                                      5, 138, -1, -1, -1, -1, -1, 0 },
        { "info whose size runs into F7",  { 0x07, 0x46, 0x08, 0x00, 0x5A, 0x05, 0x00, 0x0A, 0x01, 0x01, 0x20, 0x10, 0xF7 },
                                                                                                      5, 138, 4097, -1, -1, -1, -1, 0 },
        { "data without chunk bytes",      { 0x07, 0x46, 0x08, 0x00, 0x5A, 0x01, 0x00, 0x0A, 0x01, 0x01, 0x20, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0xF7 },
                                                                                                      1, 138, 4097, -1, 0, 16, -1, 0 },
        { "data with three packed bytes",  { 0x07, 0x46, 0x08, 0x00, 0x5A, 0x01, 0x00, 0x0A, 0x01, 0x01, 0x20, 0x05, 0x00, 0x00, 0x02, 0x00, 0x00, 0x41, 0x04, 0x0D, 0x00, 0x00, 0xF7 },
                                                                                                      1, 138, 4097, -1, 5, 2, -1, 3 },
        { "data cut off in its length",    { 0x07, 0x46, 0x08, 0x00, 0x5A, 0x01, 0x00, 0x0A, 0x01, 0x01, 0x20, 0x05, 0x00, 0x00, 0x02, 0xF7 },
                                                                                                      1, 138, 4097, -1, 5, -1, -1, 0 },
        { "refusal with its reason",       { 0x07, 0x46, 0x08, 0x00, 0x5A, 0x03, 0x00, 0x0A, 0x01, 0x01, 0x20, 0x09, 0xF7 },
                                                                                                      3, 138, 4097, -1, -1, -1, 9, 0 },
        { "refusal naming nothing",        { 0x07, 0x46, 0x08, 0x00, 0x5A, 0x03, 0xF7 },              3, -1, -1, -1, -1, -1, -1, 0 },
        { "reply class 5B",                { 0x07, 0x46, 0x08, 0x00, 0x5B, 0x02, 0x00, 0x0A, 0x01, 0x01, 0x20, 0xF7 },
                                                                                                      2, 138, 4097, -1, -1, -1, -1, 0 }
    };

    // Every field is compared on its own, so a failure names the one that was misread.
    for (auto& c : cases)
    {
        const auto r = FIFOclassIOI::read (blockOf (c.d));
        EXPECT_EQ (r.code, c.code) << c.what;
        EXPECT_EQ (r.type, c.type) << c.what;
        EXPECT_EQ (r.id, c.id) << c.what;
        EXPECT_EQ (r.objectSize, c.size) << c.what;
        EXPECT_EQ (r.offset, c.offset) << c.what;
        EXPECT_EQ (r.chunkLength, c.chunkLength) << c.what;
        EXPECT_EQ (r.nakReason, c.reason) << c.what;
        EXPECT_EQ (r.packedSize, c.packed) << c.what;
    }
}

TEST (TransferReplies, MultiInfoRepliesAreKnownByTheirFields)
{
    struct Case { const char* what; Bytes d; int id; };
    // The id is in bytes 6 and 7, low group first: 1 + 32 * 128 = 4097. The request, the edit
    // buffer and the other buffer each differ from a valid reply in one deciding byte, 10, 7 or 8,
    // and the remaining two are too short. Without these checks such a message could be filed as
    // the multi info of an id.
    const Case cases[] =
    {
        { "multi info of 4097",       { 0x07, 0x46, 0x08, 0x00, 0x0B, 0x20, 0x01, 0x20, 0x33, 0x00, 0x01, 0x00, 0x00, 0xF7 }, 4097 },
        { "twelve bytes",             { 0x07, 0x46, 0x08, 0x00, 0x0B, 0x20, 0x01, 0x20, 0x33, 0x00, 0x01, 0xF7 },             -1 },
        { "a request, not data",      { 0x07, 0x46, 0x08, 0x00, 0x0B, 0x20, 0x01, 0x20, 0x33, 0x00, 0x00, 0x00, 0xF7 },       -1 },
        { "the edit buffer",          { 0x07, 0x46, 0x08, 0x00, 0x0B, 0x20, 0x01, 0x00, 0x33, 0x00, 0x01, 0x00, 0xF7 },       -1 },
        { "another buffer",           { 0x07, 0x46, 0x08, 0x00, 0x0B, 0x20, 0x01, 0x20, 0x02, 0x00, 0x01, 0x00, 0xF7 },       -1 },
        { "cut off",                  { 0x07, 0x46, 0x08, 0x00, 0x0B, 0x20, 0x01 },                                           -1 }
    };

    for (auto& c : cases)
        EXPECT_EQ (FIFOclassIOI::multiInfoId (blockOf (c.d)), c.id) << c.what;
}

TEST (TransferReplies, RefusalReasonsSayWhetherToAskAgain)
{
    using R = FIFOclassIOI::Refusal;
    struct Case { int reason; R refusal; const char* text; };
    // A passing reason is worth a second request, noSuchObject means an empty slot, and other is
    // final without clearing anything. A refusal without a reason, read as -1, counts as
    // noSuchObject, while the unknown 99 counts as other, so a strange number cannot cost the user
    // an object. Both share the text of reason 1.
    const Case cases[] =
    {
        { -1, R::noSuchObject, "Nack_bad_type_or_id" },
        { 2,  R::transient,    "Nack_bad_checksum" },
        { 4,  R::noSuchObject, "Nack_object_not_found" },
        { 6,  R::transient,    "Nack_object_not_prepared" },
        { 7,  R::other,        "Nack_size_or_offset_bad" },
        { 8,  R::transient,    "Nack_no_mem_to_process" },
        { 9,  R::transient,    "Nack_object_being_edited" },
        { 10, R::other,        "Nack_mismatched_type_id" },
        { 1,  R::other,        "Nack_bad_type_or_id" },
        { 99, R::other,        "Nack_bad_type_or_id" }
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (FIFOclassIOI::refusalOf (c.reason), c.refusal) << c.reason;
        // Compares the characters, not the addresses of the two texts.
        EXPECT_STREQ (FIFOclassIOI::reasonText (c.reason), c.text);
    }
}

//==============================================================================
TEST (TransferProgress, StatusTextAndFillFollowTheCurrentId)
{
    // Done before the state is made, so that it does not start with files left by another test.
    TestDataFolder::clear();
    MidiCntrState state;
    ProgBar panel (state, 800, 600);

    struct Case { int from, to, current; const char* name; const char* status; int fill; };
    // The expected widths fit 384 pixels for the whole range, rounded down: 50 of 100 steps give
    // 192, and 1 of 7 gives 54 from 54.86. A range of one id has no steps and must give 0 instead
    // of dividing by zero. An id before the range gives 1, and one past its end gives 101 steps,
    // which is 387 and not cut off.
    const Case cases[] =
    {
        { 4096, 4196, 4146, "Warm Pad            ", "Receiving ID#: 4146 Warm Pad            ", 192 },
        { 4096, 4196, 4096, "",                     "Checking...  ID#: 4096",                   0 },
        { 1,    4,    2,    "",                     "Checking...  ID#: 2",                      128 },
        { 1,    7,    2,    "",                     "Checking...  ID#: 2",                      64 },
        { 1,    8,    2,    "",                     "Checking...  ID#: 2",                      54 },
        { 4096, 4096, 4096, "",                     "Checking...  ID#: 4096",                   0 },
        { 4096, 4196, 0,    "",                     "Checking...  ID#: 0",                      1 },
        { 4096, 4196, 4197, "",                     "Checking...  ID#: 4197",                   387 }
    };

    for (auto& c : cases)
    {
        // No transfer runs here: the values the engine would set are put in place by hand, the
        // current id in the mailbox that the panel shares with it.
        panel.fromId = c.from;
        panel.toId = c.to;
        panel.objectName = c.name;
        state.zt3.transferMailbox->currentId = c.current;
        panel.ValueChangedRec (0);

        EXPECT_EQ (panel.statusLabel.getText(), c.status);
        EXPECT_EQ (panel.progressFill.getWidth(), c.fill) << c.from << " " << c.to << " " << c.current;
        // With the width taken out, this checks that the bar keeps its left edge, top and height
        // and grows to the right only.
        EXPECT_EQ (panel.progressFill.getBounds().withWidth (0), juce::Rectangle<int> (400, 300, 0, 24));
    }
}

TEST (TransferProgress, ReplyTimeoutCoversTheSlowestCable)
{
    // A full chunk on a 31250-baud cable takes about 760 ms; its timeout must
    // leave room for that twice over, while a lost info reply is found quickly.
    const FIFOclassRequest fullChunk { FIFOclassRequest::Kind::read, programObjectType, 4096, 0, 2048 };
    const FIFOclassRequest open { FIFOclassRequest::Kind::open, programObjectType, 4096, 0, 0 };

    // A MIDI byte takes 10 bits on the wire, so 31250 baud carry 3.125 bytes per ms. The sum is
    // the read request of 19 bytes, 21 bytes around the data in the reply, and 2048 bytes packed
    // seven bits to a byte, 2048 * 8 / 7 rounded up to 2341. That makes 2381 bytes, or about 762
    // ms.
    const auto chunkWireMs = (19 + 21 + 2341) / 3.125;
    EXPECT_GT (ProgBar::replyTimeoutMs (fullChunk), 2 * chunkWireMs);
    // The upper limits keep a lost reply from holding up the range for long, as each silent
    // request is waited for twice.
    EXPECT_LT (ProgBar::replyTimeoutMs (fullChunk), 2500);
    EXPECT_LT (ProgBar::replyTimeoutMs (open), 600);
}

TEST (TransferProgress, PanelIsPreparedForTypeAndModeAndStartsOnlyInReceiveMode)
{
    TestDataFolder::clear();
    MidiCntrState state;
    ProgBar panel (state, 800, 600);

    struct Case { int type; int mode; const char* title; };
    // Mode 2012 gives the receive titles and 2013 the transmit ones; the type chooses the rest of
    // the text.
    const Case cases[] =
    {
        { programObjectType, 2012, "Receive Programs" },
        { multiObjectType, 2013, "Transmit Multi" },
        { effectChainObjectType, 2012, "Receive FX Chains" }
    };

    for (auto& c : cases)
    {
        // The same panel is prepared again for each case, so nothing of the previous type or mode
        // may remain.
        panel.ShowMe (c.type, c.mode, 0);
        EXPECT_EQ (panel.titleLabel.getText(), c.title);
        // The suggested range is 4096 to 8191 for each type here, also for effect chains, although
        // those accept 8192 when it is typed in.
        EXPECT_EQ (panel.fromField.getText(), "4096");
        EXPECT_EQ (panel.toField.getText(), "8191");
        EXPECT_EQ (panel.statusLabel.getText(), "");
        EXPECT_EQ (panel.panelType, c.type);
    }

    // In transmit mode START does nothing.
    panel.ShowMe (multiObjectType, 2013, 0);
    panel.Action_Button (&panel.startButton, 999);
    // A start in receive mode would set this flag, lock the fields and hide the button; here all
    // three must stay as they were.
    EXPECT_FALSE (state.zt3.transferMailbox->transferActive);
    EXPECT_TRUE (panel.fromField.isEnabled());
    EXPECT_TRUE (panel.startButton.isVisible());
}
