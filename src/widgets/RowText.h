#pragma once

#include <juce_graphics/juce_graphics.h>

//==============================================================================
/** A name on one line of a list row, set on a base line: a name wider than
    the room it has ends with an ellipsis instead of being cut mid-letter
    (or running into the next column). Names come from the instrument's data
    and the user's files, so any of them may be too long.
*/
namespace RowText
{
    /** The glyphs of the name as a row shows it, starting at (x, baseLine). */
    inline juce::GlyphArrangement fitted (const juce::Font& font, const juce::String& name,
                                          int x, int baseLine, int maxWidth)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addCurtailedLineOfText (font, name, (float) x, (float) baseLine, (float) juce::jmax (0, maxWidth), true);
        return glyphs;
    }

    /** The text a row shows for a name in a font and a width. */
    inline juce::String shownText (const juce::Font& font, const juce::String& name, int maxWidth)
    {
        auto glyphs = fitted (font, name, 0, 0, maxWidth);
        juce::String text;

        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
            text << juce::String::charToString (glyphs.getGlyph (i).getCharacter());

        return text;
    }

    /** Draws the name in the graphics context's font and colour. */
    inline void draw (juce::Graphics& g, const juce::String& name, int x, int baseLine, int maxWidth)
    {
        fitted (g.getCurrentFont(), name, x, baseLine, maxWidth).draw (g);
    }
}
