// Panels in a window smaller than their layout: the write dialog's panel
// holds every part, and the pictures of the panels whose closing buttons move
// at a small size, as a real window shows them.

#include "MainWindowFixture.h"

#include "device/RecTrn_VST.h"
#include "panels/FxcSelClass.h"
#include "panels/ObjSelPanel.h"
#include "panels/WriteSnd.h"
#include "support/WindowCapture.h"
#include "widgets/LCD_Comp.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxGrid.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;

namespace
{
    struct SmallSizes : public MainWindow
    {
        /** The real window's pixels, once the footer shows the instrument's
            status (a poll's first answer, handled on its own update) and the
            window has taken the editor's size and shows what it paints. */
        juce::Image capture()
        {
            juce::Image shown;
            EXPECT_TRUE (pumpUntil ([&] { return main().onlineStatus.isNotEmpty(); }) && displayCaughtUp())
                << "the footer never showed the status";
            pumpUntil ([&]
            {
                shown = WindowCapture::capture (*editor);
                return shown.getBounds() == editor->getLocalBounds();
            });
            return shown;
        }
    };
}

// The smallest editor size (452 x 150) cannot hold the dialog's parts; there
// they scroll beside WRITE and CANCEL (ScrolledPagesTests.cpp).
TEST_F (SmallSizes, TheWriteDialogsPanelHoldsEveryPartAndTheWindowHoldsThePanel)
{
    struct Size { int w, h; };

    for (auto s : { Size { 700, 301 }, Size { 700, 401 }, Size { 800, 600 }, Size { 1028, 730 }, Size { 1233, 1092 } })
    {
        SCOPED_TRACE (juce::String (s.w) + " x " + juce::String (s.h));
        auto& m = openRealWindow (s.w, s.h);
        m.show_WRITE (true, WriteSnd::programSelection, 0, 5, 20);
        ASSERT_NE (m.writeDialog, nullptr);
        auto& dialog = *m.writeDialog;
        editor->setSize (s.w, s.h + 1);
        editor->setSize (s.w, s.h);

        const auto panel = dialog.panelBounds();
        EXPECT_TRUE (dialog.getLocalBounds().contains (panel)) << panel.toString();

        juce::Array<juce::Component*> parts { dialog.lcd.get(), dialog.list.get() };

        for (auto* b : dialog.buttons)
            parts.add (b);

        for (auto* part : parts)
        {
            EXPECT_TRUE (panel.contains (part->getBounds()))
                << typeid (*part).name() << " at " << part->getBounds().toString() << " outside the panel " << panel.toString();

            for (auto* other : parts)
            {
                if (other != part)
                {
                    EXPECT_FALSE (part->getBounds().intersects (other->getBounds()))
                        << part->getBounds().toString() << " over " << other->getBounds().toString();
                }
            }
        }

        // Where the window has room, the panel is the one the layout gives.
        if (s.w >= 1028)
        {
            EXPECT_EQ (panel, R (50, 50, s.w - 100, juce::jmin (690, s.h - 100)));
        }

        editor.reset();
    }
}

TEST_F (SmallSizes, PicturesOfThePanelsWhoseClosingButtonsMove)
{
    struct Shot
    {
        const char* name;
        std::function<void (MainComp&)> open;
    };

    const Shot shots[] =
    {
        { "write_dialog", [] (MainComp& m) { m.show_WRITE (true, WriteSnd::programSelection, 0, 5, 20); } },
        { "effect_chains", [] (MainComp& m) { m.SHOW_PANEL (effectChainByType, true, 0, 0, 1); } },
        { "keymaps", [] (MainComp& m) { m.SHOW_PANEL (ObjSelPanel::keymaps.panelCode, true, ObjSelPanel::keymaps.selectionType, 0, 1); } },
        { "progress_panel", [] (MainComp& m) { m.show_RECEIVE_TRANSMIT (true, 2012); m.recTrn->showProgressBar (programObjectType, 2012); } },
    };

    for (auto& shot : shots)
    {
        for (auto [w, h] : { std::pair { 700, 301 }, std::pair { 1028, 730 } })
        {
            const auto file = juce::String (shot.name) + "_window_" + juce::String (w) + "x" + juce::String (h) + ".png";
            SCOPED_TRACE (file);
            auto& m = openRealWindow (w, h);
            shot.open (m);
            editor->setSize (w, h + 1);
            editor->setSize (w, h);

            const auto picture = capture();
            ASSERT_TRUE (picture.isValid()) << "no X display or the window was not viewable";
            EXPECT_EQ (picture.getBounds(), R (0, 0, w, h));
            EXPECT_TRUE (WidgetTest::saveToGallery (picture, file).existsAsFile());
            editor.reset();
        }
    }
}
