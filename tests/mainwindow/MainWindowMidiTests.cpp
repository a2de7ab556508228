// The MIDI window inside the main window, against the emulated instrument:
// port choices, the status line, the options, the latency and closing.

#include "MainWindowFixture.h"
#include "emulator/EmulatedIdentity.h"
#include "library/FileMan.h"
#include "device/RecTrn_VST.h"
#include "mainwindow/MIDI_Setup.h"
#include "support/EmulatorPorts.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;

namespace
{
    // Adds to the main window fixture what the MIDI window needs: a start without saved ports,
    // menu choices made without a menu on screen, and two outside views of the result, the
    // settings file on disk and the number of open handles at the emulated ports.
    struct MidiInMainWindow : public MainWindow
    {
        /** A first session: no port file, so nothing opens at start-up. */
        MainComp& openFirstSession()
        {
            // Must come before the processor is made and handed over, or the ports named in the
            // file would be opened.
            FileMan().MidiPortsFile().deleteFile();
            // With a processor already in place, openEditor skips its own call of open().
            processor = std::make_unique<VareskAudioProcessor>();
            cntr().latencyMode = 404;
            EXPECT_TRUE (handOver());
            return openEditor();
        }

        // The reference is good only until the window closes, which deletes it. Tests that close
        // the window check m.midiWindow or a SafePointer afterwards.
        MIDI_Setup& openMidiWindow (MainComp& m)
        {
            m.show_MIDI (true);
            EXPECT_NE (m.midiWindow, nullptr);
            return *m.midiWindow;
        }

        static void answerMenusWith (MIDI_Setup& window, int index)
        {
            // Menu results count from 1, as JUCE keeps 0 for a dismissed menu. Index 0 therefore
            // returns 1 and picks NONE, and index 1 returns 2 and picks the emulator's port.
            window.chooseFromMenu = [index] (const juce::PopupMenu&, juce::Component*) { return index + 1; };
        }

        // Runs the handler directly, so everything the click does, closing the window included, is
        // finished when this returns.
        static void click (VuxBut& button)      { button.buttonClicked (button.innerButton); }

        static juce::StringArray savedSettings()
        {
            // Reads the file and not cntr().iniSettings, so a setting changed in memory but not
            // written shows up as a failure.
            return MidiCntrState::parseSettingsText (FileMan().SettingsFile().loadFileAsString());
        }

        int numOpen (bool isInput, const juce::String& name) const
        {
            // Asks the backend itself, independently of the indicators in the window. The name
            // must be one of the backend's ports, because the result is used at once.
            return isInput ? session.backend->findInput (name)->getNumOpen()
                           : session.backend->findOutput (name)->getNumOpen();
        }

        // Built after the base class and destroyed before it, so the instrument it answers for
        // outlives it.
        EmulatedIdentity identity { instrument };
    };
}

TEST_F (MidiInMainWindow, ChoosingBothPortsBringsTheInstrumentOnLineAndOkClosesTheWindow)
{
    auto& m = openFirstSession();
    ASSERT_TRUE (displayCaughtUp());
    auto& window = openMidiWindow (m);
    // Becomes null when the window is deleted, so it can be checked after the click on OK when the
    // plain reference no longer may be used.
    juce::Component::SafePointer<MIDI_Setup> alive (&window);

    EXPECT_EQ (window.inputNames, juce::StringArray ("NONE", emulatorIn));
    EXPECT_EQ (window.outputNames, juce::StringArray ("NONE", emulatorOut));

    answerMenusWith (window, 1);
    window.PopPorts (MIDI_Setup::inputBand);
    window.PopPorts (MIDI_Setup::outputBand);

    EXPECT_EQ (numOpen (true, emulatorIn), 1);
    EXPECT_EQ (numOpen (false, emulatorOut), 1);
    EXPECT_EQ (window.inputOpen, 1);
    EXPECT_EQ (window.outputOpen, 1);

    // The instrument's reply arrives through the input thread and the display path, so the text
    // changes only while the message loop runs.
    ASSERT_TRUE (pumpUntil ([&] { return window.statusLabel->text.endsWith (": ON-LINE"); }));
    EXPECT_EQ (window.statusLabel->text, cntr().getDeviceName() + ": ON-LINE");
    EXPECT_TRUE (cntr().getDeviceName().isNotEmpty());

    juce::MemoryOutputStream expected;
    // Each name is closed by its own control character, 0x0F, 0x10 and 0x11 in turn. The third
    // entry stays NONE, since only two ports were chosen.
    expected << emulatorIn << juce::String::charToString (0x0F) << emulatorOut << juce::String::charToString (0x10)
             << "NONE" << juce::String::charToString (0x11);
    juce::MemoryBlock portFile;
    FileMan().MidiPortsFile().loadFileAsData (portFile);
    EXPECT_EQ (portFile, expected.getMemoryBlock());

    ASSERT_TRUE (waitForOutputDelivered());
    // Requests sent while the ports were chosen are delivered first and then dropped, so the count
    // of 1 at the end belongs to OK alone.
    instrument.clearReceived();
    click (*window.okButton);

    EXPECT_EQ (alive, nullptr);
    EXPECT_EQ (m.midiWindow, nullptr);
    EXPECT_FALSE (m.midiWindowShown);
    EXPECT_EQ (identityRequests(), 1);
}

