// The program panel inside the main window: built on first use under the
// mixer's header row, parked when closed, laid out on every resize without
// covering what lies in front of it, and kept current by the display path.

#include "MainWindowFixture.h"

#include "mainwindow/MIDI_Setup.h"
#include "mainwindow/ChMixerComp.h"
#include "panels/PrgSelClass.h"
#include "widgets/WidgetTestHelpers.h"
#include "support/FakeHost.h"

using namespace mainwindow;

namespace
{
    constexpr int organProgram = 14, synthProgram = 15;

    struct ProgramPanelInWindow : public MainWindow
    {
        ProgramPanelInWindow()
        {
            openEditor();
            EXPECT_TRUE (displayCaughtUp());
            main().editorMode = 1;                  // program mode
        }

        PrgSelClass& panel()    { return *main().programPanel; }

        bool redisplayed()      { return pumpUntil ([this] { return ! panel().pending; }); }
    };
}

TEST_F (ProgramPanelInWindow, OpensUnderTheMixersHeaderRowAndClosesBackToTheMixer)
{
    auto& m = main();
    ASSERT_EQ (m.programPanel, nullptr);

    m.show_PRGSEL (true, 3, organProgram);
    ASSERT_NE (m.programPanel, nullptr);
    EXPECT_TRUE (m.programPanelShown);
    EXPECT_EQ (panel().getBounds(), R (16, 152, 996, 558));
    EXPECT_EQ (m.mixer->getBounds(), R (16, 64, 996, 88));
    EXPECT_TRUE (m.mixer->isVisible());
    EXPECT_EQ (cntr().currentPanelCode, 122);
    EXPECT_EQ (cntr().previousPanelCode, 113);

    ASSERT_TRUE (redisplayed());
    EXPECT_EQ (panel().lcd->text4, "HX9");
    EXPECT_EQ (panel().controls[7]->id, 256 + 3 * 128 + 19);

    // The keyboard, once shown, stays in front of the panel, which is laid out above it.
    m.SHOW_PANEL (keyboardPanel, true, 0, 0, 0);
    EXPECT_GT (m.getIndexOfChildComponent (m.keyboard), m.getIndexOfChildComponent (m.programPanel));
    EXPECT_EQ (panel().getBounds(), R (16, 152, 996, 406));
    m.SHOW_PANEL (keyboardPanel, false, 0, 0, 0);

    // Resized: the panel and the header row follow.
    editor->setSize (1200, 800);
    EXPECT_EQ (panel().getBounds(), R (16, 152, 1168, 628));
    EXPECT_EQ (m.mixer->getBounds(), R (16, 64, 1168, 88));
    EXPECT_EQ (cntr().currentPanelCode, 122);

    // Closed twice: parked with the bounds it had, and the mixer is back whole.
    m.show_PRGSEL (false, 0, 0);
    m.show_PRGSEL (false, 0, 0);
    EXPECT_FALSE (m.programPanelShown);
    EXPECT_FALSE (panel().isVisible());
    EXPECT_EQ (panel().getBounds(), R (-3600, -3000, 50, 50));
    EXPECT_EQ (panel().savedBounds, R (16, 152, 1168, 628));
    EXPECT_EQ (m.mixer->getBounds(), R (16, 64, 1168, 716));
    EXPECT_EQ (cntr().currentPanelCode, 113);

    // In multi mode the mixer is not brought in.
    m.show_MIXER (false);
    m.editorMode = 2;
    m.show_PRGSEL (true, 0, synthProgram);
    EXPECT_FALSE (m.mixer->isVisible());
    m.show_PRGSEL (false, 0, 0);
    EXPECT_FALSE (m.mixer->isVisible());
}

