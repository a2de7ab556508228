// The main window's dispatch of what its children report: the app bar, the
// footer, the mixer's words, the program panel's words, mode and program
// choices, and the two menus.

#include "MainWindowFixture.h"

#include "emulator/EmulatedIdentity.h"
#include "library/FileDialogs.h"
#include "mainwindow/AboutPanel.h"
#include "mainwindow/AppBar.h"
#include "mainwindow/AppFoot.h"
#include "mainwindow/AppMenus.h"
#include "mainwindow/AppSetBarBut.h"
#include "mainwindow/ChMixerComp.h"
#include "panels/PrgSelClass.h"
#include "panels/StpSelClass.h"
#include "widgets/LCD_Comp.h"
#include "widgets/SelectionMessage.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;
using connected::hexLines;

namespace
{
    constexpr int channel = 2;                              // MIDI channel 3
    // The stored row that holds this channel's program number. The tests read it to see whether a
    // choice arrived and write it to set one up.
    constexpr int programRow = DATA_OPER::channelRow (channel, DATA_OPER::programSlot);

    struct Dispatch : public MainWindow
    {
        // Opens the editor and lets its start-up traffic run out before clearing it, so each test
        // sees only what it causes itself. The checks are EXPECT because the ASSERT macros return
        // from the function and cannot be used in a constructor.
        Dispatch()
        {
            openEditor();
            EXPECT_TRUE (displayCaughtUp());
            EXPECT_TRUE (waitForOutputDelivered());
            instrument.clearReceived();
        }

        // Stands in for a button click. It sets the id and calls the listener directly, so the
        // main window has handled the report when this returns, without pumping messages.
        void barReports (int id)
        {
            main().appBar->reportedId = id;
            main().changeListenerCallback (main().appBar);
        }

        // Changes the stored mode through a gesture on the processor, hands it over and then
        // discards the resulting traffic. The main window's editorMode is not set here, and tests
        // that depend on it set it themselves.
        void setMode (int mode)
        {
            processor->Start_Gesture (DATA_OPER::modeIndex);
            processor->PARAM_CHANGE (DATA_OPER::modeIndex, mode);
            EXPECT_TRUE (handOver());
            EXPECT_TRUE (waitForOutputDelivered());
            instrument.clearReceived();
        }

        // Waits for pending output first, so an empty result means that nothing was sent. Only
        // messages that begin with F0 07 46 are returned, as lower-case hex with a space between
        // bytes.
        std::vector<std::string> sysexSent()
        {
            EXPECT_TRUE (waitForOutputDelivered());
            std::vector<std::string> lines;
            for (auto& m : instrument.getReceivedStartingWith ({ 0xF0, 0x07, 0x46 }))
                lines.push_back (juce::String::toHexString (m.message.getRawData(), m.message.getRawDataSize()).toStdString());
            return lines;
        }

        /** Every pair queued for the host, taken out of the queue. */
        std::vector<std::pair<int, int>> takeHostQueue()
        {
            std::vector<std::pair<int, int>> pairs;
            cntr().hostParamQueue.drain ([&] (const HostParamChange& c) { pairs.push_back ({ c.index, c.value }); });
            return pairs;
        }

        void settle()  { EXPECT_TRUE (deliverPosted()); }
    };
}

