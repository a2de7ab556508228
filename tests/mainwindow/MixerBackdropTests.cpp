// What the mixer's strips stand on: each strip keeps its own copy of the
// backdrop's region under it, and each strip control its own copy of the part
// under it. The copies show the right pixels, and an editor that opens again
// (of the same instance or of another) takes the copies the first one cut
// instead of copying pixels again.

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

    for (int ch : { 0, 7, 15 })
    {
        SCOPED_TRACE (ch);
        auto& strip = *mixer.strips[ch];
        const juce::Point<int> origin (61 * ch, 88);

        ASSERT_EQ (strip.background.getBounds(), R (0, 0, 58, 582));

        for (auto p : probesIn (strip.background.getBounds()))
            EXPECT_EQ (strip.background.getPixelAt (p.x, p.y), mixer.backdrop.getPixelAt (origin.x + p.x, origin.y + p.y)) << p.toString();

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
