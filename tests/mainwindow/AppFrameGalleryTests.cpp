// The app bar, the footer and the about box as PNG files in the gallery.

#include <gtest/gtest.h>

#include "controller/MidiCntrState.h"
#include "library/WinMovCan.h"
#include "mainwindow/AboutPanel.h"
#include "mainwindow/AppBar.h"
#include "mainwindow/AppFoot.h"
#include "support/TestDataFolder.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/WidgetTestHelpers.h"

TEST (AppFrameGallery, BarFooterAboutBoxAndWindowControl)
{
    TestDataFolder::clear();
    auto state = std::make_unique<MidiCntrState>();

    {
        AppBar bar (*state);
        bar.setSize (1028, 64);
        bar.button (AppBar::programIndex)->lit = true;
        bar.windowControl->setVisible (true);    // hidden in the window; shown here to see it
        bar.windowControl->mouseMove (WidgetTest::mouseAt (*bar.windowControl, { 5, 5 }));

        auto image = WidgetTest::render (bar);
        EXPECT_GT (WidgetTest::countInk (image.getClippedImage ({ 42, 12, 96, 33 }), juce::Colour (0xff191919)), 50);
        EXPECT_TRUE (WidgetTest::saveToGallery (image, "appbar.png").existsAsFile());
    }

    {
        AppFoot footer (*state);
        footer.setBounds (0, 0, 996, 20);
        footer.setStatusText ("QV6 ON-LINE  (device 0)");

        juce::Image image (juce::Image::ARGB, 996, 20, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff191919));
        g.drawImageAt (WidgetTest::render (footer), 0, 0);
        EXPECT_TRUE (WidgetTest::saveToGallery (image, "footer.png").existsAsFile());
    }

    {
        // Over a stand-in for the window: the window's own gallery shows it over the mixer.
        juce::Image window (juce::Image::ARGB, 1028, 730, true);
        juce::Graphics g (window);
        g.fillAll (juce::Colour (0xff191919));
        state->feelAndLook.Make_QV6_ColorPanel (g, 16, 64, 996, 646, state->feelAndLook.selectorPanelColour, true);

        AboutPanel about (*state, 0);
        about.setBounds (0, 0, 1028, 730);
        g.drawImageAt (WidgetTest::render (about), 0, 0);
        EXPECT_TRUE (WidgetTest::saveToGallery (window, "aboutbox.png").existsAsFile());
    }

    state.reset();
    TestDataFolder::clear();
}
