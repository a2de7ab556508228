// Opening and closing the work-area panels, the about box and splash, and the
// receive/transmit panel, in the whole main window.

#include "MainWindowFixture.h"

#include "device/RecTrn_VST.h"
#include "mainwindow/AboutPanel.h"
#include "mainwindow/AppBar.h"
#include "mainwindow/AppMenus.h"
#include "mainwindow/ChMixerComp.h"
#include "mainwindow/kontrols.h"
#include "panels/FxcSelClass.h"
#include "panels/KmpSelClass.h"
#include "panels/PrgSelClass.h"
#include "panels/ProgPanel.h"
#include "panels/StpSelClass.h"
#include "panels/VinfoPclass.h"
#include "widgets/SelectionMessage.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/WidgetTestHelpers.h"

#include <typeinfo>

using namespace mainwindow;

namespace
{
    struct PanelSwitching : public MainWindow
    {
        /** The app bar reports an id, as a press of its button does. */
        void barReports (int id)
        {
            auto& m = main();
            m.appBar->reportedId = id;
            m.changeListenerCallback (m.appBar);
        }

        int childrenOfType (std::function<bool (juce::Component*)> isIt)
        {
            int count = 0;
            for (auto* c : main().getChildren())
                count += isIt (c) ? 1 : 0;
            return count;
        }

        /** Runs the loop until children deleted after a callback are gone. */
        void settle()  { EXPECT_TRUE (deliverPosted()); }
    };
}

TEST_F (PanelSwitching, NoPanelLeavesTheWorkAreaEmptyAndTheMixerComesBackWhereItWas)
{
    auto& m = openEditor();
    auto& mixer = *m.mixer;
    EXPECT_EQ (cntr().currentPanelCode, 113);

    m.SHOW_PANEL (110, true, 0, 0, 0);
    EXPECT_FALSE (m.mixerShown);
    EXPECT_FALSE (mixer.isVisible());
    EXPECT_EQ (mixer.getBounds(), R (-4000, 50, 50, 50));

    // Closing twice keeps the bounds it had while shown.
    m.SHOW_PANEL (110, true, 0, 0, 0);
    m.RESTORE_PANEL (113);
    EXPECT_TRUE (m.mixerShown);
    EXPECT_TRUE (mixer.shown);
    EXPECT_TRUE (mixer.isVisible());
    EXPECT_EQ (mixer.getBounds(), R (16, 64, 996, 646));
    EXPECT_EQ (cntr().currentPanelCode, 113);

    // Codes without a restorable panel do nothing.
    for (int code : { 100, 110, 117, 999 })
        m.RESTORE_PANEL (code);
    EXPECT_EQ (mixer.getBounds(), R (16, 64, 996, 646));
}

TEST_F (PanelSwitching, ATypeOfNoPanelClosesTheShownPanelsAndOpensNothing)
{
    auto& m = openEditor();

    m.SHOW_PANEL (0, true, 5, 2, 1);            // a type of no panel: the shown panels close
    EXPECT_FALSE (m.mixerShown);

    m.SHOW_PANEL (113, true, 0, 0, 0);
    EXPECT_TRUE (m.mixerShown);
    EXPECT_EQ (m.mixer->getBounds(), R (16, 64, 996, 646));
}

TEST_F (PanelSwitching, ReceiveWindowOpensOnceAndItsExitDeletesItAfterItsBroadcast)
{
    auto& m = openEditor();
    auto isRecTrn = [] (juce::Component* c) { return dynamic_cast<RecTrn*> (c) != nullptr; };

    m.show_RECEIVE_TRANSMIT (true, 2012);
    m.show_RECEIVE_TRANSMIT (true, 2013);
    EXPECT_EQ (childrenOfType (isRecTrn), 1);
    ASSERT_NE (m.recTrn, nullptr);
    EXPECT_TRUE (m.recTrnShown);
    EXPECT_EQ (m.recTrn->windowMode, 2012);
    EXPECT_EQ (m.recTrn->getBounds(), R (0, 64, 1028, 730));
    EXPECT_TRUE (m.recTrn->isAlwaysOnTop());

    editor->setSize (1100, 800);
    EXPECT_EQ (m.recTrn->getBounds(), R (0, 64, 1100, 800));

    // EXIT: the panel posts 1111 and broadcasts; the window goes once the
    // broadcast has been handled.
    juce::Component::SafePointer<RecTrn> window (m.recTrn);
    auto* exitButton = m.recTrn->typeButtons[RecTrn::exitEntry];
    exitButton->buttonClicked (exitButton->innerButton);
    ASSERT_TRUE (pumpUntil ([&] { return ! m.recTrnShown; }));
    EXPECT_EQ (m.recTrn, nullptr);
    settle();
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_EQ (childrenOfType (isRecTrn), 0);
}

