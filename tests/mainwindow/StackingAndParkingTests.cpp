// What lies in front in a real window after the user moved the keyboard
// (a pull on the footer, a click on the keyboard's frame), and where a parked
// panel comes back after the window was resized meanwhile.

#include "MainWindowFixture.h"

#include "mainwindow/AppFoot.h"
#include "mainwindow/ChMixerComp.h"
#include "mainwindow/MIDI_Setup.h"
#include "mainwindow/kontrols.h"
#include "panels/FxcSelClass.h"
#include "panels/KmpSelClass.h"

using namespace mainwindow;

namespace
{
    struct Stacking : public MainWindow
    {
        MainComp& openWindow (int w, int h, bool keyboard)
        {
            auto& m = openRealWindow (w, h);
            m.SHOW_PANEL (keyboardPanel, keyboard, 0, 0, 0);
            return m;
        }

        /** Whether a click at the point would reach the component. */
        bool reaches (P inMain, juce::Component& c)
        {
            auto* hit = main().getComponentAt (inMain);
            return hit == &c || c.isParentOf (hit);
        }

        bool isClickable (juce::Component& c)
        {
            return reaches (main().getLocalArea (&c, c.getLocalBounds()).getCentre(), c);
        }

        /** A point where the keyboard's own frame is what a click reaches. */
        std::optional<P> keyboardFrameInReach()
        {
            auto& m = main();
            const auto area = m.keyboard->getBounds().getIntersection (m.getLocalBounds());

            for (int y = area.getBottom() - 1; y >= area.getY(); y -= 2)
                for (int x = area.getX(); x < area.getRight(); x += 2)
                    if (m.getComponentAt (P { x, y }) == m.keyboard)
                        return P { x, y };

            return {};
        }
    };
}

//==============================================================================
TEST_F (Stacking, TheKeyboardIsInFrontWhileTheFooterPullsItUp)
{
    auto& m = openWindow (1028, 730, false);
    auto& footer = *m.footer;
    const auto grip = footer.getBounds().getTopLeft() + P (100, 10);   // left of the note player

    mouseFromPeer (grip, true);
    ASSERT_TRUE (m.keyboard->isVisible());
    EXPECT_EQ (m.keyboard->getY(), footer.getY());
    EXPECT_TRUE (reaches ({ 500, m.keyboard->getY() + 10 }, *m.keyboard)) << "over the footer, as it comes up";

    mouseFromPeer (grip - P (0, 150), true);
    ASSERT_LT (m.keyboard->getY(), footer.getY() - 100);
    EXPECT_TRUE (reaches ({ 500, m.keyboard->getY() + 10 }, *m.keyboard)) << "over the mixer, following the pointer";
    EXPECT_TRUE (reaches ({ 500, 700 }, *m.keyboard));

    // Far enough: it stays, in front, at the bottom.
    mouseFromPeer (grip - P (0, 200), true);
    mouseFromPeer (grip - P (0, 200), false);
    EXPECT_TRUE (cntr().keyboardShown);
    EXPECT_EQ (m.keyboard->getBounds(), R (16, 558, 996, 172));
    EXPECT_TRUE (reaches ({ 500, 600 }, *m.keyboard));
}