//==============================================================================
// A click on a strip's program name opens the program panel on that channel
// and its program; in program mode the instrument is asked to show it too,
// and the mixer's header row stays above the panel.
TEST_F (Dispatch, AProgramSlotClickOpensThatChannelsProgramAndAsksTheInstrumentInProgramModeOnly)
{
    auto& m = main();
    // The byte before the closing f7 is the channel index, here 2.
    const std::string request = "f0 07 46 08 00 40 02 f7";
    // Gives another channel a different program, so that 300 in the panel can only have come from
    // the clicked channel.
    m.Select_PRG (0, 5, false);
    m.Select_PRG (channel, 300, false);
    ASSERT_TRUE (displayCaughtUp());

    struct Case { int mode; std::vector<std::string> expected; bool headerRowShown; };
    for (auto c : { Case { 1, { request }, true }, Case { 2, {}, false } })
    {
        SCOPED_TRACE (c.mode);
        setMode (c.mode);
        // setMode() changes the processor side and this line the window side. The wait below lasts
        // until modeTimerParameter is 0 again, so that no mode step is still pending when the
        // mixer is brought up.
        m.editorMode = c.mode;
        ASSERT_TRUE (pumpUntil ([&] { return m.modeTimerParameter == 0; }));
        m.SHOW_PANEL (mixerPanel, true, 0, 0, 0);
        // Any channel other than the expected one will do. It shows that the click makes its
        // channel current, counted from 1, so index 2 becomes 3.
        cntr().globalMidiChannel = 9;

        WidgetEvents::post (m.mixer->widgetEvents, *m.mixer,
                            SelectionMessage::build (ChMixerComp::slotStepKind, 0, DATA_OPER::programSlot, channel, 0));
        ASSERT_TRUE (pumpUntil ([&] { return m.mixer->widgetEvents.isEmpty(); }));

        EXPECT_EQ (sysexSent(), c.expected);
        EXPECT_EQ (cntr().globalMidiChannel, channel + 1);

        ASSERT_TRUE (m.programPanelShown);
        auto& panel = *m.programPanel;
        // The panel fills in later than it appears. Reading the display while pending is set could
        // find the earlier text.
        ASSERT_TRUE (pumpUntil ([&] { return ! panel.pending; }));
        EXPECT_EQ (panel.lcd->text3, "Ch. 3");
        EXPECT_EQ (panel.lcd->number, 300);
        EXPECT_EQ (panel.lcd->name, cntr().zt3.programBank->GETNAME (300));

        // Being visible does not prove that a panel can be reached. Asking for the component at
        // its centre shows that nothing lies over it.
        const auto* hit = m.getComponentAt (panel.getBounds().getCentre());
        EXPECT_TRUE (hit == &panel || panel.isParentOf (hit));
        EXPECT_EQ (m.mixerShown, c.headerRowShown);
        EXPECT_EQ (m.mixer->isVisible(), c.headerRowShown);
        // The second case expects no request at all, so the first one's message has to go before
        // the next pass.
        instrument.clearReceived();
    }
}

// The channel becomes current whatever the word's kind or type, and this alone sends the
// instrument no sysex. Only the effect slot word also changes the panel.
TEST_F (Dispatch, EveryMixerWordMakesItsChannelCurrent)
{
    auto& m = main();

    struct Case { int kind, type, channel; };
    // The last one, a click on an effect slot, opens the effect-chain selector in the mixer's place.
    const Case cases[] = { { 12, 0, 4 }, { 12, 3, 5 }, { 12, 6, 6 }, { 99, 0, 15 }, { ChMixerComp::effectSlotClickedKind, 3, 7 } };

    for (auto& c : cases)
    {
        const bool opensSelector = c.kind == ChMixerComp::effectSlotClickedKind;
        WidgetEvents::post (m.mixer->widgetEvents, *m.mixer, SelectionMessage::build (c.kind, 0, c.type, c.channel, 4096));
        // The posted word is handled on the message loop, so the checks wait until the mixer's
        // event queue is empty.
        ASSERT_TRUE (pumpUntil ([&] { return m.mixer->widgetEvents.isEmpty(); }));
        EXPECT_EQ (cntr().globalMidiChannel, c.channel + 1) << c.kind << "/" << c.type;
        EXPECT_EQ (m.mixerShown, ! opensSelector) << c.kind << "/" << c.type;
        EXPECT_EQ (m.fxcSelectorShown, opensSelector) << c.kind << "/" << c.type;
    }

    EXPECT_TRUE (sysexSent().empty());
}

//==============================================================================
TEST_F (Dispatch, SelectProgramQueuesItsHalvesOrOnlyShowsIt)
{
    auto& m = main();
    // Throws away pairs queued while the editor opened, so the next call returns only what the
    // selection queues.
    takeHostQueue();

    m.Select_PRG (channel, 200, true);
    // The program travels to the host as two seven-bit halves, the high one first: 200 = 1 * 128 +
    // 72.
    EXPECT_EQ (takeHostQueue(), (std::vector<std::pair<int, int>> { { 46, 1 }, { 47, 72 } }));
    EXPECT_EQ (cntr().dataOper.values[programRow], 200);

    // With false the stored row and the mixer still follow, but nothing is queued for the host.
    m.Select_PRG (channel, 300, false);
    EXPECT_TRUE (takeHostQueue().empty());
    EXPECT_EQ (cntr().dataOper.values[programRow], 300);
    ASSERT_TRUE (displayCaughtUp());
    EXPECT_EQ (m.mixer->header->slots[channel]->numberText, "0300");

    // Outside the channels or the programs: ignored.
    struct Bad { int channel, program; };
    // The values sit just outside the limits: channel indices run from 0 to 15, program 0 is
    // refused, and so is 8192. The last valid selection, 300, must survive them all.
    for (auto b : { Bad { -1, 5 }, Bad { 16, 5 }, Bad { channel, 0 }, Bad { channel, 8192 }, Bad { channel, -3 } })
    {
        m.Select_PRG (b.channel, b.program, true);
        EXPECT_TRUE (takeHostQueue().empty()) << b.channel << "/" << b.program;
    }

    EXPECT_EQ (cntr().dataOper.values[programRow], 300);
}

