// The MIDI window and its latency panel over the emulated instrument's ports,
// starting as a first session does: no port file.

#include <gtest/gtest.h>

#include "controller/MidiCntrState.h"
#include "emulator/EmulatedIdentity.h"
#include "emulator/EmulatedInstrument.h"
#include "library/FileMan.h"
#include "mainwindow/MIDI_Setup.h"
#include "support/EmulatorPorts.h"
#include "support/TestDataFolder.h"
#include "widgets/WidgetTestHelpers.h"

namespace
{
    /** Records what the window reports; optionally acts on it as the main window would. */
    struct SetupRecorder  : public MIDI_SetupListener
    {
        void MidiSetupChanged (int code, int value) override
        {
            // The report is stored before act runs, because act may delete the window that is
            // reporting. The recorder belongs to the fixture, so its list survives that and keeps
            // growing across reopened windows.
            reports.push_back ({ code, value });

            // An empty act means the report is only recorded; nothing is then opened or closed in
            // answer to it.
            if (act != nullptr)
                act (code, value);
        }

        std::vector<std::pair<int, int>> reports;
        std::function<void (int, int)> act;
    };

    // Collects the texts of the menu's own items in the order shown; the iterator is not told to
    // enter submenus.
    juce::StringArray menuTexts (const juce::PopupMenu& menu)
    {
        juce::StringArray texts;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            texts.add (it.getItem().text);

        return texts;
    }

    struct MidiWindow : public ::testing::Test
    {
        // The emulated ports are members and so already exist when this body runs. The folder is
        // emptied before the state is made, so that nothing an earlier test wrote can be read into
        // it.
        MidiWindow()
        {
            TestDataFolder::clear();
            state = std::make_unique<MidiCntrState>();
        }

        // The window goes before the state it was built on and while the recorder, declared after
        // it, is still alive; left to the members' own order, the recorder would go first. The
        // folder is emptied last, once neither object remains to use it.
        ~MidiWindow() override
        {
            window.reset();
            state.reset();
            TestDataFolder::clear();
        }

        // Replaces the current window, so references to the earlier one are dead afterwards. The
        // new window is built before the old one is released. The recorder and its act carry over,
        // but chooseFromMenu belongs to the window and must be set again after each opening.
        MIDI_Setup& openWindow()
        {
            window = MIDI_Setup::buildAsMainWindowShowsIt (*state, 1028, 730);
            window->addListener (&recorder);
            return *window;
        }

        /** Port choices go where the main window sends them. */
        void choosePortsOnReport()
        {
            // The window is looked up when a report arrives, not when this is set, so the same act
            // also serves a window opened later.
            recorder.act = [this] (int code, int value)
            {
                // Only the input and output bands lead to a port choice; reports from buttons,
                // boxes and the third band fall through.
                if (code == MIDI_Setup::inputBand || code == MIDI_Setup::outputBand)
                    window->choosePort (*state, code == MIDI_Setup::inputBand, value);
            };
        }

        /** Picks the item of index in whatever menu opens next, and counts the menus. */
        void answerMenusWith (int index)
        {
            // Menu item ids start at 1 because 0 means dismissed. Index 1, the entry after "NONE",
            // is therefore answered as id 2, and the window reports it as value 1.
            window->chooseFromMenu = [this, index] (const juce::PopupMenu&, juce::Component*) { ++menusOpened; return index + 1; };
        }

        // Gives a count rather than a yes or no, so a port opened twice shows up as 2. The name
        // must be one the backend can find at that moment, since the result is used unchecked.
        int numOpen (bool isInput, const juce::String& name) const
        {
            return isInput ? session.backend->findInput (name)->getNumOpen()
                           : session.backend->findOutput (name)->getNumOpen();
        }

        // A missing file gives an empty block, which then fails the caller's comparison.
        static juce::MemoryBlock portFileBytes()
        {
            juce::MemoryBlock bytes;
            FileMan().MidiPortsFile().loadFileAsData (bytes);
            return bytes;
        }

