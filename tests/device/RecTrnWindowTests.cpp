// The receive and transmit window against the emulated instrument: its type
// buttons open the progress panel, START receives the range, CANCEL (the
// user's or the engine's own at the end) closes the panel 200 ms later, and
// while the panel exists the instrument's messages go to the transfer mailbox.

#include "TransferTestSupport.h"

#include "device/RecTrn_VST.h"
#include "emulator/EmulatedObjectBuffers.h"
#include "support/TestTime.h"
#include "widgets/WidgetTestHelpers.h"

using namespace TransferTesting;

namespace
{
    constexpr int receiveMode = 2012, transmitMode = 2013;
    constexpr int mainWidth = 1024, mainHeight = 768;

    /** Notes when each press of a button reached it. */
    struct PressClock  : public vuxbutListener
    {
        void Action_Button (VuxBut*, int) override    { pressedAt.push_back (nowMs()); }
        std::vector<double> pressedAt;
    };

    /** Counts how often a component was shown. */
    struct ShowCounter  : public juce::ComponentListener
    {
        explicit ShowCounter (juce::Component& c) : component (c)   { component.addComponentListener (this); }
        ~ShowCounter() override                                       { component.removeComponentListener (this); }

        void componentVisibilityChanged (juce::Component& c) override
        {
            if (c.isVisible())
                ++shown;
        }

        juce::Component& component;
        int shown = 0;
    };

    /** Every width the progress fill takes. */
    struct FillWidths  : public juce::ComponentListener
    {
        void componentMovedOrResized (juce::Component& c, bool, bool) override    { widths.push_back (c.getWidth()); }
        std::vector<int> widths;
    };

    /** Counts the device messages handed over to the mailbox. */
    struct HandOverCounter  : public juce::ChangeListener
    {
        explicit HandOverCounter (FIFO_Class& m) : mailbox (m)   { mailbox.addChangeListener (this); }
        ~HandOverCounter() override                               { mailbox.removeChangeListener (this); }

        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            if (mailbox.mailboxState == FIFO_Class::handedOverState)
                ++handedOver;
        }

        FIFO_Class& mailbox;
        int handedOver = 0;
    };

    struct RecTrnWindow  : public TransferTesting::Fixture
    {
        ~RecTrnWindow() override
        {
            window.reset();
        }

        RecTrn& openWindow (int mode)
        {
            window = RecTrn::buildAsMainWindowShowsIt (*state, mode, mainWidth, mainHeight);
            return *window;
        }

        VuxBut& button (int entry)    { return *window->typeButtons[entry]; }
        ProgBar* shownPanel()          { return window->progressPanel; }

        /** A click as the button's framework text button reports it. */
        static void press (VuxBut& b)    { b.buttonClicked (b.innerButton); }

        /** Presses a type button and watches the panel it opens like a user would. */
        ProgBar& openPanelWith (int entry)
        {
            press (button (entry));
            auto& shown = *shownPanel();
            shown.cancelButton.listeners.addIfNotAlreadyThere (&cancelClock);
            shown.statusLabel.addListener (watch.get());
            return shown;
        }

        /** Types the range and presses START. */
        void startRange (ProgBar& shown, const juce::String& from, const juce::String& to)
        {
            shown.fromField.setText (from, false);
            shown.toField.setText (to, false);
            press (shown.startButton);
        }

        /** Runs the message loop until the panel has gone; returns when it went (0 when it did not). */
        double runUntilClosed (int timeoutMs = messageloop::deadlineMs())
        {
            if (! messageloop::pumpUntil ([this] { return shownPanel() == nullptr; }, timeoutMs))
                return 0.0;

            return nowMs();
        }

        bool isClosedCleanly()
        {
            return shownPanel() == nullptr && ! state->transferBusy && button (RecTrn::exitEntry).isVisible()
                && juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0;
        }

        std::unique_ptr<RecTrn> window;
        PressClock cancelClock;
    };
}

