// Every control that closes a panel or an overlay can be clicked in a real
// window at every editor size: it lies inside the window, the window's hit
// test finds it at its centre (nothing lies in front of it), and it lies over
// none of its panel's other controls (which it would hide).

#include "MainWindowFixture.h"

#include "device/RecTrn_VST.h"
#include "mainwindow/ChannelCntrClass.h"
#include "mainwindow/MIDI_Setup.h"
#include "panels/AlgSelClass.h"
#include "panels/FxcSelClass.h"
#include "panels/KmpSelClass.h"
#include "panels/PatInSelClass.h"
#include "panels/PatShSelClass.h"
#include "panels/PatVlSelClass.h"
#include "panels/PrgSelClass.h"
#include "panels/SngSelClass.h"
#include "panels/StpSelClass.h"
#include "panels/VinfoPclass.h"
#include "panels/WriteSnd.h"
#include "widgets/BigKnob.h"
#include "widgets/Check_But.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RateSlider.h"
#include "widgets/TmxCont.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxCont.h"
#include "widgets/VuxGrid.h"
#include "widgets/ZoneKeyClass.h"

using namespace mainwindow;

namespace
{
    /** A panel or overlay, how a user's click opens it and the captions of
        the controls that close it. */
    struct Opened
    {
        const char* name;
        bool overlay;                                   // stays over the keyboard at small sizes too
        // Shows the panel and returns the component whose children are searched for the closing
        // controls. The pointer is not owned, and a null one fails the test.
        std::function<juce::Component* (MainComp&)> open;
        // Each caption must be found on at least one visible button, at each size the panel is
        // tested at.
        juce::StringArray closers;
        bool clearOfOtherControls = true;               // checked to lie over none of its panel's other controls
    };

    // overlaysOnly marks the sizes at which panels that are not overlays are skipped.
    struct Size { int w, h; bool keyboard; bool overlaysOnly; };

    // One editor goes through these in order with its panel left open, so each layout starts from
    // the one before. With the keyboard shown at heights of 301 and 150, only overlays are
    // checked.
    const Size sizes[] =
    {
        { 1028, 730,  false, false }, { 1028, 730,  true, false },
        { 1233, 1092, false, false }, { 1233, 1092, true, false },
        { 700,  301,  false, false }, { 700,  301,  true, true  },
        { 452,  150,  false, false }, { 452,  150,  true, true  },
        { 700,  401,  false, false }, { 540,  260,  false, false },
    };

    // Makes an opener from two member pointers, for selectors whose show function takes the same
    // three arguments.
    template <typename Selector>
    std::function<juce::Component* (MainComp&)> objectSelector (void (MainComp::*show) (bool, int, int),
                                                                Selector* MainComp::*panel)
    {
        // The panel pointer is read after the show call, so it is the one the call left in place.
        return [show, panel] (MainComp& m) -> juce::Component* { (m.*show) (true, 0, 1); return m.*panel; };
    }

