// Paints every picture of the widget kit, one per row of the picture table
// (widgets/PictureList.h), into a PNG file to look at and a flat picture block
// (widgets/FlatPicture.h) that the build embeds, so the artwork is
// reproducible and can be reworked in one place.
//
//     varesk_artwork <output folder> <bold font file>
//
// Everything is drawn from code with fixed seeds: the same table gives the
// same files on every machine.

#include <juce_graphics/juce_graphics.h>

#include "widgets/FlatPicture.h"
#include "widgets/PictureList.h"
#include "PanelFaces.h"

using juce::Colour;
using juce::ColourGradient;
using juce::Graphics;
using juce::Image;
using juce::Path;

namespace
{
//==============================================================================
// Shared drawing helpers

juce::Typeface::Ptr logoTypeface;

/** A repeatable value in [0, 1) for a pixel, from an integer hash. */
float noise (int x, int y, int seed)
{
    // unsigned arithmetic: the products overflow, which signed integers may not
    auto h = (juce::uint32) x * 374761393u + (juce::uint32) y * 668265263u + (juce::uint32) seed * 1442695041u;
    // Folding the high bits down before multiplying matters because a product carries changes only
    // upwards; without it, neighbouring pixels would differ little in the low bits that are used
    // below.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, as many as a float holds exactly. The largest result is 16777215 / 16777216,
    // so the value stays below 1 without rounding up.
    return (float) (h & 0xffffff) / (float) 0x1000000;
}

Colour grey (int level, juce::uint8 alpha = 255)
{
    auto v = (juce::uint8) juce::jlimit (0, 255, level);
    return Colour (v, v, v, alpha);
}

// The gradient spans exactly the height of r, so a rectangle widened sideways past the picture
// keeps the same shading. The gradient remains the current fill afterwards, so a caller must set
// its own colour before drawing on.
void fillVertical (Graphics& g, juce::Rectangle<float> r, Colour top, Colour bottom, float corner)
{
    g.setGradientFill (ColourGradient (top, r.getX(), r.getY(), bottom, r.getX(), r.getBottom(), false));
    g.fillRoundedRectangle (r, corner);
}

/** A glossy face: vertical gradient, a soft highlight on its upper half and a thin rim. */
void glossyFace (Graphics& g, juce::Rectangle<float> r, Colour base, float corner)
{
    fillVertical (g, r, base.brighter (0.35f), base.darker (0.55f), corner);

    // The inset is 8 % of the height on all sides and the highlight is 42 % of the height tall: a
    // face 42 px high gets a strip 17.6 px high that starts 3.4 px below its top.
    auto gloss = r.reduced (r.getHeight() * 0.08f).withHeight (r.getHeight() * 0.42f);
    g.setGradientFill (ColourGradient (Colour (0x40ffffff), gloss.getX(), gloss.getY(),
                                       Colour (0x04ffffff), gloss.getX(), gloss.getBottom(), false));
    g.fillRoundedRectangle (gloss, corner * 0.7f);

    // The outline is drawn last so that it covers the soft edges of both fills. Half a pixel of
    // inset keeps its 1-px stroke inside r.
    g.setColour (Colour (0x90000000));
    g.drawRoundedRectangle (r.reduced (0.5f), corner, 1.0f);
}

/** A light-emitting face: a bright core fading to the base colour. */
void litFace (Graphics& g, juce::Rectangle<float> r, Colour light, float corner)
{
    fillVertical (g, r, light.darker (0.2f), light.darker (0.9f), corner);
    // The radial gradient runs from the centre to the left edge, so its radius is half the width
    // and the glow reaches both ends of a wide face. It ends in the same hue at zero alpha, which
    // lets the base gradient show through without a dark ring.
    g.setGradientFill (ColourGradient (light.brighter (0.5f).withAlpha (0.95f), r.getCentreX(), r.getCentreY(),
                                       light.withAlpha (0.0f), r.getX(), r.getCentreY(), true));
    g.fillRoundedRectangle (r, corner);
    auto gloss = r.reduced (r.getHeight() * 0.1f).withHeight (r.getHeight() * 0.38f);
    g.setGradientFill (ColourGradient (Colour (0x50ffffff), gloss.getX(), gloss.getY(),
                                       Colour (0x00ffffff), gloss.getX(), gloss.getBottom(), false));
    g.fillRoundedRectangle (gloss, corner * 0.7f);
    g.setColour (Colour (0xa0000000));
    g.drawRoundedRectangle (r.reduced (0.5f), corner, 1.0f);
}

/** A metal knob seen from above, its pointer at the given angle (radians, 0 = up). */
void knob (Graphics& g, juce::Rectangle<float> r, float angle, bool small)
{
    auto c = r.getCentre();
    auto radius = r.getWidth() * 0.5f;

    // The knob is built from the outside in: a black disc, the skirt, the ridges, the cap, then
    // the pointer. Sizes are fractions of the radius, so one routine serves the 20-px knobs of the
    // about picture and the large dial.
    g.setColour (Colour (0xff050505));
    g.fillEllipse (r);

    auto skirt = r.reduced (radius * 0.04f);
    g.setGradientFill (ColourGradient (Colour (0xff5a5e66), skirt.getX(), skirt.getY(),
                                       Colour (0xff0c0d10), skirt.getRight(), skirt.getBottom(), false));
    g.fillEllipse (skirt);

    if (! small) // knurled grip: fine ridges that turn with the knob
    {
        for (int i = 0; i < 48; ++i)
        {
            // The 48 ridges stand 7.5 degrees apart and alternate light and dark, so the pattern
            // repeats after 15 degrees. Adding the angle makes them turn with the pointer.
            auto a = angle + juce::MathConstants<float>::twoPi * (float) i / 48.0f;
            auto p1 = c.getPointOnCircumference (radius * 0.80f, a);
            auto p2 = c.getPointOnCircumference (radius * 0.93f, a);
            g.setColour (i % 2 == 0 ? Colour (0x40ffffff) : Colour (0x60000000));
            g.drawLine ({ p1, p2 }, radius * 0.035f);
        }
    }

    // A small knob has no ridges, so its cap may reach further out: 86 % of the radius instead of
    // 78 %, which stays inside the ridges' inner end at 80 %.
    auto cap = r.reduced (radius * (small ? 0.14f : 0.22f));
    g.setGradientFill (ColourGradient (Colour (0xff6c7079), cap.getX(), cap.getY(),
                                       Colour (0xff1b1d22), cap.getRight(), cap.getBottom(), false));
    g.fillEllipse (cap);

    // brushed, spun top: concentric rings
    for (float k = 0.2f; k < 1.0f; k += small ? 0.3f : 0.08f)
    {
        // The rings are nearly transparent and scale with the cap. A small knob gets three, at 20,
        // 50 and 80 % of the cap's size, since closer rings would blur together.
        g.setColour (Colour (0x0cffffff));
        g.drawEllipse (cap.withSizeKeepingCentre (cap.getWidth() * k, cap.getHeight() * k), 0.8f);
    }

    g.setColour (Colour (0x55ffffff));
    g.drawEllipse (cap.reduced (0.5f), small ? 0.6f : 1.2f);

    // Both ends lie on the same angle, measured clockwise from the top as getPointOnCircumference
    // does. The line is drawn twice, wide in black and then about half as wide in a light tone,
    // which leaves a dark outline along the pointer.
    auto inner = c.getPointOnCircumference (radius * (small ? 0.15f : 0.25f), angle);
    auto outer = c.getPointOnCircumference (radius * (small ? 0.78f : 0.72f), angle);
    g.setColour (Colour (0xff000000));
    g.drawLine ({ inner, outer }, radius * (small ? 0.22f : 0.11f));
    g.setColour (Colour (0xffeaf6ff));
    g.drawLine ({ inner, outer }, radius * (small ? 0.12f : 0.06f));
}

/** The piano-key shape used by the miniature keyboards: which of the 12 notes are black. */
bool isBlackNote (int note)
{
    // The table starts at C, so 1, 3, 6, 8 and 10 are black. The note must not be negative,
    // because the remainder would then index in front of the table.
    static const bool black[12] = { false, true, false, true, false, false, true, false, true, false, true, false };
    return black[note % 12];
}

/** An LCD backing: dark blue-grey glass with a faint pixel grid. */
void lcdGlass (Graphics& g, juce::Rectangle<float> r, Colour base)
{
    fillVertical (g, r, base.brighter (0.25f), base.darker (0.3f), 2.0f);
    // One line in three is drawn each way, counted from the edge of r, so the grid moves with the
    // glass. It is added over the gradient, and callers draw their rims after it to cover the line
    // ends.
    g.setColour (Colour (0x0affffff));
    for (float x = r.getX() + 2; x < r.getRight(); x += 3)
        g.drawVerticalLine ((int) x, r.getY(), r.getBottom());
    for (float y = r.getY() + 2; y < r.getBottom(); y += 3)
        g.drawHorizontalLine ((int) y, r.getX(), r.getRight());
}

//==============================================================================
// The painters, one per kind of picture; `variant` is the table's last column.

void texture (Image& img, int variant)
{
    // Both tables are read with a clamped index, so a variant outside 0 to 2 takes the nearest
    // one. Other painters also call this directly as a ground: the bank background with 1 and the
    // piano frame with 0.
    static const juce::uint32 bases[] = { 0xff202328, 0xff191a1e, 0xff424450 };
    static const float strengths[] = { 9.0f, 7.0f, 12.0f };
    auto base = Colour (bases[juce::jlimit (0, 2, variant)]);
    const int size = img.getWidth();
    // The seed moves with the variant, so the textures differ in their grain as well as in tone.
    // The offsets 5 and 9 further down keep the streak and the fine grain independent of the row
    // tone.
    const int seed = 17 + variant;

    // Brushed grain: every row keeps a tone of its own, smeared along the row;
    // all sums wrap around the tile, so its edges meet seamlessly.
    for (int y = 0; y < img.getHeight(); ++y)
    {
        // Taking the noise at x 0 gives one tone to the whole row. Subtracting 0.5 centres it on
        // zero, so the grain does not shift the average colour.
        const float row = noise (0, y, seed) - 0.5f;
        for (int x = 0; x < size; ++x)
        {
            // Averages eight samples taken 3 px apart to the right, which stretches the noise into
            // short horizontal streaks. The remainder by the width lets the samples near the right
            // edge continue at the left one.
            float streak = 0.0f;
            for (int d = 0; d < 24; d += 3)
                streak += noise ((x + d) % size, y, seed + 5);
            streak = streak / 8.0f - 0.5f;

            // The wave completes one turn over the width and two over the same distance downwards,
            // so on a square tile it also meets itself at the bottom.
            const float wave = std::sin (juce::MathConstants<float>::twoPi * (float) (x + 2 * y) / (float) size) * 0.15f;
            const float grain = noise (x, y, seed + 9) - 0.5f;
            // The four parts can reach 0.45 + 0.7 + 0.15 + 0.2 = 1.5 at most, so the strength of 9
            // changes a channel by no more than 13.5 levels.
            const float v = (0.9f * row + 1.4f * streak + wave + 0.4f * grain) * strengths[juce::jlimit (0, 2, variant)];

            // The sum is limited before the cast, since a value outside 0 to 255 would not fit the
            // byte. Alpha is written as 255, so the texture replaces whatever was in the picture.
            img.setPixelAt (x, y, Colour ((juce::uint8) juce::jlimit (0, 255, (int) (base.getRed() + v)),
                                          (juce::uint8) juce::jlimit (0, 255, (int) (base.getGreen() + v)),
                                          (juce::uint8) juce::jlimit (0, 255, (int) (base.getBlue() + v * 1.1f)),
                                          (juce::uint8) 255));
        }
    }
}

/** Distance inward from the outer edge of the list frame's band, for a pixel
    of a 40x40 model frame with corner radius 5; the band is 4 px wide.
*/
float frameDepth (float x, float y)
{
    // The point is first moved onto the inner square between the four corner centres. How far it
    // had to move tells whether it lies beside a straight edge or in the region of a rounded
    // corner.
    const float r = 5.0f, size = 40.0f;
    auto cx = juce::jlimit (r, size - r, x);
    auto cy = juce::jlimit (r, size - r, y);
    // Only a point moved in both directions belongs to a corner. There the depth is the radius
    // less the distance to the corner centre, and is negative outside the arc: (0.5, 0.5) gives 5
    // - 6.36 = -1.36.
    if (cx != x && cy != y)
        return r - std::hypot (x - cx, y - cy);
    // Along the sides the nearest edge decides: (20, 2.5) is 2.5 px deep.
    return juce::jmin (x, y, size - x, size - y);
}

// Turns a depth into a colour: one tone per pixel of the 4-px band, from the outside in, and
// transparency on either side of it. The corners and the strips both go through here, which is why
// they join without a visible step.
Colour frameBandPixel (float modelX, float modelY)
{
    auto d = frameDepth (modelX, modelY);
    // The band covers depths 0 to 4, but half a pixel more on both sides is kept so that the
    // curved edges can fade out.
    if (d <= -0.5f || d >= 4.5f)
        return Colour (0x00000000);

    static const int tones[] = { 0x08, 0x52, 0x36, 0x14 };
    // The cast turns depths between -0.5 and 0 into tone 0, and the limit keeps 4 to 4.5 on the
    // last tone, so the fading pixels do not index past the table.
    auto band = juce::jlimit (0, 3, (int) d);
    // Acts as the pixel's coverage: a depth of 0.25 gives 0.75 and so an alpha of 191. On the
    // straight sides the sampled depths are 0.5 to 3.5, where the result is 1, so the strips come
    // out opaque.
    auto edge = juce::jlimit (0.0f, 1.0f, juce::jmin (d + 0.5f, 4.5f - d));
    return Colour ((juce::uint8) tones[band], (juce::uint8) (tones[band] + 3),
                   (juce::uint8) (tones[band] + 8), (juce::uint8) (255 * edge));
}

// Cuts one corner out of the model. The variant indexes the offsets unchecked and must be 0 to 3,
// and it runs clockwise, unlike the row-wise order of panelCorner.
void frameCorner (Image& img, int variant)
{
    // top-left, top-right, bottom-right, bottom-left of the 40x40 model
    static const float ox[] = { 0, 30, 30, 0 }, oy[] = { 0, 0, 30, 30 };
    // An offset of 30 starts 10 px before the far edge of the 40-px model. The added half samples
    // the centre of a pixel, so opposite corners become exact mirror images.
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            img.setPixelAt (x, y, frameBandPixel ((float) x + 0.5f + ox[variant], (float) y + 0.5f + oy[variant]));
}

void frameStrip (Image& img, int variant)
{
    // top, bottom, left, right: a cut through the middle of the model's side
    // stands for any length
    const bool horizontal = variant < 2;
    // The far strips start at 36, which is 40 less the band's 4 px, so their outermost tone lies
    // on the last row or column. The fixed coordinate 20 keeps clear of the corner regions, which
    // reach 5 px in from each edge.
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
        {
            auto mx = horizontal ? 20.0f : (variant == 2 ? (float) x : 36.0f + (float) x);
            auto my = horizontal ? (variant == 0 ? (float) y : 36.0f + (float) y) : 20.0f;
            img.setPixelAt (x, y, frameBandPixel (mx + 0.5f, my + 0.5f));
        }
}

void wideButton (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();

    // Variant 0 returns from here, so the faces below can ignore it. Its middle has to stay
    // transparent, because the picture is laid over one of them.
    if (variant == 0) // the bezel: a rim with an open middle, drawn over the face
    {
        g.setGradientFill (ColourGradient (Colour (0xff8a8f99), 0, 0, Colour (0xff1a1b1f), 0, r.getBottom(), false));
        Path rim;
        rim.addRoundedRectangle (r.reduced (1.0f), 9.0f);
        rim.addRoundedRectangle (r.reduced (5.0f), 6.0f);
        // With the even-odd rule the area inside both outlines counts as outside, which opens the
        // middle. The non-zero rule would fill the hole if both outlines run the same way round.
        rim.setUsingNonZeroWinding (false);
        g.fillPath (rim);
        g.setColour (Colour (0xff000000));
        g.drawRoundedRectangle (r.reduced (0.5f), 9.5f, 1.0f);
        g.drawRoundedRectangle (r.reduced (5.0f), 6.0f, 1.0f);
        return;
    }

    // Indexed directly by the variant. The first two entries are never read, because the bezel has
    // returned and the unlit face takes the other branch; a variant above 4 would read past the
    // end.
    static const juce::uint32 lights[] = { 0, 0, 0xffe0302a, 0xff3a78ff, 0xff2ad8ee };
    if (variant == 1)
        glossyFace (g, r.reduced (2.0f), Colour (0xff2a2d33), 8.0f);
    else
        litFace (g, r.reduced (2.0f), Colour (lights[variant]), 8.0f);
}

// Zero gives the dark face and any other variant the light one.
void plainButton (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat().reduced (1.0f);
    glossyFace (g, r, variant == 0 ? Colour (0xff34373e) : Colour (0xffb9bcc2), 7.0f);
}

// Here the table's variant is the edge length of one frame. The picture has to be 64 times as wide
// as that, or the last positions are cut off.
void knobStrip (Image& img, int frameSize)
{
    Graphics g (img);
    const int frames = 64;
    for (int f = 0; f < frames; ++f)
    {
        // Dividing by 63 puts the last frame exactly on +135 degrees; dividing by 64 would stop
        // one step short. The step is 4.29 degrees, so no frame points straight up: frames 31 and
        // 32 stand 2.14 degrees to either side.
        auto angle = juce::degreesToRadians (-135.0f + 270.0f * (float) f / (float) (frames - 1));
        auto cell = juce::Rectangle<float> ((float) (f * frameSize), 0.0f, (float) frameSize, (float) frameSize);
        // Large frames leave a 10 % margin and small ones 6 %. The last argument also drops the
        // ridges on frames below 50 px, where they would not be readable.
        knob (g, cell.reduced ((float) frameSize * (frameSize > 50 ? 0.1f : 0.06f)), angle, frameSize < 50);
    }
}

void knobShadow (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    // The gradient's second point is the top edge, so on a square picture the shadow reaches zero
    // alpha right at the rim of the ellipse and shows no edge.
    g.setGradientFill (ColourGradient (Colour (0xb0000000), r.getCentreX(), r.getCentreY(),
                                       Colour (0x00000000), r.getCentreX(), r.getY(), true));
    g.fillEllipse (r);
}

void faderCaps (Image& img, int)
{
    Graphics g (img);
    // cap colour index 0 at x 200, 1 at x 100, 2 at x 0
    static const juce::uint32 colours[] = { 0xff3a7fd0, 0xffc8322a, 0xff9a9ea6 };
    // The loop paints from left to right, so the colour table is in the order of x: entry 0 lands
    // at x 0, which the indices given above call 2. To recolour index 0, change the last entry.
    for (int i = 0; i < 3; ++i)
    {
        // Each cap takes 86 by 44 px including a 1-px margin, on a pitch of 100 px. The gap keeps
        // neighbouring caps apart when one is cut out.
        auto cap = juce::Rectangle<float> ((float) (i * 100) + 1.0f, 1.0f, 84.0f, 42.0f);
        glossyFace (g, cap, Colour (0xff2c2f35), 8.0f);
        g.setColour (Colour (0x30ffffff));
        for (int k = 0; k < 4; ++k)
            g.drawHorizontalLine (8 + 4 * k, cap.getX() + 10, cap.getRight() - 10);
        for (int k = 0; k < 4; ++k)
            g.drawHorizontalLine (24 + 4 * k, cap.getX() + 10, cap.getRight() - 10);
        // The coloured bar comes after the grip lines on purpose: it fills y 19 to 23 and covers
        // the line at y 20 from the upper group.
        g.setColour (Colour (colours[i]));
        g.fillRoundedRectangle (cap.getX() + 6, 19.0f, cap.getWidth() - 12, 4.0f, 2.0f);
    }
}

void smallThumb (Image& img, int)
{
    Graphics g (img);
    fillVertical (g, img.getBounds().toFloat(), Colour (0xffe8e8e8), Colour (0xff7a7a7a), 1.0f);
}

void channelView (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    fillVertical (g, r, Colour (0xff26292f), Colour (0xff121316), 4.0f);
    g.setColour (Colour (0xff3d4048));
    g.drawRoundedRectangle (r.reduced (0.5f), 4.0f, 1.0f);
    g.setColour (Colour (0xff060607));
    // The well keeps a fixed height and position while its width follows the picture, so a view of
    // another width works but a lower one would lose the well.
    g.fillRoundedRectangle (6, 54, r.getWidth() - 12, 19, 3.0f);
    g.setColour (Colour (0x22ffffff));
    g.drawHorizontalLine (1, 4, r.getWidth() - 4);
}

void pianoKey (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    // The variant holds two choices: 0 and 1 are the white key, 2 and 3 the black one, and the odd
    // number of each pair is the pressed state.
    const bool white = variant < 2, down = (variant % 2) == 1;

    if (white)
    {
        fillVertical (g, r.reduced (0.5f, 0.0f), down ? Colour (0xffc9ccd2) : Colour (0xfff4f4f2),
                      down ? Colour (0xffa9acb2) : Colour (0xffdcdcd8), 2.5f);
        g.setColour (Colour (0xff606268));
        // The negative trim extends the outline 3 px above the picture. Its top edge and upper
        // corners are clipped away, so the key seems to continue beneath whatever lies above it.
        g.drawRoundedRectangle (r.reduced (0.5f, 0.0f).withTrimmedTop (-3.0f), 2.5f, 1.0f);
        g.setColour (down ? Colour (0x40000000) : Colour (0x30ffffff));
        // Pressed, the top gets a 6-px dark band like a shadow falling on it; at rest, a 3-px
        // light one.
        g.fillRect (r.withHeight (down ? 6.0f : 3.0f).withTrimmedLeft (1.0f).withTrimmedRight (1.0f));
        if (! down)
        {
            g.setColour (Colour (0xffb8b8b4));
            // The lighter front lip is drawn only at rest, so a pressed key seems to have dropped
            // out of sight at its front.
            g.fillRect (1.0f, r.getBottom() - 6.0f, r.getWidth() - 2.0f, 5.0f);
        }
    }
    else
    {
        fillVertical (g, r, Colour (0xff2b2c30), Colour (0xff050506), 2.0f);
        // The bevel at the front shrinks from 9 px to 4 px when pressed, so the top surface
        // reaches further down and the key looks lower.
        auto top = r.reduced (2.0f, 0.0f).withTrimmedBottom (down ? 4.0f : 9.0f);
        fillVertical (g, top, down ? Colour (0xff101114) : Colour (0xff26282d),
                      down ? Colour (0xff1c1d21) : Colour (0xff3a3c43), 1.5f);
        g.setColour (Colour (0x18ffffff));
        g.drawVerticalLine (3, 0, top.getBottom());
    }
}

void valueBox (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    // the long left part carries the rounded left end; the short part closes the right
    const bool left = variant % 2 == 0;
    // The box is drawn 20 px longer than the picture on the side where the pieces meet, so the
    // rounded corners there fall outside and are clipped. The right piece starts at -20 and still
    // ends at its own right edge.
    auto box = left ? r.withWidth (r.getWidth() + 20.0f) : r.withX (-20.0f).withWidth (r.getWidth() + 20.0f);
    fillVertical (g, box.reduced (0.5f), Colour (0xff0a0b0d), Colour (0xff1b1d22), 4.0f);
    g.setColour (Colour (0xff000000));
    g.drawRoundedRectangle (box.reduced (0.5f), 4.0f, 1.0f);
    g.setColour (Colour (0x26ffffff));
    // The light line starts 4 px in at the rounded end, matching the corner radius, and runs right
    // up to the joint on the other side so that it continues across both pieces.
    g.drawHorizontalLine ((int) r.getBottom() - 1, left ? 4.0f : 0.0f, r.getRight() - (left ? 0.0f : 4.0f));
}

void glass (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    // The shine has faded out at 55 % of the height and the rest stays transparent, so the picture
    // can lie over other content and only brighten its upper part.
    g.setGradientFill (ColourGradient (Colour (0x30ffffff), 0, 0, Colour (0x00ffffff), 0, r.getHeight() * 0.55f, false));
    g.fillRoundedRectangle (r.reduced (2.0f, 1.0f), 3.0f);
}

void faderThumb (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat().reduced (1.0f);
    glossyFace (g, r, Colour (0xff3b3f47), 3.0f);
    g.setColour (Colour (0xffd8e6f0));
    // The mark crosses the direction of travel: variant 0 has a horizontal line for a thumb that
    // moves up and down, any other variant a vertical one.
    if (variant == 0)
        g.fillRect (r.getX() + 2, r.getCentreY() - 1, r.getWidth() - 4, 2.0f);
    else
        g.fillRect (r.getCentreX() - 1, r.getY() + 2, 2.0f, r.getHeight() - 4);
}

void lcdRow (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    // Fills the whole picture first, since the glass is inset and would otherwise leave a
    // transparent border. Variant 0 is the dim row, any other the lit one.
    g.fillAll (Colour (0xff0b0c0e));
    lcdGlass (g, r.reduced (3.0f, 2.0f), variant == 0 ? Colour (0xff1a1e25) : Colour (0xff1d3342));
    g.setColour (variant == 0 ? Colour (0xff2c3038) : Colour (0xff3d9ad0));
    g.drawRoundedRectangle (r.reduced (3.5f, 2.5f), 2.0f, 1.0f);
}

void gridThumb (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat().reduced (2.0f, 1.0f);
    glossyFace (g, r, Colour (0xff4a4e57), 4.0f);
    // Three grooves at -4, 0 and +4 px around the centre follow, so they stay in the middle when
    // the height changes.
    g.setColour (Colour (0x55000000));
    for (int k = -1; k <= 1; ++k)
        g.fillRect (r.getX() + 5, r.getCentreY() + (float) (4 * k) - 0.5f, r.getWidth() - 10, 1.0f);
}

void multiIcon (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    lcdGlass (g, r, Colour (0xff1b2a36));
    // four stacked zone bars: the layers of a multi
    static const float starts[] = { 0.1f, 0.35f, 0.05f, 0.5f }, ends[] = { 0.6f, 0.9f, 0.45f, 0.95f };
    // Starts and ends are fractions of the width, but the rows are fixed at y 3, 8, 13 and 18, so
    // the picture needs at least 21 px of height. Opacity rises from 0.55 to 0.85 down the rows.
    for (int i = 0; i < 4; ++i)
    {
        g.setColour (Colour (0xff5fc8ff).withAlpha (0.55f + 0.1f * (float) i));
        g.fillRoundedRectangle (r.getWidth() * starts[i], 3.0f + 5.0f * (float) i,
                                r.getWidth() * (ends[i] - starts[i]), 3.0f, 1.0f);
    }
}

void woodSide (Image& img, int)
{
    // dark walnut: grain lines that wander slowly down the strip
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
        {
            const float fy = (float) y;
            // Two sines of different length, 53 and 17 in y, shift the grain sideways by up to 4
            // px. Their uneven ratio keeps the pattern from repeating at a short distance.
            const float bend = 2.5f * std::sin (fy / 53.0f) + 1.5f * std::sin (fy / 17.0f + (float) x * 0.3f);
            // The integer division of y by 6 holds the noise steady for six rows, which draws it
            // out into fibres along the strip instead of single specks.
            const float grain = 0.5f + 0.5f * std::sin (((float) x + bend) * 1.9f + noise (x, y / 6, 3) * 0.8f);
            const float fleck = noise (x, y, 11) * 0.25f;
            // Full brightness is at x 11, falling to 0.65 at x 0 and x 22, which makes the strip
            // look rounded. The formula expects a strip of about that width: the factor turns
            // negative beyond x 42.
            const float shade = 1.0f - 0.35f * std::abs ((float) x - 11.0f) / 11.0f;
            const float v = (0.55f + 0.35f * grain + fleck) * shade;
            // Needs no clamping on such a strip: v is at most 0.55 + 0.35 + 0.25 = 1.15, so the
            // strongest channel reaches 101.
            img.setPixelAt (x, y, Colour ((juce::uint8) (88 * v), (juce::uint8) (50 * v), (juce::uint8) (28 * v), (juce::uint8) 255));
        }

    Graphics g (img);
    g.setColour (Colour (0x90000000));
    g.drawVerticalLine (0, 0, (float) img.getHeight());
    g.drawVerticalLine (img.getWidth() - 1, 0, (float) img.getHeight());
    g.setColour (Colour (0x30ffd8b0));
    g.drawVerticalLine (1, 0, (float) img.getHeight());
}

// A corner size of 0 keeps the ends square, so pieces of it can be stretched or set side by side.
void topEdge (Image& img, int)
{
    Graphics g (img);
    fillVertical (g, img.getBounds().toFloat(), Colour (0xff4b4f58), Colour (0xff0d0e10), 0.0f);
}

void drawbar (Image& img, int variant)
{
    static const juce::uint32 handles[] = { 0xff6b3a1e, 0xffe8e4da, 0xff1a1a1c };
    Graphics g (img);

    // the shaft, with a mark for every step it can be pulled
    auto shaft = juce::Rectangle<float> (10.0f, 0.0f, 12.0f, 101.0f);
    // This gradient runs across the shaft from left to right, not down it, so the bar looks round.
    g.setGradientFill (ColourGradient (Colour (0xffd6d9de), shaft.getX(), 0, Colour (0xff7c8088), shaft.getRight(), 0, false));
    g.fillRect (shaft);
    g.setColour (Colour (0xff30333a));
    // The marks sit 11 px apart, from y 89 for step 1 up to y 12 for step 8. The drawbarOffset
    // test expects the same 11 px per value for a maximum of 8, so the two distances have to
    // change together.
    for (int step = 1; step <= 8; ++step)
        g.fillRect (shaft.getX() + 2.0f, 100.0f - 11.0f * (float) step, shaft.getWidth() - 4.0f, 1.5f);

    // The handle starts at y 100, one pixel above the end of the shaft, so no gap can show between
    // them.
    auto handle = juce::Rectangle<float> (1.0f, 100.0f, 30.0f, 50.0f);
    glossyFace (g, handle, Colour (handles[variant]), 5.0f);
    // The groove has to contrast with the handle: dark on the light one, variant 1, and light on
    // the two dark ones.
    g.setColour (variant == 1 ? Colour (0x40000000) : Colour (0x30ffffff));
    g.drawHorizontalLine (118, handle.getX() + 5, handle.getRight() - 5);
}

void barButton (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    // The variant combines two choices: even is the left piece and odd the right one, and 2 and 3
    // are the pressed pair.
    const bool left = variant % 2 == 0, down = variant >= 2;
    // As with the value box, the face runs past the joint so that only the outer end shows round
    // corners. The right piece starts 30 px before the picture and still ends at its right edge.
    auto face = (left ? r.withWidth (r.getWidth() + 20.0f) : r.withX (-30.0f).withWidth (r.getWidth() + 30.0f)).reduced (1.0f, 1.0f);

    // The black shape underneath is 1.5 px larger on each side than the face drawn over it, and
    // what remains visible is the outline.
    g.setColour (Colour (0xff000000));
    g.fillRoundedRectangle (face, 6.0f);
    auto inner = face.reduced (1.5f);
    if (down)
        fillVertical (g, inner, Colour (0xff15171b), Colour (0xff2a2d33), 5.0f);
    else
        glossyFace (g, inner, Colour (0xff383b43), 5.0f);
}

/** The library window's button at twice its drawn size: a dark pill whose
    body (variant 0) runs open to the right, where the cap (variant 1) closes it. */
void libButton (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    const bool body = variant == 0;
    // The body is made 24 px too long and the cap starts 40 px too early, both more than the 10-px
    // corner, so no rounding appears where they meet.
    auto face = (body ? r.withWidth (r.getWidth() + 24.0f) : r.withX (-40.0f).withWidth (r.getWidth() + 40.0f)).reduced (1.0f, 2.0f);

    g.setColour (Colour (0xff000000));
    g.fillRoundedRectangle (face, 10.0f);
    glossyFace (g, face.reduced (2.0f), Colour (0xff4a4f5c), 8.0f);
}

void led (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    auto lamp = r.withSizeKeepingCentre (10.0f, 10.0f);
    // The halo exists only in the lit variant and is painted before the lamp, which then covers
    // its bright centre. It reaches the picture's edge, so the lamp is a fixed 10 px in the middle
    // to leave it room.
    if (variant == 1)
    {
        g.setGradientFill (ColourGradient (Colour (0xc0bfe8ff), r.getCentreX(), r.getCentreY(),
                                           Colour (0x0080c8ff), r.getX(), r.getCentreY(), true));
        g.fillEllipse (r);
    }
    // the unlit lamp is drawn at 40 % opacity, so its rim is kept light enough to show
    g.setColour (variant == 1 ? Colour (0xff050505) : Colour (0xffa0a6b0));
    g.fillEllipse (lamp);
    // The brightest point is set 1 px up and to the left of the middle, which makes the flat disc
    // look like a small dome.
    g.setGradientFill (ColourGradient (variant == 1 ? Colour (0xffffffff) : Colour (0xff4a4d54),
                                       lamp.getCentreX() - 1, lamp.getCentreY() - 1,
                                       variant == 1 ? Colour (0xff7cc8ff) : Colour (0xff16171a),
                                       lamp.getRight(), lamp.getBottom(), true));
    g.fillEllipse (lamp.reduced (1.0f));
}

void miniSwitch (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    // Only 2 and 3 are the pressed faces; the variants from 4 on use the resting face and differ
    // in their indicator.
    const bool down = variant == 2 || variant == 3;
    fillVertical (g, r, down ? Colour (0xff1b1d22) : Colour (0xff3c3f47), down ? Colour (0xff2a2d33) : Colour (0xff1a1c20), 2.0f);
    g.setColour (Colour (0xff000000));
    g.drawRoundedRectangle (r.reduced (0.5f), 2.0f, 1.0f);

    g.setColour (Colour (0xffd8e6f0));
    if (variant < 4)
    {
        const bool stereo = variant % 2 == 1;
        // An odd variant shows two dots, at x 4 and 9, and an even one a single dot at 6.5,
        // exactly midway between them.
        g.fillEllipse (stereo ? 4.0f : 6.5f, 3.5f, 4.0f, 4.0f);
        if (stereo)
            g.fillEllipse (9.0f, 3.5f, 4.0f, 4.0f);
    }
    else
    {
        for (int k = 0; k < 3; ++k)
        {
            // Of the three bars the one numbered variant - 4 is lit, so 4, 5 and 6 light the left,
            // middle and right one.
            g.setColour (k == variant - 4 ? Colour (0xff6fd0ff) : Colour (0xff4a4d54));
            g.fillRect (3.5f + 4.0f * (float) k, 4.0f, 2.5f, 3.0f);
        }
    }
}

void fxSlot (Image& img, int)
{
    Graphics g (img);
    lcdGlass (g, img.getBounds().toFloat(), Colour (0xff1a2430));
    g.setColour (Colour (0xff000000));
    // The rim follows the glass so that it covers the ends of the grid lines.
    g.drawRoundedRectangle (img.getBounds().toFloat().reduced (0.5f), 2.0f, 1.0f);
}

void cycleButton (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    // Variants 0 and 1 are the dark pair at rest and pressed; 2 and 3 are the light pair. Pressed
    // dark faces use a plain gradient that is darker at the top, so the raised look of the glossy
    // face disappears.
    if (variant == 0)
        glossyFace (g, r, Colour (0xff3a3d45), 3.0f);
    else if (variant == 1)
        fillVertical (g, r, Colour (0xff141519), Colour (0xff2a2c32), 3.0f);
    // light faces for the value control's cycle button, whose names are dark grey
    else
    {
        if (variant == 2)
            fillVertical (g, r, Colour (0xffeef0f3), Colour (0xffc8cbd0), 3.0f);
        else
            fillVertical (g, r, Colour (0xffa4a7ad), Colour (0xffbfc2c8), 3.0f);

        // The light faces come without an outline from fillVertical, so both get the same rim
        // here.
        g.setColour (Colour (0x90000000));
        g.drawRoundedRectangle (r.reduced (0.5f), 3.0f, 1.0f);
    }
}

void valueFace (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    // The three pieces form one box of any length. Variant 0 overshoots to the right and 2 to the
    // left; any other variant overshoots by 20 px on both sides, so it has no rounded end and can
    // be stretched between them.
    auto face = variant == 0 ? r.withWidth (r.getWidth() + 20.0f)
                             : variant == 2 ? r.withX (-20.0f).withWidth (r.getWidth() + 20.0f)
                                            : r.withX (-20.0f).withWidth (r.getWidth() + 40.0f);
    fillVertical (g, face.reduced (0.0f, 0.5f), Colour (0xff101216), Colour (0xff23262c), 4.0f);
    g.setColour (Colour (0xff000000));
    g.drawRoundedRectangle (face.reduced (0.5f), 4.0f, 1.0f);
}

void bigKnob (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    g.setGradientFill (ColourGradient (Colour (0x90000000), r.getCentreX(), r.getCentreY() + 6,
                                       Colour (0x00000000), r.getCentreX(), r.getY(), true));
    g.fillEllipse (r);
    // The inset of 26 px leaves the border for the shadow painted before. The angle is fixed at 0
    // because this picture has a single position.
    knob (g, r.reduced (26.0f), 0.0f, false);
    // the dimple of an endless data dial
    auto dimple = r.getCentre().getPointOnCircumference (60.0f, juce::degreesToRadians (-30.0f));
    // The gradient goes from dark at the upper left to light at the lower right, the reverse of
    // the cap's shading, which is what makes the dimple look sunk in.
    g.setGradientFill (ColourGradient (Colour (0xff0a0b0d), dimple.x - 4, dimple.y - 4,
                                       Colour (0xff6a6e76), dimple.x + 8, dimple.y + 8, false));
    g.fillEllipse (dimple.x - 9, dimple.y - 9, 18.0f, 18.0f);
}

void checkBox (Image& img, int variant)
{
    Graphics g (img);
    // A 10-px box offset by half a pixel fills 11 by 11 px together with its outline, whatever the
    // size of the picture.
    auto box = juce::Rectangle<float> (0.5f, 0.5f, 10.0f, 10.0f);
    fillVertical (g, box, variant == 2 ? Colour (0xff101114) : Colour (0xff2e3137), Colour (0xff0c0d0f), 2.0f);
    g.setColour (Colour (0xff5c6069));
    g.drawRoundedRectangle (box, 2.0f, 1.0f);
    // Variant 0 is the one with the mark. Variant 2 differs only in its darker ground, and any
    // other number gives the plain empty box.
    if (variant == 0)
    {
        g.setColour (Colour (0xff6fd0ff));
        g.fillRoundedRectangle (box.reduced (2.5f), 1.0f);
    }
}

void meterStrip (Image& img, int)
{
    for (int y = 0; y < img.getHeight(); ++y)
    {
        // The height must be at least 2, because the divisor is the height less one. With 101
        // rows, rows 0 to 14 are red, 15 to 34 amber and the rest green.
        const float t = (float) y / (float) (img.getHeight() - 1); // 0 top (loud) .. 1 bottom
        auto c = t < 0.15f ? Colour (0xffff3b2f) : t < 0.35f ? Colour (0xffffc21a) : Colour (0xff3fe06a);
        for (int x = 0; x < img.getWidth(); ++x)
            img.setPixelAt (x, y, y % 3 == 2 ? c.darker (0.8f) : c);
    }
}

void wheelStrip (Image& img, int)
{
    Graphics g (img);
    for (int f = 0; f < 35; ++f)
    {
        // The 35 frames lie 68 px apart, each 65 px wide after a 1-px margin, so the last one ends
        // at x 2378. The wheel tests expect frame 34 at the top value 127, so frame count and
        // numbering belong together.
        auto cell = juce::Rectangle<float> (1.0f + 68.0f * (float) f, 0.0f, 65.0f, 260.0f);
        g.setColour (Colour (0xff070708));
        g.fillRoundedRectangle (cell, 8.0f);

        // a rubber wheel seen edge-on: ribs that roll down as the value rises
        auto wheel = cell.reduced (9.0f, 6.0f);
        ColourGradient rubber (Colour (0xff17181b), wheel.getX(), wheel.getY(),
                               Colour (0xff17181b), wheel.getX(), wheel.getBottom(), false);
        rubber.addColour (0.5, Colour (0xff4a4d55));
        g.setGradientFill (rubber);
        g.fillRoundedRectangle (wheel, 6.0f);

        // The roll goes from 0 to 1.9 radians over the frames. Subtracting 0.95 below centres it,
        // so frame 17 shows the wheel in its middle position.
        const float roll = (float) f / 34.0f * 1.9f;
        for (int k = -12; k <= 12; ++k)
        {
            // Each rib has its own angle on the wheel, with 0 facing the viewer. Ribs at 1.45 or
            // more, close to a quarter turn, are left out because they would be seen edge-on or
            // lie on the far side.
            const float a = (float) k * 0.14f + roll - 0.95f;
            if (std::abs (a) >= 1.45f)
                continue;
            // The sine projects the angle onto the picture, so the ribs crowd together towards the
            // top and bottom. The cosine then makes them fainter and thinner there, which gives
            // the flat strip its roundness.
            const float y = wheel.getCentreY() + std::sin (a) * wheel.getHeight() * 0.5f;
            const float light = std::cos (a);
            g.setColour (Colour (0xff000000).withAlpha (0.6f * light));
            g.fillRect (wheel.getX() + 2, y, wheel.getWidth() - 4, 1.5f * light + 0.5f);
        }

        // the marker line on the wheel
        const float markA = roll - 0.95f;
        // The minus sign makes the marker rise with the frame number. The wheel is 248 px high, so
        // the marker lies about 91 px below the centre in frame 0, on the centre in frame 17 and
        // 91 px above it in frame 34.
        const float my = wheel.getCentreY() - std::sin (markA) * wheel.getHeight() * 0.45f;
        g.setColour (Colour (0xffe8f4ff).withAlpha (juce::jmax (0.2f, std::cos (markA))));
        g.fillRect (wheel.getX() + 3, my - 1.5f, wheel.getWidth() - 6, 3.0f);
    }
}

void rateSlider (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    g.fillAll (Colour (0xff101114));
    // the bar x 18..181 is lit; what the value has not reached is covered in black
    g.setGradientFill (ColourGradient (Colour (0xff3fa3e0), 18, 0, Colour (0xff7ad8ff), 182, 0, false));
    // The bar is painted fully lit at 164 px, the width the rate slider test expects to be reached
    // at 1000 ms. Its limits, x 18 and 182, are also where that test finds 0 and 1000 ms, so they
    // cannot move alone.
    g.fillRect (18.0f, 1.0f, 164.0f, 16.0f);

    for (int side = 0; side < 2; ++side)
    {
        auto arrow = juce::Rectangle<float> (side == 0 ? 0.0f : 182.0f, 0.0f, 18.0f, 18.0f);
        // Variant 1 shows both arrows pressed at once, so a single held arrow has to be cut from
        // its own half of this picture.
        if (variant == 1)
            fillVertical (g, arrow.reduced (0.5f), Colour (0xff15171b), Colour (0xff2c2f35), 3.0f);
        else
            glossyFace (g, arrow.reduced (0.5f), Colour (0xff3a3d45), 3.0f);
        Path tri;
        auto c = arrow.getCentre();
        // The two triangles mirror each other about the arrow's centre, with the tip 3 px out and
        // the base 2 px back.
        if (side == 0)
            tri.addTriangle (c.x - 3, c.y, c.x + 2, c.y - 4, c.x + 2, c.y + 4);
        else
            tri.addTriangle (c.x + 3, c.y, c.x - 2, c.y - 4, c.x - 2, c.y + 4);
        g.setColour (variant == 1 ? Colour (0xff7ad8ff) : Colour (0xffd0d4da));
        g.fillPath (tri);
    }
    g.setColour (Colour (0xff000000));
    g.drawRect (r);
}

void miniKeyboard (Image& img, int variant)
{
    // 0: zone strip, 35 px per octave, key edges from the strip's own offsets;
    // 1: octave strip, 25 px per octave, seven equal white keys
    static const int zoneOffsets[13] = { 0, 4, 5, 9, 10, 15, 19, 20, 24, 25, 29, 30, 35 };
    // The zone strip's 35 px per octave matches the key edges the zone test expects: key 60 starts
    // at 5 * 35 = 175 and key 61 at 175 + 4 = 179. The table has 13 entries so that note 11 can
    // read its end from the next one.
    const float octave = variant == 0 ? 35.0f : 25.0f;
    const float h = (float) img.getHeight();

    Graphics g (img);
    g.fillAll (Colour (0xff2a2b2f));

    // White keys are painted in the first pass and black ones in the second. In a single pass,
    // each white key would cover the overlapping part of the black key before it.
    for (int pass = 0; pass < 2; ++pass)
        for (int note = 0; note < 128; ++note)
        {
            const bool black = isBlackNote (note);
            if (black != (pass == 1))
                continue;

            const int o = note / 12, n = note % 12;
            float x0, x1;
            if (variant == 0)
            {
                // In this strip each note, black or white, has a slot of its own, and the slots
                // join without overlapping: note 1 takes 4 to 5 and note 2 takes 5 to 9.
                x0 = octave * (float) o + (float) zoneOffsets[n];
                x1 = octave * (float) o + (float) zoneOffsets[n + 1];
            }
            else
            {
                static const float whiteIndex[12] = { 0, 0.6f, 1, 1.6f, 2, 3, 3.6f, 4, 4.6f, 5, 5.6f, 6 };
                // A white key is 25 / 7 = 3.57 px wide. The black keys' positions end in .6, so
                // note 1 starts at 2.14 px and, at three quarters of the width, reaches over onto
                // the next white key.
                const float wk = octave / 7.0f;
                x0 = octave * (float) o + whiteIndex[n] * wk;
                x1 = x0 + (black ? wk * 0.75f : wk);
            }

            // The loop counts 128 notes whatever the width of the picture, so a narrower one
            // simply drops the keys that would start beyond its edge.
            if (x0 >= (float) img.getWidth())
                continue;

            if (black)
            {
                g.setColour (Colour (0xff0c0c0e));
                // The minimum of 1.5 px keeps the black keys visible in the zone strip, where
                // their slot can be a single pixel wide.
                g.fillRect (x0, 0.0f, juce::jmax (1.5f, x1 - x0), h * 0.6f);
            }
            else
            {
                g.setColour (Colour (0xffe6e6e2));
                g.fillRect (x0, 0.0f, x1 - x0, h);
                g.setColour (Colour (0xff55565b));
                g.fillRect (x1 - 0.6f, 0.0f, 0.6f, h);
            }
        }

    g.setColour (Colour (0x50000000));
    g.fillRect (0.0f, 0.0f, (float) img.getWidth(), 1.5f);
}

/** The pictogram of a category column: a few strokes that suggest the family. */
void categoryPictogram (Graphics& g, juce::Rectangle<float> r, int column, int row, Colour ink)
{
    // One unit is a tenth of the height. The strokes stay within about 5 units either side of the
    // centre, so the area should be at least as wide as it is high.
    const float u = r.getHeight() / 10.0f;
    auto c = r.getCentre();
    g.setColour (ink);

    // Draws a small keyboard around the centre, one unit per white key. It uses whatever ink
    // colour is current, so it has to run before anything changes the colour.
    auto keys = [&] (int count, float height)
    {
        auto kb = juce::Rectangle<float> (c.x - (float) count * u * 0.5f, c.y - height * 0.5f, (float) count * u, height);
        g.drawRect (kb, u * 0.25f);
        for (int k = 1; k < count; ++k)
            g.drawVerticalLine ((int) (kb.getX() + (float) k * u), kb.getY(), kb.getBottom());
        // Places a black key across each border between white keys except after the third and
        // seventh of an octave, as on a real keyboard. Stopping at count - 1 avoids one that hangs
        // over the right end.
        for (int k = 0; k < count - 1; ++k)
            if (k % 7 != 2 && k % 7 != 6)
                g.fillRect (kb.getX() + (float) k * u + u * 0.65f, kb.getY(), u * 0.7f, height * 0.6f);
    };

    // The column selects the family. The row matters only for the organ and the default wave;
    // elsewhere the rows of a column are told apart by the tint and the pips.
    switch (column)
    {
        case 1: // piano: grand piano lid over keys
        {
            Path lid;
            lid.startNewSubPath (c.x - 5 * u, c.y);
            lid.quadraticTo (c.x - 4 * u, c.y - 4 * u, c.x + 5 * u, c.y - 3 * u);
            lid.lineTo (c.x + 5 * u, c.y);
            lid.closeSubPath();
            g.fillPath (lid);
            keys (10, 2.5f * u);
            break;
        }
        case 2:  keys (8, 3.0f * u); g.fillEllipse (c.x - 5 * u, c.y - 4 * u, 1.2f * u, 1.2f * u); break; // electric piano
        case 3:  keys (6, 4.0f * u); break;                                                                   // clavier family
        case 4:                                                                                                // organ: drawbars
            // The pulled lengths run from 2 to 7 units through (k * 5 + row) % 6: row 0 starts
            // with 2, 7 and 6. Another row shifts the whole pattern, so each sub-type looks a
            // little different.
            for (int k = 0; k < 9; ++k)
                g.fillRect (c.x - 4.5f * u + (float) k * u + u * 0.2f, c.y - 4 * u, u * 0.6f, u * (2.0f + (float) ((k * 5 + row) % 6)));
            break;
        case 9: // strings / pads: slow waves
            for (int k = 0; k < 3; ++k)
            {
                Path p;
                p.startNewSubPath (c.x - 5 * u, c.y + (float) (k - 1) * 2 * u);
                // Over t from 0 to 1 the line covers 10 units in width and one full turn of the
                // sine. The three waves lie 2 units apart with a height of 1 unit, so they touch
                // at most.
                for (float t = 0; t <= 1.0f; t += 0.05f)
                    p.lineTo (c.x - 5 * u + 10 * u * t, c.y + (float) (k - 1) * 2 * u + std::sin (t * 6.28f) * u);
                g.strokePath (p, juce::PathStrokeType (u * 0.4f));
            }
            break;
        case 10: // brass / winds: a bell
        {
            Path p;
            p.startNewSubPath (c.x - 5 * u, c.y - 0.5f * u);
            p.lineTo (c.x + 1 * u, c.y - 0.5f * u);
            p.quadraticTo (c.x + 3 * u, c.y - 0.5f * u, c.x + 5 * u, c.y - 3 * u);
            p.lineTo (c.x + 5 * u, c.y + 3 * u);
            p.quadraticTo (c.x + 3 * u, c.y + 0.5f * u, c.x + 1 * u, c.y + 0.5f * u);
            p.lineTo (c.x - 5 * u, c.y + 0.5f * u);
            p.closeSubPath();
            g.fillPath (p);
            break;
        }
        case 17: // voices: a mouth of sound
            for (int k = 1; k <= 3; ++k)
                g.drawEllipse (c.x - (float) k * 1.4f * u, c.y - (float) k * 1.4f * u, (float) k * 2.8f * u, (float) k * 2.8f * u, u * 0.35f);
            break;
        case 7: // leads / synth: a saw wave
        {
            Path p;
            p.startNewSubPath (c.x - 5 * u, c.y + 2 * u);
            // Each tooth climbs over 3.3 units and then drops straight down at the same x, so the
            // three together take 9.9 of the 10 units.
            for (int k = 0; k < 3; ++k)
            {
                p.lineTo (c.x - 5 * u + (float) (k + 1) * 3.3f * u, c.y - 2 * u);
                p.lineTo (c.x - 5 * u + (float) (k + 1) * 3.3f * u, c.y + 2 * u);
            }
            g.strokePath (p, juce::PathStrokeType (u * 0.45f));
            break;
        }
        case 13: // guitar / bass: strings over a body
            g.drawEllipse (c.x - 4 * u, c.y - 2.5f * u, 5 * u, 5 * u, u * 0.4f);
            for (int k = -1; k <= 1; ++k)
                g.drawLine (c.x - 5 * u, c.y + (float) k * 0.8f * u, c.x + 5 * u, c.y + (float) k * 0.8f * u, u * 0.2f);
            break;
        case 16: // drums: a drum from the side
            g.drawEllipse (c.x - 4 * u, c.y - 3 * u, 8 * u, 2 * u, u * 0.4f);
            g.drawLine (c.x - 4 * u, c.y - 2 * u, c.x - 4 * u, c.y + 2 * u, u * 0.4f);
            g.drawLine (c.x + 4 * u, c.y - 2 * u, c.x + 4 * u, c.y + 2 * u, u * 0.4f);
            g.drawLine (c.x - 4 * u, c.y + 2 * u, c.x + 4 * u, c.y + 2 * u, u * 0.4f);
            break;
        default: // other columns: a neutral waveform
        {
            // The number of waves is 1 + (column + row) % 3, so neighbouring tiles differ. The
            // height shrinks from 2 units at the left to 1 at the right.
            Path p;
            p.startNewSubPath (c.x - 5 * u, c.y);
            for (float t = 0; t <= 1.0f; t += 0.02f)
                p.lineTo (c.x - 5 * u + 10 * u * t,
                          c.y - std::sin (t * 6.28f * (float) (1 + (column + row) % 3)) * 2.0f * u * (1.0f - t * 0.5f));
            g.strokePath (p, juce::PathStrokeType (u * 0.35f));
            break;
        }
    }
}

void categorySheet (Image& img, int variant)
{
    // The two sheets share one layout at different scales, and the numbers of columns and rows
    // follow from the picture's size. A size that is no multiple of the tile would end in a
    // cut-off tile.
    const int tileW = variant == 0 ? 424 : 100, tileH = variant == 0 ? 208 : 50;
    Graphics g (img);
    g.fillAll (Colour (0xff12161b));

    for (int column = 0; column * tileW < img.getWidth(); ++column)
        for (int row = 0; row * tileH < img.getHeight(); ++row)
        {
            auto tile = juce::Rectangle<float> ((float) (column * tileW), (float) (row * tileH), (float) tileW, (float) tileH);
            // a lit LCD field, its tint shifting with the sub-type row
            auto tint = Colour::fromHSV (0.56f + 0.03f * (float) row, 0.45f, 0.22f, 1.0f);
            // The row's tint runs diagonally across the tile. Each sub-type moves the hue by 0.03,
            // enough to tell the rows apart while they stay in one family.
            g.setGradientFill (ColourGradient (tint.brighter (0.4f), tile.getX(), tile.getY(),
                                               tint.darker (0.5f), tile.getRight(), tile.getBottom(), false));
            g.fillRect (tile);
            if (column == 0)
                continue; // the plain field the multi and effect-chain displays use

            // The pictogram uses the right 55 % of the tile and leaves the left part clear. For
            // the large tile the area is 183 by 158 px, so a unit is 15.8 px and the 10 units of
            // width fit.
            auto art = tile.withTrimmedLeft (tile.getWidth() * 0.45f).reduced (tile.getHeight() * 0.12f);
            categoryPictogram (g, art, column, row, Colour (0x90bfe8ff));
            // The pips count the row, starting from the right edge, so row 0 has none.
            for (int k = 0; k < row; ++k) // sub-type pips
                g.fillEllipse (tile.getRight() - (float) (k + 1) * tileH * 0.09f, tile.getBottom() - tileH * 0.12f,
                               tileH * 0.05f, tileH * 0.05f);
        }
}

void smallLcd (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    g.fillAll (Colour (0xff050607));
    lcdGlass (g, r.reduced (1.0f), Colour (0xff1b2530));
    g.setColour (Colour (0x20bfe8ff));
    g.drawHorizontalLine (29, 6, r.getWidth() - 6);
}

void bankBackground (Image& img, int)
{
    // The texture has to come first: it writes opaque pixels over the whole picture and would wipe
    // out the stripes.
    texture (img, 1);
    Graphics g (img);
    // Each 34-px row is light in its upper half and darkened in its lower 17 px, closed by a light
    // line on its last pixel.
    for (int y = 0; y < img.getHeight(); y += 34)
    {
        g.setColour (Colour (0x18000000));
        g.fillRect (0, y + 17, img.getWidth(), 17);
        g.setColour (Colour (0x10ffffff));
        g.drawHorizontalLine (y + 33, 0, (float) img.getWidth());
    }
}

void logo (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    // Without a loaded typeface the default font is used, so the picture is still produced but its
    // letters depend on the machine.
    juce::Font font (logoTypeface != nullptr ? juce::Font (logoTypeface) : juce::Font());
    font.setHeight (46.0f);
    font.setExtraKerningFactor (0.12f);

    juce::GlyphArrangement text;
    // The text is laid out into a box and turned into an outline, which can then be filled with
    // one gradient across all the letters. A longer text is squeezed into the 400 px rather than
    // cut off.
    text.addFittedText (font, "TORMANIX", 84, 6, 400, 56, juce::Justification::centredLeft, 1);
    Path letters;
    text.createPath (letters);
    g.setGradientFill (ColourGradient (Colour (0xfff2f5f8), 0, 12, Colour (0xff8b939e), 0, 60, false));
    g.fillPath (letters);

    // the mark: a ring with a bar, like a knob at noon
    auto mark = juce::Rectangle<float> (14, 8, 56, 56);
    g.setColour (Colour (0xff3aa8e8));
    g.drawEllipse (mark.reduced (3.0f), 5.0f);
    // The bar starts 10 px below the top of the ring's box and is 24 px long, so it ends beyond
    // the centre at 28 px and reads as a pointer.
    g.fillRoundedRectangle (mark.getCentreX() - 3, mark.getY() + 10, 6, 24, 3.0f);
    g.setColour (Colour (0x40ffffff));
    g.drawHorizontalLine ((int) r.getBottom() - 2, 84, 480);
}

void pianoFrame (Image& img, int)
{
    // Starts from the opaque texture, so the translucent light-to-dark wash that follows only
    // tints it.
    texture (img, 0);
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    g.setGradientFill (ColourGradient (Colour (0x30ffffff), 0, 0, Colour (0x40000000), 0, r.getBottom(), false));
    g.fillRect (r);
    g.setColour (Colour (0xff000000));
    g.drawHorizontalLine (img.getHeight() - 1, 0, r.getRight());
    g.setColour (Colour (0x50ffffff));
    // The white set for this line stays in use for the three grip lines, which fall at y 8, 11 and
    // 14.
    g.drawHorizontalLine (0, 0, r.getRight());
    for (int k = -1; k <= 1; ++k) // grip lines in the middle of the band
        g.fillRect (r.getCentreX() - 20, 11.0f + 3.0f * (float) k, 40.0f, 1.0f);
}

void wheelShadow (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    g.setColour (Colour (0x70000000));
    g.fillRoundedRectangle (r.reduced (4.0f), 10.0f);
    g.setColour (Colour (0xff050506));
    g.fillRoundedRectangle (r.reduced (14.0f, 10.0f), 7.0f);
    // The light outline is shifted down by 1 px against the dark opening, so it catches the lower
    // edge and makes the opening look recessed.
    g.setColour (Colour (0x30ffffff));
    g.drawRoundedRectangle (r.reduced (14.0f, 10.0f).translated (0, 1), 7.0f, 1.0f);
}

void velocityLabel (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();
    lcdGlass (g, r, Colour (0xff0f1a22));
    g.setColour (Colour (0xff2e4350));
    g.drawRoundedRectangle (r.reduced (0.5f), 2.0f, 1.0f);
}

// Painters kept in files of their own.
using panelfaces::organFace;
using panelfaces::synthFace;
/** The thumb of a channel view's small wheel: a ribbed grip with a lit centre line. */
void wheelThumb (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat().reduced (0.5f);
    fillVertical (g, r, Colour (0xffd8dade), Colour (0xff5c6068), 2.0f);
    g.setColour (Colour (0xff202226));
    g.drawRoundedRectangle (r, 2.0f, 1.0f);

    // The ribs start at y 4 and follow every 3 px, stopping 2 px before the lower edge so that
    // none merges with the outline.
    for (float y = 4.0f; y < r.getBottom() - 2.0f; y += 3.0f)
    {
        g.setColour (Colour (0x60000000));
        g.drawHorizontalLine ((int) y, 2.0f, r.getRight() - 2.0f);
    }

    // Drawn last, so the lit line stays whole where it meets a rib.
    g.setColour (Colour (0xff80d2ff));
    g.fillRect (2.0f, r.getCentreY() - 0.5f, r.getWidth() - 4.0f, 1.5f);
}

//==============================================================================
// The mixer: its program slots and category labels, and the panel it stands in.

/** Variant 0: a program slot's face (a dark glass well with a rim for the
    icon below the name); 1: a strip's category label (a thin dark plate). */
void nameSlotFace (Image& img, int variant)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();