// The MIDI window covers the whole window at every size, as at its opening.
// While the shown keyboard would cover its closing buttons it stands in front
// of the keyboard: a click there reaches the window, and its buttons stay in
// reach. Once OK closed it, a click on the keyboard's frame reaches the
// keyboard again and brings it to the front.
TEST_F (Stacking, TheMidiWindowStandsInFrontOfTheKeyboardWhileItWouldCoverItsClosingButtons)
{
    struct Size { int w, h; };
    for (auto s : { Size { 700, 301 }, Size { 700, 401 } })
    {
        SCOPED_TRACE (juce::String (s.w) + " x " + juce::String (s.h));
        auto& m = openWindow (s.w, s.h + 1, true);
        m.show_MIDI (true);
        ASSERT_NE (m.midiWindow, nullptr);
        editor->setSize (s.w, s.h);
        auto& window = *m.midiWindow;
        auto& ok = *window.okButton;

        const auto okArea = m.getLocalArea (&ok, ok.getLocalBounds());
        ASSERT_TRUE (okArea.intersects (m.keyboard->getBounds())) << "the keyboard would cover OK";
        EXPECT_TRUE (isClickable (ok));
        EXPECT_TRUE (isClickable (*window.receiveButton));
        EXPECT_TRUE (reaches (m.keyboard->getBounds().getCentre(), window));
        EXPECT_FALSE (keyboardFrameInReach().has_value());

        mouseFromPeer (okArea.getCentre(), true);
        mouseFromPeer (okArea.getCentre(), false);
        ASSERT_TRUE (pumpUntil ([&] { return m.midiWindow == nullptr; }));

        const auto frame = keyboardFrameInReach();
        ASSERT_TRUE (frame.has_value());
        mouseFromPeer (*frame, true);
        mouseFromPeer (*frame, false);
        EXPECT_TRUE (m.keyboard->isAlwaysOnTop()) << "the click brought it to the front";
        editor.reset();
    }
}

//==============================================================================
// A panel parked in one size and brought back by closing a selector after
// the window was resized: it fills the work area of the moment, smaller or
// larger than when it was parked.
TEST_F (Stacking, APanelRestoredAfterAResizeFitsTheWorkAreaOfTheMoment)
{
    struct Case
    {
        const char* what;
        std::function<juce::Component* (MainComp&)> show;     // the panel to park
        std::function<void (MainComp&, bool)> selector;       // opened over it, then closed
        int parkedW, parkedH, restoredW, restoredH;
        R expected;
    };

    auto controlsPage = [] (MainComp& m) -> juce::Component* { m.SHOW_PANEL (controlsPagePanel, true, 0, 0, 0); return m.controlsPage; };
    auto mixer = [] (MainComp& m) -> juce::Component* { m.SHOW_PANEL (mixerPanel, true, 0, 0, 0); return m.mixer; };
    auto effectChains = [] (MainComp& m, bool show)
    {
        if (show)
            m.SHOW_PANEL (effectChainByType, true, 0, 0, 1);
        else
            m.show_FXCSEL (false, 0, 0, 0, false);      // as its EXIT closes it
    };
    auto keymaps = [] (MainComp& m, bool show)
    {
        if (show)
            m.SHOW_PANEL (ObjSelPanel::keymaps.panelCode, true, ObjSelPanel::keymaps.selectionType, 0, 1);
        else
            m.show_KMPSEL (false, 0, 0);                // as its OK closes it
    };

    const Case cases[] =
    {
        { "controls page, effect chains", controlsPage, effectChains, 1233, 1092, 1028, 730, { 16, 64, 996, 646 } },
        { "mixer, keymaps",               mixer,        keymaps,      1233, 1092, 1028, 730, { 16, 64, 996, 646 } },
        { "controls page, keymaps, shallower", controlsPage, keymaps, 1028, 1092, 1028, 730, { 16, 64, 996, 646 } },
        { "controls page, grown",         controlsPage, effectChains, 1028, 730,  1233, 1092, { 16, 64, 1201, 1008 } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& m = openWindow (c.parkedW, c.parkedH, false);
        auto* panel = c.show (m);
        ASSERT_NE (panel, nullptr);

        c.selector (m, true);
        ASSERT_FALSE (panel->isVisible()) << "parked while the selector is up";

        editor->setSize (c.restoredW, c.restoredH);
        c.selector (m, false);

        EXPECT_TRUE (panel->isVisible());
        EXPECT_EQ (panel->getBounds(), c.expected);
        EXPECT_TRUE (m.workArea().contains (panel->getBounds())) << m.workArea().toString();
        editor.reset();
    }
}