TEST_F (Dispatch, ChosenProgramReachesTheInstrumentWithTheProgramChangeOption)
{
    // The option is set before the program is chosen, and the choice is sent when handOver()
    // passes the queued change on.
    cntr().programChangeOption = true;
    main().Select_PRG (channel, 200, true);
    ASSERT_TRUE (handOver());

    // After the command byte 20 come the channel index 02 and the program in two seven-bit halves:
    // 200 gives 01 and 48, since 1 * 128 + 72 = 200 and 72 is 48 in hex.
    EXPECT_EQ (sysexSent(), (std::vector<std::string> { "f0 07 46 08 00 20 02 01 48 f7" }));
}

TEST_F (Dispatch, ProgramPanelWords)
{
    auto& m = main();
    takeHostQueue();

    // kind 7 on the program row chooses with automation, kind 14 only shows.
    m.PrgSelMessage (SelectionMessage::build (7, 0, 11, channel, 150));
    // 150 splits into 1 * 128 + 22.
    EXPECT_EQ (takeHostQueue(), (std::vector<std::pair<int, int>> { { 46, 1 }, { 47, 22 } }));
    m.PrgSelMessage (SelectionMessage::build (14, 0, 11, channel, 151));
    EXPECT_TRUE (takeHostQueue().empty());
    // The row changes to 151 although the queue stays empty, which separates showing a program
    // from choosing one with automation.
    EXPECT_EQ (cntr().dataOper.values[programRow], 151);

    // kind 7 of another type, unknown kinds: nothing.
    m.PrgSelMessage (SelectionMessage::build (7, 0, 12, channel, 5));
    m.PrgSelMessage (SelectionMessage::build (42, 0, 11, channel, 5));
    EXPECT_TRUE (takeHostQueue().empty());
    EXPECT_EQ (cntr().dataOper.values[programRow], 151);

    // kind 14 of a mixer row shows it in that channel's strip; rows it does
    // not show are ignored.
    auto& shownRow = *m.mixer->strips[channel]->controls[10];
    // The negative value checks that the sign survives being packed into the word and unpacked
    // again.
    for (int v : { -10, 5 })
    {
        // If the row already had the value, the check after the message would prove nothing, so
        // the test stops here in that case.
        ASSERT_NE (shownRow.value, v);
        m.PrgSelMessage (SelectionMessage::build (14, 10, 0, channel, v));
        EXPECT_EQ (shownRow.value, v);
    }

    m.PrgSelMessage (SelectionMessage::build (14, 0xffff, 0, channel, 7));
    m.PrgSelMessage (SelectionMessage::build (14, 300, 0, channel, 7));
    // 5 is the last value the loop showed, so neither of the two ignored words, which both carried
    // 7, reached this row.
    EXPECT_EQ (shownRow.value, 5);
}

