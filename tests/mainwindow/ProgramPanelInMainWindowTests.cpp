// The program panel inside the main window: built on first use under the
// mixer's header row, parked when closed, laid out on every resize without
// covering what lies in front of it, and kept current by the display path.

#include "MainWindowFixture.h"
#include "mainwindow/ChMixerComp.h"
#include "panels/PrgSelClass.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;

namespace
{
    using R = juce::Rectangle<int>;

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

    // The keyboard stays in front of the panel.
    EXPECT_GT (m.getIndexOfChildComponent (m.keyboard), m.getIndexOfChildComponent (m.programPanel));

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

TEST_F (ProgramPanelInWindow, ResizingDoesNotCoverWhatLiesInFrontOfIt)
{
    auto& m = main();

    // an overlay: always on top and covering the window, as the MIDI window does
    juce::Component overlay;
    overlay.setAlwaysOnTop (true);
    m.addAndMakeVisible (overlay);
    overlay.setBounds (m.getLocalBounds());

    m.show_PRGSEL (true, 1, organProgram);
    EXPECT_GT (m.getIndexOfChildComponent (&overlay), m.getIndexOfChildComponent (m.programPanel));

    editor->setSize (1100, 760);
    EXPECT_GT (m.getIndexOfChildComponent (&overlay), m.getIndexOfChildComponent (m.programPanel));
    EXPECT_EQ (m.getComponentAt (500, 400), &overlay);

    m.removeChildComponent (&overlay);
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
    cntr().Update_GUI_64_as (2 * 16 + 10, -20);
    cntr().Update_GUI_64_as (5 * 16 + 11, synthProgram);
    ASSERT_TRUE (displayCaughtUp());
    EXPECT_EQ (panel().controls[0]->value, -20);
    EXPECT_FALSE (panel().pending);

    // The channel's program: the panel is arranged again 50 ms later.
    cntr().Update_GUI_64_as (2 * 16 + 11, synthProgram);
    ASSERT_TRUE (displayCaughtUp());
    EXPECT_TRUE (panel().pending);
    ASSERT_TRUE (redisplayed());
    EXPECT_EQ (panel().lcd->text4, "VORQ");

    // A parked panel is left alone.
    m.show_PRGSEL (false, 0, 0);
    cntr().Update_GUI_64_as (2 * 16 + 10, -30);
    ASSERT_TRUE (displayCaughtUp());
    EXPECT_EQ (panel().controls[0]->value, -20);
}

TEST_F (ProgramPanelInWindow, Gallery)
{
    auto& m = main();
    m.SHOW_PANEL (105, false, 0, 0, 0);         // the keyboard out of the way
    cntr().SetVSTPROG (organProgram, 3);
    m.show_PRGSEL (true, 3, organProgram);
    ASSERT_TRUE (redisplayed());
    EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (*editor), "program-panel-in-editor.png").existsAsFile());
}
