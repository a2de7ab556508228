// Receiving ranges of objects from the emulated instrument through the
// progress panel's engine, end to end: requests on the wire, replies through
// the dispatcher and the mailbox, objects in the banks.

#include "TransferTestSupport.h"

using namespace TransferTesting;
using Transfer = TransferTesting::Fixture;

//==============================================================================
TEST_F (Transfer, RangeWithAnEmptySlotReceivesTheOthersAndClearsThatSlot)
{
    // Both objects fit in a single read, which asks for at most 2048 bytes. 4097 is left out on
    // purpose, so the instrument refuses its open request.
    server.putObject (programObjectType, 4096, "Grand One", patternBytes (1800, 1));
    server.putObject (programObjectType, 4098, "Grand Three", patternBytes (900, 3));

    // The user's bank has a program in 4097, which the instrument no longer has.
    ASSERT_TRUE (store (programObjectType).isPresent (4097));

    openPanel (programObjectType);
    start ("4096", "4098");
    ASSERT_TRUE (runUntilEnded());

    // Each id is opened first, and the read after it takes its length from the size in the info
    // reply: 1800 for 4096, 900 for 4098. The refused 4097 gets neither a read nor a second open.
    EXPECT_EQ (requests(), (Requests { { Kind::open, 4096, 0, 0 }, { Kind::read, 4096, 0, 1800 },
                                       { Kind::open, 4097, 0, 0 },
                                       { Kind::open, 4098, 0, 0 }, { Kind::read, 4098, 0, 900 } }));

    EXPECT_EQ (stored (programObjectType, 4096), named ("Grand One", patternBytes (1800, 1)));
    EXPECT_EQ (stored (programObjectType, 4098), named ("Grand Three", patternBytes (900, 3)));
    EXPECT_FALSE (store (programObjectType).isPresent (4097));

    // Names are shown filled up with blanks to 20 characters, so "Grand One" is followed by 11 of
    // them. No info reply came for 4097, so its text stays at "Checking..." and has no name.
    EXPECT_EQ (watch->statusTexts, juce::StringArray ({ "Receiving ID#: 4096 Grand One           ",
                                                        "Checking...  ID#: 4097",
                                                        "Receiving ID#: 4098 Grand Three         " }));
    EXPECT_EQ (watch->endings, 1);
    // The test itself presses nothing: a range that reaches its end goes through the cancel button
    // once.
    EXPECT_EQ (watch->cancelPresses, 1);
    EXPECT_TRUE (panel->failedIds.isEmpty());
    EXPECT_EQ (mailbox().currentId, 0);
}

TEST_F (Transfer, LargeObjectIsReadInChunksAndStoredOnceAfterTheLast)
{
    const auto before = stored (programObjectType, 4097);
    // With an empty slot the comparison below would say nothing about an old object being kept.
    ASSERT_FALSE (before.isEmpty());
    server.putObject (programObjectType, 4097, "Big Piano", patternBytes (5000, 9));

    // What the bank holds at the moment the last chunk is asked for.
    std::atomic<bool> unchangedBeforeLastChunk { false };
    // The handler sees the requests as the instrument gets them, possibly on another thread than
    // the test's, hence the atomic flag.
    session.instrument->addSysexHandler ([&] (EmulatedInstrument&, const juce::uint8* d, int size)
    {
        // A framed read request is 19 bytes long and carries its offset from byte 12 on, lowest
        // seven bits first: 0 + 32 * 128 = 4096. For the chunk at 2048 byte 13 would be 16.
        if (size == 19 && d[5] == 0x5A && d[12] == 0 && d[13] == 32)   // offset 4096
            unchangedBeforeLastChunk = store (programObjectType).recordPayload (4097) == before;
    });

    openPanel (programObjectType);
    start ("4097", "4097");
    ASSERT_TRUE (runUntilEnded());

    // The 5000 bytes split into 2048 + 2048 + 904, each offset being the number of bytes already
    // received.
    EXPECT_EQ (requests(), (Requests { { Kind::open, 4097, 0, 0 }, { Kind::read, 4097, 0, 2048 },
                                       { Kind::read, 4097, 2048, 2048 }, { Kind::read, 4097, 4096, 904 } }));
    EXPECT_TRUE (unchangedBeforeLastChunk);
    EXPECT_EQ (stored (programObjectType, 4097), named ("Big Piano", patternBytes (5000, 9)));
}