        // Declared first so that it is built before, and destroyed after, everything that uses its
        // ports; instrument and identity below both refer into it.
        EmulatorSession session;
        EmulatedInstrument& instrument = *session.instrument;
        EmulatedIdentity identity { instrument };
        std::unique_ptr<MidiCntrState> state;
        std::unique_ptr<MIDI_Setup> window;
        SetupRecorder recorder;
        int menusOpened = 0;
    };
}

// Takes the whole path of a choice: the menu answer becomes a report, the recorder passes it back
// to choosePort, and that opens the port and writes the file. The same path is then walked with
// "NONE" to close both ports.
TEST_F (MidiWindow, ChoosingThePortsOpensEachOnceAndWritesThePortFile)
{
    auto& shown = openWindow();
    choosePortsOnReport();

    EXPECT_EQ (menuTexts (shown.makePortMenu (MIDI_Setup::inputBand)), juce::StringArray ("NONE", emulatorIn));
    EXPECT_EQ (menuTexts (shown.makePortMenu (MIDI_Setup::outputBand)), juce::StringArray ("NONE", emulatorOut));
    EXPECT_EQ (shown.inputOpen + shown.outputOpen, 0);

    answerMenusWith (1);
    shown.PopPorts (MIDI_Setup::inputBand);
    shown.PopPorts (MIDI_Setup::outputBand);

    // Each band reports once, with its own code and the index in the window's list, not the menu
    // id.
    EXPECT_EQ (recorder.reports, (std::vector<std::pair<int, int>> { { 300, 1 }, { 302, 1 } }));
    EXPECT_EQ (numOpen (true, emulatorIn), 1);
    EXPECT_EQ (numOpen (false, emulatorOut), 1);
    EXPECT_EQ (shown.inputOpen, 1);
    EXPECT_EQ (shown.outputOpen, 1);
    EXPECT_EQ (shown.selectedInput, 1);
    EXPECT_EQ (shown.selectedOutput, 1);

    juce::MemoryOutputStream expected;
    // The file holds three names, input, output and third port, each ended by its own byte, 0x0F,
    // 0x10 and 0x11, with nothing after the last.
    expected << emulatorIn << juce::String::charToString (0x0F) << emulatorOut << juce::String::charToString (0x10)
             << "NONE" << juce::String::charToString (0x11);
    EXPECT_EQ (portFileBytes(), expected.getMemoryBlock());

    // "NONE" closes the port in each direction and darkens its indicator.
    answerMenusWith (0);
    shown.PopPorts (MIDI_Setup::inputBand);
    shown.PopPorts (MIDI_Setup::outputBand);

    EXPECT_EQ (numOpen (true, emulatorIn), 0);
    EXPECT_EQ (numOpen (false, emulatorOut), 0);
    EXPECT_EQ (shown.inputOpen + shown.outputOpen, 0);
    // Slot 0 is the input's name and slot 1 the output's.
    EXPECT_EQ (state->portNames[0], "NONE");
    EXPECT_EQ (state->portNames[1], "NONE");

    // Opened again, the window shows the closed ports as "NONE", not by their
    // last names.
    auto& reopened = openWindow();
    EXPECT_EQ (reopened.inputNames[reopened.selectedInput], "NONE");
    EXPECT_EQ (reopened.outputNames[reopened.selectedOutput], "NONE");
}

