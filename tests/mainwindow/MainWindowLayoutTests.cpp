// Where the main window puts its furniture at every editor size, and what a
// resize writes into the settings.

#include "MainWindowFixture.h"

#include "mainwindow/AppBar.h"
#include "mainwindow/AppFoot.h"
#include "mainwindow/ChMixerComp.h"

using namespace mainwindow;

namespace
{
    using Layout = MainWindow;
}

TEST_F (Layout, FurnitureFollowsTheEditorSize)
{
    // The work areas with the keyboard hidden, then shown: the panels are laid
    // out above the shown keyboard, whose top never rises above the app bar.
    struct Case
    {
        int w, h;
        R leftWood, rightWood, keyboard;
        int octaveStripX;
        R fullArea, underMixerStrip, fullAreaAboveKeys, underMixerStripAboveKeys;
    };

    const Case cases[] =
    {
        { 1028, 730,  { 0, 0, 16, 730 },  { 1012, 0, 16, 730 },  { 16, 558, 996, 172 },  404,
                      { 16, 64, 996, 646 },   { 16, 152, 996, 558 }, { 16, 64, 996, 494 }, { 16, 152, 996, 406 } },
        { 1233, 1092, { 0, 0, 16, 1092 }, { 1217, 0, 16, 1092 }, { 16, 920, 1201, 172 }, 506,
                      { 16, 64, 1201, 1008 }, { 16, 152, 1201, 920 }, { 16, 64, 1201, 856 }, { 16, 152, 1201, 768 } },
        { 452, 150,   { 0, 0, 16, 150 },  { 436, 0, 16, 150 },   { 16, 64, 420, 172 },   116,
                      { 16, 64, 420, 66 },    { 16, 152, 420, 0 },   { 16, 64, 420, 0 },   { 16, 152, 420, 0 } },
    };

    auto& m = openEditor();
    EXPECT_FALSE (cntr().keyboardShown) << "the first editor opens with the keyboard hidden";

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        m.SHOW_PANEL (keyboardPanel, false, 0, 0, 0);
        editor->setSize (c.w, c.h);

        EXPECT_EQ (m.getBounds(), R (0, 0, c.w, c.h));
        EXPECT_EQ (m.leftWood->getBounds(), c.leftWood);
        EXPECT_EQ (m.rightWood->getBounds(), c.rightWood);
        EXPECT_EQ (m.workArea(), c.fullArea);
        EXPECT_EQ (m.workArea (true), c.underMixerStrip);

        m.SHOW_PANEL (keyboardPanel, true, 0, 0, 0);
        EXPECT_EQ (m.keyboard->getBounds(), c.keyboard);
        EXPECT_TRUE (m.keyboard->isVisible());
        EXPECT_GT (m.getIndexOfChildComponent (m.keyboard), m.getIndexOfChildComponent (m.footer));
        EXPECT_GT (m.getIndexOfChildComponent (m.keyboard), m.getIndexOfChildComponent (m.mixer));
        EXPECT_EQ (m.keyboard->velocityIndicator->getBounds(), R (15, 32, 70, 120));
        EXPECT_EQ (m.keyboard->octaveStrip->getX(), c.octaveStripX);
        EXPECT_EQ (m.pitchWheel()->getBounds(), R (86, 45, 31, 112));
        EXPECT_EQ (m.modWheel()->getBounds(), R (136, 45, 31, 112));
        EXPECT_EQ (m.workArea(), c.fullAreaAboveKeys);
        EXPECT_EQ (m.workArea (true), c.underMixerStripAboveKeys);

        // The app bar stays in reach: KEYS hides the keyboard at every size.
        auto* hit = m.getComponentAt (m.appBar->getBounds().getCentre());
        EXPECT_TRUE (hit == m.appBar || m.appBar->isParentOf (hit));

        EXPECT_EQ (cntr().iniSettings[MidiCntrState::editorWidthSlot], juce::String (c.w));
        EXPECT_EQ (cntr().iniSettings[MidiCntrState::editorHeightSlot], juce::String (c.h));
    }
}

TEST_F (Layout, TheCreatorsInterimSizeFailsNothing)
{
    // The main window gets 10 x 10 before the editor's size: every width and
    // height of the layout is negative for a moment.
    auto& m = openEditor();
    m.SHOW_PANEL (keyboardPanel, true, 0, 0, 0);
    m.setBounds (0, 0, 10, 10);

    EXPECT_EQ (m.keyboard->getBounds(), R (16, 64, 0, 172));
    EXPECT_EQ (m.rightWood->getBounds(), R (-6, 0, 16, 10));
    EXPECT_EQ (cntr().iniSettings[MidiCntrState::editorWidthSlot], "10");

    m.setBounds (0, 0, 1028, 730);
    EXPECT_EQ (m.keyboard->getBounds(), R (16, 558, 996, 172));
}

TEST_F (Layout, SettingsSlotsAreWrittenOnlyOnceBuiltAndAppendedWhenMissing)
{
    open();
    auto& settings = cntr().iniSettings;
    settings.set (MidiCntrState::editorWidthSlot, "untouched");

    {
        // Before Constuct nothing is laid out and nothing is written.
        MainComp bare (*processor);
        bare.setSize (700, 500);
        EXPECT_EQ (settings[MidiCntrState::editorWidthSlot], "untouched");
        EXPECT_EQ (bare.keyboard, nullptr);
    }

    // Settings shorter than the two slots get them appended.
    settings.removeRange (3, settings.size());
    openEditor();
    editor->setSize (800, 600);

    ASSERT_EQ (settings.size(), 8);
    EXPECT_EQ (settings[MidiCntrState::editorWidthSlot], "800");
    EXPECT_EQ (settings[MidiCntrState::editorHeightSlot], "600");
}

TEST_F (Layout, HidingTheKeyboardParksItAtTheBottomAndShowingBringsItBack)
{
    open();
    auto& m = openEditor();
    editor->setSize (1233, 1092);

    m.SHOW_PANEL (105, false, 0, 0, 0);
    EXPECT_FALSE (cntr().keyboardShown);
    EXPECT_FALSE (m.keyboard->isVisible());
    EXPECT_EQ (m.keyboard->getBounds(), R (16, 920, 1201, 172));

    // Hidden, it no longer follows the window; shown again, it does.
    editor->setSize (1028, 730);
    EXPECT_EQ (m.keyboard->getBounds(), R (16, 920, 1201, 172));

    m.SHOW_PANEL (105, true, 0, 0, 0);
    EXPECT_TRUE (cntr().keyboardShown);
    EXPECT_TRUE (m.keyboard->isVisible());
    EXPECT_EQ (m.keyboard->getBounds(), R (16, 558, 996, 172));
}

TEST_F (Layout, RecordingAPanelKeepsThePreviousCodeWhenTheCodeRepeats)
{
    open();
    auto& state = cntr();

    struct Step { int record, current, previous; };
    const Step steps[] = { { 113, 113, 0 }, { 113, 113, 0 }, { 122, 122, 113 },
                           { 122, 122, 113 }, { 116, 116, 122 }, { 113, 113, 116 } };

    for (auto& s : steps)
    {
        state.recordCurrentPanel (s.record);
        EXPECT_EQ (state.currentPanelCode, s.current) << s.record;
        EXPECT_EQ (state.previousPanelCode, s.previous) << s.record;
    }
}