//==============================================================================
TEST_F (RecTrnWindow, TypeButtonsOpenThePanelForTheirTypeAndModeAndCancelClosesIt)
{
    struct Case { int mode; int entry; const char* title; };
    const Case cases[] =
    {
        { receiveMode,  RecTrn::programsEntry, "Receive Programs" },
        { receiveMode,  RecTrn::multiEntry,    "Receive Multi" },
        { receiveMode,  RecTrn::fxChainsEntry, "Receive FX Chains" },
        { transmitMode, RecTrn::programsEntry, "Transmit Programs" },
        { transmitMode, RecTrn::multiEntry,    "Transmit Multi" },
        { transmitMode, RecTrn::fxChainsEntry, "Transmit FX Chains" }
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        openWindow (c.mode);
        ASSERT_EQ (window->getBounds(), juce::Rectangle<int> (0, 64, mainWidth, mainHeight));

        auto& shown = openPanelWith (c.entry);

        EXPECT_EQ (shown.titleLabel.getText(), c.title);
        EXPECT_EQ (shown.fromField.getText(), "4096");
        EXPECT_EQ (shown.toField.getText(), "8191");
        EXPECT_TRUE (shown.fromField.isEnabled() && shown.toField.isEnabled());
        EXPECT_TRUE (shown.statusLabel.getText().isEmpty());
        EXPECT_EQ (shown.progressFill.getWidth(), 1);
        EXPECT_TRUE (shown.startButton.isVisible() && shown.cancelButton.isVisible());
        EXPECT_EQ (shown.getBounds(), window->getLocalBounds());
        EXPECT_TRUE (shown.isCurrentlyModal());
        EXPECT_FALSE (button (RecTrn::exitEntry).isVisible());
        EXPECT_TRUE (state->transferBusy);

        // START only starts anything in receive mode.
        if (c.mode == transmitMode)
        {
            press (shown.startButton);
            runFor (50);
            EXPECT_TRUE (server.getRequests().empty());
            EXPECT_TRUE (shown.startButton.isVisible());
            EXPECT_FALSE (mailbox().transferActive);
        }

        press (shown.cancelButton);
        EXPECT_EQ (shownPanel(), &shown) << "the panel stays until the close is due";

        const auto closedAt = runUntilClosed();
        ASSERT_GT (closedAt, 0.0);
        EXPECT_GE (closedAt - cancelClock.pressedAt.back(), 199.0);
        EXPECT_TRUE (isClosedCleanly());
        EXPECT_EQ (window->windowAction, 0);
        window.reset();
    }
}

TEST_F (RecTrnWindow, StartReceivesTheRangeWithProgressAndThePanelClosesAfterTheLastObject)
{
    // Programs over the whole range offered, the last id present; and a range
    // of effect chains the instrument refuses to the end.
    struct Case { int entry; int type; const char* from; const char* to; std::vector<int> present; int firstId, lastId; };
    const Case cases[] =
    {
        { RecTrn::programsEntry, programObjectType, nullptr, nullptr, { 4096, 4500, 8191 }, 4096, 8191 },
        { RecTrn::fxChainsEntry, effectChainObjectType, "4096",  "4100",  {},                   4096, 4100 }
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        server.clearRequests();
        cancelClock.pressedAt.clear();
        watch->statusTexts.clear();

        for (auto id : c.present)
            server.putObject (c.type, id, "Object " + juce::String (id), patternBytes (600 + id % 7, id));

        // Slots the instrument does not have are cleared in the user's bank.
        store (c.type).SetItemWithName (c.firstId + 1, patternBytes (50, 1), EmulatedObjectServer::nameBytesOf ("Stale"));

        openWindow (receiveMode);
        auto& shown = openPanelWith (c.entry);
        EXPECT_EQ (shown.fromField.getText(), "4096");
        EXPECT_EQ (shown.toField.getText(), "8191");

        FillWidths fill;
        shown.progressFill.addComponentListener (&fill);

        // The instrument answers every request, so only a busy machine could
        // let a reply run past its timeout and be asked for twice.
        shown.replyTimeout = [] (const FIFOclassRequest&) { return messageloop::deadlineMs(); };

        if (c.from != nullptr)
            startRange (shown, c.from, c.to);
        else
            press (shown.startButton);

        const auto closedAt = runUntilClosed (2 * messageloop::deadlineMs());     // a whole range of ids
        ASSERT_GT (closedAt, 0.0);

        const auto sent = server.getRequests();
        const auto reads = (size_t) std::count_if (sent.begin(), sent.end(), [] (auto& r) { return r.kind == Kind::read; });
        EXPECT_EQ (sent.size(), (size_t) (c.lastId - c.firstId + 1) + c.present.size());
        EXPECT_EQ (reads, c.present.size());
        EXPECT_EQ (sent.back().id, c.lastId);

        for (auto id : c.present)
            EXPECT_EQ (stored (c.type, id), named ("Object " + juce::String (id), patternBytes (600 + id % 7, id))) << id;

        EXPECT_FALSE (store (c.type).isPresent (c.firstId + 1));

        // The fill grows with the id and ends full on the last one.
        ASSERT_FALSE (fill.widths.empty());
        EXPECT_TRUE (std::is_sorted (fill.widths.begin(), fill.widths.end()));
        EXPECT_EQ (fill.widths.back(), ProgBar::trackWidth);
        EXPECT_TRUE (watch->statusTexts.contains ("Checking...  ID#: " + juce::String (c.firstId + 1)));

        if (! c.present.empty())
        {
            EXPECT_TRUE (watch->statusTexts.contains ("Receiving ID#: " + juce::String (c.lastId) + " Object "
                                                      + juce::String (c.lastId) + "         "));
        }

        // The engine pressed CANCEL once, at the end; the panel went 200 ms later.
        ASSERT_EQ (cancelClock.pressedAt.size(), 1u);
        EXPECT_GE (closedAt - cancelClock.pressedAt.back(), 199.0);
        EXPECT_TRUE (isClosedCleanly());
        window.reset();
    }
}