TEST_F (PanelSwitching, ReceiveWindowsExitStaysInsideTheWindowAtEverySize)
{
    // While the panel is up the app bar does nothing, so its EXIT is the only
    // way out: it must be on screen however small the editor is.
    auto& m = openEditor();
    m.show_RECEIVE_TRANSMIT (true, 2012);
    ASSERT_NE (m.recTrn, nullptr);
    auto* exitButton = m.recTrn->typeButtons[RecTrn::exitEntry];

    struct Case { int w, h; R exitInMain; };
    const Case cases[] =
    {
        { 1028, 730,  { 400, 174, 100, 20 } },      // where it belongs
        { 452,  150,  { 344, 122, 100, 20 } },
        { 452,  1092, { 344, 174, 100, 20 } },
        { 1233, 150,  { 1125, 122, 100, 20 } },     // beside the type buttons, which scroll
        { 1233, 1092, { 400, 174, 100, 20 } },      // back home once there is room
    };

    for (auto& c : cases)
    {
        editor->setSize (c.w, c.h);
        const auto inMain = exitButton->getBounds() + m.recTrn->getPosition();
        EXPECT_EQ (inMain, c.exitInMain) << c.w << " x " << c.h;
        EXPECT_TRUE (m.getLocalBounds().contains (inMain)) << c.w << " x " << c.h;
    }

    // Opened while the editor is small: inside from the start.
    m.show_RECEIVE_TRANSMIT (false, 0);
    editor->setSize (452, 150);
    m.show_RECEIVE_TRANSMIT (true, 2013);
    ASSERT_NE (m.recTrn, nullptr);
    EXPECT_EQ (m.recTrn->typeButtons[RecTrn::exitEntry]->getBounds() + m.recTrn->getPosition(), R (344, 122, 100, 20));
}

TEST_F (PanelSwitching, AboutBoxFromTheBarStaysUntilClicked)
{
    auto& m = openEditor();
    EXPECT_EQ (m.aboutBox, nullptr) << "no splash: the fixture opened without it";

    barReports (appBarAbout);
    ASSERT_NE (m.aboutBox, nullptr);
    EXPECT_TRUE (m.aboutShown);
    EXPECT_EQ (m.aboutBox->getBounds(), R (0, 0, 1028, 730));
    EXPECT_TRUE (m.aboutBox->isAlwaysOnTop());
    EXPECT_TRUE (m.aboutBox->isCurrentlyModal());
    EXPECT_FALSE (m.aboutBox->timerRunning);

    pumpFor (300);
    ASSERT_NE (m.aboutBox, nullptr);

    juce::Component::SafePointer<AboutPanel> box (m.aboutBox);
    m.aboutBox->mouseDown (WidgetTest::mouseAt (*m.aboutBox, { 500, 400 }));
    ASSERT_TRUE (pumpUntil ([&] { return ! m.aboutShown; }));
    settle();
    EXPECT_EQ (box.getComponent(), nullptr);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (m.rightWood->getBounds(), R (1012, 0, 16, 730));
    EXPECT_TRUE (m.rightWood->isAlwaysOnTop());

    // ABOUT toggles.
    barReports (appBarAbout);
    barReports (appBarAbout);
    EXPECT_FALSE (m.aboutShown);
    settle();
}

// The wood strips stay where they are while the about box covers the window;
// once it closes they stand at both edges of whatever size the window has now.
TEST_F (PanelSwitching, TheWoodStripsFollowASizeChangeMadeWhileTheAboutBoxWasUp)
{
    auto& m = openEditor();

    struct Size { int width, height; };
    for (auto s : { Size { 1200, 800 }, Size { 700, 400 } })
    {
        SCOPED_TRACE (juce::String (s.width) + " x " + juce::String (s.height));
        barReports (appBarAbout);
        ASSERT_TRUE (m.aboutShown);
        editor->setSize (s.width, s.height);

        m.aboutBox->mouseDown (WidgetTest::mouseAt (*m.aboutBox, { 300, 200 }));
        ASSERT_TRUE (pumpUntil ([&] { return ! m.aboutShown; }));
        settle();

        EXPECT_EQ (m.leftWood->getBounds(), R (0, 0, 16, s.height));
        EXPECT_EQ (m.rightWood->getBounds(), R (s.width - 16, 0, 16, s.height));
        EXPECT_EQ (m.getComponentAt (s.width - 8, s.height / 2), m.rightWood);
    }
}