    // The label is finished in this branch; what follows assumes the much taller slot, whose well
    // reaches down to y 68.
    if (variant == 1)
    {
        fillVertical (g, r, Colour (0xff26292e), Colour (0xff15171a), 2.0f);
        g.setColour (Colour (0xff3b4047));
        g.drawHorizontalLine (0, 2.0f, r.getRight() - 2.0f);
        g.setColour (Colour (0xff000000));
        g.drawRoundedRectangle (r.reduced (0.5f), 2.0f, 1.0f);
        return;
    }

    lcdGlass (g, r, Colour (0xff1a2027));
    g.setColour (Colour (0x22000000));
    g.fillRoundedRectangle (4.0f, 41.0f, r.getWidth() - 8.0f, 27.0f, 2.0f);
    g.setColour (Colour (0xff33404a));
    // The rim lies half a pixel inside the well filled before it, so its stroke covers exactly the
    // outermost pixels.
    g.drawRoundedRectangle (4.5f, 41.5f, r.getWidth() - 9.0f, 26.0f, 2.0f, 1.0f);
    g.setColour (Colour (0xff000000));
    g.drawRoundedRectangle (r.reduced (0.5f), 3.0f, 1.0f);
}

/** One edge of the panel frame, drawn stretched along its side: a dark rim
    outside, a light bevel line inside. Variants: top, bottom, left, right. */