TEST_F (MidiInMainWindow, NoneClosesEachPortAndDarkensItsIndicator)
{
    auto& m = openEditor();                     // the ports of the port file are open
    ASSERT_TRUE (displayCaughtUp());
    auto& window = openMidiWindow (m);
    ASSERT_EQ (window.inputOpen + window.outputOpen, 2);

    answerMenusWith (window, 0);
    window.PopPorts (MIDI_Setup::inputBand);
    EXPECT_EQ (numOpen (true, emulatorIn), 0);
    // Closing the input must leave the output open: each band acts on its own port.
    EXPECT_EQ (window.inputOpen, 0);
    EXPECT_EQ (window.outputOpen, 1);

    window.PopPorts (MIDI_Setup::outputBand);
    EXPECT_EQ (numOpen (false, emulatorOut), 0);
    EXPECT_EQ (window.outputOpen, 0);
    EXPECT_EQ (cntr().portNames[0], "NONE");
    EXPECT_EQ (cntr().portNames[1], "NONE");
}

TEST_F (MidiInMainWindow, TheOptionsAreSetAndSaved)
{
    auto& m = openEditor();
    auto& window = openMidiWindow (m);

    struct Case { Check_But* box; int slot; std::atomic<bool>* option; };
    const Case cases[] = { { window.clockBox.get(), MidiCntrState::clockSlot, &cntr().clockOption },
                           { window.programChangeBox.get(), MidiCntrState::programChangeSlot, &cntr().programChangeOption } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.slot);

        // Two clicks cover both ticking and clearing, whichever state the box starts in. The
        // expected values come from the box itself.
        for (int round = 0; round < 2; ++round)
        {
            ASSERT_TRUE (waitForOutputDelivered());
            instrument.clearReceived();
            c.box->mouseDown (WidgetTest::mouseAt (*c.box, { 5, 5 }));
            // Delivers the box's change message now instead of leaving it to the message loop, so
            // the option, the setting and the file can be checked straight away.
            c.box->dispatchPendingMessages();

            const bool ticked = c.box->checked;
            EXPECT_EQ (c.option->load(), ticked);
            EXPECT_EQ (cntr().iniSettings[c.slot], ticked ? "1" : "0");
            EXPECT_EQ (savedSettings()[c.slot], ticked ? "1" : "0");
            EXPECT_EQ (identityRequests(), 1);
        }
    }
}