TEST_F (PanelSwitching, SplashGoesAfterTwoSecondsAndShowsOncePerProcessor)
{
    const auto opened = juce::Time::getMillisecondCounterHiRes();
    auto& m = openEditor (true);
    ASSERT_NE (m.aboutBox, nullptr);
    EXPECT_TRUE (m.aboutBox->timerRunning);
    EXPECT_TRUE (m.aboutBox->isCurrentlyModal());
    EXPECT_TRUE (cntr().splashShown);

    EXPECT_EQ (m.aboutBox->getTimerInterval(), 2000);

    // The timer starts while the editor is built: the splash stays its full
    // 2000 ms from before the opening, never less (an upper bound would only
    // measure how fast this machine is).
    ASSERT_TRUE (pumpUntil ([&] { return ! m.aboutShown; }));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - opened, 2000.0);
    settle();
    EXPECT_EQ (m.aboutBox, nullptr);

    editor.reset();
    auto& second = openEditor (true);
    EXPECT_EQ (second.aboutBox, nullptr);
    EXPECT_FALSE (second.aboutShown);
}

TEST_F (PanelSwitching, ClosingTheEditorWithTheSplashUpLeavesNoModalComponent)
{
    openEditor (true);
    ASSERT_NE (main().aboutBox, nullptr);
    editor.reset();
    pumpFor (20);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

//==============================================================================
// Whatever was shown, the panel a user asks for is the one in front: a click
// in the middle of the work area reaches it. A panel that came back on the
// way (the mixer, when the program panel closes in program mode) stays
// behind it.
namespace
{
    struct PanelAskedFor : public PanelSwitching
    {
        using Action = std::function<void (PanelAskedFor&)>;
        using Panel = std::function<juce::Component* (MainComp&)>;

        /** A panel shown, and how the user got there. */
        struct Shown { const char* name; Action open; };

        /** What the user does, and the panel it asks for (none: an empty work area). */
        struct Switch { const char* name; Action act; Panel askedFor; };

        static void press (VuxBut& button)
        {
            button.mouseDown (WidgetTest::mouseAt (button, { 5.0f, 5.0f }));
            button.mouseUp (WidgetTest::mouseAt (button, { 5.0f, 5.0f }));
        }

        void pressBar (int index)     { press (*main().appBar->button (index)); }

        void browseKeymaps()
        {
            main().chooseFromMenu = [] (const juce::PopupMenu&, juce::Component*) { return AppMenus::browseKeymaps; };
            barReports (appBarArrangementMenu);
        }

        void mixerReports (int kind, int type)
        {
            auto& mixer = *main().mixer;
            WidgetEvents::post (mixer.widgetEvents, mixer, SelectionMessage::build (kind, 0, type, 2, 1));
        }

        void pressProgramLcd()
        {
            auto& lcd = *main().programPanel->lcd;
            lcd.mouseDown (WidgetTest::mouseAt (lcd, { 100.0f, 100.0f }));
            lcd.mouseUp (WidgetTest::mouseAt (lcd, { 100.0f, 100.0f }));
        }

        /** Every word delivered, every redisplay done and every closed panel gone. */
        void settleAll()
        {
            EXPECT_TRUE (deliverPosted());
            auto& m = main();
            EXPECT_TRUE (pumpUntil ([&] { return m.programPanel == nullptr || ! m.programPanel->pending; }));
            EXPECT_TRUE (deliverPosted());
        }

        /** What a click in the middle of the work area reaches, as a work-area panel (null: none). */
        juce::Component* panelInFront()
        {
            auto& m = main();
            auto* hit = m.getComponentAt (m.workArea().getCentre());

            for (auto& row : MainComp::panelRows())
                if (auto* panel = row.panel (m); panel != nullptr && (hit == panel || panel->isParentOf (hit)))
                    return panel;

            return nullptr;
        }

        static const std::vector<Shown>& shownPanels()
        {
            static const std::vector<Shown> shown
            {
                { "mixer",                  [] (PanelAskedFor& t) { t.pressBar (AppBar::mixerIndex); } },
                { "controls page",          [] (PanelAskedFor& t) { t.pressBar (AppBar::controlsIndex); } },
                { "program panel",          [] (PanelAskedFor& t) { t.pressBar (AppBar::programIndex); } },
                { "program list",           [] (PanelAskedFor& t) { t.pressBar (AppBar::programIndex); t.settleAll(); t.pressProgramLcd(); } },
                { "parameter table",        [] (PanelAskedFor& t) { t.pressBar (AppBar::programIndex); t.settleAll();
                                                                    press (*t.main().programPanel->vinfoOpener); } },
                { "controls over the mixer", [] (PanelAskedFor& t) { t.pressBar (AppBar::programIndex); t.settleAll();
                                                                    t.pressBar (AppBar::controlsIndex); } },
                { "multi selector",         [] (PanelAskedFor& t) { t.pressBar (AppBar::multiIndex); } },
                { "keymap selector",        [] (PanelAskedFor& t) { t.pressBar (AppBar::mixerIndex); t.browseKeymaps(); } },
                { "effect-chain selector",  [] (PanelAskedFor& t) { t.pressBar (AppBar::mixerIndex); t.settleAll();
                                                                    t.mixerReports (ChMixerComp::effectSlotClickedKind, 0); } },
            };
            return shown;
        }

        template <typename Member>
        static Panel member (Member* MainComp::* panel)
        {
            return [panel] (MainComp& m) -> juce::Component* { return m.*panel; };
        }

        /** Opens a new editor, shows the panel, makes the switch and checks what is in front. */
        void checkSwitch (const Shown& shown, const Switch& change)
        {
            SCOPED_TRACE (std::string (shown.name) + ", then " + change.name);
            editor.reset();
            auto& m = openEditor();
            ASSERT_TRUE (displayCaughtUp());

            shown.open (*this);
            settleAll();
            change.act (*this);
            settleAll();

            auto* asked = change.askedFor (m);
            ASSERT_NE (asked, nullptr);
            auto* front = panelInFront();
            EXPECT_EQ (front, asked) << "in front: " << (front != nullptr ? typeid (*front).name() : "nothing");

            // The mode lights follow the playing mode, whatever panel is shown.
            const int mode = cntr().dataOper.values[DATA_OPER::modeIndex];
            EXPECT_EQ (m.appBar->button (AppBar::programIndex)->lit, mode == DATA_OPER::programMode);
            EXPECT_EQ (m.appBar->button (AppBar::multiIndex)->lit, mode == DATA_OPER::multiMode);
        }
    };
}

TEST_F (PanelAskedFor, EveryAppBarButtonShowsItsPanelInFrontWhateverWasShown)
{
    const std::vector<Switch> buttons
    {
        { "MIXER",    [] (PanelAskedFor& t) { t.pressBar (AppBar::mixerIndex); },    member (&MainComp::mixer) },
        { "CONTROLS", [] (PanelAskedFor& t) { t.pressBar (AppBar::controlsIndex); }, member (&MainComp::controlsPage) },
        { "PROGRAM",  [] (PanelAskedFor& t) { t.pressBar (AppBar::programIndex); },  member (&MainComp::programPanel) },
        { "MULTI",    [] (PanelAskedFor& t) { t.pressBar (AppBar::multiIndex); },    member (&MainComp::multiSelector) },
    };

    for (auto& shown : shownPanels())
        for (auto& button : buttons)
            checkSwitch (shown, button);
}

TEST_F (PanelAskedFor, EveryPanelsOwnSwitchShowsThePanelItAsksForInFront)
{
    auto shownNamed = [] (const char* name)
    {
        for (auto& s : shownPanels())
            if (juce::String (s.name) == name)
                return s;
        throw std::runtime_error ("no such panel");
    };

    auto pressOn = [] (auto getButton) { return [getButton] (PanelAskedFor& t) { press (getButton (t.main())); }; };
    const auto programName = [] (PanelAskedFor& t) { t.mixerReports (ChMixerComp::slotStepKind, DATA_OPER::programSlot); };

    const std::pair<const char*, Switch> switches[]
    {
        { "mixer",                   { "a strip's program name", programName, member (&MainComp::programPanel) } },
        { "program panel",           { "a strip's program name", programName, member (&MainComp::programPanel) } },
        { "program panel",           { "its table button", pressOn ([] (MainComp& m) -> VuxBut& { return *m.programPanel->vinfoOpener; }),
                                       member (&MainComp::vinfoTable) } },
        { "program panel",           { "its LCD", [] (PanelAskedFor& t) { t.pressProgramLcd(); }, member (&MainComp::programPanel) } },
        { "program list",            { "its EXIT", pressOn ([] (MainComp& m) -> VuxBut& { return *m.programPanel->programList->exitButton; }),
                                       member (&MainComp::programPanel) } },
        { "parameter table",         { "its EXIT", pressOn ([] (MainComp& m) -> VuxBut& { return *m.vinfoTable->buttons[2]; }),
                                       member (&MainComp::programPanel) } },
        { "keymap selector",         { "its OK", pressOn ([] (MainComp& m) -> VuxBut& { return *m.keymapSelector->okButton; }),
                                       member (&MainComp::mixer) } },
        { "effect-chain selector",   { "its EXIT", pressOn ([] (MainComp& m) -> VuxBut& { return *m.fxcSelector->otherButtons[FxcSelClass::exitIndex]; }),
                                       member (&MainComp::mixer) } },
    };

    for (auto& [shown, action] : switches)
        checkSwitch (shownNamed (shown), action);
}