void panelEdge (Image& img, int variant)
{
    const bool horizontal = variant < 2;
    // Depth is counted across the edge and length along it. Each line of constant depth has a
    // single tone, so stretching the picture along its side changes nothing.
    const int depth = horizontal ? img.getHeight() : img.getWidth();
    const int length = horizontal ? img.getWidth() : img.getHeight();
    static const juce::uint32 tones[] = { 0xff050505, 0xff1c1c1e, 0xff3a3b3e, 0xff6a6c70, 0xff2e2f32, 0xc0202022, 0x60202022 };

    for (int d = 0; d < depth; ++d)
    {
        // the outer side is the picture's top (top edge), bottom (bottom edge) and so on
        const bool outerFirst = variant == 0 || variant == 2;
        // For the bottom and right edge the order is reversed, so the darkest tone still ends up
        // outside. Anything deeper than the seventh pixel keeps the last tone, which is
        // translucent and lets the panel show through.
        const auto tone = Colour (tones[juce::jmin (6, outerFirst ? d : depth - 1 - d)]);

        for (int i = 0; i < length; ++i)
            img.setPixelAt (horizontal ? i : d, horizontal ? d : i, tone);
    }
}

/** A rounded corner of the panel frame (variants 0-3: top-left, top-right,
    bottom-left, bottom-right), or an inner corner that rounds off a well
    (variants 4-7, same order). */
