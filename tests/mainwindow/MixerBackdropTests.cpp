// What the mixer's strips stand on: each strip keeps its own copy of the
// backdrop's region under it, and each strip control its own copy of the part
// under it. The copies show the right pixels, and an editor that opens again
// (of the same instance or of another) takes the copies the first one cut
// instead of copying pixels again.

#include "support/ResidentMemory.h"
#include "MixerTestSupport.h"

#include "mainwindow/MainComp.h"
#include "plugin/PluginEditor.h"

#include <set>

using namespace mixertest;

namespace
{
    using R = juce::Rectangle<int>;

    ChMixerComp& mixerOf (juce::AudioProcessorEditor& editor)
    {
        return *dynamic_cast<VareskAudioProcessorEditor&> (editor).mainComp->mixer;
    }

    /** The pixel data of every strip's and every strip control's copy, in order. */
    std::vector<const juce::ImagePixelData*> copiesOf (ChMixerComp& mixer)
    {
        std::vector<const juce::ImagePixelData*> copies;

        for (auto* strip : mixer.strips)
        {
            copies.push_back (strip->background.getPixelData());

            for (auto* control : strip->controls)
                copies.push_back (control->background.getPixelData());
        }

        return copies;
    }

    /** The corners and the middle of an area. */
    std::vector<juce::Point<int>> probesIn (R area)
    {
        return { area.getTopLeft(), area.getBottomRight() - juce::Point<int> (1, 1),
                 { area.getX(), area.getBottom() - 1 }, { area.getRight() - 1, area.getY() }, area.getCentre() };
    }
}

TEST (MixerBackdrop, EachStripAndControlShowsItsRegionOfTheBackdrop)
{
    VareskAudioProcessor processor;
    ChMixerComp mixer { &processor };

    // The whole backdrop, as nothing composes it in the editor: each strip
    // composes its own region. Resampled layers may round apart by a step.
    juce::Image whole (juce::Image::ARGB, ChMixerComp::backdropWidth, ChMixerComp::panelHeight, true);
    {
        juce::Graphics g (whole);
        ChMixerComp::paintBackdrop (g, processor.cntrState.editorLook());
    }

    const auto near = [] (juce::Colour a, juce::Colour b)
    {
        const auto pa = a.getPixelARGB(), pb = b.getPixelARGB();
        return std::abs (pa.getRed() - pb.getRed()) <= 2 && std::abs (pa.getGreen() - pb.getGreen()) <= 2
            && std::abs (pa.getBlue() - pb.getBlue()) <= 2 && std::abs (pa.getAlpha() - pb.getAlpha()) <= 2;
    };

    for (int ch = 0; ch < 16; ++ch)
    {
        SCOPED_TRACE (ch);
        auto& strip = *mixer.strips[ch];
        const juce::Point<int> origin (61 * ch, 88);
        ASSERT_EQ (strip.getPosition(), origin);
        ASSERT_EQ (strip.background.getBounds(), R (0, 0, 58, 582));

        for (int y = 0; y < 582; y += 3)
            for (int x = 0; x < 58; x += 3)
                ASSERT_TRUE (near (strip.background.getPixelAt (x, y), whole.getPixelAt (origin.x + x, origin.y + y)))
                    << x << "," << y << ": " << strip.background.getPixelAt (x, y).toString() << " against "
                    << whole.getPixelAt (origin.x + x, origin.y + y).toString();

        for (auto* control : strip.controls)
        {
            SCOPED_TRACE (control->id);
            ASSERT_TRUE (control->hasBackground);
            ASSERT_TRUE (control->isOpaque());
            ASSERT_EQ (control->background.getBounds(), control->getLocalBounds());

            for (auto p : probesIn (control->getLocalBounds()))
                EXPECT_EQ (control->background.getPixelAt (p.x, p.y),
                           strip.background.getPixelAt (control->getX() + p.x, control->getY() + p.y)) << p.toString();
        }
    }
}

TEST (MixerBackdrop, ALaterEditorTakesTheCopiesTheFirstOneCut)
{
    VareskAudioProcessor first, second;
    std::unique_ptr<juce::AudioProcessorEditor> editor (first.createEditor());
    const auto firstCopies = copiesOf (mixerOf (*editor));
    auto& look = first.cntrState.editorLook();
    const int cutsByTheFirst = look.cutCount();

    ASSERT_EQ (firstCopies.size(), (size_t) 16 * 12);
    EXPECT_EQ (std::set<const juce::ImagePixelData*> (firstCopies.begin(), firstCopies.end()).size(), firstCopies.size())
        << "every strip and control has a copy of its own region";

    editor.reset();

    for (auto* processor : { &first, &second, &first })
    {
        editor.reset (processor->createEditor());
        EXPECT_EQ (copiesOf (mixerOf (*editor)), firstCopies);
        EXPECT_EQ (look.cutCount(), cutsByTheFirst) << "no region is copied again";
        editor.reset();
    }
}

// The first editor of a process composes what its strips stand on. Only the
// strips' own pictures are made: no picture of the whole backdrop, a third
// of a megapixel nothing shows, is composed only to be cut up.
TEST (MixerBackdrop, TheFirstMixerOfAProcessComposesOnlyWhatItsStripsShow)
{
   #if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator and shadow memory take pages of their own";
   #else
    // What any first editor pays apart from the mixer: the look's pictures,
    // the strips' controls' pictures and the system's fonts, found once.
    VareskAudioProcessor processor;
    processor.cntrState.editorLook().loadPanelImages();
    {
        Mixer_Channel warmUp (&processor, 0, juce::Image (juce::Image::RGB, 58, 582, true));
        juce::Image scratch (juce::Image::ARGB, 60, 20, true);
        juce::Graphics g (scratch);
        g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
        g.drawText ("Alloc.", 0, 0, 60, 20, juce::Justification::centred, false);
    }

    const auto before = threadPageFaults();
    ChMixerComp mixer { &processor };
    const auto faults = threadPageFaults() - before;

    // Every strip's picture and every control's copy, in pages at four bytes
    // a pixel, and a little for the components themselves.
    long pictures = 0;

    for (auto* strip : mixer.strips)
    {
        pictures += (long) strip->background.getWidth() * strip->background.getHeight() * 4;

        for (auto* control : strip->controls)
            pictures += (long) control->background.getWidth() * control->background.getHeight() * 4;
    }

    EXPECT_LT (faults, pictures / 4096 + 150);
   #endif
}
