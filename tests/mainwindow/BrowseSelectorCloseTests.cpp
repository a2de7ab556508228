// A selector reached through the arrangement menu's Browse and closed again
// brings back the panel that was in front before it: a click in the middle of
// the work area reaches that panel, and it fills the place the window gives
// it at the size of the moment, even when the window changed size while the
// selector was up. Done as a user does it, in a real window: clicks on the
// app bar, a right click on the three-bar button, the Browse item chosen
// through the menu's chooser (no modal menu), then the selector's closing
// control. The first look of each panel is saved as it was on screen before
// and after (gallery/mainwindow/captures/, not compared with a reference).

#include "MainWindowFixture.h"

#include "mainwindow/AppBar.h"
#include "mainwindow/AppMenus.h"
#include "mainwindow/ChMixerComp.h"
#include "mainwindow/kontrols.h"
#include "panels/ObjSelPanel.h"
#include "panels/PrgSelClass.h"
#include "panels/ProgPanel.h"
#include "panels/VinfoPclass.h"
#include "support/GalleryCheck.h"
#include "support/WindowCapture.h"
#include "widgets/LCD_Comp.h"
#include "widgets/VuxBut_ZT4.h"

#include <typeinfo>

using namespace mainwindow;

namespace
{
    struct BrowseSelectorClose;
    using Test = BrowseSelectorClose;

    /** A panel the user brings to the front before browsing: how, which
        component a click in the middle of the work area must reach, and
        what else must hold for it to be whole. */
    struct Opener
    {
        const char* name;
        std::function<void (Test&)> reach;
        std::function<juce::Component* (MainComp&)> inFront;
        std::function<void (MainComp&)> expectWhole;
    };

    void PrintTo (const Opener& opener, std::ostream* out)   { *out << opener.name; }

    struct BrowseSelectorClose : public MainWindow, public ::testing::WithParamInterface<Opener>
    {
        /** A click as the window's peer delivers it, at the component's centre,
            which must be what the window finds there. */
        void click (juce::Component& c, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
        {
            auto& m = main();
            const auto centre = m.getLocalArea (&c, c.getLocalBounds()).getCentre();
            auto* hit = m.getComponentAt (centre);
            ASSERT_TRUE (hit == &c || c.isParentOf (hit)) << "something lies in front of what is clicked";

            auto* peer = editor->getPeer();
            ASSERT_NE (peer, nullptr);
            const auto at = editor->getLocalPoint (&m, centre).toFloat();
            const auto time = juce::Time::currentTimeMillis();
            const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
            peer->handleMouseEvent (mouse, at, button, juce::MouseInputSource::defaultPressure, 0.0f, time);
            peer->handleMouseEvent (mouse, at, juce::ModifierKeys(), juce::MouseInputSource::defaultPressure, 0.0f, time + 50);
        }

        void clickBar (int index)    { click (*main().appBar->button (index)); }

        /** The arrangement menu, opened by a right click on the three-bar
            button; the chooser picks the item where the menu offers it. */
        void browse (int item)
        {
            main().chooseFromMenu = [item] (const juce::PopupMenu& menu, juce::Component*)
            {
                for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
                    if (it.getItem().itemID == item)
                        return item;

                ADD_FAILURE() << "the menu shown has no item " << item;
                return 0;
            };

            click (*main().appBar->menuButton, juce::ModifierKeys::rightButtonModifier);
        }

        /** The program panel has shown its channel's program. */
        bool programPanelSettled()
        {
            auto& m = main();
            return pumpUntil ([&] { return m.programPanel != nullptr && m.programPanelShown && ! m.programPanel->pending; });
        }

        void captureAs (const juce::String& name)
        {
            ASSERT_TRUE (displayCaughtUp());
            const auto shown = WindowCapture::capture (*editor);
            ASSERT_TRUE (shown.isValid()) << "no picture of the window";
            const auto file = GalleryCheck::galleryFolder().getChildFile ("captures").getChildFile (name + ".png");
            ASSERT_TRUE (GalleryCheck::writePicture (shown, file)) << file.getFullPathName();
        }

        /** What a click in the middle of the work area reaches. */
        juce::Component* atWorkAreaCentre()
        {
            auto& m = main();
            return m.getComponentAt (m.workArea().getCentre());
        }

        static juce::String nameOf (juce::Component* c)
        {
            return c != nullptr ? juce::String (typeid (*c).name()) : juce::String ("nothing");
        }
    };