void panelCorner (Image& img, int variant)
{
    Graphics g (img);
    // Only the width is read, so the picture must be square.
    const float size = (float) img.getWidth();
    const bool inner = variant >= 4;
    const int corner = variant % 4;
    // The corner number runs row by row: 2 is bottom-left and 3 bottom-right. The list frame's
    // corners run clockwise instead, so the two orders cannot be exchanged.
    const bool right = corner == 1 || corner == 3, bottom = corner >= 2;

    // the full rounded rectangle whose corner this picture shows
    juce::Rectangle<float> whole (right ? -size : 0.0f, bottom ? -size : 0.0f, 2.0f * size, 2.0f * size);

    if (inner)
    {
        // An inner corner is opaque throughout: the panel's tone fills the square and the dark
        // well is laid over it, leaving the panel's tone only outside the curve.
        g.setColour (Colour (0xff2a2a2a));
        g.fillRect (img.getBounds());
        g.setColour (Colour (0xff101012));
        g.fillRoundedRectangle (whole, size * 0.6f);
        return;
    }

    // Nothing is painted outside the curve, so that part keeps the transparency the picture was
    // created with and the frame gets truly round corners.
    g.setColour (Colour (0xff050505));
    g.fillRoundedRectangle (whole, size * 0.5f);
    g.setColour (Colour (0xff3a3b3e));
    g.drawRoundedRectangle (whole.reduced (2.5f), size * 0.4f, 1.0f);
    g.setColour (Colour (0xff6a6c70));
    g.drawRoundedRectangle (whole.reduced (3.5f), size * 0.35f, 1.0f);
}