TEST_F (Transfer, MultisFetchTheirMultiInfoInOrderAfterTheRange)
{
    server.putObject (multiObjectType, 4096, "Split Stage", patternBytes (3000, 4));
    server.putObject (multiObjectType, 4097, "Layer Hall", patternBytes (2100, 5));
    server.putMultiName (4096, "Split Stage");
    server.putMultiName (4097, "Layer Hall");

    openPanel (multiObjectType);
    start ("4096", "4097");
    ASSERT_TRUE (runUntilEnded());

    // The multi info requests come after the last object of the range, not after each object. The
    // objects themselves split as 3000 = 2048 + 952 and 2100 = 2048 + 52.
    EXPECT_EQ (requests(), (Requests { { Kind::open, 4096, 0, 0 }, { Kind::read, 4096, 0, 2048 }, { Kind::read, 4096, 2048, 952 },
                                       { Kind::open, 4097, 0, 0 }, { Kind::read, 4097, 0, 2048 }, { Kind::read, 4097, 2048, 52 },
                                       { Kind::multiInfo, 4096, 0, 0 }, { Kind::multiInfo, 4097, 0, 0 } }));

    EXPECT_EQ (stored (multiObjectType, 4096), named ("Split Stage", patternBytes (3000, 4)));
    EXPECT_EQ (stored (multiObjectType, 4097), named ("Layer Hall", patternBytes (2100, 5)));

    // The multi info lands in a store of its own under the same ids, so it is checked apart from
    // the objects in the bank.
    auto& names = state->zt3.multiInfo.store;
    EXPECT_EQ (names.GetChunk (4096, 0, (int) names.storedLength (4096)).toString(), "Split Stage");
    EXPECT_EQ (names.GetChunk (4097, 0, (int) names.storedLength (4097)).toString(), "Layer Hall");

    const auto texts = watch->statusTexts;
    // The two indexes below count back from the end and need at least two texts.
    ASSERT_GE (texts.size(), 2);
    EXPECT_EQ (texts[texts.size() - 2], "Receiving ID#: 4096");
    EXPECT_EQ (texts[texts.size() - 1], "Receiving ID#: 4097");
    EXPECT_EQ (watch->endings, 1);
}

TEST_F (Transfer, StartClampsTheRangeAndWritesItBack)
{
    struct Case { int type; const char* from; const char* to; int clampedFrom; int clampedTo; };
    // The last id may be 8191 for programs and multis and 8192 for effect chains; the first id
    // stops one below that and neither goes under 1. A last id below the first is raised to it, as
    // with 5000 and 100. Text without digits counts as 0 and becomes 1, while blanks before a
    // number and letters after it are ignored, so "  42abc" gives 42.
    const Case cases[] =
    {
        { effectChainObjectType, "no digits", "20000", 1,    8192 },
        { multiObjectType,   "5000",      "100",   5000, 5000 },
        { programObjectType, "9000",      "9999",  8190, 8191 },
        { multiObjectType,   "8191",      "8191",  8190, 8191 },
        { effectChainObjectType, "8192",      "8192",  8191, 8192 },
        { programObjectType, "-5",        "0",     1,    1 },
        { programObjectType, "  42abc",   "+50",   42,   50 }
    };

    for (auto& c : cases)
    {
        auto& shown = openPanel (c.type);
        start (c.from, c.to);

        EXPECT_EQ (shown.fromField.getText(), juce::String (c.clampedFrom)) << c.from;
        EXPECT_EQ (shown.toField.getText(), juce::String (c.clampedTo)) << c.to;
        // The mailbox must hold the same numbers as the fields, since the engine and the user
        // would otherwise disagree about the range.
        EXPECT_EQ (mailbox().firstId, c.clampedFrom);
        EXPECT_EQ (mailbox().lastId, c.clampedTo);
        EXPECT_FALSE (shown.fromField.isEnabled());
        EXPECT_FALSE (shown.toField.isEnabled());
        EXPECT_FALSE (shown.startButton.isVisible());
        EXPECT_EQ (shown.cancelButton.getBounds(), juce::Rectangle<int> (690, 340, 90, 30));

        // The user cancels at once: the refusal of the first id, when it
        // comes, finds the engine idle.
        shown.Action_Button (&shown.cancelButton, 999);
        EXPECT_FALSE (mailbox().transferActive);
    }

    // One open request per case is expected. An engine still running after its cancel would ask
    // again or go on to the next id, for instance 43 after 42, and the extra 100 ms give such a
    // request time to show up.
    ASSERT_TRUE (runUntil ([this, &cases] { return server.getRequests().size() >= std::size (cases); }));
    runFor (100);
    EXPECT_EQ (server.getRequests().size(), std::size (cases));
}

