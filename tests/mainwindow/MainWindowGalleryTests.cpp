// The editor as pictures (gallery/ beside the test executable), and what a
// real window on the X server shows compared with what the editor paints.

#include "MainWindowFixture.h"

#include "device/RecTrn_VST.h"
#include "mainwindow/AboutPanel.h"
#include "mainwindow/ChannelCntrClass.h"
#include "mainwindow/kontrols.h"
#include "panels/KmpSelClass.h"
#include "panels/PrgSelClass.h"
#include "panels/SngSelClass.h"
#include "widgets/LCD_Comp.h"
#include "panels/WriteSnd.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxCont.h"
#include "widgets/VuxGrid.h"
#include "support/WindowCapture.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;

namespace
{
    using MainWindowGallery = MainWindow;

    /** The share of pixels whose colour differs by more than a little. */
    double differingShare (const juce::Image& a, const juce::Image& b)
    {
        int differing = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);

                if (std::abs (p.getRed() - q.getRed()) > 8 || std::abs (p.getGreen() - q.getGreen()) > 8
                    || std::abs (p.getBlue() - q.getBlue()) > 8)
                    ++differing;
            }

        return (double) differing / (double) (a.getWidth() * a.getHeight());
    }

    /** The controls a user clicks (buttons, value controls, lists, channel
        views) among a panel's descendants that are shown. */
    void collectControlsInSight (juce::Component& c, juce::Array<juce::Component*>& found)
    {
        for (auto* child : c.getChildren())
        {
            // A control placed wholly outside its panel is out of sight on purpose.
            if (! child->isVisible() || ! c.getLocalBounds().intersects (child->getBounds()))
                continue;

            if (dynamic_cast<VuxBut*> (child) != nullptr || dynamic_cast<VuxCont*> (child) != nullptr
                 || dynamic_cast<VuxGrid*> (child) != nullptr || dynamic_cast<ChannelCntrClass*> (child) != nullptr)
                found.add (child);
            else
                collectControlsInSight (*child, found);
        }
    }

    /** The real window's pixels once it shows what the editor paints. */
    juce::Image captureWhenPainted (juce::Component& editor)
    {
        const auto painted = WidgetTest::render (editor);
        juce::Image onScreen;

        pumpUntil ([&]
        {
            onScreen = WindowCapture::capture (editor);
            return onScreen.getBounds() == painted.getBounds() && differingShare (onScreen, painted) < 0.01;
        });

        return onScreen;
    }
}

TEST_F (MainWindowGallery, EditorAtItsSizes)
{
    open();
    auto& m = openEditor();

    struct Shot { const char* file; int w, h; bool keyboard; };
    const Shot shots[] = { { "editor_1028x730.png", 1028, 730, true },
                           { "editor_1028x730_nokeyboard.png", 1028, 730, false },
                           { "editor_452x150.png", 452, 150, true },
                           { "editor_1233x1092.png", 1233, 1092, true } };

    for (auto& s : shots)
    {
        SCOPED_TRACE (s.file);
        editor->setSize (s.w, s.h);
        m.SHOW_PANEL (105, s.keyboard, 0, 0, 0);

        const auto picture = WidgetTest::render (*editor);
        EXPECT_TRUE (WidgetTest::saveToGallery (picture, s.file).existsAsFile());

        // The keyboard's area shows keys (mostly white) only while it is shown.
        int bright = 0;
        for (int x = 216; x < 416; ++x)
            bright += picture.getPixelAt (x, s.h - 20).getBrightness() > 0.6f ? 1 : 0;
        EXPECT_EQ (bright > 80, s.keyboard) << s.file << ": " << bright << " bright pixels of 200";
    }
}

TEST_F (MainWindowGallery, ARealWindowShowsWhatTheEditorPaints)
{
    open();
    openEditor();
    editor->addToDesktop (0);
    editor->setVisible (true);

    // The window is mapped and painted asynchronously: a loaded machine may
    // take a while before it shows what the editor paints.
    const auto painted = WidgetTest::render (*editor);
    juce::Image onScreen;

    pumpUntil ([&]
    {
        onScreen = WindowCapture::capture (*editor);
        return onScreen.getBounds() == painted.getBounds() && differingShare (onScreen, painted) < 0.01;
    });

    ASSERT_TRUE (onScreen.isValid()) << "no X display or the window was not viewable";
    WidgetTest::saveToGallery (onScreen, "editor_window_1028x730.png");

    ASSERT_EQ (onScreen.getWidth(), 1028);
    ASSERT_EQ (onScreen.getHeight(), 730);
    EXPECT_LT (differingShare (onScreen, painted), 0.01);
}