/** Dark brushed aluminium: long horizontal streaks of slightly different
    tone, repeating so that stacked copies meet without a seam. */
void brushedMetal (Image& img, int)
{
    const int w = img.getWidth(), h = img.getHeight();

    for (int y = 0; y < h; ++y)
    {
        // Each row has a tone unrelated to its neighbours, so the last row meets the first of a
        // copy below no more abruptly than any two rows within the picture.
        const float row = noise (0, y, 41) - 0.5f;
        // The average starts again from zero in each row, otherwise the end of one row would
        // colour the beginning of the next.
        float streak = 0.0f;

        for (int x = 0; x < w; ++x)
        {
            // a running average along the row gives the long brushed streaks
            streak = 0.93f * streak + 0.07f * (noise (x, y, 43) - 0.5f);
            // The average stays within half a unit of zero, so the level moves by at most 4.5 + 15
            // + 1.5 around 52, from 31 to 73. Blue is raised by 3 for a cool tint.
            const float v = 52.0f + 9.0f * row + 30.0f * streak + 3.0f * (noise (x, y, 47) - 0.5f);
            const auto level = (juce::uint8) juce::jlimit (0, 255, (int) v);
            img.setPixelAt (x, y, Colour (level, level, (juce::uint8) juce::jmin (255, level + 3), (juce::uint8) 255));
        }
    }
}

