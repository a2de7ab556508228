#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <vector>

//==============================================================================
/**
    The texts a component really paints, read back from its glyphs.

    A component (with its children) is painted into an image through a
    software renderer that also notes every glyph it is asked to draw where the
    clip lets it show: the glyph's character, its baseline origin in the
    component's coordinates, its font height and colour. Glyphs drawn one after
    another on one baseline in one colour and font join into a run; the
    renderer is not given the blanks between words, so a gap of a blank's
    width puts one back. A test can then say "the row shows Beta" or "the
    caption reads Destination: above the list" without knowing how the paint
    code draws it.
*/
namespace PaintedText
{
    struct Run
    {
        juce::String text;
        juce::Point<float> origin;      // baseline start of the first glyph
        float height = 0.0f;
        juce::Colour colour;

        /** Where the run lies, roughly: from its baseline up by its font height. */
        juce::Rectangle<float> box (float width) const   { return { origin.x, origin.y - height, width, height }; }
    };

    struct Painting
    {
        juce::Image image;
        std::vector<Run> runs;

        /** The texts of the runs whose origin lies inside an area, in
            painting order, joined by " | ". */
        juce::String textsIn (juce::Rectangle<float> area) const
        {
            juce::StringArray inside;

            for (auto& run : runs)
                if (area.contains (run.origin))
                    inside.add (run.text);

            return inside.joinIntoString (" | ");
        }

        /** The first run with this text, or null. */
        const Run* find (const juce::String& text) const
        {
            for (auto& run : runs)
                if (run.text == text)
                    return &run;

            return nullptr;
        }
    };

    class Recorder  : public juce::LowLevelGraphicsSoftwareRenderer
    {
    public:
        explicit Recorder (const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer (target) {}

        std::vector<Run> runs;

        void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
        {
            const auto& font = getFont();
            const auto height = font.getHeight();
            const juce::Point<float> userOrigin (t.getTranslationX(), t.getTranslationY());

            if (! isClipEmpty() && clipRegionIntersects (juce::Rectangle<float> (userOrigin.x, userOrigin.y - height,
                                                                                   height, height).getSmallestIntegerContainer()))
                note (characterOf (font, glyphNumber), userOrigin.transformedBy (stack->transform.getTransform()),
                      height, stack->fillType.colour, font);

            juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, t);
        }

        // A change of colour or anything else drawn ends the run, so two texts
        // never merge. (The font is set again before every glyph.)
        void setFill (const juce::FillType& f) override          { breakRun(); juce::LowLevelGraphicsSoftwareRenderer::setFill (f); }
        void fillRect (const juce::Rectangle<int>& r, bool replace) override { breakRun(); juce::LowLevelGraphicsSoftwareRenderer::fillRect (r, replace); }
        void fillRect (const juce::Rectangle<float>& r) override  { breakRun(); juce::LowLevelGraphicsSoftwareRenderer::fillRect (r); }
        void fillPath (const juce::Path& p, const juce::AffineTransform& t) override { breakRun(); juce::LowLevelGraphicsSoftwareRenderer::fillPath (p, t); }
        void drawImage (const juce::Image& i, const juce::AffineTransform& t) override { breakRun(); juce::LowLevelGraphicsSoftwareRenderer::drawImage (i, t); }

    private:
        juce::juce_wchar characterOf (const juce::Font& font, int glyphNumber)
        {
            auto* typeface = font.getTypefacePtr().get();
            auto& glyphs = characters[typeface];

            if (glyphs.empty() && typeface != nullptr)
            {
                for (juce::juce_wchar c = 33; c < 0x250; ++c)
                {
                    juce::Array<int> numbers;
                    juce::Array<float> offsets;
                    typeface->getGlyphPositions (juce::String::charToString (c), numbers, offsets);

                    if (numbers.size() == 1)
                        glyphs.emplace (numbers.getFirst(), c);
                }
            }

            const auto found = glyphs.find (glyphNumber);
            return found != glyphs.end() ? found->second : (juce::juce_wchar) '?';
        }

        void note (juce::juce_wchar c, juce::Point<float> at, float height, juce::Colour colour, const juce::Font& font)
        {
            const auto continues = ! runEnded && ! runs.empty()
                                    && std::abs (runs.back().origin.y - at.y) < 0.5f
                                    && runs.back().height == height
                                    && runs.back().colour == colour
                                    && at.x >= nextX - 0.25f * height
                                    && at.x < nextX + height;

            if (continues)
            {
                if (at.x > nextX + 0.15f * height)
                    runs.back().text << ' ';

                runs.back().text << juce::String::charToString (c);
            }
            else
            {
                runs.push_back ({ juce::String::charToString (c), at, height, colour });
            }

            runEnded = false;
            nextX = at.x + font.getStringWidthFloat (juce::String::charToString (c))
                              * stack->transform.getPhysicalPixelScaleFactor();
        }

        void breakRun()     { runEnded = true; }

        std::map<juce::Typeface*, std::map<int, juce::juce_wchar>> characters;
        bool runEnded = true;
        float nextX = 0.0f;
    };

    /** What a paint function draws on an image of the given size. */
    inline Painting ofCall (int width, int height, const std::function<void (juce::Graphics&)>& paint)
    {
        Painting painting;
        painting.image = juce::Image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
        Recorder recorder (painting.image);

        {
            juce::Graphics g (recorder);
            paint (g);
        }

        painting.runs = std::move (recorder.runs);
        return painting;
    }

    /** Paints the component and its children as they are shown now. */
    inline Painting of (juce::Component& component)
    {
        return ofCall (component.getWidth(), component.getHeight(),
                       [&component] (juce::Graphics& g) { component.paintEntireComponent (g, true); });
    }
}