// A close word from the program panel or the multi selector takes the panel
// out of the work area: in program mode the mixer is back whole, otherwise
// the area is left empty for the next panel.
TEST_F (Dispatch, CloseWordsOfTheProgramPanelAndTheMultiSelectorTakeThemAway)
{
    auto& m = main();

    struct Case { const char* what; int mode; bool multi; bool mixerBack; };
    const Case cases[] = { { "program panel, program mode", 1, false, true },
                           { "program panel, multi mode",   2, false, false },
                           { "multi selector",              2, true,  false } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The mode is set directly on the window because it decides what fills the work area after
        // the close: mode 1 brings the mixer back, mode 2 does not.
        m.editorMode = c.mode;

        if (c.multi)
            m.SHOW_PANEL (multiSelectorPanel, true, 114, 0, 1);
        else
            m.SHOW_PANEL (programPanelCode, true, 11, channel, 300);

        // The two panels have different types, so both are cast to their common base to let one
        // pointer serve all cases.
        juce::Component* panel = c.multi ? (juce::Component*) m.multiSelector : (juce::Component*) m.programPanel;
        ASSERT_NE (panel, nullptr);
        ASSERT_TRUE (panel->isVisible());

        // Taken while the panel is still in place, so the later hit test looks at the spot the
        // panel covered.
        const auto centre = panel->getBounds().getCentre();
        const auto close = SelectionMessage::build (WordKind::close, 0, c.multi ? 114 : 11, channel, 300);

        if (c.multi)
            m.StpSelMessage (close);
        else
            m.PrgSelMessage (close);

        EXPECT_FALSE (panel->isVisible());
        EXPECT_FALSE (m.programPanelShown || m.multiSelectorShown);
        EXPECT_EQ (m.mixerShown, c.mixerBack);

        const auto* hit = m.getComponentAt (centre);
        EXPECT_FALSE (hit == panel || panel->isParentOf (hit));
        // In program mode the mixer must be what lies at that spot. In multi mode it must not be
        // reachable there, which a shown flag alone would not prove.
        EXPECT_EQ (hit == m.mixer || m.mixer->isParentOf (hit), c.mixerBack);
    }
}

//==============================================================================
TEST_F (Dispatch, ModeChangesReachHostAndInstrumentAndLightTheirButton)
{
    auto& m = main();
    auto* program = m.appBar->button (AppBar::programIndex);
    auto* multi = m.appBar->button (AppBar::multiIndex);

    // Goes to multi mode first and then back, so each button is seen both lit and dark.
    for (int mode : { 2, 1 })
    {
        SCOPED_TRACE (mode);
        m.Change_MODE (mode, false);
        ASSERT_TRUE (handOver());
        EXPECT_EQ (cntr().dataOper.values[DATA_OPER::modeIndex], mode);
        EXPECT_EQ (m.editorMode, mode);
        EXPECT_EQ (program->lit, mode == 1);
        EXPECT_EQ (multi->lit, mode == 2);
        if (mode == 2)
        {
            EXPECT_TRUE (m.multiSelectorShown) << "multi mode shows the multi selector";
            EXPECT_FALSE (m.mixerShown);
        }
    }

    EXPECT_TRUE (waitForOutputDelivered());
    // Both mode changes must have produced a message with this beginning, one each, so a repeated
    // or a lost one shows in the count.
    const auto modeEdits = instrument.getReceivedStartingWith ({ 0xB0, 110, 12 });
    EXPECT_EQ (modeEdits.size(), 2u);
}

TEST_F (Dispatch, BarIdsDoWhatTheirButtonsSay)
{
    auto& m = main();

    // The same id shows the keyboard and then hides it again. The processor's keyboardShown flag
    // has to follow the component both times.
    barReports (appBarKeys);
    EXPECT_TRUE (cntr().keyboardShown);
    EXPECT_TRUE (m.keyboard->isVisible());
    barReports (appBarKeys);
    EXPECT_FALSE (cntr().keyboardShown);
    EXPECT_FALSE (m.keyboard->isVisible());

    // Panel 110 takes the mixer out of the work area, so the MIXER report has something to bring
    // back.
    m.SHOW_PANEL (110, true, 0, 0, 0);
    barReports (appBarMixer);
    EXPECT_TRUE (m.mixerShown);

    // Ids without an action here, or for windows this editor does not build yet.
    for (int id : std::initializer_list<int> { appBarDragged, appBarLibrary, 5 })
        barReports (id);
    EXPECT_TRUE (m.mixerShown);
    EXPECT_FALSE (m.aboutShown);

    barReports (appBarControls);
    EXPECT_TRUE (m.controlsPageShown);
    EXPECT_FALSE (m.mixerShown);

    barReports (appBarMidi);
    EXPECT_TRUE (m.midiWindowShown);
    EXPECT_NE (m.midiWindow, nullptr);

    // With the MIDI window up a bar id only closes it.
    barReports (appBarMixer);
    EXPECT_FALSE (m.midiWindowShown);
    // The page that was shown under the MIDI window stays. The MIXER report was used up by closing
    // the window and did not also switch panels.
    EXPECT_TRUE (m.controlsPageShown);

    // 969: the effect-chain selector of channel 1's insert slot; MIXER closes it again.
    barReports (appBarPanel100);
    EXPECT_TRUE (m.fxcSelectorShown);
    EXPECT_FALSE (m.mixerShown);
    barReports (appBarMixer);
    EXPECT_FALSE (m.fxcSelectorShown);
    EXPECT_TRUE (m.mixerShown);
}