/** The panel's gloss: a soft light falling from the top left, fading out
    towards the bottom; drawn faintly over the whole panel. */
void panelGloss (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat();

    // White is used at both ends and only its alpha changes, so the layer lightens what lies
    // beneath without greying it.
    g.setGradientFill (ColourGradient (Colour (0x90ffffff), 0.0f, 0.0f, Colour (0x00ffffff), 0.0f, r.getHeight(), false));
    g.fillRect (r);

    // The second light is bounded by a curve from 62 % along the top to 55 % down the left side.
    // Its gradient runs diagonally and fades out towards the middle, so the curve is clearest near
    // the edges.
    Path sheen;
    sheen.startNewSubPath (0.0f, 0.0f);
    sheen.lineTo (r.getWidth() * 0.62f, 0.0f);
    sheen.quadraticTo (r.getWidth() * 0.35f, r.getHeight() * 0.35f, 0.0f, r.getHeight() * 0.55f);
    sheen.closeSubPath();
    g.setGradientFill (ColourGradient (Colour (0x60ffffff), 0.0f, 0.0f, Colour (0x00ffffff),
                                       r.getWidth() * 0.4f, r.getHeight() * 0.5f, false));
    g.fillPath (sheen);
}

//==============================================================================
// App bar, about box and window control

