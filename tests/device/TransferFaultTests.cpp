// A real instrument and cable lose replies, refuse requests for passing
// reasons and send what nobody asked for. The transfer must neither hang nor
// store damaged objects nor throw away the user's objects because of that.

#include "TransferTestSupport.h"

using namespace TransferTesting;
using TransferFaults = TransferTesting::Fixture;

namespace
{
    /** A device message of another kind: a program edit-buffer reply (class 02). */
    juce::MemoryBlock programBufferMessage()
    {
        // The filling and the header stay below 0x80 between F0 and F7, as system exclusive data
        // must. Byte 5 holds 02 where an object access reply has 5A, which is how the engine can
        // tell that this is no answer to its request.
        juce::MemoryBlock message (40);
        message.fillWith (0x11);
        const juce::uint8 head[] { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01 };
        message.copyFrom (head, 0, sizeof (head));
        message[39] = (char) 0xF7;
        return message;
    }
}

//==============================================================================
TEST_F (TransferFaults, LostRepliesAreAskedForOnceMoreThenTheObjectIsReportedAndTheRangeGoesOn)
{
    server.putObject (programObjectType, 4096, "Lost Once", patternBytes (600, 1));
    server.putObject (programObjectType, 4097, "Lost Always", patternBytes (3000, 2));
    server.putObject (programObjectType, 4098, "After", patternBytes (500, 3));
    // The last argument is the number of replies to lose: 1 loses the first one, so the repeated
    // request is answered, and -1 loses every one.
    server.dropReplies (Kind::open, 4096, 1);
    server.dropReplies (Kind::read, 4097, -1);
    const auto usersCopy = stored (programObjectType, 4097);

    openPanel (programObjectType);
    start ("4096", "4098");
    ASSERT_TRUE (runUntilEnded());

    // A request goes out at most twice. The repeat for 4097 is the same read at offset 0, not a
    // new open, and after the second silence the range moves on to 4098.
    EXPECT_EQ (requests(), (Requests { { Kind::open, 4096, 0, 0 }, { Kind::open, 4096, 0, 0 }, { Kind::read, 4096, 0, 600 },
                                       { Kind::open, 4097, 0, 0 }, { Kind::read, 4097, 0, 2048 }, { Kind::read, 4097, 0, 2048 },
                                       { Kind::open, 4098, 0, 0 }, { Kind::read, 4098, 0, 500 } }));

    EXPECT_EQ (stored (programObjectType, 4096), named ("Lost Once", patternBytes (600, 1)));
    // The info reply for 4097 did arrive, with a name and a size, yet neither may touch the bank
    // while the data is missing.
    EXPECT_EQ (stored (programObjectType, 4097), usersCopy);
    EXPECT_EQ (stored (programObjectType, 4098), named ("After", patternBytes (500, 3)));
    EXPECT_EQ (panel->failedIds, juce::Array<int> { 4097 });
    EXPECT_TRUE (watch->statusTexts.contains ("Failed ID#: 4097"));
    EXPECT_EQ (watch->endings, 1);
}

TEST_F (TransferFaults, StrayMessagesNeitherReplaceNorCorruptTheReply)
{
    // 4100 bytes leave a last chunk of just 4, so a stray chunk counted by mistake would shift the
    // offsets or end the object early.
    server.putObject (programObjectType, 4096, "Kept Whole", patternBytes (4100, 4));
    server.putObject (programObjectType, 4200, "Other", patternBytes (64, 5));

    // Just before the info reply: another device message; later, before
    // one of the chunks: an info reply and a chunk of another object, and a
    // chunk of this object at an offset nobody asked for.
    server.sendBeforeNextReply (programBufferMessage());
    openPanel (programObjectType);
    start ("4096", "4096");
    // The other strays are queued once the open request has reached the instrument, as they are
    // meant for the replies that follow it.
    ASSERT_TRUE (server.waitForRequests (1));
    server.sendBeforeNextReply (EmulatedObjectServer::infoReply (programObjectType, 4200, 64, EmulatedObjectServer::nameBytesOf ("Other")));
    // This chunk fits in type and offset and differs in its id; the next one has the right id and
    // a full length but offset 1000, where the engine asks at 0, 2048 and 4096. Its pattern
    // differs too, so bytes taken from it would show in the stored object.
    server.sendBeforeNextReply (EmulatedObjectServer::dataReply (programObjectType, 4200, 0, 64, patternBytes (64, 5)));
    server.sendBeforeNextReply (EmulatedObjectServer::dataReply (programObjectType, 4096, 1000, 2048, patternBytes (2048, 77)));
    ASSERT_TRUE (runUntilEnded());

    // The strays cause no repeated request either: the engine goes on waiting for the reply it
    // asked for.
    EXPECT_EQ (requests(), (Requests { { Kind::open, 4096, 0, 0 }, { Kind::read, 4096, 0, 2048 },
                                       { Kind::read, 4096, 2048, 2048 }, { Kind::read, 4096, 4096, 4 } }));
    EXPECT_EQ (stored (programObjectType, 4096), named ("Kept Whole", patternBytes (4100, 4)));
    EXPECT_TRUE (panel->failedIds.isEmpty());
}