TEST_F (RecTrnWindow, TwoCancelsWithin200msCloseThePanelOnce)
{
    server.putObject (programObjectType, 4096, "Slow One", patternBytes (5000, 6));
    server.setWireBytesPerMs (EmulatedObjectServer::midiCableBytesPerMs);

    openWindow (receiveMode);
    ShowCounter exitShown (button (RecTrn::exitEntry));
    auto& shown = openPanelWith (RecTrn::programsEntry);
    startRange (shown, "4096", "4097");
    ASSERT_TRUE (runUntil ([this] { return server.getRequests().size() >= 2; }));

    // The message loop does not run between the presses, so the close the
    // first one started cannot come before the second, however busy the
    // machine: the second comes 100 ms or more into the close's 200.
    press (shown.cancelButton);
    juce::Thread::sleep (100);
    ASSERT_EQ (shownPanel(), &shown);
    press (shown.cancelButton);

    const auto closedAt = runUntilClosed();
    ASSERT_GT (closedAt, 0.0);
    ASSERT_EQ (cancelClock.pressedAt.size(), 2u);
    EXPECT_GE (closedAt - cancelClock.pressedAt[1], 199.0) << "the second press restarts the close";

    // The chunk on the wire arrives after the close; nothing more happens.
    runFor (1500);
    EXPECT_EQ (exitShown.shown, 1);
    EXPECT_EQ (cancelClock.pressedAt.size(), 2u) << "the engine, reset by the first press, never ends by itself";
    EXPECT_EQ (server.getRequests().size(), 2u);
    EXPECT_TRUE (isClosedCleanly());
}

