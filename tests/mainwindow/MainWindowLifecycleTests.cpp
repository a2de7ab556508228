// Opening and closing the editor: what a second editor finds, the identity
// poll, the on-line status, and a clean teardown while the instrument plays.

#include "MainWindowFixture.h"
#include "controller/DisplayWords.h"
#include "emulator/EmulatedIdentity.h"

using namespace mainwindow;

namespace
{
    using Lifecycle = MainWindow;
}

TEST_F (Lifecycle, ASecondEditorFindsTheKeyboardAsTheFirstLeftIt)
{
    open();
    auto& state = cntr();

    {
        // The first editor of an instance opens with the keyboard hidden.
        auto& first = openEditor();
        EXPECT_FALSE (state.keyboardShown);
        EXPECT_FALSE (first.keyboard->isVisible());
        EXPECT_EQ (identityRequests(), 1);

        first.SHOW_PANEL (105, true, 0, 0, 0);
        EXPECT_TRUE (first.keyboard->isVisible());

        first.SHOW_PANEL (105, false, 0, 0, 0);

        // The user picks another octave on the strip.
        auto& strip = *first.keyboard->octaveStrip;
        strip.octave = 5;
        strip.baseNote = 60;
        strip.sendSynchronousChangeMessage();
        EXPECT_EQ (state.keyboardOctave, 5);

        editor.reset();
    }

    // A velocity the indicator cannot show is clamped, and the keys play
    // what it shows.
    state.keyboardVelocity = 300;

    auto& second = openEditor();
    EXPECT_EQ (identityRequests(), 2);
    EXPECT_FALSE (state.keyboardShown);
    EXPECT_FALSE (second.keyboard->isVisible());
    EXPECT_EQ (second.keyboard->octaveStrip->octave, 5);
    EXPECT_EQ (second.keyboard->octaveStrip->baseNote, 60);
    EXPECT_EQ (state.keyboardOctave, 5);
    EXPECT_EQ (second.keyboard->velocityIndicator->shownVelocity, 127);
    EXPECT_EQ (state.keyboardVelocity, 127);
    EXPECT_TRUE (state.splashShown);

    // The first key plays the octave the strip shows, at the shown velocity.
    instrument.clearReceived();
    auto& firstKey = *second.keyboard->pad->keys[0];
    firstKey.NoteON (10);
    firstKey.NoteOFF();
    ASSERT_TRUE (waitForOutputDelivered());
    EXPECT_EQ (connected::hexLines (receivedWithoutSentinel()),
               connected::hexLines ({ { 0x90, 60, 127 }, { 0x80, 60, 0 } }));
}

TEST_F (Lifecycle, AnOctaveOutsideTheStripIsBroughtIntoItsRangeForTheKeysToo)
{
    open();
    cntr().keyboardOctave = 9;
    auto& m = openEditor();

    EXPECT_EQ (m.keyboard->octaveStrip->octave, 6);
    EXPECT_EQ (cntr().keyboardOctave, 6);
}

TEST_F (Lifecycle, ANewEditorStartsWithNoTransferRunning)
{
    // A transfer flag an earlier editor left set would send the instrument's
    // replies to the transfer mailbox instead of the codec.
    open();
    cntr().transferBusy = true;
    openEditor();

    EXPECT_FALSE (cntr().transferBusy.load());
}

TEST_F (Lifecycle, TheOnLineStatusArrivesAlsoWhenTheQueueFilledWhileNoEditorWasOpen)
{
    struct Case { const char* what; bool answering, queueFull; };
    const Case cases[] = { { "silent instrument", false, false },
                           { "silent instrument, full queue", false, true },
                           { "answering instrument", true, false },
                           { "answering instrument, full queue", true, true } };

    EmulatedIdentity identity (instrument);

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        open();
        identity.setAnswering (c.answering);

        if (c.queueFull)
            while (cntr().guiEventQueue.push (DisplayWords::eventWord (DisplayWords::refreshEvent))) {}

        auto& m = openEditor();

        // OFF-LINE first, whatever the instrument does.
        ASSERT_TRUE (pumpUntil ([&] { return m.onlineStatus.isNotEmpty(); }));

        if (! c.answering)
        {
            EXPECT_EQ (m.onlineStatus, "OFF-LINE");
            pumpFor (100);
            EXPECT_EQ (m.onlineStatus, "OFF-LINE");
        }
        else
        {
            EXPECT_TRUE (pumpUntil ([&] { return m.onlineStatus.endsWith (": ON-LINE"); }));
            EXPECT_EQ (m.onlineStatus, cntr().getDeviceName() + ": ON-LINE");
            EXPECT_TRUE (cntr().getDeviceName().isNotEmpty());
        }

        editor.reset();
    }
}

TEST_F (Lifecycle, OpeningAndClosingWhileTheInstrumentPlaysLeavesNothingBehind)
{
    open();
    EmulatedIdentity identity (instrument);

    // The instrument plays on its own thread the whole time.
    std::atomic<bool> playing { true };
    std::thread player ([&]
    {
        for (int i = 0; playing; ++i)
        {
            const int channel = 1 + i % 3;
            instrument.sendToPlugin (juce::MidiMessage::noteOn (channel, 40 + i % 40, (juce::uint8) (1 + i % 127)));
            instrument.sendToPlugin (juce::MidiMessage::pitchWheel (channel, (i * 97) % 16384));
            instrument.sendToPlugin (juce::MidiMessage::controllerEvent (channel, 1, i % 128));
            instrument.sendToPlugin (juce::MidiMessage::noteOff (channel, 40 + i % 40));
            juce::Thread::sleep (1);
        }
    });

    auto& desktop = juce::Desktop::getInstance();
    const int componentsBefore = desktop.getNumComponents();

    for (int round = 0; round < 50; ++round)
    {
        SCOPED_TRACE (round);
        openEditor();
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpFor (round % 5 == 0 ? 40 : 8);

        EXPECT_EQ (cntr().stateListeners.size(), 1);
        EXPECT_EQ (desktop.getNumComponents(), componentsBefore + 1);

        editor.reset();
        pumpFor (2);

        EXPECT_EQ (cntr().stateListeners.size(), 0);
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
        EXPECT_EQ (desktop.getNumComponents(), componentsBefore);
    }

    playing = false;
    player.join();
    EXPECT_EQ (identity.getNumRequestsAnswered(), 50);
}