// While the receive window is up the bar is ignored completely, unlike with the MIDI window, where
// a report at least closes it.
TEST_F (Dispatch, WithTheReceiveWindowUpTheBarDoesNothing)
{
    auto& m = main();
    m.show_RECEIVE_TRANSMIT (true, 2012);
    m.SHOW_PANEL (110, true, 0, 0, 0);

    int menus = 0;
    // Replaces the real popup, which would wait for a user. It counts the calls and returns 0, the
    // answer for a dismissed menu.
    m.chooseFromMenu = [&] (const juce::PopupMenu&, juce::Component*) { ++menus; return 0; };

    for (int id : { appBarMixer, appBarAbout, appBarKeys, appBarProgram, appBarArrangementMenu, appBarFileMenu })
        barReports (id);

    EXPECT_FALSE (m.mixerShown);
    EXPECT_FALSE (m.aboutShown);
    EXPECT_FALSE (cntr().keyboardShown);
    EXPECT_EQ (menus, 0);
    EXPECT_TRUE (takeHostQueue().empty());
}

TEST_F (Dispatch, WithTheMidiWindowUpAnyBarIdOnlyClosesIt)
{
    auto& m = main();
    m.SHOW_PANEL (110, true, 0, 0, 0);
    const auto portFile = FileMan().MidiPortsFile();
    // The file is removed first, so finding it after the close proves that closing the window
    // wrote it.
    portFile.deleteFile();

    m.show_MIDI (true);
    barReports (appBarMixer);
    EXPECT_FALSE (m.midiWindowShown);
    EXPECT_EQ (m.midiWindow, nullptr);
    EXPECT_FALSE (m.mixerShown);
    EXPECT_TRUE (portFile.existsAsFile());

    // The same id a second time now does its normal work, since the window no longer takes it.
    barReports (appBarMixer);
    EXPECT_TRUE (m.mixerShown);
}

// The MIDI window covers the app bar, yet a click on MIXER in a real window
// reaches the bar's button: the window closes and the port file is written.
TEST_F (Dispatch, AClickOnMixerWithTheMidiWindowUpClosesItAndWritesThePortFile)
{
    auto& m = main();
    // Gives the editor a real window, so that the hit test and the mouse events act on components
    // that are actually on the desktop.
    editor->addToDesktop (0);
    editor->setVisible (true);
    m.SHOW_PANEL (110, true, 0, 0, 0);
    const auto portFile = FileMan().MidiPortsFile();
    portFile.deleteFile();
    m.show_MIDI (true);

    VuxBut* mixerButton = nullptr;
    for (int i = 0; i < 7; ++i)
        if (m.appBar->button (i)->text == "MIXER")
            mixerButton = m.appBar->button (i);

    ASSERT_NE (mixerButton, nullptr);
    // The button's area is converted to the main window's coordinates, because getComponentAt()
    // expects a point relative to the component it is called on.
    const auto centre = m.getLocalArea (mixerButton, mixerButton->getLocalBounds()).getCentre();
    auto* hit = m.getComponentAt (centre);
    ASSERT_TRUE (hit == mixerButton || mixerButton->isParentOf (hit)) << "the MIDI window takes the click";

    // The hit may be a child of the button, so the point is converted once more into the
    // coordinates of the component that receives the mouse events.
    const auto at = hit->getLocalPoint (&m, centre).toFloat();
    hit->mouseDown (WidgetTest::mouseAt (*hit, at));
    hit->mouseUp (WidgetTest::mouseAt (*hit, at));

    // The click is reported through messages, not by a direct call as in barReports(), so the loop
    // has to run until the window is gone.
    EXPECT_TRUE (pumpUntil ([&] { return ! m.midiWindowShown; }));
    EXPECT_EQ (m.midiWindow, nullptr);
    EXPECT_FALSE (m.mixerShown) << "the click only closes the MIDI window";
    EXPECT_TRUE (portFile.existsAsFile());
}

