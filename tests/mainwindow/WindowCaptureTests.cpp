// What a real window shows, read back from the X server: the picture its
// component paints, once the window shows it.

#include <gtest/gtest.h>

#include "support/WindowCapture.h"

namespace
{
    /** A window painted in two halves, top and bottom. */
    struct Halves : public juce::Component
    {
        juce::Colour top, bottom;

        void paint (juce::Graphics& g) override
        {
            g.fillAll (top);
            g.setColour (bottom);
            g.fillRect (getLocalBounds().removeFromBottom (getHeight() / 2));
        }
    };
}

// A component that paints one colour everywhere looks like the server's blank
// window before the first paint; the capture tells the two apart by what the
// component draws, and does not wait for a picture that never changes.
TEST (WindowCapture, GivesThePictureTheComponentPaintsOneColourOrMore)
{
    const juce::Colour teal (0xff206080), sand (0xffd0b080);

    struct Case { const char* what; juce::Colour top, bottom; };
    const Case cases[] = { { "one colour", teal, teal }, { "two colours", teal, sand } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Halves window;
        window.top = c.top;
        window.bottom = c.bottom;
        window.setSize (200, 120);
        window.addToDesktop (0);
        window.setVisible (true);

        const auto shown = WindowCapture::capture (window);
        ASSERT_TRUE (shown.isValid()) << "no X display, or the window never showed a settled picture";
        EXPECT_EQ (shown.getBounds(), window.getLocalBounds());
        EXPECT_EQ (shown.getPixelAt (100, 20).getARGB(), c.top.getARGB());
        EXPECT_EQ (shown.getPixelAt (100, 100).getARGB(), c.bottom.getARGB());
    }
}
