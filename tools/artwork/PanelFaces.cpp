// The program panel's two faces. Every feature is placed from the same
// tables the panel places its controls with (panels/FrontPanelTables.h), so
// wells and slots lie exactly under the switches and drawbars.
//
// Parts of both faces are repeated or stretched sideways by the panel (the
// organ's left 100 columns and its columns 956-965, the synthesizer's trim
// strip), so the base of each face varies only from row to row.

#include "PanelFaces.h"

#include "panels/FrontPanelTables.h"

using juce::Colour;
using juce::ColourGradient;
using juce::Graphics;
using juce::Image;
using juce::Rectangle;

namespace
{
namespace ft = FrontPanelTables;

/** A repeatable value in [0, 1) for a row, from an integer hash. */
float rowNoise (int y, int seed)
{
    auto h = (juce::uint32) y * 668265263u + (juce::uint32) seed * 374761393u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (float) (h & 0xffffff) / (float) 0x1000000;
}

/** Brushed metal whose grain runs sideways: every row one tone. */
void brushedRows (Image& img, Rectangle<int> area, Colour top, Colour bottom, float grain, int seed)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        const float t = (float) (y - area.getY()) / (float) juce::jmax (1, area.getHeight() - 1);
        const auto base = top.interpolatedWith (bottom, t);
        const float v = (rowNoise (y, seed) - 0.5f) * grain;
        const auto tone = v >= 0 ? base.brighter (v) : base.darker (-v);

        for (int x = area.getX(); x < area.getRight(); ++x)
            img.setPixelAt (x, y, tone);
    }
}

/** A recess: darker floor, shadow along its top and left, light along its bottom. */
void recess (Graphics& g, Rectangle<float> r, float corner, Colour floor)
{
    g.setColour (floor);
    g.fillRoundedRectangle (r, corner);

    g.setGradientFill (ColourGradient (Colour (0x90000000), 0, r.getY(), Colour (0x00000000), 0, r.getY() + 6.0f, false));
    g.fillRoundedRectangle (r, corner);

    g.setColour (Colour (0x28ffffff));
    g.drawHorizontalLine ((int) r.getBottom(), r.getX() + corner, r.getRight() - corner);
    g.setColour (Colour (0xa0000000));
    g.drawRoundedRectangle (r, corner, 1.0f);
}

/** A slotted screw head. */
void screw (Graphics& g, juce::Point<float> c)
{
    auto r = Rectangle<float> (9.0f, 9.0f).withCentre (c);
    g.setGradientFill (ColourGradient (Colour (0xff9aa0a8), r.getX(), r.getY(), Colour (0xff383b40), r.getRight(), r.getBottom(), false));
    g.fillEllipse (r);
    g.setColour (Colour (0xc0000000));
    g.drawEllipse (r, 0.8f);
    g.drawLine (r.getX() + 2.0f, r.getBottom() - 2.0f, r.getRight() - 2.0f, r.getY() + 2.0f, 1.2f);
}

// Face coordinates of a place in the program panel.
float faceX (int panelX)    { return (float) (panelX - ft::organFaceX); }
float faceY (int panelY)    { return (float) (panelY - ft::organFaceY); }
}