    const std::vector<Opened>& opened()
    {
        // Built on the first call and kept until the program ends, so the returned reference stays
        // valid while the test loops over it.
        static const std::vector<Opened> all
        {
            { "program list", false, [] (MainComp& m) -> juce::Component*
                  { m.Change_MODE (1, false); m.programPanel->enterListMode(); return m.programPanel; }, { "EXIT" } },
            { "multi selector", false, [] (MainComp& m) -> juce::Component*
                  { m.Change_MODE (2, false); return m.multiSelector; }, { "WRITE" } },
            { "algorithms", false, objectSelector (&MainComp::show_ALGSEL, &MainComp::algSelector), { "OK" } },
            { "keymaps", false, objectSelector (&MainComp::show_KMPSEL, &MainComp::keymapSelector), { "OK" } },
            { "intonation", false, objectSelector (&MainComp::show_PATINSEL, &MainComp::intonationSelector), { "OK" } },
            { "shift patterns", false, objectSelector (&MainComp::show_PATSHSEL, &MainComp::shiftPatternSelector), { "OK" } },
            { "velocity patterns", false, objectSelector (&MainComp::show_PATVLSEL, &MainComp::velocityPatternSelector), { "OK" } },
            { "songs", false, objectSelector (&MainComp::show_SNGSEL, &MainComp::songSelector), { "OK" } },
            { "effect chains", false, [] (MainComp& m) -> juce::Component*
                  { m.SHOW_PANEL (effectChainByType, true, 0, 0, 1); return m.fxcSelector; }, { "EXIT" } },
            { "parameter table", false, [] (MainComp& m) -> juce::Component*
                  { m.show_VinfoP (true, 0); return m.vinfoTable; }, { "WRITE", "EXIT" } },
            { "write dialog", true, [] (MainComp& m) -> juce::Component*
                  { m.show_WRITE (true, WriteSnd::programSelection, 0, 5, 20); return m.writeDialog; }, { "WRITE", "CANCEL" } },
            { "MIDI window", true, [] (MainComp& m) -> juce::Component*
                  { m.show_MIDI (true); return m.midiWindow; }, { "OK", "RECEIVE DATA" } },
            { "receive panel", true, [] (MainComp& m) -> juce::Component*
                  { m.show_RECEIVE_TRANSMIT (true, 2012); return m.recTrn; }, { "EXIT" } },
            { "progress panel", true, [] (MainComp& m) -> juce::Component*
                  { m.show_RECEIVE_TRANSMIT (true, 2012); m.recTrn->showProgressBar (programObjectType, 2012); return m.recTrn; },
                  { "CANCEL" } },
            { "progress panel, transfer running", true, [] (MainComp& m) -> juce::Component*
                  {
                      m.show_RECEIVE_TRANSMIT (true, 2012);
                      // The progress panel is brought up before the next line uses it to start
                      // receiving. This entry differs from the one before only in that start, so
                      // CANCEL is checked while a transfer runs too.
                      m.recTrn->showProgressBar (programObjectType, 2012);
                      m.recTrn->progressPanel->Start_Receive();
                      return m.recTrn;
                  },
                  { "CANCEL" } },
        };

        return all;
    }

    void collectButtons (juce::Component& c, const juce::String& text, juce::Array<VuxBut*>& found)
    {
        for (auto* child : c.getChildren())
        {
            // Only the button's own visible flag is looked at. A visible button inside a hidden
            // parent is still collected, and whyNotClickable then reports it as not showing
            // instead of it being passed over.
            if (auto* b = dynamic_cast<VuxBut*> (child); b != nullptr && b->text == text && b->isVisible())
                found.add (b);

            // The search goes down into each child, matching or not, so nesting depth does not
            // matter.
            collectButtons (*child, text, found);
        }
    }

    /** A control a user clicks: buttons, value controls, lists, text fields,
        the LCDs and the channel views. */
    bool isControl (juce::Component& c)
    {
        // A kind of control missing from this list is not counted: collectControls looks at its
        // children instead, and a button lying over it goes unnoticed. Add new clickable widgets
        // here.
        return dynamic_cast<VuxBut*> (&c) != nullptr || dynamic_cast<juce::Button*> (&c) != nullptr
            || dynamic_cast<VuxCont*> (&c) != nullptr || dynamic_cast<VuxGrid*> (&c) != nullptr
            || dynamic_cast<LCD_Comp*> (&c) != nullptr || dynamic_cast<juce::TextEditor*> (&c) != nullptr
            || dynamic_cast<Check_But*> (&c) != nullptr || dynamic_cast<BigKnob*> (&c) != nullptr
            || dynamic_cast<RateSlider*> (&c) != nullptr || dynamic_cast<TmxCont*> (&c) != nullptr
            || dynamic_cast<ZoneKeyClass*> (&c) != nullptr || dynamic_cast<ChannelCntrClass*> (&c) != nullptr;
    }

    void collectControls (juce::Component& c, juce::Array<juce::Component*>& found)
    {
        for (auto* child : c.getChildren())
        {
            // A hidden component hides its children too, so the whole branch is left out.
            if (! child->isVisible())
                continue;

            // The search stops at a control, so the inner parts of a compound widget count as one
            // control and are not listed separately.
            if (isControl (*child))
                found.add (child);
            else
                collectControls (*child, found);
        }
    }

    /** What the window shows of a component: its bounds cut by every parent's. */
    juce::Rectangle<int> seenArea (MainComp& m, juce::Component& c)
    {
        // Converted to the main component's coordinates, so that areas from different parents can
        // be compared.
        auto area = m.getLocalArea (&c, c.getLocalBounds());

        // Each parent cuts off what sticks out of it: a list 300 high in a parent 120 high counts
        // as 120 at most, and a button below that parent does not overlap it.
        for (auto* p = c.getParentComponent(); p != nullptr && p != &m; p = p->getParentComponent())
            area = area.getIntersection (m.getLocalArea (p, p->getLocalBounds()));

        // A control cut away completely gives an empty rectangle, which intersects nothing, so it
        // is never listed as covered.
        return area.getIntersection (m.getLocalBounds());
    }