TEST_F (ProgramPanelInWindow, PanelSwitchingClosesAndRestoresIt)
{
    auto& m = main();
    m.SHOW_PANEL (programPanelCode, true, 11, 4, organProgram);
    ASSERT_NE (m.programPanel, nullptr);
    EXPECT_TRUE (panel().isVisible());
    EXPECT_EQ (panel().channel, 4);

    // Asking for the mixer closes the panel; in program mode the mixer is back whole.
    m.SHOW_PANEL (mixerPanel, true, 0, 0, 0);
    EXPECT_FALSE (m.programPanelShown);
    EXPECT_FALSE (panel().isVisible());
    EXPECT_EQ (m.mixer->getBounds(), R (16, 64, 996, 646));

    m.RESTORE_PANEL (programPanelCode);
    EXPECT_TRUE (m.programPanelShown);
    EXPECT_TRUE (panel().shown);
    EXPECT_TRUE (panel().isVisible());
    EXPECT_EQ (panel().getBounds(), R (16, 152, 996, 558));
    EXPECT_EQ (cntr().currentPanelCode, 122);
    EXPECT_GT (m.getIndexOfChildComponent (m.programPanel), m.getIndexOfChildComponent (m.mixer));
}

TEST_F (ProgramPanelInWindow, ResizingDoesNotCoverWhatLiesInFrontOfIt)
{
    auto& m = main();

    // The MIDI window covers the window below the app bar.
    m.show_MIDI (true);
    auto& overlay = *m.midiWindow;

    m.show_PRGSEL (true, 1, organProgram);
    EXPECT_GT (m.getIndexOfChildComponent (&overlay), m.getIndexOfChildComponent (m.programPanel));

    editor->setSize (1100, 760);
    EXPECT_GT (m.getIndexOfChildComponent (&overlay), m.getIndexOfChildComponent (m.programPanel));
    auto* hit = m.getComponentAt (500, 400);
    EXPECT_TRUE (hit == &overlay || overlay.isParentOf (hit));
}

// The mixer's header row stands above the program panel where the window
// leaves room for both; in a window too low for that the panel takes the
// whole work area and the header row is not shown, so that the panel's LCD
// is never drawn over it. A taller window brings it back.
TEST_F (ProgramPanelInWindow, TheHeaderRowStepsAsideWhereThePanelCannotStandUnderIt)
{
    auto& m = main();
    m.show_PRGSEL (true, 0, organProgram);
    ASSERT_TRUE (redisplayed());

    struct Case { int w, h; bool keyboard; bool headerRow; };
    const Case cases[] = { { 1028, 730, false, true }, { 452, 150, false, false }, { 700, 301, false, true },
                           { 700, 301, true, false },  { 1233, 1092, true, true },  { 700, 211, false, false },
                           { 700, 232, false, true },  { 1028, 730, true, true } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h) + (c.keyboard ? " keyboard" : ""));
        m.SHOW_PANEL (keyboardPanel, c.keyboard, 0, 0, 0);
        editor->setSize (c.w, c.h);

        EXPECT_TRUE (m.mixerShown);
        EXPECT_EQ (m.mixer->isVisible(), c.headerRow);
        EXPECT_EQ (panel().getBounds(), c.headerRow ? m.workArea (true) : m.workArea());

        EXPECT_FALSE (m.mixer->isVisible() && m.mixer->getBounds().intersects (panel().getBounds()));
    }
}

TEST_F (ProgramPanelInWindow, DisplayUpdatesOfGroups15And17ReachTheShownPanel)
{
    auto& m = main();
    m.show_PRGSEL (true, 2, organProgram);
    ASSERT_TRUE (redisplayed());

    // A drawbar moved by the host or the instrument.
    const int drawbar = 256 + 2 * 128 + 21;
    cntr().Update_GUI_64_as (drawbar, 99);
    ASSERT_TRUE (displayCaughtUp());
    EXPECT_EQ (panel().controls[9]->value, 99);

    // The channel's level, and another channel's program: only the first shows.
    cntr().Update_GUI_64_as (DATA_OPER::channelRow (2, 10), -20);
    cntr().Update_GUI_64_as (DATA_OPER::channelRow (5, DATA_OPER::programSlot), synthProgram);
    ASSERT_TRUE (displayCaughtUp());
    EXPECT_EQ (panel().controls[0]->value, -20);
    EXPECT_FALSE (panel().pending);

    // The channel's program: the panel is arranged again 50 ms later.
    cntr().Update_GUI_64_as (DATA_OPER::channelRow (2, DATA_OPER::programSlot), synthProgram);
    ASSERT_TRUE (displayCaughtUp());
    EXPECT_TRUE (panel().pending);
    ASSERT_TRUE (redisplayed());
    EXPECT_EQ (panel().lcd->text4, "VORQ");

    // A parked panel is left alone.
    const int levelShown = panel().controls[0]->value;
    m.show_PRGSEL (false, 0, 0);
    cntr().Update_GUI_64_as (DATA_OPER::channelRow (2, 10), levelShown - 10);
    ASSERT_TRUE (displayCaughtUp());
    EXPECT_EQ (panel().controls[0]->value, levelShown);
}