TEST_F (RecTrnWindow, AfterACancelTheNextTransferStartsClean)
{
    const auto staleProgram = stored (programObjectType, 4096);
    server.putObject (programObjectType, 4096, "Half Read", patternBytes (5000, 6));
    server.putObject (programObjectType, 4097, "Two Chunks", patternBytes (3000, 7));
    server.setWireBytesPerMs (EmulatedObjectServer::midiCableBytesPerMs);

    openWindow (receiveMode);
    auto& first = openPanelWith (RecTrn::programsEntry);
    startRange (first, "4096", "4097");

    // Cancelled with the first chunk of 4096 collected and the second on the wire.
    ASSERT_TRUE (runUntil ([this] { return server.getRequests().size() >= 3; }));
    ASSERT_GT (mailbox().chunkAssembly.getSize(), 0u);
    press (first.cancelButton);
    ASSERT_GT (runUntilClosed(), 0.0);
    runFor (1500);                  // the late chunk comes and goes

    EXPECT_FALSE (mailbox().transferActive);
    EXPECT_TRUE (mailbox().awaits (FIFOclassRequest::Kind::none));
    EXPECT_EQ (stored (programObjectType, 4096), staleProgram);

    server.setWireBytesPerMs (0);
    server.clearRequests();
    watch->statusTexts.clear();

    auto& second = openPanelWith (RecTrn::programsEntry);
    EXPECT_EQ (second.fromField.getText(), "4096");
    EXPECT_EQ (second.toField.getText(), "8191");
    EXPECT_TRUE (second.startButton.isVisible());
    EXPECT_TRUE (second.fromField.isEnabled());
    EXPECT_TRUE (second.statusLabel.getText().isEmpty());

    startRange (second, "4097", "4097");
    ASSERT_GT (runUntilClosed(), 0.0);

    EXPECT_EQ (requests(), (Requests { { Kind::open, 4097, 0, 0 }, { Kind::read, 4097, 0, 2048 }, { Kind::read, 4097, 2048, 952 } }));
    EXPECT_EQ (stored (programObjectType, 4097), named ("Two Chunks", patternBytes (3000, 7)));
    EXPECT_EQ (stored (programObjectType, 4096), staleProgram);
    EXPECT_EQ (watch->statusTexts, juce::StringArray ({ "Receiving ID#: 4097 Two Chunks          " }));
    EXPECT_TRUE (isClosedCleanly());
}

TEST_F (RecTrnWindow, WhileThePanelExistsTheInstrumentsMessagesGoToTheMailbox)
{
    constexpr int part = 3;
    EmulatedObjectBuffers buffers { *session.instrument };
    buffers.programOnPart[part] = 7;     // another program than the plug-in's channel plays
    const auto programBuffer = buffers.programBuffer (part, 6, 0);
    const auto sendProgramBuffer = [&]
    {
        session.instrument->sendToPlugin (juce::MidiMessage::createSysExMessage (programBuffer.data() + 1,
                                                                                 (int) programBuffer.size() - 2));
    };

    auto& edit = *state->zt3.programEdits[part];
    const auto before = edit.getMainBlock();
    HandOverCounter mailboxMessages (mailbox());

    openWindow (receiveMode);
    auto& shown = openPanelWith (RecTrn::multiEntry);
    sendProgramBuffer();
    ASSERT_TRUE (runUntil ([&] { return mailboxMessages.handedOver == 1; }));
    runFor (50);
    EXPECT_EQ (edit.getMainBlock(), before);

    press (shown.cancelButton);
    ASSERT_GT (runUntilClosed(), 0.0);

    sendProgramBuffer();
    EXPECT_TRUE (runUntil ([&] { return ! (edit.getMainBlock() == before); }));
    EXPECT_EQ (mailboxMessages.handedOver, 1);
}

TEST_F (RecTrnWindow, ExitAsksTheMainWindowToCloseIt)
{
    openWindow (transmitMode);
    WidgetTest::ChangeCounter messages (*window);

    press (button (RecTrn::exitEntry));
    messages.flush();

    EXPECT_EQ (window->windowAction, RecTrn::exitAction);
    EXPECT_EQ (messages.count, 1);
    EXPECT_EQ (shownPanel(), nullptr);
}

TEST_F (RecTrnWindow, ClosingTheWindowMidTransferGivesTheMessagesBackToTheCodec)
{
    server.putObject (programObjectType, 4096, "Cut Short", patternBytes (5000, 6));
    server.setWireBytesPerMs (EmulatedObjectServer::midiCableBytesPerMs);

    openWindow (receiveMode);
    startRange (openPanelWith (RecTrn::programsEntry), "4096", "4096");
    ASSERT_TRUE (runUntil ([this] { return server.getRequests().size() >= 2; }));

    // The editor goes away with the panel up.
    window.reset();

    EXPECT_FALSE (state->transferBusy);
    EXPECT_FALSE (mailbox().transferActive);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    runFor (1500);      // the chunk on the wire finds nobody waiting for it
    EXPECT_EQ (server.getRequests().size(), 2u);
}