TEST_F (TransferFaults, DamagedChunksAreCompletedOrAskedForAgain)
{
    struct Case
    {
        // The fault is set on the server before the transfer starts, and expected is the complete
        // list of requests it must lead to.
        const char* what;
        std::function<void (EmulatedObjectServer&)> fault;
        Requests expected;
    };

    // What counts is how many usable bytes arrived. With 97 of 100 the transfer keeps them and
    // asks for the 3 from offset 97. A chunk declaring 103 bytes is dropped whole, and one without
    // bytes brings no progress, so both lead to the same read from offset 0 again.
    const Case cases[] =
    {
        { "a chunk that unpacks 3 bytes short: the missing bytes are asked for",
          [] (auto& s) { s.shortenNextChunk (programObjectType, 4096, 3); },
          { { Kind::open, 4096, 0, 0 }, { Kind::read, 4096, 0, 100 }, { Kind::read, 4096, 97, 3 } } },

        { "a chunk declared 3 bytes longer than asked for: not stored, asked for again",
          [] (auto& s) { s.overstateNextChunk (programObjectType, 4096, 3, 1); },
          { { Kind::open, 4096, 0, 0 }, { Kind::read, 4096, 0, 100 }, { Kind::read, 4096, 0, 100 } } },

        { "a chunk that brings no bytes at all: asked for again",
          [] (auto& s) { s.shortenNextChunk (programObjectType, 4096, 100); },
          { { Kind::open, 4096, 0, 0 }, { Kind::read, 4096, 0, 100 }, { Kind::read, 4096, 0, 100 } } }
    };

    for (auto& c : cases)
    {
        // The cases share one fixture, so the request log and the count of endings have to start
        // afresh for each.
        server.clearRequests();
        server.putObject (programObjectType, 4096, "Hundred", patternBytes (100, 6));
        c.fault (server);
        watch->endings = 0;

        openPanel (programObjectType);
        start ("4096", "4096");
        ASSERT_TRUE (runUntilEnded()) << c.what;

        EXPECT_EQ (requests(), c.expected) << c.what;
        // In the first case the object is put together from 97 and 3 bytes, and the seam must not
        // show.
        EXPECT_EQ (stored (programObjectType, 4096), named ("Hundred", patternBytes (100, 6))) << c.what;
        EXPECT_TRUE (panel->failedIds.isEmpty()) << c.what;
    }
}