namespace panelfaces
{
void organFace (Image& img, int)
{
    const int w = img.getWidth(), h = img.getHeight();

    brushedRows (img, img.getBounds(), Colour (0xff34373c), Colour (0xff1d1f22), 0.10f, 41);

    Graphics g (img);

    // chrome lip along the top, shadow at the bottom where the panel meets the drawbars
    g.setColour (Colour (0x60ffffff));
    g.drawHorizontalLine (0, 0.0f, (float) w);
    g.setColour (Colour (0x30ffffff));
    g.drawHorizontalLine (1, 0.0f, (float) w);
    g.setGradientFill (ColourGradient (Colour (0x00000000), 0, (float) h - 12.0f, Colour (0xc0000000), 0, (float) h, false));
    g.fillRect (0, h - 12, w, 12);

    // the well of the knobs a program assigns, above the switches
    const float knobLeft = faceX (ft::topKnobX (0)) - 8.0f, knobRight = faceX (ft::topKnobX (5) + ft::knobW) + 8.0f;
    recess (g, { knobLeft, faceY (ft::topKnobY) - 6.0f, knobRight - knobLeft, (float) ft::knobH + 10.0f }, 5.0f, Colour (0xff202226));

    // the switch rail: one well under all nine switches, a seat under each
    const float railLeft = faceX (ft::switchX (0)) - 8.0f, railRight = faceX (ft::switchX (8) + ft::switchW) + 8.0f;
    const float railTop = faceY (ft::switchY) - 4.0f;
    recess (g, { railLeft, railTop, railRight - railLeft, (float) ft::switchH + 10.0f }, 4.0f, Colour (0xff16171a));

    for (int i = 0; i < 9; ++i)
    {
        auto seat = Rectangle<float> (faceX (ft::switchX (i)) + 2.0f, faceY (ft::switchY) + 4.0f, (float) ft::switchW - 4.0f, 29.0f);
        g.setColour (Colour (0x50000000));
        g.fillRoundedRectangle (seat, 3.0f);
    }

    // a slot for each drawbar: the bar leaves the panel through it at the drawbars' top
    const float slotTop = faceY (ft::drawbarY) - 6.0f;

    for (int i = 0; i < 9; ++i)
    {
        const float centre = faceX (ft::drawbarX (i)) + (float) ft::drawbarW / 2.0f;
        auto bezel = Rectangle<float> (centre - 19.0f, slotTop - 3.0f, 38.0f, (float) h - slotTop + 3.0f);
        g.setGradientFill (ColourGradient (Colour (0xff8d939b), bezel.getX(), 0, Colour (0xff3e4247), bezel.getRight(), 0, false));
        g.fillRoundedRectangle (bezel, 3.0f);

        auto slot = bezel.reduced (3.0f, 0.0f).withTrimmedTop (3.0f);
        g.setColour (Colour (0xff050505));
        g.fillRect (slot);
        g.setGradientFill (ColourGradient (Colour (0xb0000000), 0, slot.getY(), Colour (0x00000000), 0, slot.getY() + 8.0f, false));
        g.fillRect (slot);
    }

    // screws on the right, clear of the columns the panel repeats or stretches
    for (float y : { 10.0f, (float) h - 20.0f })
        screw (g, { (float) ft::organStretchX - 16.0f, y });
}

void synthFace (Image& img, int)
{
    const int w = img.getWidth(), h = img.getHeight();

    brushedRows (img, img.getBounds(), Colour (0xff2e3136), Colour (0xff1a1b1e), 0.08f, 57);

    // the trim strip between the mix band and the controller rows: a rounded
    // chrome bar, the same in every column so that it stretches cleanly
    const auto strip = Rectangle<int> (0, ft::synthStripY, w, ft::synthStripH);
    const Colour tones[] = { Colour (0xff0b0c0d), Colour (0xff5b6068), Colour (0xffc4c9d0), Colour (0xffe9edf2),
                             Colour (0xffaab0b8), Colour (0xff80868e), Colour (0xff6a7078), Colour (0xff5a6068) };

    for (int y = strip.getY(); y < strip.getBottom(); ++y)
    {
        const int row = y - strip.getY();
        Colour tone;

        if (row < 3)                           tone = tones[row];
        else if (row >= ft::synthStripH - 3)   tone = tones[ft::synthStripH - row - 1];
        else
        {
            const float t = (float) (row - 3) / (float) (ft::synthStripH - 7);
            tone = tones[3].interpolatedWith (tones[7], t);
        }

        for (int x = 0; x < w; ++x)
            img.setPixelAt (x, y, tone);
    }

    Graphics g (img);

    // the face's own top band and controller field, framed
    recess (g, { 300.0f, 6.0f, (float) w - 312.0f, (float) ft::synthStripY - 16.0f }, 6.0f, Colour (0xff1f2125));
    recess (g, { 6.0f, (float) (ft::synthStripY + ft::synthStripH + 10), (float) w - 12.0f,
                 (float) (h - ft::synthStripY - ft::synthStripH - 22) }, 6.0f, Colour (0xff1c1e21));

    for (float x : { 14.0f, (float) w - 14.0f })
        for (float y : { 14.0f, (float) h - 14.0f })
            screw (g, { x, y });
}
}