TEST_F (MidiInMainWindow, TheLatencySliderChangesTheDelayOfTheNextSendsAndIsSavedAtClose)
{
    open();
    cntr().hostFlag = 1;
    // Set before the editor and the window open, so that the panel starts in this mode, with the
    // slider hidden and MEDIUM as its label.
    cntr().latencyMode = 402;
    auto& m = openEditor();
    ASSERT_TRUE (displayCaughtUp());
    auto& panel = *openMidiWindow (m).latencyPanel;

    EXPECT_FALSE (panel.delaySlider->isVisible());
    EXPECT_EQ (panel.modeLabel->text, "MEDIUM");

    panel.delaySlider->value = 250.0f;
    panel.changeListenerCallback (panel.delaySlider.get());
    // Moving the slider also switches the mode from 402 to 400, in which the send delay is the
    // slider's own value.
    ASSERT_TRUE (pumpUntil ([&] { return cntr().latencyMode.load() == 400; }));
    EXPECT_EQ (cntr().getSendDelay(), 250);

    // A knob's edit now leaves 250 ms after it is made.
    ASSERT_TRUE (waitForOutputDelivered());
    instrument.clearReceived();
    const auto sentAt = juce::Time::getMillisecondCounterHiRes();
    // 256 + 2 * 128 + 19 = 531 is controller 19 on the third channel, which leaves as a message
    // starting 0xB2, 19.
    processor->PARAM_CHANGE (256 + 2 * 128 + 19, 100);
    const auto madeAt = juce::Time::getMillisecondCounterHiRes();     // a busy machine may stretch the call
    ASSERT_TRUE (messageloop::waitUntil ([&] { return ! instrument.getReceivedStartingWith ({ 0xB2, 19 }).empty(); }));
    const auto received = instrument.getReceivedStartingWith ({ 0xB2, 19 });
    ASSERT_EQ (received.size(), 1u);
    // The edit happens somewhere between the two clock readings, so the earliest due time is
    // measured from the first and the latest from the second. With readings of 1000 and 1040,
    // anything from 1235 to 1305 passes.
    EXPECT_GE (received[0].dueMs, sentAt + 250.0 - 15.0);
    EXPECT_LE (received[0].dueMs, madeAt + 250.0 + 15.0);

    click (*m.midiWindow->okButton);
    const auto saved = savedSettings();
    EXPECT_EQ (saved[MidiCntrState::latencyModeSlot], "400");
    EXPECT_EQ (saved[MidiCntrState::modeUserDelaySlot], "250");
}

TEST_F (MidiInMainWindow, ReportsAreIgnoredOnceTheWindowIsClosingAndASecondOpeningFindsItUp)
{
    auto& m = openEditor();
    auto& window = openMidiWindow (m);

    m.show_MIDI (true);
    EXPECT_EQ (m.midiWindow, &window);

    // While the shown flag is clear nothing is carried out.
    m.midiWindowShown = false;
    m.MidiSetupChanged (MIDI_Setup::clockCode, 1);
    EXPECT_FALSE (cntr().clockOption.load());
    m.midiWindowShown = true;

    m.show_MIDI (false);
    EXPECT_EQ (m.midiWindow, nullptr);
    // No window is left at this point, and a second close has to get through without one.
    m.show_MIDI (false);
}

TEST_F (MidiInMainWindow, ButtonsThatCloseTheWindowDeleteItInsideTheirOwnClick)
{
    // The framework's own click path (a posted click message, the button's
    // bail-out checks), so AddressSanitizer sees every access after the
    // window has gone.
    struct Case
    {
        const char* what;
        // A pointer to member, because each round opens a new window and the button to click does
        // not exist yet when the table is built.
        std::unique_ptr<VuxBut> MIDI_Setup::* button;
    };

    const Case cases[] = { { "OK", &MIDI_Setup::okButton }, { "RECEIVE DATA", &MIDI_Setup::receiveButton },
                           { "TRANSMIT DATA", &MIDI_Setup::transmitButton } };

    auto& m = openEditor();

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // With both files gone, finding them again after the click proves that this round wrote
        // them.
        FileMan().MidiPortsFile().deleteFile();
        FileMan().SettingsFile().deleteFile();
        auto& window = openMidiWindow (m);
        juce::Component::SafePointer<MIDI_Setup> alive (&window);

        (window.*c.button)->innerButton->triggerClick();
        // triggerClick only posts the click, so the window goes away while the loop is pumped.
        ASSERT_TRUE (pumpUntil ([&] { return alive == nullptr; }));

        EXPECT_EQ (m.midiWindow, nullptr);
        EXPECT_FALSE (m.midiWindowShown);
        EXPECT_TRUE (FileMan().MidiPortsFile().existsAsFile());
        ASSERT_TRUE (deliverPosted());

        // RECEIVE DATA and TRANSMIT DATA save the settings and open the receive panel in their mode.
        const bool opensPanel = c.button != &MIDI_Setup::okButton;
        EXPECT_EQ (m.recTrnShown, opensPanel);

        if (opensPanel)
        {
            ASSERT_NE (m.recTrn, nullptr);
            EXPECT_EQ (m.recTrn->windowMode, c.button == &MIDI_Setup::receiveButton ? 2012 : 2013);
            EXPECT_TRUE (FileMan().SettingsFile().existsAsFile());
            // Closes the panel again, so that the next round does not find recTrnShown still set
            // from this one.
            m.show_RECEIVE_TRANSMIT (false, 0);
            EXPECT_TRUE (deliverPosted());
        }
    }
}