/** Three round window buttons in 16-px pieces at x 0, 18 and 34: close,
    minimise, full screen. Variant 0 at rest, 1 lit, each with its sign. */
void windowButtons (Image& img, int variant)
{
    Graphics g (img);
    const int edges[3] = { 0, 18, 34 };

    for (int zone = 0; zone < 3; ++zone)
    {
        // The pieces start at 0, 18 and 34, so the spacing is uneven and the discs stand at x 2,
        // 20 and 36. Each is 12 px wide and sits 2 px into its piece.
        auto disc = juce::Rectangle<float> ((float) edges[zone] + 2.0f, 2.5f, 12.0f, 12.0f);
        const auto base = variant == 0 ? Colour (0xff4a4f57) : Colour (0xff2f8fd0);
        g.setGradientFill (ColourGradient (base.brighter (0.4f), disc.getX(), disc.getY(),
                                           base.darker (0.5f), disc.getX(), disc.getBottom(), false));
        g.fillEllipse (disc);
        g.setColour (Colour (0xc0000000));
        g.drawEllipse (disc.reduced (0.5f), 1.0f);

        auto c = disc.getCentre();
        // At rest the signs are only faintly visible; in the lit variant they are nearly white.
        g.setColour (variant == 0 ? Colour (0x40ffffff) : Colour (0xfff4f8fb));
        const float arm = 3.0f;

        if (zone == 0)
        {
            g.drawLine (c.x - arm, c.y - arm, c.x + arm, c.y + arm, 1.4f);
            g.drawLine (c.x - arm, c.y + arm, c.x + arm, c.y - arm, 1.4f);
        }
        else
        {
            // The last two buttons share the horizontal stroke, and the third adds the vertical
            // one to make a plus.
            g.drawLine (c.x - arm, c.y, c.x + arm, c.y, 1.4f);

            if (zone == 2)
                g.drawLine (c.x, c.y - arm, c.x, c.y + arm, 1.4f);
        }
    }
}