//==============================================================================
namespace
{
    /** A reply timeout short enough for tests of an instrument that never answers. */
    constexpr int shortTimeoutMs = 25;

    void silenceOpens (EmulatedObjectServer& server, int firstId, int lastId, int times)
    {
        for (int id = firstId; id <= lastId; ++id)
            server.dropReplies (Kind::open, id, times);
    }
}

TEST_F (RecTrnWindow, ASilentInstrumentStopsTheRangeAfterThreeIdsAndThePanelWaitsForTheUser)
{
    silenceOpens (server, 4096, 8191, -1);
    openWindow (receiveMode);
    auto& shown = openPanelWith (RecTrn::programsEntry);
    shown.replyTimeout = [] (const FIFOclassRequest&) { return shortTimeoutMs; };
    startRange (shown, "4096", "8191");

    // Three ids, each asked for twice: six timeouts and no more.
    ASSERT_TRUE (runUntil ([this] { return watch->endings > 0; }));
    runFor (10 * shortTimeoutMs);

    EXPECT_EQ (requests(), (Requests { { Kind::open, 4096, 0, 0 }, { Kind::open, 4096, 0, 0 },
                                       { Kind::open, 4097, 0, 0 }, { Kind::open, 4097, 0, 0 },
                                       { Kind::open, 4098, 0, 0 }, { Kind::open, 4098, 0, 0 } }));
    EXPECT_EQ (shown.statusLabel.getText(), "The instrument does not answer.");
    EXPECT_EQ (watch->endings, 1);
    EXPECT_FALSE (mailbox().transferActive);

    // Nobody pressed CANCEL: the panel is there, ready for START again.
    EXPECT_TRUE (cancelClock.pressedAt.empty());
    ASSERT_EQ (shownPanel(), &shown);
    EXPECT_TRUE (shown.isCurrentlyModal());
    EXPECT_TRUE (shown.fromField.isEnabled() && shown.toField.isEnabled());
    EXPECT_EQ (shown.fromField.getText(), "4096");
    EXPECT_EQ (shown.toField.getText(), "8191");
    EXPECT_TRUE (shown.startButton.isVisible() && shown.cancelButton.isVisible());
    EXPECT_EQ (shown.cancelButton.getBounds().getCentre(), juce::Point<int> (580 + 45, 340 + 15));
    EXPECT_EQ (shown.getComponentAt (shown.startButton.getBounds().getCentre()), shown.startButton.innerButton);
    EXPECT_TRUE (state->transferBusy);

    // CANCEL closes it as before.
    press (shown.cancelButton);
    ASSERT_GT (runUntilClosed(), 0.0);
    EXPECT_GE (nowMs() - cancelClock.pressedAt.back(), 199.0);
    EXPECT_TRUE (isClosedCleanly());
}

TEST_F (RecTrnWindow, StartAfterTheInstrumentWasSilentTriesAgain)
{
    for (int id = 4096; id <= 4098; ++id)
        server.putObject (programObjectType, id, "Back " + juce::String (id), patternBytes (100, id));

    silenceOpens (server, 4096, 4098, -1);
    openWindow (receiveMode);
    auto& shown = openPanelWith (RecTrn::programsEntry);
    shown.replyTimeout = [] (const FIFOclassRequest&) { return shortTimeoutMs; };
    startRange (shown, "4096", "4098");
    ASSERT_TRUE (runUntil ([this] { return watch->endings > 0; }));

    // The cable is plugged in again; START receives the range and the panel closes.
    silenceOpens (server, 4096, 4098, 0);
    server.clearRequests();
    shown.replyTimeout = &ProgBar::replyTimeoutMs;
    press (shown.startButton);
    ASSERT_GT (runUntilClosed(), 0.0);

    EXPECT_EQ (server.getRequests().size(), 6u);

    for (int id = 4096; id <= 4098; ++id)
        EXPECT_EQ (stored (programObjectType, id), named ("Back " + juce::String (id), patternBytes (100, id))) << id;

    EXPECT_EQ (watch->endings, 2);
    EXPECT_TRUE (isClosedCleanly());
}