TEST_F (TransferFaults, RefusalsKeepTheUsersObjectUnlessTheSlotIsEmpty)
{
    struct Case
    {
        const char* what;
        int reason;
        // As with lost replies, -1 means every time. When removed and failed are both false, the
        // object is served in the end and replaces the user's.
        int times;
        bool removed;       // the local slot is cleared
        bool failed;        // reported as failed
        int openRequests;
    };

    // Three kinds of refusal are told apart. An empty slot is final and clears the local one; a
    // passing reason is worth exactly one more open request; a mismatched type is reported at
    // once, since asking again would not change it.
    const Case cases[] =
    {
        { "not found: the slot is empty on the instrument",  EmulatedObjectServer::notFound,     -1, true,  false, 1 },
        { "being edited, every time",                         EmulatedObjectServer::beingEdited,  -1, false, true,  2 },
        { "short of memory once, then served",                EmulatedObjectServer::noMemory,      1, false, false, 2 },
        { "bad checksum, every time",                         EmulatedObjectServer::badChecksum,  -1, false, true,  2 },
        { "mismatched type: not asked again",                 EmulatedObjectServer::mismatchedTypeId, -1, false, true, 1 }
    };

    for (auto& c : cases)
    {
        // The user's program in 4097, which the instrument also holds.
        const auto usersCopy = named ("Users Own", patternBytes (400, 1));
        // The user's program is put back for each case, because an earlier one may have cleared or
        // replaced it. Name and bytes differ from the device copy, so the content found afterwards
        // tells which of the two is in the slot.
        store (programObjectType).SetItemWithName (4097, patternBytes (400, 1), EmulatedObjectServer::nameBytesOf ("Users Own"));
        server.putObject (programObjectType, 4097, "Device Copy", patternBytes (400, 2));
        server.refuse (programObjectType, 4097, c.reason, c.times);
        server.clearRequests();
        watch->endings = 0;

        openPanel (programObjectType);
        start ("4097", "4097");
        ASSERT_TRUE (runUntilEnded()) << c.what;

        const auto asked = requests();
        // Only the opens are counted, as the case that is served in the end also sends a read.
        const auto opens = std::count_if (asked.begin(), asked.end(),
                                          [] (auto& r) { return std::get<0> (r) == Kind::open; });
        EXPECT_EQ (opens, c.openRequests) << c.what;
        EXPECT_EQ (panel->failedIds.contains (4097), c.failed) << c.what;

        if (c.removed)
            EXPECT_FALSE (store (programObjectType).isPresent (4097)) << c.what;
        else if (c.failed)
            EXPECT_EQ (stored (programObjectType, 4097), usersCopy) << c.what;
        else
            EXPECT_EQ (stored (programObjectType, 4097), named ("Device Copy", patternBytes (400, 2))) << c.what;
    }
}

TEST_F (TransferFaults, RefusedReadBackKeepsTheUsersObjectAndEnds)
{
    // The user's bank has a program in 4097 from the start, and without it there would be nothing
    // to keep.
    const auto usersCopy = stored (programObjectType, 4097);
    ASSERT_FALSE (usersCopy.isEmpty());
    // In a range this same reason clears the local slot. After a write it must not, because the
    // local object may then be the only copy left.
    server.refuse (programObjectType, 4097, EmulatedObjectServer::notFound);

    state->Get_Written_Obj (2, 4097);
    state->transferBusy = true;
    panel = std::make_unique<ProgBar> (*state, 300, 50);
    panel->cancelButton.listeners.addIfNotAlreadyThere (watch.get());

    ASSERT_TRUE (runUntilEnded());
    EXPECT_EQ (stored (programObjectType, 4097), usersCopy);
    EXPECT_EQ (watch->cancelPresses, 1) << "a refused read-back ends through Stop";
    EXPECT_FALSE (mailbox().transferActive);
}

TEST_F (TransferFaults, ObjectOfSizeZeroIsReportedAndTheRangeGoesOn)
{
    const auto usersCopy = stored (programObjectType, 4097);
    server.putObject (programObjectType, 4097, "Empty", patternBytes (10, 1));
    // The object exists with 10 bytes, but its info reply announces 0, so there is nothing that a
    // read could ask for.
    server.reportSizeZero (programObjectType, 4097);
    server.putObject (programObjectType, 4098, "Fine", patternBytes (50, 2));

    openPanel (programObjectType);
    start ("4097", "4098");
    ASSERT_TRUE (runUntilEnded());

    // 4097 gets no read and no second open: the instrument did answer, so this is not treated as a
    // lost reply.
    EXPECT_EQ (requests(), (Requests { { Kind::open, 4097, 0, 0 }, { Kind::open, 4098, 0, 0 }, { Kind::read, 4098, 0, 50 } }));
    EXPECT_EQ (stored (programObjectType, 4097), usersCopy);
    EXPECT_EQ (stored (programObjectType, 4098), named ("Fine", patternBytes (50, 2)));
    EXPECT_EQ (panel->failedIds, juce::Array<int> { 4097 });
}