    // Both helpers answer with text, where an empty string means that nothing is wrong. A failed
    // comparison then prints what is in the way and where.
    struct ClosingControls : public MainWindow
    {
        /** The panel's other controls that the button lies over, as the window shows them. */
        juce::String whatItLiesOver (MainComp& m, juce::Component& root, VuxBut& b)
        {
            juce::Array<juce::Component*> controls;
            // Collected anew on each call, because a resize can move controls and change which are
            // visible.
            collectControls (root, controls);
            juce::String covered;

            // The button is a control itself and so is among those collected; it and its own
            // children have to be left out, or it would always be found lying over itself.
            for (auto* c : controls)
                if (c != &b && ! b.isParentOf (c) && seenArea (m, b).intersects (seenArea (m, *c)))
                    covered << typeid (*c).name() << " " << seenArea (m, *c).toString() << "; ";

            return covered;
        }

        /** What a click at the button's centre would reach, as the window tells. */
        juce::String whyNotClickable (MainComp& m, VuxBut& b)
        {
            // The full bounds are used here, not the area cut by the parents, so a button reaching
            // past the window's edge by one pixel is reported.
            const auto area = m.getLocalArea (&b, b.getLocalBounds());

            // isShowing needs visible parents and a window on the desktop as well, which is why
            // the test puts the editor there first.
            if (! b.isShowing())
                return "not showing";

            if (! m.getLocalBounds().contains (area))
                return "outside the window at " + area.toString();

            // The hit test returns the deepest component at the point, so a child of the button
            // counts as the button. A null result is no child of it either, and is reported as
            // covered by nothing.
            auto* hit = m.getComponentAt (area.getCentre());

            if (hit != &b && ! b.isParentOf (hit))
                return "covered at " + area.getCentre().toString() + " by "
                       + (hit == nullptr ? juce::String ("nothing") : juce::String (typeid (*hit).name()))
                       + " " + (hit == nullptr ? juce::String() : hit->getBounds().toString());

            return {};
        }
    };
}

TEST_F (ClosingControls, EveryClosingControlIsWhatTheWindowHitsAtItsCentre)
{
    for (auto& panel : opened())
    {
        SCOPED_TRACE (panel.name);
        // The reference belongs to this round's editor and is invalid once the editor is reset at
        // the end of the loop.
        auto& m = openEditor();
        // Gives the editor a native window, without which no button would count as showing.
        editor->addToDesktop (0);
        editor->setVisible (true);

        auto* root = panel.open (m);
        ASSERT_NE (root, nullptr);

        for (auto& s : sizes)
        {
            if (s.overlaysOnly && ! panel.overlay)
                continue;

            const auto where = juce::String (s.w) + "x" + juce::String (s.h) + (s.keyboard ? " keyboard shown" : " keyboard hidden");
            SCOPED_TRACE (where);

            // The keyboard is switched before the resize, so the layout that follows already
            // allows for it.
            m.SHOW_PANEL (keyboardPanel, s.keyboard, 0, 0, 0);
            // JUCE ignores a resize to the current size, and neighbouring entries share theirs:
            // 1028 x 730 comes first without and then with the keyboard. One extra pixel of height
            // makes the second call a real change.
            editor->setSize (s.w, s.h + 1);           // a resize lays everything out again
            editor->setSize (s.w, s.h);
            // Stops here if the main component did not take the requested width, since the checks
            // would then describe another size.
            ASSERT_EQ (m.getWidth(), s.w);

            for (auto& text : panel.closers)
            {
                juce::Array<VuxBut*> buttons;
                collectButtons (*root, text, buttons);
                // Without this, a missing button would leave the loop below empty and the case
                // would pass unchecked.
                EXPECT_FALSE (buttons.isEmpty()) << text << " not found";

                for (auto* b : buttons)
                {
                    EXPECT_EQ (whyNotClickable (m, *b), juce::String()) << text;
                    if (panel.clearOfOtherControls)
                    {
                        EXPECT_EQ (whatItLiesOver (m, *root, *b), juce::String())
                            << text << " at " << seenArea (m, *b).toString() << " lies over these";
                    }
                }
            }
        }

        // Each panel gets a new editor, so one left open or a running transfer cannot affect the
        // next panel.
        editor.reset();
    }
}