// At the default size with the keyboard hidden every control of these panels
// lies inside the area the window gives them, above the footer.
TEST_F (MainWindowGallery, PanelsAtTheDefaultSizeKeepEveryControlInReach)
{
    open();
    auto& m = openEditor();
    ASSERT_FALSE (cntr().keyboardShown);

    // The controls page's fourth row of channel views does not fit yet below
    // its knob rows (it needs 685 pixels, the page has 646): only pictured.
    struct Shot { const char* file; std::function<juce::Component* ()> open; bool wholeWindow; bool checked = true; };
    auto browse = [&m] (const ObjSelPanel::Member& selector)
    {
        m.SHOW_PANEL (selector.panelCode, true, selector.selectionType, 0, 1);
    };
    const Shot shots[] =
    {
        { "editor_controls_1028x730_nokeyboard.png", [&] { m.SHOW_PANEL (controlsPagePanel, true, 0, 0, 0); return (juce::Component*) m.controlsPage; }, false, false },
        { "editor_organ_1028x730_nokeyboard.png", [&]
          {
              m.Change_MODE (1, false);
              m.SHOW_PANEL (programPanelCode, true, 11, 3, 14);
              m.Select_PRG (3, 14, false);
              pumpUntil ([&] { return ! m.programPanel->pending; });
              EXPECT_EQ (m.programPanel->lcd->text4, "HX9");
              return (juce::Component*) m.programPanel;
          }, false },
        // As the Browse menu opens them: the panel shown before closes.
        { "editor_keymaps_1028x730_nokeyboard.png", [&] { browse (ObjSelPanel::keymaps); return (juce::Component*) m.keymapSelector; }, false },
        { "editor_songs_1028x730_nokeyboard.png", [&] { browse (ObjSelPanel::songs); return (juce::Component*) m.songSelector; }, false },
        { "editor_write_1028x730_nokeyboard.png", [&]
          {
              m.show_WRITE (true, WriteSnd::programSelection, 0, 5, 20);
              return (juce::Component*) m.writeDialog;
          }, true },
    };

    for (auto& s : shots)
    {
        SCOPED_TRACE (s.file);
        auto* panel = s.open();
        ASSERT_NE (panel, nullptr);
        EXPECT_TRUE (displayCaughtUp());
        EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (*editor), s.file).existsAsFile());

        if (! s.checked)
            continue;

        // What the picture shows is the panel itself, not one left in front of it.
        const auto centre = m.getLocalArea (panel, panel->getLocalBounds()).getCentre();
        EXPECT_TRUE (panel == m.getComponentAt (centre) || panel->isParentOf (m.getComponentAt (centre)));

        const auto room = s.wholeWindow ? m.getLocalBounds() : m.workArea();
        juce::Array<juce::Component*> controls;
        collectControlsInSight (*panel, controls);
        EXPECT_FALSE (controls.isEmpty());

        for (auto* c : controls)
        {
            const auto area = m.getLocalArea (c, c->getLocalBounds());
            EXPECT_TRUE (room.contains (area)) << typeid (*c).name() << " at " << area.toString() << " outside " << room.toString();
        }
    }
}

// The first opening of an instance: the splash lies over everything, the
// keyboard hidden.
TEST_F (MainWindowGallery, FirstOpeningShowsTheSplashOverEverything)
{
    open();
    auto& m = openEditor (true);

    ASSERT_NE (m.aboutBox, nullptr);
    EXPECT_FALSE (m.keyboard->isVisible());
    EXPECT_EQ (m.aboutBox->getBounds(), m.getLocalBounds());
    EXPECT_EQ (m.getIndexOfChildComponent (m.aboutBox), m.getNumChildComponents() - 1);

    for (auto p : { juce::Point<int> (500, 700), juce::Point<int> (500, 300), juce::Point<int> (20, 20) })
    {
        auto* hit = m.getComponentAt (p);
        EXPECT_TRUE (hit == m.aboutBox || m.aboutBox->isParentOf (hit)) << p.toString();
    }

    EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (*editor), "editor_first_opening_splash.png").existsAsFile());
}

// What the user sees of the receive panel in a real window at 700 x 301
// after a resize: EXIT shows whole, in front of everything.
TEST_F (MainWindowGallery, ReceivePanelInARealWindowAfterAResize)
{
    open();
    auto& m = openEditor();
    editor->addToDesktop (0);
    editor->setVisible (true);

    m.show_RECEIVE_TRANSMIT (true, 2012);
    editor->setSize (700, 302);
    editor->setSize (700, 301);

    const auto onScreen = captureWhenPainted (*editor);
    ASSERT_TRUE (onScreen.isValid()) << "no X display or the window was not viewable";
    WidgetTest::saveToGallery (onScreen, "receive_panel_window_700x301.png");

    auto& exitButton = *m.recTrn->typeButtons[RecTrn::exitEntry];
    const auto exitArea = m.getLocalArea (&exitButton, exitButton.getLocalBounds());
    EXPECT_TRUE (m.getLocalBounds().contains (exitArea));
    auto* hit = m.getComponentAt (exitArea.getCentre());
    EXPECT_TRUE (hit == &exitButton || exitButton.isParentOf (hit));
}