//==============================================================================
TEST_F (Dispatch, FooterPullsTheHiddenKeyboardUp)
{
    auto& m = main();
    // Hides the keyboard first, since the footer reacts only while it is hidden.
    m.SHOW_PANEL (105, false, 0, 0, 0);
    auto& footer = *m.footer;
    ASSERT_EQ (footer.getBounds(), R (16, 706, 996, 20));

    // Sets the two fields the main window reads and calls its listener directly, so each step has
    // taken effect when the call returns. Offsets are negative for upward drags.
    auto report = [&] (int code, int offset)
    {
        footer.reportCode = code;
        footer.dragOffset = offset;
        m.changeListenerCallback (&footer);
    };

    report (AppFoot::pressCode, 0);
    EXPECT_TRUE (m.keyboard->isVisible());
    EXPECT_EQ (m.keyboard->getY(), 706);

    report (AppFoot::dragCode, -100);
    EXPECT_EQ (m.keyboard->getY(), 706 - 100 - 20);
    EXPECT_EQ (m.keyboard->getHeight(), 460);

    // Not far enough: back down and hidden.
    report (AppFoot::releaseCode, -170);
    // A release at -170 still lets the keyboard drop, while -171 below keeps it, so the limit lies
    // exactly between them. Either way it returns to its resting bounds, ready for the next time.
    EXPECT_FALSE (cntr().keyboardShown);
    EXPECT_FALSE (m.keyboard->isVisible());
    EXPECT_EQ (m.keyboard->getBounds(), R (16, 558, 996, 172));

    report (AppFoot::pressCode, 0);
    report (AppFoot::releaseCode, -171);
    EXPECT_TRUE (cntr().keyboardShown);
    EXPECT_TRUE (m.keyboard->isVisible());
    EXPECT_EQ (m.keyboard->getBounds(), R (16, 558, 996, 172));

    // While the keyboard is shown the footer is ignored.
    report (AppFoot::dragCode, -300);
    EXPECT_EQ (m.keyboard->getBounds(), R (16, 558, 996, 172));
}

TEST_F (Dispatch, FooterShowsTheInstrumentsStatus)
{
    auto& footer = *main().footer;
    ASSERT_TRUE (pumpUntil ([&] { return footer.statusText == "OFF-LINE"; }));

    EmulatedIdentity identity (instrument);
    // The instrument answers identity requests only from here on, so the footer must first have
    // shown the off-line text. getPOLL() then leads to the new status without waiting for the next
    // regular poll.
    identity.setAnswering (true);
    cntr().getPOLL();
    ASSERT_TRUE (pumpUntil ([&] { return footer.statusText.endsWith (": ON-LINE"); }));
    EXPECT_EQ (footer.statusText, cntr().getDeviceName() + ": ON-LINE");
}

//==============================================================================
TEST_F (Dispatch, ThreeBarButtonOpensTheArrangementMenuOnAModifiedClick)
{
    auto& m = main();
    std::vector<juce::Array<std::pair<int, juce::String>>> shown;
    m.chooseFromMenu = [&] (const juce::PopupMenu& menu, juce::Component*) { shown.push_back (AppMenus::itemsOf (menu)); return 0; };

    auto& button = *m.appBar->menuButton;
    // Sends a full press and release to the button and then delivers posted messages, because the
    // button's report reaches the main window only through them.
    auto click = [&] (juce::ModifierKeys mods)
    {
        button.mouseDown (WidgetTest::mouseAt (button, { 10, 10 }, mods));
        button.mouseUp (WidgetTest::mouseAt (button, { 10, 10 }, mods));
        EXPECT_TRUE (deliverPosted());
    };

    click (juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (shown.empty()) << "a plain click opens the library window";

    click (juce::ModifierKeys::rightButtonModifier);
    // Stops here if no menu was recorded, since the next line reads the first entry.
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0], AppMenus::itemsOf (AppMenus::arrangementMenu()));
}