TEST_F (ProgramPanelInWindow, Gallery)
{
    auto& m = main();
    m.SHOW_PANEL (105, false, 0, 0, 0);         // the keyboard out of the way
    m.SHOW_PANEL (programPanelCode, true, 11, 3, organProgram);

    const auto save = [this] (const char* file)
    {
        EXPECT_TRUE (displayCaughtUp());
        EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (*editor), file).existsAsFile());
    };

    struct Case { int program; const char* file; };
    for (auto c : { Case { organProgram, "program-organ-in-editor.png" }, Case { synthProgram, "program-synth-in-editor.png" } })
    {
        m.Select_PRG (3, c.program, false);
        ASSERT_TRUE (redisplayed());
        save (c.file);
    }

    auto& lcd = *panel().lcd;
    lcd.mouseDown (WidgetTest::mouseAt (lcd, { 100.0f, 100.0f }));
    lcd.mouseUp (WidgetTest::mouseAt (lcd, { 100.0f, 100.0f }));

    auto pressed = [] (VuxBut& b) { b.mouseDown (WidgetTest::mouseAt (b, { 2.0f, 2.0f })); b.mouseUp (WidgetTest::mouseAt (b, { 2.0f, 2.0f })); };

    for (auto* b : panel().programList->categoryButtons)
        if (b->text == "ORGAN")
            pressed (*b);

    for (auto* key : panel().programList->keypad)
        if (key->id == 1 || key->id == 4)
            pressed (*key);

    save ("program-list-in-editor.png");
}

//==============================================================================
namespace
{
    /** The program panel opened the way the window opens it, in list mode. */
    struct ProgramListInWindow : public ProgramPanelInWindow
    {
        ProgramListInWindow()
        {
            processor->addListener (&host);
            main().SHOW_PANEL (programPanelCode, true, 11, channel, synthProgram);
            EXPECT_TRUE (redisplayed());
            pressLcd();
            EXPECT_TRUE (pumpUntil ([this] { return panel().programList->list->eventQueue.isEmpty(); }));
            host.events.clear();
        }

        ~ProgramListInWindow() override
        {
            processor->removeListener (&host);
        }

        void pressLcd()
        {
            auto& lcd = *panel().lcd;
            lcd.mouseDown (WidgetTest::mouseAt (lcd, { 100.0f, 100.0f }));
            lcd.mouseUp (WidgetTest::mouseAt (lcd, { 100.0f, 100.0f }));
        }

        void press (VuxBut& button)
        {
            button.mouseDown (WidgetTest::mouseAt (button, { 2.0f, 2.0f }));
            button.mouseUp (WidgetTest::mouseAt (button, { 2.0f, 2.0f }));
        }

        void pressKey (int id)
        {
            for (auto* key : panel().programList->keypad)
                if (key->id == id)
                    press (*key);
        }

        /** The words of the list reach the window (Select_PRG), as the message loop delivers them. */
        bool wordsDelivered()
        {
            return pumpUntil ([this] { return panel().programList->list->eventQueue.isEmpty(); });
        }

        /** The last value the host was given for a parameter, in the parameter's own units. */
        int hostValue (int index)
        {
            const auto values = host.valuesOf (index);
            return values.empty() ? -1 : cntr().dataOper.denormalise (index, values.back());
        }

        static constexpr int channel = 6;
        FakeHost host;
    };
}