// The window keeps the list it made on opening while the backend's list closes up when a device
// goes. With the emulator's port removed, the spare moves into its place: choice 1 must then open
// nothing, and choice 2 must still open the spare, so a choice has to be resolved by name and not
// by position.
TEST_F (MidiWindow, ADeviceGoneSinceTheListWasMadeNeverOpensItsNeighbour)
{
    struct Case
    {
        const char* what;
        bool isInput;
        int chosen;                     // index in the window's list: 1 the emulator's port, 2 the spare
        bool spareOpens;
    };

    const Case cases[] =
    {
        { "input: the gone device",   true,  1, false },
        { "input: the one after it",  true,  2, true },
        { "output: the gone device",  false, 1, false },
        { "output: the one after it", false, 2, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The spares are added before the window opens, so that its list holds them at index 2.
        session.backend->addInput ("Spare In");
        session.backend->addOutput ("Spare Out");
        auto& shown = openWindow();

        if (c.isInput)  session.backend->removeInput (emulatorIn);
        else            session.backend->removeOutput (emulatorOut);

        shown.choosePort (*state, c.isInput, c.chosen);

        EXPECT_EQ (numOpen (c.isInput, c.isInput ? "Spare In" : "Spare Out"), c.spareOpens ? 1 : 0);
        EXPECT_EQ (c.isInput ? shown.inputOpen : shown.outputOpen, c.spareOpens ? 1 : 0);
        // The chosen name is kept even where the device is gone and nothing was opened.
        EXPECT_EQ (state->portNames[c.isInput ? 0 : 1], c.chosen == 1 ? (c.isInput ? emulatorIn : emulatorOut)
                                                                      : (c.isInput ? "Spare In" : "Spare Out"));

        // Back to a fresh system for the next case.
        window.reset();
        // Window and state are released before the ports they may hold open are taken away, and
        // the new state is made only once the folder is empty again.
        state.reset();
        session.backend->removeInput ("Spare In");
        session.backend->removeOutput ("Spare Out");
        session.backend->addInput (emulatorIn);
        session.backend->addOutput (emulatorOut);
        TestDataFolder::clear();
        state = std::make_unique<MidiCntrState>();
    }
}

TEST_F (MidiWindow, ChoosingAnotherOutputClosesThePreviousOne)
{
    session.backend->addOutput ("Spare Out");
    auto& shown = openWindow();

    shown.choosePort (*state, false, 1);
    ASSERT_EQ (numOpen (false, emulatorOut), 1);

    shown.choosePort (*state, false, 2);
    EXPECT_EQ (numOpen (false, emulatorOut), 0);
    EXPECT_EQ (numOpen (false, "Spare Out"), 1);
    EXPECT_EQ (shown.outputOpen, 1);
}

TEST_F (MidiWindow, ABandListingOnlyNoneOpensNoMenu)
{
    // Takes away the only input, leaving "NONE" as the band's single entry.
    session.backend->removeInput (emulatorIn);
    auto& shown = openWindow();
    answerMenusWith (1);

    shown.PopPorts (MIDI_Setup::inputBand);
    shown.PopPorts (MIDI_Setup::thirdBand);
    EXPECT_EQ (menusOpened, 0);
    EXPECT_TRUE (recorder.reports.empty());

    // The output band still lists a real port, so its menu does open; this shows that the counter
    // would have noticed the two before it.
    shown.PopPorts (MIDI_Setup::outputBand);
    EXPECT_EQ (menusOpened, 1);

    // A dismissed menu changes nothing.
    shown.chooseFromMenu = [] (const juce::PopupMenu&, juce::Component*) { return 0; };
    // The single report is the one from the output choice above; answer 0 adds none.
    shown.PopPorts (MIDI_Setup::outputBand);
    EXPECT_EQ (recorder.reports.size(), 1u);
}

TEST_F (MidiWindow, EachWidgetReportsItsCode)
{
    auto& shown = openWindow();

    // Calls the handler directly with the button's own inner button, so the report arrives before
    // the call returns.
    const auto click = [] (VuxBut& b) { b.buttonClicked (b.innerButton); };

    click (*shown.okButton);
    click (*shown.pollButton);
    click (*shown.receiveButton);
    click (*shown.transmitButton);

    // The boxes open with the options: clock off, program change on (the defaults).
    ASSERT_FALSE (shown.clockBox->checked);
    ASSERT_TRUE (shown.programChangeBox->checked);

    shown.clockBox->mouseDown (WidgetTest::mouseAt (*shown.clockBox, { 5, 5 }));
    // Change messages are delivered later and merged if several wait. Delivering them after each
    // click keeps the order of reports and stops the two clock clicks from becoming one.
    shown.clockBox->dispatchPendingMessages();
    shown.programChangeBox->mouseDown (WidgetTest::mouseAt (*shown.programChangeBox, { 5, 5 }));
    shown.programChangeBox->dispatchPendingMessages();
    shown.clockBox->mouseDown (WidgetTest::mouseAt (*shown.clockBox, { 5, 5 }));
    shown.clockBox->dispatchPendingMessages();

    // Buttons report 0 as their value, while a box reports its new state: the clock, 206, goes to
    // 1 and later back to 0, and program change, 212, goes from 1 to 0.
    EXPECT_EQ (recorder.reports, (std::vector<std::pair<int, int>>
               { { 203, 0 }, { 201, 0 }, { 2012, 0 }, { 2013, 0 }, { 206, 1 }, { 212, 0 }, { 206, 0 } }));
}

// The window is deleted from inside its own report, so it must notice this and touch neither
// itself nor its remaining listeners afterwards.
TEST_F (MidiWindow, AListenerThatDeletesTheWindowEndsTheWalk)
{
    SetupRecorder first;
    openWindow();
    window->listeners.insert (0, &first);           // told after the recorder
    recorder.act = [this] (int code, int) { if (code == MIDI_Setup::okCode) window.reset(); };

    // The button is reached through a plain pointer because the click destroys both the window and
    // the button it owns while the handler is still running.
    auto* ok = window->okButton.get();
    ok->buttonClicked (ok->innerButton);

    EXPECT_EQ (window, nullptr);
    EXPECT_EQ (recorder.reports.size(), 1u);
    EXPECT_TRUE (first.reports.empty());
}

TEST_F (MidiWindow, OnlyTheBandsOpenMenus)
{
    auto& shown = openWindow();

    // Panel origin (20, 120): bands between x 40 and 330, exclusive.
    struct Case { int x, y, band; };
    // Taken from the panel's top at 120, the input band answers from 61 to 83 and the output band
    // from 111 to 133. The edges at 180, 204 and 254 give 0, which stands for no band.
    const Case cases[] =
    {
        { 41, 181, 300 }, { 329, 203, 300 }, { 40, 190, 0 }, { 330, 190, 0 }, { 100, 180, 0 }, { 100, 204, 0 },
        { 100, 231, 302 }, { 100, 253, 302 }, { 100, 254, 0 },
        { 100, 288, 301 }, { 100, 289, 301 }, { 100, 300, 301 },
        { 500, 200, 0 }, { 100, 400, 0 },
    };

    for (auto& c : cases)
        EXPECT_EQ (shown.bandAt ({ c.x, c.y }), c.band) << c.x << ", " << c.y;
}

//==============================================================================
TEST_F (MidiWindow, TheLatencyPanelShowsAndKeepsTheDelayOfItsHost)
{
    struct Case
    {
        const char* what;
        int hostFlag, mode, rateCode;
        bool sliderShown;
        juce::String modeText;
        int sliderValue;                // the delay shown at opening
        int movedTo;
        // With host flag 0 the slot is 11 plus the rate code, so code 1 uses slot 12; with host
        // flag 1 it is slot 18 whatever the rate.
        int settingsSlot;               // where the moved delay is kept
        int modeAfterMove;
    };

    // In the MEDIUM row the slider is hidden yet still holds the user delay of 12, and moving it
    // switches the mode to USER, 400.
    const Case cases[] =
    {
        { "host flag 0 at 48000 Hz", 0, 0,   1, true,  {},       35, 80,  12, 0 },
        { "host flag 1, MEDIUM",     1, 402, 1, false, "MEDIUM", 12, 250, 18, 400 },
        { "host flag 1, USER",       1, 400, 3, true,  "USER",   12, 5,   18, 400 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        state->hostFlag = c.hostFlag;
        state->latencyMode = c.mode;
        state->rateCode = c.rateCode;
        // Entry 1 is the delay for rate code 1, and entry 6 the user delay that applies with host
        // flag 1. Their different values show which one the slider was filled from.
        state->userLatency.set (1, 35);
        state->userLatency.set (6, 12);

        auto& panel = *openWindow().latencyPanel;
        EXPECT_EQ (panel.delaySlider->isVisible(), c.sliderShown);
        EXPECT_EQ (panel.delayCaption->isVisible(), c.sliderShown);
        EXPECT_EQ (panel.modeLabel->isVisible(), c.hostFlag == 1);
        EXPECT_EQ (panel.modeLabel->text, c.modeText);
        EXPECT_EQ (panel.rateLabel->text, MIDI_Sync::rateName (c.rateCode));
        EXPECT_EQ ((int) panel.delaySlider->value, c.sliderValue);

        panel.delaySlider->value = (float) c.movedTo;
        // Setting the value alone tells nobody, so the callback is made by hand; storeInto then
        // carries the panel's values over to the state.
        panel.changeListenerCallback (panel.delaySlider.get());
        panel.storeInto (*state);

        // The next sends use it; the settings keep it where start-up reads it.
        EXPECT_EQ (state->latencyMode.load(), c.modeAfterMove);
        EXPECT_EQ (state->getSendDelay(), c.movedTo);
        EXPECT_EQ (state->iniSettings[c.settingsSlot], juce::String (c.movedTo));
        // Slot 17 keeps the latency mode as text. With host flag 0 the move leaves it at "402".
        EXPECT_EQ (state->iniSettings[17], c.hostFlag == 1 ? "400" : "402");

        state->ReadWriteIni (1);
        // A second state reads the settings just written, which proves they went through the file
        // and not only through memory.
        MidiCntrState reopened;
        EXPECT_EQ (reopened.iniSettings[c.settingsSlot], juce::String (c.movedTo));
        // Turns the slot back into an index of userLatency: 18 gives 6, and 12 gives 12 - 11 = 1.
        EXPECT_EQ (reopened.userLatency[c.settingsSlot == 18 ? 6 : c.settingsSlot - 11], c.movedTo);

        window.reset();
        // The settings file written above must go before the next state is made, or this row's
        // delay would carry over into the next row.
        TestDataFolder::clear();
        state = std::make_unique<MidiCntrState>();
    }
}

TEST_F (MidiWindow, ChoosingUserShowsTheSliderAndStartsTheUserDelayAtZero)
{
    state->hostFlag = 1;
    state->latencyMode = 402;
    // A kept delay other than zero, so that the zero expected after choosing USER can only come
    // from the choice itself.
    state->userLatency.set (6, 40);

    auto& panel = *openWindow().latencyPanel;
    int menus = 0;
    panel.chooseFromMenu = [&] (const juce::PopupMenu& menu, juce::Component*)
    {
        ++menus;
        EXPECT_EQ (menuTexts (menu), juce::StringArray ("USER", "SMALL", "MEDIUM", "LARGE"));
        // This menu's ids are the mode codes themselves, unlike the port menus, whose ids are the
        // index plus one.
        return 400;
    };

    panel.changeListenerCallback (panel.modeLabel.get());

    EXPECT_EQ (menus, 1);
    EXPECT_EQ (panel.mode, 400);
    EXPECT_EQ (panel.modeLabel->text, "USER");
    EXPECT_TRUE (panel.delaySlider->isVisible());
    EXPECT_EQ ((int) panel.delaySlider->value, 0) << "the slider shows the delay the sends now use";
    EXPECT_EQ (panel.userDelays[6], 0);

    // LARGE hides it again; a dismissed menu changes nothing.
    panel.chooseFromMenu = [] (const juce::PopupMenu&, juce::Component*) { return 403; };
    panel.changeListenerCallback (panel.modeLabel.get());
    panel.chooseFromMenu = [] (const juce::PopupMenu&, juce::Component*) { return 0; };
    // The answer is now 0, so the mode must stay at the 403 chosen just before.
    panel.changeListenerCallback (panel.modeLabel.get());

    EXPECT_EQ (panel.mode, 403);
    EXPECT_EQ (panel.modeLabel->text, "LARGE");
    EXPECT_FALSE (panel.delaySlider->isVisible());
}

//==============================================================================
TEST_F (MidiWindow, Gallery)
{
    struct Shot { const char* file; int hostFlag, mode; };
    const Shot shots[] = { { "midi_window.png", 0, 0 }, { "midi_window_latency_medium.png", 1, 402 } };

    for (auto& shot : shots)
    {
        state->hostFlag = shot.hostFlag;
        state->latencyMode = shot.mode;
        // The input is opened on the state before the window is built, so the picture shows it as
        // open.
        state->choosePort (true, 1);
        auto& shown = openWindow();
        shown.setStatusText ("QV6: ON-LINE");

        juce::Image sheet (juce::Image::ARGB, 1028, 730, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff2a2a2a));
        g.drawImageAt (WidgetTest::render (shown), 0, 0);
        // Only the writing of the file is checked; the picture itself is not compared with
        // anything.
        EXPECT_TRUE (WidgetTest::saveToGallery (sheet, shot.file).existsAsFile());
        window.reset();
    }
}

//==============================================================================
// The window opens on the ports and options as they are: each band names its
// open port (a closed one shows "NONE"), its indicator is painted lit red
// while the port is open and dark otherwise, and the two boxes are ticked as
// the options stand.
TEST_F (MidiWindow, OpensShowingThePortsAndOptionsAsTheyAre)
{
    const juce::Colour lit (0xffff0000), dark (0xff432d24);

    struct Case { bool inputOpen, outputOpen, clock, programChange; };
    // The four rows cover every pairing of open and closed ports, so an indicator wired to the
    // wrong direction fails in the first two.
    const Case cases[] = { { true, false, true, false }, { false, true, false, true },
                           { true, true, true, true },   { false, false, false, false } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.inputOpen ? "in open" : "in closed") + (c.outputOpen ? ", out open" : ", out closed"));
        // Both ports are set in each row, since the state is shared by all rows; index 0 is "NONE"
        // and closes what the row before left open.
        state->choosePort (true, c.inputOpen ? 1 : 0);
        state->choosePort (false, c.outputOpen ? 1 : 0);
        state->clockOption = c.clock;
        state->programChangeOption = c.programChange;

        auto& shown = openWindow();
        EXPECT_EQ (shown.shownPortName (MIDI_Setup::inputBand), c.inputOpen ? emulatorIn : "NONE");
        EXPECT_EQ (shown.shownPortName (MIDI_Setup::outputBand), c.outputOpen ? emulatorOut : "NONE");
        EXPECT_EQ (shown.clockBox->checked, c.clock);
        EXPECT_EQ (shown.programChangeBox->checked, c.programChange);

        // The indicators' centres, right of each band's name.
        const auto image = WidgetTest::render (shown);
        // Twelve down is the middle of a band 24 high: for the input band at 60 the pixel lies 72
        // below the panel's top.
        const auto indicator = [&] (int bandTop) { return image.getPixelAt (shown.panel.getX() + 295, shown.panel.getY() + bandTop + 12); };
        EXPECT_EQ (indicator (60), c.inputOpen ? lit : dark);
        EXPECT_EQ (indicator (110), c.outputOpen ? lit : dark);
        window.reset();
    }
}