/** The about picture: a stage piano on a dark stage under a soft light, the
    product's name above it. Drawn at 1024x768 and shown at half size. */
void aboutPicture (Image& img, int)
{
    Graphics g (img);
    const auto w = (float) img.getWidth(), h = (float) img.getHeight();

    // The layers go from back to front: ground, light, floor, piano, lettering. Most positions are
    // fixed for a 1024-px width, where the piano's body from 132 to 892 is centred on 512.
    g.setGradientFill (ColourGradient (Colour (0xff1c2733), 0, 0, Colour (0xff050608), 0, h, false));
    g.fillAll();

    // the spot light from above
    g.setGradientFill (ColourGradient (Colour (0x5580b8e0), w * 0.5f, h * 0.18f,
                                       Colour (0x0080b8e0), w * 0.5f + 420.0f, h * 0.18f, true));
    g.fillEllipse (w * 0.5f - 460.0f, 40.0f, 920.0f, 620.0f);

    // the stage floor
    g.setGradientFill (ColourGradient (Colour (0xff20252b), 0, h * 0.72f, Colour (0xff0a0b0d), 0, h, false));
    g.fillRect (0.0f, h * 0.72f, w, h * 0.28f);
    g.setColour (Colour (0x30ffffff));
    g.drawHorizontalLine ((int) (h * 0.72f), 0, w);

    // the piano: a long body, a key bed and a shadow under it
    auto body = juce::Rectangle<float> (132.0f, 436.0f, 760.0f, 120.0f);
    // The shadow is painted before the body, which hides its upper part and leaves the rest
    // showing beneath.
    g.setColour (Colour (0x80000000));
    g.fillEllipse (body.getX() + 20.0f, body.getBottom() - 4.0f, body.getWidth() - 40.0f, 28.0f);
    glossyFace (g, body, Colour (0xff2a2d33), 14.0f);

    // Taking 44 px of height and reducing by 8 above and below leaves a strip of 28 px, just
    // enough for the 20-px knobs with 4 px around them.
    auto panel = body.withHeight (44.0f).reduced (24.0f, 8.0f);
    g.setColour (Colour (0xff101215));
    g.fillRoundedRectangle (panel, 4.0f);

    // The angle grows by 0.5 radians from knob to knob, from -2.2 to 1.3, so they look set by
    // hand. The last one ends at x 434, clear of the display that starts at 452.
    for (int k = 0; k < 8; ++k)   // knobs along the panel
        knob (g, juce::Rectangle<float> (panel.getX() + 20.0f + 34.0f * (float) k, panel.getY() + 4.0f, 20.0f, 20.0f),
              -2.2f + 0.5f * (float) k, true);

    auto lcd = juce::Rectangle<float> (panel.getCentreX() - 60.0f, panel.getY() + 5.0f, 120.0f, 18.0f);
    lcdGlass (g, lcd, Colour (0xff163247));
    g.setColour (Colour (0xff8fd3ff));
    g.setFont (juce::Font (13.0f));
    g.drawText ("0001 GRAND", lcd, juce::Justification::centred);

    auto keys = juce::Rectangle<float> (body.getX() + 24.0f, body.getY() + 52.0f, body.getWidth() - 48.0f, 58.0f);
    const int whiteKeys = 52;
    // The 712 px of the key bed are divided evenly, giving 13.7 px per white key; each is drawn 1
    // px narrower so the dark body shows as the gap.
    const float kw = keys.getWidth() / (float) whiteKeys;

    for (int i = 0; i < whiteKeys; ++i)
    {
        g.setColour (Colour (0xffeeeeea));
        g.fillRect (keys.getX() + kw * (float) i, keys.getY(), kw - 1.0f, keys.getHeight());
    }

    // Tells for the white keys C to B whether a black key follows: there is none after E and B.
    // Adding 5 to the index makes the leftmost key an A.
    static const bool blackAfter[7] = { true, true, false, true, true, true, false };

    // Ends one key early, since a black key after the last white one would stick out past the key
    // bed.
    for (int i = 0; i < whiteKeys - 1; ++i)
        if (blackAfter[(i + 5) % 7])
        {
            g.setColour (Colour (0xff111114));
            // The black key starts at 0.68 and is 0.64 wide, so its centre falls at 1.0, exactly
            // on the border between two white keys.
            g.fillRect (keys.getX() + kw * ((float) i + 0.68f), keys.getY(), kw * 0.64f, keys.getHeight() * 0.6f);
        }

    // the name and what it is
    juce::Font title (logoTypeface != nullptr ? juce::Font (logoTypeface) : juce::Font());
    title.setHeight (96.0f);
    title.setExtraKerningFactor (0.06f);
    juce::GlyphArrangement text;
    text.addFittedText (title, "QV 6 Varesk", 0, 120, w, 120, juce::Justification::centred, 1);
    Path letters;
    text.createPath (letters);
    // The gradient's limits, y 140 and 230, lie inside the text's box of 120 to 240, so the
    // shading covers the letters themselves and not the empty space around them.
    g.setGradientFill (ColourGradient (Colour (0xfff4f7fa), 0, 140, Colour (0xff8d97a3), 0, 230, false));
    g.fillPath (letters);

    g.setColour (Colour (0xffaebfcf));
    g.setFont (juce::Font (30.0f));
    // The separators are two-byte UTF-8 characters, so the text must be marked as UTF-8; a plain
    // char pointer is meant for ASCII.
    g.drawText (juce::String (juce::CharPointer_UTF8 ("editor  \xc2\xb7  librarian  \xc2\xb7  remote")), juce::Rectangle<float> (0, 250, w, 40), juce::Justification::centred);

    g.setColour (Colour (0x402f8fd0));
    g.fillRect (w * 0.5f - 180.0f, 306.0f, 360.0f, 2.0f);
}

//==============================================================================
// The multi selector's zone rows.

/** The box that shows a zone's program: a dark blue glass face with a lighter
    rim, left part readable under white text. */
void objectBox (Image& img, int)
{
    Graphics g (img);
    auto r = img.getBounds().toFloat().reduced (0.5f);
    fillVertical (g, r, Colour (0xff1d3f66), Colour (0xff0b1a2e), 4.0f);

    // The highlight is nearly white at the top and almost gone at 45 % of the height. Being
    // translucent, it keeps the blue dark enough for white text.
    auto gloss = r.reduced (2.0f).withHeight (r.getHeight() * 0.45f);
    g.setGradientFill (ColourGradient (Colour (0x33ffffff), gloss.getX(), gloss.getY(),
                                       Colour (0x02ffffff), gloss.getX(), gloss.getBottom(), false));
    g.fillRoundedRectangle (gloss, 3.0f);

    g.setColour (Colour (0xff4f86c6));
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
    g.setColour (Colour (0x66000000));
    g.drawRoundedRectangle (r.reduced (1.0f), 3.0f, 1.0f);
}

//==============================================================================
using Painter = void (*) (Image&, int);

// One row of the picture table, turned into data. The name becomes the file name and the variant
// is passed on to the painter unchanged, so its meaning depends on the painter.
struct Picture
{
    const char* name;
    int width, height;
    Painter painter;
    int variant;
};

// The table passes bare names: #name makes the first one a string, while the painter column must
// match a function declared above with the Painter signature. A row with an unknown painter
// therefore fails to compile.
#define VARESK_PICTURE_ROW(name, w, h, painter, variant) { #name, w, h, painter, variant },
const Picture pictures[] = { VARESK_PICTURES (VARESK_PICTURE_ROW) };
#undef VARESK_PICTURE_ROW

/** Writes the picture as PNG and as the block the plug-in embeds. The block
    holds the pixels the PNG reads back as: the PNG keeps straight alpha, and
    its round trip settles the premultiplied colours the widgets draw.
*/
bool writePicture (const Image& img, const juce::File& folder, const juce::String& name)
{
    // The PNG is built in memory first, so a picture that cannot be encoded leaves no half-written
    // file behind.
    juce::MemoryOutputStream png;
    if (! juce::PNGImageFormat().writeImageToStream (img, png))
        return false;

    // The false means that the stream reads the bytes in place, so png has to stay alive and
    // unchanged until decoding is done.
    juce::MemoryInputStream readBack (png.getData(), png.getDataSize(), false);
    const auto shown = juce::PNGImageFormat().decodeImage (readBack);
    const auto block = FlatPicture::encode (shown);

    // The checks stop at the first failure: nothing is written if decoding failed, but if only the
    // block cannot be saved, the new PNG is already in the folder.
    return shown.isValid()
        && folder.getChildFile (name + ".png").replaceWithData (png.getData(), png.getDataSize())
        && folder.getChildFile (name + ".pix").replaceWithData (block.getData(), block.getSize());
}
} // namespace

int main (int argc, char** argv)
{
    // Only the output folder is required. Wrong usage returns 2, which a calling build can tell
    // from 1, the result when a picture could not be written.
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: varesk_artwork <output folder> [bold font file]\n");
        return 2;
    }

    const juce::File out { juce::String (argv[1]) };
    out.createDirectory();

    // A missing or unreadable font file is not an error: the typeface stays null and the two
    // pictures with lettering fall back to the default font. For repeatable output the file has to
    // be given.
    if (argc > 2)
    {
        juce::MemoryBlock fontData;
        if (juce::File (juce::String (argv[2])).loadFileAsData (fontData))
            logoTypeface = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());
    }

    int failures = 0;
    for (auto& p : pictures)
    {
        // The last argument clears the picture to transparent. Painters that cover only part of
        // it, such as the shadows, frame corners and LEDs, depend on that for the pixels they
        // leave alone.
        Image img (Image::ARGB, p.width, p.height, true);
        p.painter (img, p.variant);
        // A failure is counted and the loop goes on, so one run names all the pictures that could
        // not be written.
        if (! writePicture (img, out, p.name))
        {
            std::fprintf (stderr, "varesk_artwork: cannot write %s\n", p.name);
            ++failures;
        }
    }

    // Releases the global typeface while main is still running instead of leaving it to the
    // destruction of static objects after it returns.
    logoTypeface = nullptr;
    return failures == 0 ? 0 : 1;
}
