/*
 * Paints with the shared look into small in-memory images and then reads single pixels back, so
 * each drawing rule is checked by its visible result. Creating the look installs it as the
 * application default, which text drawing depends on, and the last holder to go takes it away
 * again. Composed panels and frame pieces are kept between calls; the tests watch those caches
 * through their counters, flags and image identity. One test also measures page faults to bound
 * the memory that a cut touches.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/ResidentMemory.h"
#include "widgets/FeelandLook_QV6.h"
#include "widgets/VuxResor.h"
#include "WidgetTestHelpers.h"

namespace
{
    juce::Image blank (int w, int h, juce::Colour c = juce::Colours::white)
    {
        juce::Image img (juce::Image::ARGB, w, h, true);
        img.clear (img.getBounds(), c);
        return img;
    }
}

TEST (Look, ArialCaptionsRenderWithTheEmbeddedFont)
{
    FeelAndLook look;   // installs the application look for as long as it lives

    for (auto style : { juce::Font::plain, juce::Font::bold })
    {
        juce::Font arial ("Arial", 14.0f, style);
        // JUCE asks the default look for the typeface of a font, so the name shows that the look
        // replaced Arial and no system font was picked.
        EXPECT_EQ (arial.getTypefacePtr()->getName(), "Liberation Sans");

        auto img = blank (200, 30);
        {
            // The inner block ends the graphics context before any pixel is read, so that the
            // drawing is complete by then.
            juce::Graphics g (img);
            g.setColour (juce::Colours::black);
            g.setFont (arial);
            g.drawText ("PROGRAM 0012", 0, 0, 200, 30, juce::Justification::centred, false);
        }
        EXPECT_GT (WidgetTest::countInk (img, juce::Colours::white), 60) << "style " << style;
    }

    // the framework's own default text (menus, text buttons) too
    auto img = blank (200, 30);
    {
        juce::Graphics g (img);
        g.setColour (juce::Colours::black);
        g.setFont (juce::Font (14.0f));
        g.drawText ("Cancel", 0, 0, 200, 30, juce::Justification::centred, false);
    }
    EXPECT_GT (WidgetTest::countInk (img, juce::Colours::white), 30);
}

TEST (Look, TheApplicationLookLastsAsLongAsAnyHolder)
{
    {
        FeelAndLook first;
        // The address serves as the identity of the look: it must stay the same while a second
        // holder comes and goes, and the type check fails once the first holder has gone too.
        auto* installed = &juce::LookAndFeel::getDefaultLookAndFeel();
        EXPECT_NE (dynamic_cast<QV6_LookAndFeel*> (installed), nullptr);
        {
            FeelAndLook second;   // a second plug-in instance shares the same look
            EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), installed);
        }
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), installed);
    }
    EXPECT_EQ (dynamic_cast<QV6_LookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST (Look, OnlyTheTextureColoursGetATexture)
{
    FeelAndLook look;
    struct Case { juce::uint32 colour; bool textured; };
    // The colour must match exactly, alpha included: 0xfe202328 differs from a texture colour in
    // alpha alone and 0xff202329 by one step of blue, and both stay plain.
    const Case cases[] = { { 0xff202328, true }, { 0xff191a1e, true }, { 0xff424450, true },
                           { 0xfe202328, false }, { 0xff202329, false }, { look.mainPanelColour, false },
                           { look.selectorPanelColour, false }, { look.controlsPanelColour, false },
                           { look.barPanelColour, false } };

    for (auto c : cases)
    {
        auto img = blank (300, 300, juce::Colours::magenta);
        {
            juce::Graphics g (img);
            look.Make_QV6_ColorPanel (g, 0, 0, 300, 300, c.colour, false);
        }

        // Takes 43 points spread over the panel. A plain fill yields one colour, a texture
        // several; the bevel is switched off because its edge lines would add colours of their
        // own.
        std::set<juce::uint32> seen;
        for (int i = 0; i < 300; i += 7)
            seen.insert (img.getPixelAt (i, (i * 3) % 300).getARGB());

        EXPECT_EQ (seen.size() > 1, c.textured) << std::hex << c.colour;
    }
}

TEST (Look, TexturedPanelsStartTheirTilesAtTheirOwnCornerAndAreComposedOncePerSize)
{
    FeelAndLook look;
    auto img = blank (500, 200);
    {
        juce::Graphics g (img);
        look.Make_QV6_ColorPanel (g, 0, 0, 150, 120, look.infoPanelColour, false);
        look.Make_QV6_ColorPanel (g, 150, 0, 150, 120, look.infoPanelColour, false);
        look.Make_QV6_ColorPanel (g, 300, 0, 150, 120, look.infoPanelColour, true);
    }

    // the second panel repeats the first exactly: its tiles restart at its corner
    for (int y = 5; y < 115; y += 11)
        for (int x = 5; x < 145; x += 13)
            ASSERT_EQ (img.getPixelAt (x, y), img.getPixelAt (150 + x, y)) << x << "," << y;

    // a 150-wide panel shows a full 100-px tile and half of the next: x 100 repeats x 0
    int same = 0;
    // Compares 96 rows and asks for more than 80 equal ones, which leaves room for a few pixels
    // that differ between the two tiles.
    for (int y = 2; y < 98; ++y)
        same += img.getPixelAt (101, y) == img.getPixelAt (1, y) ? 1 : 0;
    EXPECT_GT (same, 80);

    // The three panels above share size and colour but not the bevel flag, so the bevel must not
    // lead to a second composition.
    EXPECT_EQ (look.composedCount, 1) << "one size and colour is composed once";

    // the bevel: dark bottom and right, light top and left
    EXPECT_EQ (img.getPixelAt (300 + 149, 50), juce::Colours::black);
    EXPECT_EQ (img.getPixelAt (300 + 50, 119), juce::Colours::black);
    EXPECT_EQ (img.getPixelAt (300 + 50, 0), juce::Colour (0xff575c63));
    EXPECT_EQ (img.getPixelAt (300, 50), juce::Colour (0xff575c63));

    // zero or negative sizes draw nothing and compose nothing
    {
        juce::Graphics g (img);
        look.Make_QV6_ColorPanel (g, 0, 0, 0, 50, look.infoPanelColour, false);
        look.Make_QV6_ColorPanel (g, 0, 0, -5, 50, look.infoPanelColour, false);
    }
    EXPECT_EQ (look.composedCount, 1);

    // many sizes keep only the newest few composed panels
    {
        juce::Graphics g (img);
        for (int w = 10; w < 30; ++w)
            look.Make_QV6_ColorPanel (g, 0, 0, w, 10, look.infoPanelColour, false);
    }
    // The 20 widths from 10 to 29 each compose once, on top of the one from before, which gives
    // 21. The count goes on rising while the kept list stops at its limit.
    EXPECT_EQ (look.composedCount, 21);
    EXPECT_EQ (look.composedPanels.size(), FeelAndLook::maxComposedPanels);
}

// A cut keeps the pixels of its region, without an alpha channel where they
// are all opaque (a strip's copy of the mixer's backdrop). That copy is
// written so at once: a large cut takes the fresh pages of the copy it keeps
// and not those of another one made first.
TEST (Look, CutsKeepTheirRegionsPixelsAndAnOpaqueOneOnlyThePagesOfItsCopy)
{
    FeelAndLook look;
    juce::Image source (juce::Image::ARGB, 1200, 1000, true);
    {
        juce::Graphics g (source);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff203040), 0.0f, 0.0f, juce::Colour (0xffc0a080), 1200.0f, 1000.0f, false));
        g.fillAll();
    }
    // Clearing replaces the pixels, alpha included, where filling would blend over the opaque
    // gradient. The translucent area starts at x 1090, so its first 10 columns are opaque and the
    // other 40 are not: one translucent part is enough to keep the alpha channel.
    source.clear ({ 1100, 0, 100, 1000 }, juce::Colour (0x80ffffff));

    const juce::Rectangle<int> opaqueArea (10, 20, 1000, 900), translucentArea (1090, 40, 50, 30);
    // The source is fully written by now, so its own pages are already present and do not count.
    // The second cut comes after the difference is taken for the same reason.
    const auto before = threadPageFaults();
    const auto opaque = look.cutOnce (source, opaqueArea);
    const auto faults = threadPageFaults() - before;
    const auto translucent = look.cutOnce (source, translucentArea);

    EXPECT_EQ (opaque.getFormat(), juce::Image::RGB);
    EXPECT_EQ (translucent.getFormat(), juce::Image::ARGB);

    for (auto [cut, area] : { std::pair (opaque, opaqueArea), std::pair (translucent, translucentArea) })
    {
        ASSERT_EQ (cut.getBounds(), area.withZeroOrigin());

        for (int y = 0; y < area.getHeight(); y += 7)
            for (int x = 0; x < area.getWidth(); x += 5)
                ASSERT_EQ (cut.getPixelAt (x, y), source.getPixelAt (area.getX() + x, area.getY() + y)) << x << "," << y;
    }

   #if ! (defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__))
    // With a stride of 3000 bytes the copy fills 3000 * 900 / 4096 = 659 pages, and the limit is
    // 659 + 131 = 790. An intermediate copy with four bytes per pixel would add about 878 pages
    // and exceed it. Sanitizer builds are left out because their bookkeeping causes page faults
    // too.
    const juce::Image::BitmapData kept (opaque, juce::Image::BitmapData::readOnly);
    const auto pagesOfTheCopy = (long) kept.lineStride * kept.height / 4096;
    EXPECT_LT (faults, pagesOfTheCopy + pagesOfTheCopy / 5);
   #endif
}

TEST (Look, FrameItIsAlways210High)
{
    FeelAndLook look;
    // The height passed in has no effect, not even 0: the last row is always 10 + 209, and the row
    // below keeps the magenta background.
    for (int h : { 0, 50, 400 })
    {
        auto img = blank (120, 300, juce::Colours::magenta);
        {
            juce::Graphics g (img);
            look.Frame_It (g, 10, 10, 100, h, "ORGAN");
        }
        EXPECT_EQ (img.getPixelAt (50, 10 + 209), juce::Colour (0xff141414)) << h;
        EXPECT_EQ (img.getPixelAt (50, 10 + 210), juce::Colours::magenta) << h;
        EXPECT_EQ (img.getPixelAt (11, 100), juce::Colour (0xffd9d9d9)) << h;
        EXPECT_GT (WidgetTest::countInk (img.getClippedImage ({ 10, 10, 100, 18 }), juce::Colour (0xff141414)), 20);
    }
}

TEST (Look, FramePiecesLoadOnceAndSurroundTheRectangle)
{
    FeelAndLook look;
    EXPECT_FALSE (look.frameLoaded);

    auto img = blank (200, 200, juce::Colours::magenta);
    {
        juce::Graphics g (img);
        look.MakeRamka (g, 50, 50, 100, 100);
    }
    ASSERT_TRUE (look.frameLoaded);
    auto firstCorner = look.frameTopLeft;

    {
        juce::Graphics g (img);
        look.MakeRamka (g, 50, 50, 100, 100);
    }
    // Comparing JUCE images tests whether they share the same pixel data, so a second load into a
    // new image would fail here even with identical pixels.
    EXPECT_TRUE (look.frameTopLeft == firstCorner);

    // The rectangle covers 50 to 149, so 46 and 153 both lie four pixels outside it, within the
    // band, while 40 lies ten pixels outside and past it.
    EXPECT_NE (img.getPixelAt (100, 46), juce::Colours::magenta);   // top band
    EXPECT_NE (img.getPixelAt (46, 100), juce::Colours::magenta);   // left band
    EXPECT_NE (img.getPixelAt (153, 100), juce::Colours::magenta);  // right band
    EXPECT_NE (img.getPixelAt (100, 153), juce::Colours::magenta);  // bottom band
    EXPECT_EQ (img.getPixelAt (100, 100), juce::Colours::magenta);  // inside untouched
    EXPECT_EQ (img.getPixelAt (100, 40), juce::Colours::magenta);   // beyond the band
}

TEST (Look, LcdPlateIsCentredOnTheInnerRectangle)
{
    FeelAndLook look;
    auto img = blank (300, 200);
    {
        juce::Graphics g (img);
        // The plate is 221 by 53 around an inner area of 216 by 48 at (40, 30). Half the margin is
        // 5 / 2 = 2, so it starts at (38, 28) and its last pixel is (258, 80).
        look.MakeLCDFrame (g, 40, 30, 221, 53, 216, 48);   // odd margins round toward zero
    }
    EXPECT_EQ (img.getPixelAt (38, 28), juce::Colours::black);
    EXPECT_EQ (img.getPixelAt (37, 28), juce::Colours::white);
    EXPECT_EQ (img.getPixelAt (38, 27), juce::Colours::white);
    EXPECT_EQ (img.getPixelAt (38 + 220, 28 + 52), juce::Colours::black);
    EXPECT_EQ (img.getPixelAt (38 + 221, 28 + 52), juce::Colours::white);
}

TEST (Look, FaderCapIndexOutsideTheStripDrawsOnlyTheShadow)
{
    VuxResor resor;
    struct Case { int capColour; bool cap; };
    // Indices 3 and -1 lie just past either end of the three caps. They must leave the centre
    // bright, with the shadow still drawn.
    for (auto c : { Case { 0, true }, Case { 1, true }, Case { 2, true }, Case { 3, false }, Case { -1, false } })
    {
        auto img = blank (60, 60);
        {
            juce::Graphics g (img);
            resor.Draw_Sliders (g, 10, 10, false, 1.0f, c.capColour);
        }
        // the cap covers (10, 10, 33, 16); the shadow alone only tints it lightly
        auto centre = img.getPixelAt (26, 15);
        EXPECT_EQ (centre.getBrightness() < 0.6f, c.cap) << c.capColour;
        EXPECT_LT (img.getPixelAt (20, 20).getBrightness(), 0.95f) << "shadow " << c.capColour;
    }
}
