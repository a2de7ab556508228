// The app bar, the footer and the about box as PNG files in the gallery.

#include <gtest/gtest.h>

#include "controller/MidiCntrState.h"
#include "library/WinMovCan.h"
#include "mainwindow/AppBar.h"
#include "mainwindow/AppFoot.h"
#include "support/TestDataFolder.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/WidgetTestHelpers.h"

TEST (AppFrameGallery, BarWithItsWindowControlAndFooter)
{
    // Cleared at both ends, so the test neither starts from leftover files nor leaves its own
    // behind.
    TestDataFolder::clear();
    auto state = std::make_unique<MidiCntrState>();

    {
        // The bar is built on a reference to the state, so this block destroys it before
        // state.reset() below. The footer's block does the same.
        AppBar bar (*state);
        bar.setSize (1028, 64);
        bar.button (AppBar::programIndex)->lit = true;
        bar.windowControl->setVisible (true);    // hidden in the window; shown here to see it
        bar.windowControl->mouseMove (WidgetTest::mouseAt (*bar.windowControl, { 5, 5 }));

        auto image = WidgetTest::render (bar);
        // The ink check precedes the save, so a bar that draws nothing in this area fails even
        // though a PNG is still written.
        EXPECT_GT (WidgetTest::countInk (image.getClippedImage ({ 42, 12, 96, 33 }), juce::Colour (0xff191919)), 50);
        EXPECT_TRUE (WidgetTest::saveToGallery (image, "appbar.png").existsAsFile());
    }

    {
        AppFoot footer (*state);
        footer.setBounds (0, 0, 996, 20);
        footer.setStatusText ("QV6 ON-LINE  (device 0)");

        juce::Image image (juce::Image::ARGB, 996, 20, true);
        juce::Graphics g (image);
        // The image starts out transparent; this fill puts the dark colour behind any part the
        // footer leaves unpainted.
        g.fillAll (juce::Colour (0xff191919));
        g.drawImageAt (WidgetTest::render (footer), 0, 0);
        EXPECT_TRUE (WidgetTest::saveToGallery (image, "footer.png").existsAsFile());
    }

    state.reset();
    TestDataFolder::clear();
}

//==============================================================================
#include "MainWindowFixture.h"
#include "emulator/EmulatedIdentity.h"

namespace
{
    using AppFrameInWindowGallery = mainwindow::MainWindow;
}

// The alias lets TEST_F use the MainWindow fixture while reporting under its own suite name.
TEST_F (AppFrameInWindowGallery, WindowWithStatusAndTheAboutBoxOverIt)
{
    open();
    EmulatedIdentity identity (instrument);
    // Answering is on before the editor opens, because the wait below needs the footer to reach
    // its on-line text. The assertion ends the test if it doesn't, before any picture is saved.
    identity.setAnswering (true);

    auto& m = openEditor();
    ASSERT_TRUE (mainwindow::pumpUntil ([&] { return m.footer->statusText.endsWith (": ON-LINE"); }));
    m.SHOW_PANEL (105, false, 0, 0, 0);     // the shown keyboard covers the footer

    const auto window = WidgetTest::render (m);
    EXPECT_GT (WidgetTest::countInk (window.getClippedImage ({ 26, 706, 200, 20 }), juce::Colour (0xff191919)), 30);
    EXPECT_TRUE (WidgetTest::saveToGallery (window, "mainwindow_appbar_footer.png").existsAsFile());

    m.SHOW_PANEL (102, true, 0, 0, 0);
    EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (m), "mainwindow_about.png").existsAsFile());
    // Hides the about box again and lets messages run before the local identity and then the
    // fixture are torn down.
    m.SHOW_PANEL (102, false, 0, 0, 0);
    mainwindow::pumpFor (20);
}
