// Opening and closing the work-area panels, the about box and splash, and the
// receive/transmit panel, in the whole main window.

#include "MainWindowFixture.h"

#include "device/RecTrn_VST.h"
#include "mainwindow/AboutPanel.h"
#include "mainwindow/AppBar.h"
#include "mainwindow/ChMixerComp.h"
#include "widgets/WidgetTestHelpers.h"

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

        /** Runs the loop once so children deleted after a callback are gone. */
        void settle()  { pumpFor (20); }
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

    // The timer starts while the editor is built: at least 2000 ms from before
    // the opening (an upper bound would only measure how fast this machine is).
    ASSERT_TRUE (pumpUntil ([&] { return ! m.aboutShown; }, 8000));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - opened, 1990.0);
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