TEST_F (TransferFaults, LostMultiInfoIsSkippedAfterOneMoreRequest)
{
    server.putObject (multiObjectType, 4096, "First", patternBytes (200, 1));
    server.putObject (multiObjectType, 4097, "Second", patternBytes (200, 2));
    server.putMultiName (4097, "Second");
    // 4096 gets no multi name at all; whatever the instrument would answer for it is lost.
    server.dropReplies (Kind::multiInfo, 4096, -1);

    openPanel (multiObjectType);
    start ("4096", "4097");
    ASSERT_TRUE (runUntilEnded());

    const auto r = requests();
    // Two objects with an open and a read each make 4 requests, and the multi infos add 2 for 4096
    // and 1 for 4097. The size must hold before the list is cut at position 4 below.
    ASSERT_EQ (r.size(), 7u);
    EXPECT_EQ (Requests (r.begin() + 4, r.end()), (Requests { { Kind::multiInfo, 4096, 0, 0 }, { Kind::multiInfo, 4096, 0, 0 },
                                                              { Kind::multiInfo, 4097, 0, 0 } }));
    // 4096 is reported although its object itself arrived, since its multi info is missing.
    EXPECT_EQ (panel->failedIds, juce::Array<int> { 4096 });
    auto& names = state->zt3.multiInfo.store;
    EXPECT_EQ (names.GetChunk (4097, 0, (int) names.storedLength (4097)).toString(), "Second");
}

TEST_F (TransferFaults, OnlyThreeUnansweredIdsInARowStopTheRange)
{
    // 4096 and 4097 unanswered, 4098 answered at its data's resend, then
    // silence: the count starts again after 4098 and stops at 4101.
    server.putObject (programObjectType, 4098, "Answers", patternBytes (40, 8));

    // 4102 is silent as well, but it lies behind the stop, so no request for it may appear.
    for (int id : { 4096, 4097, 4099, 4100, 4101, 4102 })
        server.dropReplies (Kind::open, id, -1);

    // One lost data reply for 4098 shows that the count goes back to zero for an id that answers
    // late, not just for one that answers at once.
    server.dropReplies (Kind::read, 4098, 1);

    openPanel (programObjectType);
    // Short waits for the silent ids only: a loaded machine may be slow to answer.
    panel->replyTimeout = [] (const FIFOclassRequest& r) { return r.id == 4098 ? ProgBar::replyTimeoutMs (r) : 25; };
    start ("4096", "4200");
    ASSERT_TRUE (runUntil ([this] { return watch->endings > 0; }));
    // Time for ten of the short waits, so that an engine that had not really stopped would get to
    // ask for 4102.
    runFor (250);

    // Two opens for each silent id, and one open with two reads for 4098: 10 + 3 = 13 requests.
    Requests expected;

    for (int id : { 4096, 4097 })
        expected.insert (expected.end(), 2, { Kind::open, id, 0, 0 });

    expected.push_back ({ Kind::open, 4098, 0, 0 });
    expected.insert (expected.end(), 2, { Kind::read, 4098, 0, 40 });

    for (int id : { 4099, 4100, 4101 })
        expected.insert (expected.end(), 2, { Kind::open, id, 0, 0 });

    EXPECT_EQ (requests(), expected);
    EXPECT_EQ (stored (programObjectType, 4098), named ("Answers", patternBytes (40, 8)));
    // The ids after 4101 were not tried and are therefore not listed as failed.
    EXPECT_EQ (panel->failedIds, (juce::Array<int> { 4096, 4097, 4099, 4100, 4101 }));
    EXPECT_EQ (panel->statusLabel.getText(), "The instrument does not answer.");
    // Unlike a range that reaches its end, this one does not go through the cancel button, and the
    // message stays on the panel.
    EXPECT_EQ (watch->cancelPresses, 0);
    EXPECT_EQ (watch->endings, 1);
}