    /** The mixer's header row above the program panel in program mode, and
        the program panel in the area under it. */
    void expectProgramPanelUnderHeaderRow (MainComp& m)
    {
        ASSERT_NE (m.programPanel, nullptr);
        EXPECT_TRUE (m.programPanelShown);
        EXPECT_TRUE (m.programPanel->isVisible());
        EXPECT_EQ (m.programPanel->getBounds(), m.areaUnderMixerStrip());
        EXPECT_TRUE (m.mixerShown);
        EXPECT_TRUE (m.mixer->isVisible());
        EXPECT_EQ (m.mixer->getBounds(), m.workArea().withBottom (m.areaUnderMixerStrip().getY()));
    }

    const std::vector<Opener>& openers()
    {
        static const std::vector<Opener> all
        {
            { "mixer",
              [] (Test& t) { t.clickBar (AppBar::mixerIndex); ASSERT_TRUE (pumpUntil ([&t] { return t.main().mixerShown; })); },
              [] (MainComp& m) -> juce::Component* { return m.mixer; },
              [] (MainComp& m) { EXPECT_TRUE (m.mixerShown); EXPECT_EQ (m.mixer->getBounds(), m.workArea()); } },

            { "controls page",
              [] (Test& t) { t.clickBar (AppBar::controlsIndex); ASSERT_TRUE (pumpUntil ([&t] { return t.main().controlsPageShown; })); },
              [] (MainComp& m) -> juce::Component* { return m.controlsPage; },
              [] (MainComp& m)
              {
                  EXPECT_TRUE (m.controlsPageShown);
                  ASSERT_NE (m.controlsPage, nullptr);
                  EXPECT_EQ (m.controlsPage->getBounds(), m.workArea());
              } },

            { "program panel",
              [] (Test& t) { t.clickBar (AppBar::programIndex); ASSERT_TRUE (t.programPanelSettled()); },
              [] (MainComp& m) -> juce::Component* { return m.programPanel; },
              [] (MainComp& m) { expectProgramPanelUnderHeaderRow (m); EXPECT_FALSE (m.programPanel->listMode); } },

            { "program list",
              [] (Test& t)
              {
                  t.clickBar (AppBar::programIndex);
                  ASSERT_TRUE (t.programPanelSettled());
                  t.click (*t.main().programPanel->lcd);
                  ASSERT_TRUE (pumpUntil ([&t] { return t.main().programPanel->listMode; }));
              },
              [] (MainComp& m) -> juce::Component* { return m.programPanel->programList.get(); },
              [] (MainComp& m)
              {
                  expectProgramPanelUnderHeaderRow (m);
                  EXPECT_TRUE (m.programPanel->listMode);
                  EXPECT_EQ (m.programPanel->programList->getBounds(), m.programPanel->getLocalBounds());
              } },

            { "parameter table",
              [] (Test& t)
              {
                  t.clickBar (AppBar::programIndex);
                  ASSERT_TRUE (t.programPanelSettled());
                  t.click (*t.main().programPanel->vinfoOpener);
                  ASSERT_TRUE (pumpUntil ([&t] { return t.main().vinfoTableShown; }));
              },
              [] (MainComp& m) -> juce::Component* { return m.vinfoTable; },
              [] (MainComp& m)
              {
                  EXPECT_TRUE (m.vinfoTableShown);
                  ASSERT_NE (m.vinfoTable, nullptr);
                  EXPECT_EQ (m.vinfoTable->getBounds(), m.workArea());

                  // Its EXIT shows the program panel again, so that stays behind it.
                  expectProgramPanelUnderHeaderRow (m);
              } },
        };

        return all;
    }