TEST_F (Dispatch, ArrangementMenuSavesAndLoadsThroughTheDialogs)
{
    auto& m = main();
    const auto file = FileMan::appDataFolder().getChildFile ("Set.qv6_arr");
    file.deleteFile();

    int choice = AppMenus::saveArrangement;
    m.chooseFromMenu = [&] (const juce::PopupMenu&, juce::Component* anchor) { EXPECT_EQ (anchor, nullptr); return choice; };
    // Answers file dialogs without opening any. For saving it names the file without an extension,
    // so finding Set.qv6_arr afterwards shows that the extension was added.
    FileDialogs::ScopedAnswer user ([&] (const FileDialogs::Request& r) -> std::optional<juce::File>
    {
        return r.save ? FileMan::appDataFolder().getChildFile ("Set") : file;
    });

    processor->PARAM_CHANGE (programRow, 150);
    ASSERT_TRUE (handOver());
    barReports (appBarArrangementMenu);
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 330);
    EXPECT_EQ (m.fileMan.chosenFile, file);

    // Moves the program away from the saved 150. Without this the load could do nothing and the
    // check below would still pass.
    processor->PARAM_CHANGE (programRow, 170);
    ASSERT_TRUE (handOver());
    choice = AppMenus::loadArrangement;
    barReports (appBarArrangementMenu);
    EXPECT_EQ (cntr().dataOper.values[programRow], 150);

    // Dismissed: no dialog opens (the test main fails any dialog not answered here).
    FileDialogs::ScopedAnswer none ([] (const FileDialogs::Request&) -> std::optional<juce::File>
    {
        ADD_FAILURE() << "a dismissed menu opened a dialog";
        return std::nullopt;
    });
    // The chooser captured choice by reference, so this assignment changes its next answer to a
    // dismissed menu.
    choice = 0;
    barReports (appBarArrangementMenu);
    file.deleteFile();
}

// A menu or dialog runs while the host may delete the editor, so the code that continues
// afterwards must not use it. Each part destroys the editor from inside the answer and then lets
// the call return into the window's own method.
TEST_F (Dispatch, MenusAndDialogsThatOutliveTheEditorTouchNothingOfIt)
{
    // The host closes the editor while the menu is open.
    main().chooseFromMenu = [this] (const juce::PopupMenu&, juce::Component*) { editor.reset(); return (int) AppMenus::saveArrangement; };
    FileDialogs::ScopedAnswer noDialog ([] (const FileDialogs::Request&) -> std::optional<juce::File>
    {
        ADD_FAILURE() << "the menu's editor is gone: no dialog";
        return std::nullopt;
    });
    main().PopAppBarMenu();
    EXPECT_EQ (editor, nullptr);

    // The host closes the editor while the save dialog is open: the file is
    // still written from the processor, and nothing of the editor is touched.
    openEditor();
    const auto file = FileMan::appDataFolder().getChildFile ("Late.qv6_arr");
    file.deleteFile();
    main().chooseFromMenu = [] (const juce::PopupMenu&, juce::Component*) { return (int) AppMenus::saveArrangement; };
    FileDialogs::ScopedAnswer closing ([&] (const FileDialogs::Request&) -> std::optional<juce::File>
    {
        // The editor goes away before the chosen file is returned, so what is written must come
        // from the processor, which still exists.
        editor.reset();
        return file;
    });
    main().PopAppBarMenu();
    EXPECT_EQ (editor, nullptr);
    // The full 330 bytes, the same size as an ordinary save, show that the arrangement was written
    // completely without the editor.
    EXPECT_EQ (file.getSize(), 330);
    file.deleteFile();

    // The file menu likewise.
    openEditor();
    main().chooseFromMenu = [this] (const juce::PopupMenu&, juce::Component*) { editor.reset(); return (int) AppMenus::fileAbout; };
    main().showFileMenu();
    EXPECT_EQ (editor, nullptr);
}

TEST_F (Dispatch, FileMenuNamesTheCurrentProgramAndOpensTheAboutBox)
{
    auto& m = main();
    // The anchor and the items are recorded inside the chooser and checked after the report,
    // because the menu object is only known to exist during that call.
    juce::Component* anchorSeen = nullptr;
    juce::Array<std::pair<int, juce::String>> items;
    m.chooseFromMenu = [&] (const juce::PopupMenu& menu, juce::Component* anchor)
    {
        anchorSeen = anchor;
        items = AppMenus::itemsOf (menu);
        return (int) AppMenus::fileAbout;
    };

    barReports (appBarFileMenu);
    EXPECT_EQ (anchorSeen, m.appBar->button (AppBar::programIndex));
    // The next line reads the second item, so a menu of another length ends the test here.
    ASSERT_EQ (items.size(), 3);
    EXPECT_EQ (items[1].second, "Save " + cntr().plugBank.Get_Program_Name (cntr().currentProgramNumber));
    EXPECT_TRUE (m.aboutShown);

    m.SHOW_PANEL (102, false, 0, 0, 0);
    // Runs whatever is still posted while the editor exists, before the fixture takes it down.
    settle();
}