TEST_F (ProgramListInWindow, ChoosingARowMakesItCurrentTellsTheHostAndTheFrontPanelFollows)
{
    for (auto* b : panel().programList->categoryButtons)
        if (b->text == "ORGAN")
            press (*b);

    auto& list = *panel().programList->list;
    ASSERT_EQ (list.idInRow (1), organProgram);
    // Read before the click: the redisplay's wait starts inside the words it delivers.
    const auto chosenAt = juce::Time::getMillisecondCounterHiRes();
    list.mouseDown (WidgetTest::mouseAt (list, { 100.0f, 58.0f + 20.0f }));
    list.mouseUp (WidgetTest::mouseAt (list, { 100.0f, 58.0f + 20.0f }));

    ASSERT_TRUE (wordsDelivered());
    EXPECT_EQ (cntr().dataOper.values[DATA_OPER::channelRow (channel, DATA_OPER::programSlot)], organProgram);

    // Not before its time: a look taken early must still find the old front
    // panel (a busy machine may deliver the words after the wait is over).
    const auto shownNow = panel().lcd->text4;
    if (juce::Time::getMillisecondCounterHiRes() - chosenAt < 45.0)
        EXPECT_EQ (shownNow, "VORQ");

    ASSERT_TRUE (handOver());
    EXPECT_EQ (hostValue (DATA_OPER::channelRow (channel, DATA_OPER::programHighSlot)), 0);
    EXPECT_EQ (hostValue (DATA_OPER::channelRow (channel, DATA_OPER::programLowSlot)), organProgram);

    ASSERT_TRUE (pumpUntil ([this] { return panel().lcd->text4 == "HX9"; }));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - chosenAt, 45.0);
    EXPECT_EQ (panel().lcd->number, organProgram);
    EXPECT_EQ (panel().controls[7]->id, 256 + channel * 128 + 19);
    EXPECT_TRUE (panel().listMode);                               // the list stays until the user leaves it
}

TEST_F (ProgramListInWindow, EnterSendsTheProgramToTheInstrumentOnlyWithTheProgramChangeOption)
{
    for (bool option : { true, false })
    {
        SCOPED_TRACE (option);
        cntr().programChangeOption = option;
        ASSERT_TRUE (waitForOutputDelivered());
        instrument.clearReceived();
        const int before = device.getProgram (channel);
        const int program = option ? organProgram : organProgram + 10;

        pressKey (ProgPanel::clearId);
        for (auto digit : juce::String (program))
            pressKey (digit - '0');
        pressKey (ProgPanel::enterId);

        ASSERT_TRUE (wordsDelivered());
        ASSERT_TRUE (handOver());
        EXPECT_EQ (cntr().dataOper.values[DATA_OPER::channelRow (channel, DATA_OPER::programSlot)], program);
        EXPECT_EQ (hostValue (DATA_OPER::channelRow (channel, DATA_OPER::programHighSlot)), 0);
        EXPECT_EQ (hostValue (DATA_OPER::channelRow (channel, DATA_OPER::programLowSlot)), program);

        ASSERT_TRUE (waitForOutputDelivered());
        EXPECT_EQ (device.getProgram (channel), option ? program : before);
        EXPECT_EQ (instrument.getReceivedStartingWith ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x20 }).size(), option ? 1u : 0u);

        ASSERT_TRUE (redisplayed());
        EXPECT_EQ (panel().lcd->number, program);
    }
}

// VP TABLE lies over no control of either face at any width, and inside the panel.
TEST_F (ProgramPanelInWindow, TheTablesOpenerCoversNoControlAtAnyWidth)
{
    auto& m = main();
    m.SHOW_PANEL (programPanelCode, true, 11, 3, organProgram);

    for (int program : { organProgram, synthProgram })
    {
        m.Select_PRG (3, program, false);
        ASSERT_TRUE (redisplayed());

        for (int w : { 452, 502, 632, 732, 1028, 1233 })
        {
            SCOPED_TRACE (juce::String (program) + " at " + juce::String (w));
            editor->setSize (w, 900);
            ASSERT_TRUE (redisplayed());

            // It scrolls with the front panel's controls.
            auto& opener = *panel().vinfoOpener;
            auto& frontPanel = panel().frontPanel.content;
            ASSERT_TRUE (opener.isVisible());
            EXPECT_TRUE (frontPanel.getLocalBounds().contains (opener.getBounds())) << opener.getBounds().toString();

            for (auto* child : frontPanel.getChildren())
            {
                if (child != &opener && child->isVisible())
                {
                    EXPECT_FALSE (child->getBounds().intersects (opener.getBounds()))
                        << typeid (*child).name() << " " << child->getBounds().toString();
                }
            }
        }
    }
}