    /** What the window does while the selector is up. */
    struct Path { const char* name; int w, h; };

    constexpr int openedW = 1028, openedH = 730;

    const Path paths[] =
    {
        { "closed at the size it opened at", openedW, openedH },
        { "closed after the window grew",    1233, 1092 },
        { "closed after the window shrank",  800, 600 },
    };

    /** The controls that close a selector of the Browse menu: the object
        selectors have OK and no other. */
    struct Closer { const char* name; std::function<juce::Component* (juce::Component& selector)> control; };

    const Closer closers[] =
    {
        { "OK", [] (juce::Component& selector) -> juce::Component* { return dynamic_cast<ObjSelPanel&> (selector).okButton; } },
    };

    /** A new editor at the size a user first sees, the opener's panel brought
        to the front, then every selector the Browse menu offers opened over
        it and closed with each of its closing controls, the window resized as
        the path has it while the selector is up. With capture, the window is
        saved before the first selector opens and after it closed. */
    void browseFrom (Test& t, const Opener& opener, const Path& path, bool capture)
    {
        const auto browseItems = AppMenus::itemsOf (AppMenus::browseMenu());
        ASSERT_FALSE (browseItems.isEmpty());

        t.editor.reset();
        auto& m = t.openRealWindow (openedW, openedH);
        ASSERT_TRUE (t.displayCaughtUp());

        ASSERT_NO_FATAL_FAILURE (opener.reach (t));
        ASSERT_TRUE (t.displayCaughtUp());

        auto* front = opener.inFront (m);
        ASSERT_NE (front, nullptr);

        const auto captureName = juce::String ("browse_close_") + juce::String (opener.name).replaceCharacter (' ', '_');
        if (capture)
            t.captureAs (captureName + "_before");

        for (auto& [item, label] : browseItems)
            for (auto& closer : closers)
            {
                SCOPED_TRACE (label + ", closed with " + closer.name);
                const auto* row = MainComp::findPanelRowForSelection (AppMenus::browseSelectionType (item));
                ASSERT_NE (row, nullptr);

                // As it stands before: under the middle of the work area, whole.
                auto* hit = t.atWorkAreaCentre();
                ASSERT_TRUE (hit == front || front->isParentOf (hit)) << "in front before: " << Test::nameOf (hit);
                opener.expectWhole (m);

                ASSERT_NO_FATAL_FAILURE (t.browse (item));
                ASSERT_TRUE (pumpUntil ([&] { return m.*(row->shown); })) << "the selector did not open";
                auto* selector = row->panel (m);
                ASSERT_NE (selector, nullptr);

                t.editor->setSize (path.w, path.h);
                ASSERT_NO_FATAL_FAILURE (t.click (*closer.control (*selector)));
                ASSERT_TRUE (pumpUntil ([&] { return ! (m.*(row->shown)); })) << "the selector did not close";
                ASSERT_TRUE (m.programPanel == nullptr || ! m.programPanelShown || t.programPanelSettled());

                hit = t.atWorkAreaCentre();
                EXPECT_TRUE (hit == front || front->isParentOf (hit)) << "in front after: " << Test::nameOf (hit);
                opener.expectWhole (m);

                if (capture && &item == &browseItems.getReference (0).first)
                    t.captureAs (captureName + "_after");

                // And it follows the window back.
                t.editor->setSize (openedW, openedH);
                opener.expectWhole (m);
            }
    }
}

//==============================================================================
TEST_P (BrowseSelectorClose, ThePanelInFrontBeforeComesBackWholeAtTheSizeOfTheMoment)
{
    for (auto& path : paths)
    {
        SCOPED_TRACE (path.name);
        browseFrom (*this, GetParam(), path, &path == &paths[0]);
    }
}

INSTANTIATE_TEST_SUITE_P (Openers, BrowseSelectorClose, ::testing::ValuesIn (openers()),
                          [] (const ::testing::TestParamInfo<Opener>& opener)
                          {
                              return juce::String (opener.param.name).replaceCharacter (' ', '_').toStdString();
                          });
