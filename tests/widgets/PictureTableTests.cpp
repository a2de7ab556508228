/*
 * Loads the embedded pictures and checks properties that the drawing code relies on. The table is
 * walked once for size and visible content, and the other tests load by name and compare pixels:
 * wrapped edges for textures, whole frames for film strips, and alpha for the fader caps. The
 * helpers above the tests turn such comparisons into a mean difference or a yes or no answer.
 */
#include <gtest/gtest.h>

#include "widgets/PictureList.h"

namespace
{
    // Adds the red, green and blue differences of each row and divides by the height, so the
    // result runs from 0 to 765 whatever the picture's size; alpha is ignored.
    float meanColumnDifference (const juce::Image& img, int a, int b)
    {
        float sum = 0.0f;
        for (int y = 0; y < img.getHeight(); ++y)
        {
            auto p = img.getPixelAt (a, y), q = img.getPixelAt (b, y);
            sum += std::abs ((float) p.getRed() - (float) q.getRed()) + std::abs ((float) p.getGreen() - (float) q.getGreen())
                 + std::abs ((float) p.getBlue() - (float) q.getBlue());
        }
        return sum / (float) img.getHeight();
    }

    float meanRowDifference (const juce::Image& img, int a, int b)
    {
        // Swaps x and y so that rows become columns and the same measure serves both directions.
        auto turned = juce::Image (juce::Image::ARGB, img.getHeight(), img.getWidth(), true);
        for (int y = 0; y < img.getHeight(); ++y)
            for (int x = 0; x < img.getWidth(); ++x)
                turned.setPixelAt (y, x, img.getPixelAt (x, y));
        return meanColumnDifference (turned, a, b);
    }

    bool framesDiffer (const juce::Image& strip, juce::Rectangle<int> a, juce::Rectangle<int> b)
    {
        int differing = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (strip.getPixelAt (a.getX() + x, a.getY() + y) != strip.getPixelAt (b.getX() + x, b.getY() + y))
                    ++differing;
        // More than one pixel in 50 must differ: for a frame of 108 by 108 that means at least 234
        // of 11664. The size is taken from the first rectangle, so both must be equally large.
        return differing > a.getWidth() * a.getHeight() / 50;
    }
}

TEST (PictureTable, EveryPictureIsEmbeddedAtItsStatedSizeAndShowsSomething)
{
    ASSERT_GE (PictureList::all().size(), 80);

    for (auto& e : PictureList::all())
    {
        SCOPED_TRACE (e.name);
        auto img = PictureList::load (e.data, *e.size);
        ASSERT_TRUE (img.isValid());
        EXPECT_EQ (img.getWidth(), e.width);
        EXPECT_EQ (img.getHeight(), e.height);

        int opaque = 0;
        // Samples about 40 steps each way; the lower bound of 1 keeps the step from becoming 0,
        // and the loop endless, for a picture under 40 pixels.
        for (int y = 0; y < img.getHeight(); y += juce::jmax (1, img.getHeight() / 40))
            for (int x = 0; x < img.getWidth(); x += juce::jmax (1, img.getWidth() / 40))
                opaque += img.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        EXPECT_GT (opaque, 0) << "blank picture";
    }
}

TEST (PictureTable, NamesResolveThroughTheImageCache)
{
    auto a = PictureList::load ("VuxResor_moLcd");
    auto b = PictureList::load ("VuxResor_moLcd");
    EXPECT_EQ (a.getWidth(), 290);
    EXPECT_TRUE (a == b) << "loads of the same picture share one image";
    EXPECT_FALSE (PictureList::load ("no_such_picture").isValid());
}

TEST (PictureTable, TexturesTileWithoutVisibleSeams)
{
    for (auto* name : { "FeelAndLook_qv6_color_bright", "FeelAndLook_qv6_color_dark", "FeelAndLook_qv6_color_panel" })
    {
        SCOPED_TRACE (name);
        auto img = PictureList::load (name);
        ASSERT_EQ (img.getWidth(), 200);

        // across the tile edge the texture changes no more than between any
        // two neighbouring columns (rows) inside it
        float inside = 0.0f, insideRows = 0.0f;
        for (int k = 0; k < 199; ++k)
        {
            inside = juce::jmax (inside, meanColumnDifference (img, k, k + 1));
            insideRows = juce::jmax (insideRows, meanRowDifference (img, k, k + 1));
        }
        // Column 199 meets column 0 when the texture repeats, so this pair is held to the largest
        // step found among the 199 inner pairs.
        EXPECT_LE (meanColumnDifference (img, 199, 0), inside);
        EXPECT_LE (meanRowDifference (img, 199, 0), insideRows);
    }
}

TEST (PictureTable, FilmStripFramesChangeAcrossTheStrip)
{
    struct Strip { const char* name; juce::Rectangle<int> first, middle, last; };
    const Strip strips[] = {
        { "VuxResor_m77_knob_108",      { 0, 0, 108, 108 },   { 32 * 108, 0, 108, 108 }, { 63 * 108, 0, 108, 108 } },
        { "VuxResor_m77_knob_25pix_",   { 0, 0, 25, 25 },     { 32 * 25, 0, 25, 25 },    { 63 * 25, 0, 25, 25 } },
        { "WheelCnt_modWheelfilmstrip", { 1, 0, 65, 260 },    { 1 + 68 * 17, 0, 65, 260 }, { 1 + 68 * 34, 0, 65, 260 } },
    };

    for (auto& s : strips)
    {
        SCOPED_TRACE (s.name);
        auto img = PictureList::load (s.name);
        EXPECT_TRUE (framesDiffer (img, s.first, s.middle));
        EXPECT_TRUE (framesDiffer (img, s.middle, s.last));
    }
}

TEST (PictureTable, FaderCapsSitOneHundredPixelsApart)
{
    auto caps = PictureList::load ("VuxResor_m77_slid_v_thumbs");
    for (int cap = 0; cap < 3; ++cap)
    {
        EXPECT_GT (caps.getPixelAt (cap * 100 + 43, 22).getAlpha(), 200) << cap;
        EXPECT_EQ (caps.getPixelAt (cap * 100 + 93, 22).getAlpha(), 0) << "gap after cap " << cap;
    }
}