TEST_F (Transfer, CancelEndsTheTransferAndTheNextOneStartsClean)
{
    server.putObject (programObjectType, 4096, "Slow One", patternBytes (5000, 6));
    server.putObject (programObjectType, 4097, "Next One", patternBytes (700, 7));
    // At cable speed a full chunk takes about 762 ms, long enough for the cancel to fall in the
    // middle of it.
    server.setWireBytesPerMs (EmulatedObjectServer::midiCableBytesPerMs);

    openPanel (programObjectType);
    start ("4096", "4097");
    // The second request is the read of the first chunk, after the open of 4096.
    ASSERT_TRUE (runUntil ([this] { return server.getRequests().size() >= 2; }));

    // CANCEL while the first chunk is on the wire.
    panel->Action_Button (&panel->cancelButton, 999);
    EXPECT_FALSE (mailbox().transferActive);
    // Longer than a full chunk needs, so the late reply arrives during the wait and must not lead
    // to another read.
    runFor (1500);
    EXPECT_EQ (server.getRequests().size(), 2u) << "nothing more is asked for after CANCEL";
    EXPECT_TRUE (mailbox().awaits (FIFOclassRequest::Kind::none));

    server.setWireBytesPerMs (0);
    // The log starts empty again, so the comparison below sees the second transfer alone.
    server.clearRequests();
    openPanel (programObjectType);
    start ("4097", "4097");
    ASSERT_TRUE (runUntilEnded());

    EXPECT_EQ (requests(), (Requests { { Kind::open, 4097, 0, 0 }, { Kind::read, 4097, 0, 700 } }));
    EXPECT_EQ (stored (programObjectType, 4097), named ("Next One", patternBytes (700, 7)));
    // At most the first 2048 of the 5000 bytes came in, and an unfinished object must not reach
    // the bank.
    EXPECT_FALSE (stored (programObjectType, 4096) == named ("Slow One", patternBytes (5000, 6)));
}

TEST_F (Transfer, ReadBackStoresTheWrittenObjectAndTellsTheDialog)
{
    server.putObject (programObjectType, 4200, "Written", patternBytes (2500, 8));

    // As the write dialog does: read back, then show its own panel.
    state->Get_Written_Obj (2, 4200);
    state->transferBusy = true;
    panel = std::make_unique<ProgBar> (*state, 300, 50);
    // This panel is made without openPanel, so the watch has to be attached to its cancel button
    // by hand, or the presses checked below would go uncounted.
    panel->cancelButton.listeners.addIfNotAlreadyThere (watch.get());

    ASSERT_TRUE (runUntilEnded());
    EXPECT_EQ (requests(), (Requests { { Kind::open, 4200, 0, 0 }, { Kind::read, 4200, 0, 2048 }, { Kind::read, 4200, 2048, 452 } }));
    EXPECT_EQ (stored (programObjectType, 4200), named ("Written", patternBytes (2500, 8)));
    EXPECT_EQ (mailbox().mailboxState, FIFO_Class::endedState);
    EXPECT_EQ (watch->cancelPresses, 0) << "a read-back that succeeds leaves its panel to the dialog";
}

TEST_F (Transfer, SlowDeviceIsWaitedForWithoutResending)
{
    server.putObject (programObjectType, 4096, "Long Wire", patternBytes (5000, 2));
    server.putObject (programObjectType, 4097, "Short Wire", patternBytes (300, 3));
    server.setWireBytesPerMs (EmulatedObjectServer::midiCableBytesPerMs);

    const auto startMs = juce::Time::getMillisecondCounterHiRes();
    openPanel (programObjectType);
    start ("4096", "4097");
    ASSERT_TRUE (runUntilEnded());
    const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - startMs;

    EXPECT_EQ (requests(), (Requests { { Kind::open, 4096, 0, 0 }, { Kind::read, 4096, 0, 2048 },
                                       { Kind::read, 4096, 2048, 2048 }, { Kind::read, 4096, 4096, 904 },
                                       { Kind::open, 4097, 0, 0 }, { Kind::read, 4097, 0, 300 } }));
    EXPECT_EQ (stored (programObjectType, 4096), named ("Long Wire", patternBytes (5000, 2)));
    EXPECT_TRUE (panel->failedIds.isEmpty());
    // Shows that the replies really took cable time; had they come at once, the absence of
    // repeated requests would prove nothing. The 5 percent leave room for timer inaccuracy.
    EXPECT_GE (elapsedMs, server.getWireMs() * 0.95);
}