TEST_F (MidiInMainWindow, OkStaysInsideTheWindowAtEverySize)
{
    auto& m = openEditor();

    struct Case { int width, height; bool atItsPlace; };
    // OK's usual place is (666, 350). A width of 452 ends left of it and a height of 300 ends
    // above it, so in the last two cases it has to move.
    const Case cases[] = { { 1028, 730, true }, { 1233, 1092, true }, { 452, 150, false }, { 700, 300, false } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        m.setSize (c.width, c.height);
        auto& window = openMidiWindow (m);

        for (int resizes = 0; resizes < 2; ++resizes)
        {
            auto ok = window.okButton->getBounds();
            EXPECT_TRUE (m.getLocalBounds().contains (ok)) << ok.toString();
            EXPECT_TRUE (window.getLocalBounds().contains (ok)) << ok.toString();
            EXPECT_EQ (ok.getPosition() == juce::Point<int> (666, 350), c.atItsPlace);
            m.setSize (c.width, c.height + resizes);      // ResizePanels takes the window's bottom off
        }

        // The next size then gets a newly opened window, laid out for that size from the start.
        m.show_MIDI (false);
    }
}

// Opening the window asks the instrument who it is at once, so the status
// line is current whatever happened since the last poll.
TEST_F (MidiInMainWindow, OpeningTheWindowPollsTheInstrument)
{
    auto& m = openEditor();
    ASSERT_TRUE (displayCaughtUp());
    ASSERT_TRUE (waitForOutputDelivered());
    // Opening the editor sends an identity request too. It is delivered and cleared here so that
    // it does not count below.
    instrument.clearReceived();

    openMidiWindow (m);
    EXPECT_EQ (identityRequests(), 1);

    // A second opening finds it up and asks nothing more.
    m.show_MIDI (true);
    // The count runs from the clearing above, so a total still at 1 means the second call sent
    // nothing.
    EXPECT_EQ (identityRequests(), 1);
}

// The open window follows the editor's size: it keeps covering the width, and
// OK stays where a click reaches it, after the editor shrinks or grows.
TEST_F (MidiInMainWindow, TheOpenWindowFollowsTheEditorsSize)
{
    auto& m = openEditor();
    m.setSize (1028, 730);
    auto& window = openMidiWindow (m);

    struct Size { int width, height; };
    // The same window stays open through all three sizes, shrinking, growing and shrinking again.
    for (auto s : { Size { 452, 150 }, Size { 1233, 1092 }, Size { 700, 300 } })
    {
        SCOPED_TRACE (juce::String (s.width) + " x " + juce::String (s.height));
        m.setSize (s.width, s.height);
        EXPECT_EQ (window.getWidth(), s.width);

        // The button's bounds are relative to the window, so they are converted before being
        // compared with the main window's area.
        const auto ok = m.getLocalArea (&window, window.okButton->getBounds());
        EXPECT_TRUE (m.getLocalBounds().contains (ok)) << ok.toString();
        // getComponentAt returns the innermost component, which may be a child of OK. Any other
        // result means that something covers the button.
        const auto* hit = m.getComponentAt (ok.getCentre());
        EXPECT_TRUE (hit == window.okButton.get() || window.okButton->isParentOf (hit));
    }
}
