/*
 * Paints the panels, bevels and frames of the editors and keeps the costly pictures, so that a
 * repaint or a reopened editor mostly just draws them. built() comes first: it takes a share in
 * the application look and in KeptPictures, then decodes the three textures. composedOnce and
 * cutOnce store their results in KeptPictures, which all built looks of the process share, while
 * composedPanel has a small cache of its own in each object. Images are handles to shared pixels,
 * so returning one from a cache copies no pixels.
 */
#include "FeelandLook_QV6.h"

#include "VareskResources.h"
#include "widgets/PictureList.h"

#include <map>
#include <tuple>

//==============================================================================
/** The pictures composed once per process: alive while any built look holds
    them, so they go with the framework's own caches when the last instance
    closes. */
struct FeelAndLook::KeptPictures
{
    struct Entry
    {
        juce::String name;
        // The size as asked for, not as made: a request for 0 x 0 is kept as 0 x 0 though its
        // image is 1 x 1, so the same request finds it again.
        int width, height;
        juce::Image image;
    };

    // Searched from the front and not limited in number: entries stay until the last built look is
    // gone.
    juce::Array<Entry> entries;

    /** Regions cut from a kept picture. An entry holds its source, so the
        source's pixel data (the key) cannot be freed and reused by another
        picture while the entry lives. */
    struct Cut
    {
        juce::Image source;
        juce::Image image;
    };

    using CutKey = std::tuple<const juce::ImagePixelData*, int, int, int, int, int, int>;
    // The key is the source's pixel data, then x, y, width and height of the clipped area, then
    // the scaled size, which is 0, 0 for a plain copy.
    std::map<CutKey, Cut> cuts;
    int cutCount = 0;
};

namespace
{
    // Valid for ARGB data alone, since the cast takes four bytes per pixel as they lie; callers
    // check the format first.
    const juce::PixelARGB& argbAt (const juce::Image::BitmapData& pixels, int x, int y)
    {
        return *reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y));
    }

    // Stops at the first pixel whose alpha is below 255, so a picture with a clear corner costs
    // next to nothing and an opaque one is read whole.
    bool isOpaque (const juce::Image::BitmapData& argb)
    {
        for (int y = 0; y < argb.height; ++y)
            for (int x = 0; x < argb.width; ++x)
                if (argbAt (argb, x, y).getAlpha() != 0xff)
                    return false;

        return true;
    }

    /** The pixels of an area inside an image, row by row: no blending, the
        source's kind of image; without an alpha channel when all are opaque,
        written so at once (no copy with alpha made first and converted). */
    juce::Image copyOf (const juce::Image& source, juce::Rectangle<int> area)
    {
        // The area must lie inside the source; cutOnce has clipped it before the call.
        const juce::Image::BitmapData from (source, area.getX(), area.getY(), area.getWidth(), area.getHeight());
        // The format is tested first, so isOpaque reads ARGB pixels and nothing else.
        const bool dropAlpha = source.getFormat() == juce::Image::ARGB && isOpaque (from);
        // Not cleared, because the loop below writes every pixel.
        juce::Image copy (dropAlpha ? juce::Image::RGB : source.getFormat(), area.getWidth(), area.getHeight(), false,
                          *source.getPixelData()->createType());
        juce::Image::BitmapData to (copy, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < area.getHeight(); ++y)
        {
            if (! dropAlpha)
            {
                // Row by row, because the two images may space their lines differently: a region
                // of a wide picture has that picture's line stride. 100 ARGB pixels are 400 bytes,
                // whatever the stride.
                std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (area.getWidth() * from.pixelStride));
                continue;
            }

            // Dropping the alpha changes no colour here: at alpha 255 the premultiplied values
            // equal the plain ones.
            for (int x = 0; x < area.getWidth(); ++x)
                reinterpret_cast<juce::PixelRGB*> (to.getPixelPointer (x, y))->set (argbAt (from, x, y));
        }

        return copy;
    }

    juce::Image scaledCopyOf (const juce::Image& source, juce::Rectangle<int> area, juce::Point<int> size)
    {
        // Cleared, since drawImage blends onto what is there and would otherwise mix in leftover
        // memory. The result stays ARGB even for an opaque source.
        juce::Image copy (juce::Image::ARGB, size.x, size.y, true, *source.getPixelData()->createType());
        juce::Graphics g (copy);
        g.drawImage (source, 0, 0, size.x, size.y, area.getX(), area.getY(), area.getWidth(), area.getHeight());
        return copy;
    }
}

//==============================================================================
FeelAndLook::FeelAndLook()
{
    built();
}

FeelAndLook::FeelAndLook (OnFirstUse) {}

FeelAndLook& FeelAndLook::built()
{
    // look doubles as the built flag. It is set in the same call as keptPictures, so painters can
    // call this each time at the cost of one test.
    if (isBuilt())
        return *this;

    // The first pointer in the process creates the shared object, later ones share it, and the
    // last one released destroys it.
    look = std::make_unique<juce::SharedResourcePointer<QV6_LookAndFeel>>();
    keptPictures = std::make_unique<juce::SharedResourcePointer<KeptPictures>>();

    brightTexture = PictureList::load (resource_FeelAndLook_qv6_color_bright_pix, resource_FeelAndLook_qv6_color_bright_pix_size);
    darkTexture   = PictureList::load (resource_FeelAndLook_qv6_color_dark_pix, resource_FeelAndLook_qv6_color_dark_pix_size);
    panelTexture  = PictureList::load (resource_FeelAndLook_qv6_color_panel_pix, resource_FeelAndLook_qv6_color_panel_pix_size);
    return *this;
}

// Defined here because destroying keptPictures needs the full KeptPictures type, which the header
// only declares.
FeelAndLook::~FeelAndLook() = default;

// On a hit, compose and format are ignored. A name must therefore stand for one picture at a given
// size: a second caller with the same name and size gets the first one's image.
juce::Image FeelAndLook::composedOnce (const juce::String& name, int w, int h,
                                       const std::function<void (juce::Graphics&)>& compose,
                                       juce::Image::PixelFormat format)
{
    auto& kept = (*built().keptPictures)->entries;

    for (auto& e : kept)
        if (e.name == name && e.width == w && e.height == h)
            return e.image;

    // An image needs at least one pixel each way, so a width or height of 0 or less becomes 1.
    juce::Image image (format, juce::jmax (1, w), juce::jmax (1, h), true);
    {
        // The inner scope ends the drawing context before the image is stored and handed out.
        juce::Graphics g (image);
        compose (g);
    }

    // Added after compose has run. compose may itself ask for a picture of another name, as kept
    // refers to the array and not to an entry that could move.
    kept.add ({ name, w, h, image });
    return image;
}

juce::Image FeelAndLook::cutOnce (const juce::Image& source, juce::Rectangle<int> area, juce::Point<int> scaledSize)
{
    auto& kept = built().keptPictures->getObject();
    // Clipping comes before the key, so areas that differ only outside the source share one cut:
    // in a 100 x 50 source, (90, 0, 20, 10) becomes (90, 0, 10, 10). A null source has empty
    // bounds and returns just below, before its pixel data is used.
    area = area.getIntersection (source.getBounds());

    if (area.isEmpty())
        return {};

    // A size with a side of 0 or less, or equal to the clipped area, counts as unscaled. A 40 x 20
    // area asked for at 40 x 20 thus shares its entry with the same area asked for without a size.
    const bool scaled = scaledSize.x > 0 && scaledSize.y > 0 && scaledSize != juce::Point<int> (area.getWidth(), area.getHeight());
    // The source is known by its pixel data's address, not its content, so drawing into a source
    // after a cut does not renew the cut.
    const KeptPictures::CutKey key { source.getPixelData(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                     scaled ? scaledSize.x : 0, scaled ? scaledSize.y : 0 };

    if (auto found = kept.cuts.find (key); found != kept.cuts.end())
        return found->second.image;

    const auto image = scaled ? scaledCopyOf (source, area, scaledSize) : copyOf (source, area);
    ++kept.cutCount;
    kept.cuts[key] = { source, image };
    return image;
}

// Gives 0 for a look not yet built, rather than building it just to be asked.
int FeelAndLook::cutCount() const
{
    return keptPictures != nullptr ? keptPictures->getObject().cutCount : 0;
}

// The match is exact, alpha included. Of the five panel colours in the header only infoPanelColour
// has a texture; the others give nullptr and are filled flat.
const juce::Image* FeelAndLook::textureFor (juce::uint32 colour) const
{
    switch (colour)
    {
        case 0xff202328: return &brightTexture;
        case 0xff191a1e: return &darkTexture;
        case 0xff424450: return &panelTexture;
        default:         return nullptr;
    }
}

// The reference points into composedPanels, where the next miss may move or remove the entry, so
// it must be used at once.
const juce::Image& FeelAndLook::composedPanel (int w, int h, juce::uint32 colour, const juce::Image& texture)
{
    for (auto& p : composedPanels)
        if (p.width == w && p.height == h && p.colour == colour)
            return p.image;

    // Tiles are laid at their full size on a double-size image, which the caller draws at half.
    // For w = 100 the image is 200 wide; a 64-pixel texture starts at 0, 64, 128 and 192, the last
    // tile is cut at 200, and each full tile shows 32 wide.
    juce::Image image (juce::Image::ARGB, 2 * w, 2 * h, true);
    {
        juce::Graphics gi (image);
        gi.setColour (juce::Colours::black);
        // At least 1, as a step of 0 would keep the loops from ending.
        const int step = juce::jmax (1, texture.getWidth());
        const int rowStep = juce::jmax (1, texture.getHeight());
        for (int i = 0; i < 2 * w; i += step)
            for (int j = 0; j < 2 * h; j += rowStep)
                gi.drawImageAt (texture, i, j);
    }

    // Entries go in order of composing, not of use: a hit does not move its entry, so a ninth
    // panel pushes out the first composed.
    if (composedPanels.size() >= maxComposedPanels)
        composedPanels.remove (0);

    ++composedCount;
    composedPanels.add ({ w, h, colour, image });
    return composedPanels.getReference (composedPanels.size() - 1).image;
}

void FeelAndLook::Make_QV6_ColorPanel (juce::Graphics& g, int x, int y, int w, int h, juce::uint32 colour, bool bevel)
{
    built();
    g.setColour (juce::Colours::black);

    auto* texture = textureFor (colour);
    // Also covers a texture that gave no valid image: the panel is then filled with its plain
    // colour.
    if (texture == nullptr || ! texture->isValid())
    {
        g.setColour (juce::Colour (colour));
        g.fillRect (x, y, w, h);
    }
    else if (w > 0 && h > 0)
    {
        auto& composed = composedPanel (w, h, colour, *texture);
        g.drawImage (composed, x, y, w, h, 0, 0, 2 * w, 2 * h);
    }

    // Drawn last, over the outermost pixels of the fill.
    if (bevel)
        drawBevel (g, x, y, w, h);
}

void FeelAndLook::drawBevel (juce::Graphics& g, int x, int y, int w, int h)
{
    // The dark lines stop one pixel short and the light ones, drawn after, run full length, so
    // light wins the top-right and bottom-left corners. For 100 x 50 at (0, 0) the dark lines end
    // at (98, 49) and (99, 48), and pixel (99, 49) keeps the panel's fill.
    g.setColour (juce::Colours::black);
    g.drawRect (x, y + h - 1, w - 1, 1, 1);
    g.drawRect (x + w - 1, y, 1, h - 1, 1);
    g.setColour (juce::Colour (0xff575c63));
    g.drawRect (x, y, w, 1, 1);
    g.drawRect (x, y, 1, h, 1);
}

void FeelAndLook::MakeLCDFrame (juce::Graphics& g, int x, int y, int w, int h, int innerW, int innerH)
{
    g.setColour (juce::Colours::black);
    // Half the surplus goes on each side: w = 110 around innerW = 100 at x = 20 starts at 15. An
    // odd surplus leaves its extra pixel at the right or bottom.
    g.fillRect (x - (w - innerW) / 2, y - (h - innerH) / 2, w, h);
}

void FeelAndLook::MakeRamka (juce::Graphics& g, int x, int y, int w, int h)
{
    // A flag apart from built(), so a look that draws no list frame does not decode its eight
    // pieces.
    if (! frameLoaded)
    {
        built();
        frameTopLeft     = PictureList::load (resource_FeelAndLook_gridFrame_tl_pix, resource_FeelAndLook_gridFrame_tl_pix_size);
        frameTopRight    = PictureList::load (resource_FeelAndLook_gridFrame_tr_pix, resource_FeelAndLook_gridFrame_tr_pix_size);
        frameBottomRight = PictureList::load (resource_FeelAndLook_gridFrame_br_pix, resource_FeelAndLook_gridFrame_br_pix_size);
        frameBottomLeft  = PictureList::load (resource_FeelAndLook_gridFrame_bl_pix, resource_FeelAndLook_gridFrame_bl_pix_size);
        frameTop         = PictureList::load (resource_FeelAndLook_gridFrame_t_pix, resource_FeelAndLook_gridFrame_t_pix_size);
        frameBottom      = PictureList::load (resource_FeelAndLook_gridFrame_b_pix, resource_FeelAndLook_gridFrame_b_pix_size);
        frameLeft        = PictureList::load (resource_FeelAndLook_gridFrame_l_pix, resource_FeelAndLook_gridFrame_l_pix_size);
        frameRight       = PictureList::load (resource_FeelAndLook_gridFrame_r_pix, resource_FeelAndLook_gridFrame_r_pix_size);
        frameLoaded = true;
    }

    g.setColour (juce::Colours::black);

    // Each corner reaches 6 pixels outside the rectangle and 4 inside.
    g.drawImage (frameTopLeft,     x - 6,     y - 6,     10, 10, 0, 0, 10, 10);
    g.drawImage (frameTopRight,    x + w - 4, y - 6,     10, 10, 0, 0, 10, 10);
    g.drawImage (frameBottomRight, x + w - 4, y + h - 4, 10, 10, 0, 0, 10, 10);
    g.drawImage (frameBottomLeft,  x - 6,     y + h - 4, 10, 10, 0, 0, 10, 10);

    // The sides fill the gap between the corners, 4 thick, with 2 pixels free between them and the
    // rectangle. Each strip is stretched or squeezed along its length: for h = 100, 425 source
    // rows go into 92.
    g.drawImage (frameLeft,   x - 6,     y + 4, 4, h - 8, 0, 0, 4, 425);
    g.drawImage (frameRight,  x + w + 2, y + 4, 4, h - 8, 0, 0, 4, 425);
    g.drawImage (frameTop,    x + 4, y - 6,     w - 8, 4, 0, 0, 267, 4);
    g.drawImage (frameBottom, x + 4, y + h + 2, w - 8, 4, 0, 0, 267, 4);
}

void FeelAndLook::Frame_It (juce::Graphics& g, int x, int y, int w, int /*h*/, const juce::String& title)
{
    constexpr int columnHeight = 210;
    Make_QV6_ColorPanel (g, x, y, w, columnHeight, controlsPanelColour, false);

    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::bold));
    g.setColour (juce::Colours::white);
    g.drawText (title, x, y, w, 18, juce::Justification::centred, true);

    g.drawRect (x, y, 2, columnHeight, 1);
    g.drawRect (x + w - 2, y, 2, columnHeight, 1);

    // The grey bars are 3 wide and cover the white 2-pixel lines, which can show only at the
    // rounded ends.
    g.setColour (juce::Colour (0xffd9d9d9));
    g.fillRoundedRectangle ((float) x, (float) y, 3.0f, (float) columnHeight, 2.0f);
    g.fillRoundedRectangle ((float) (x + w - 3), (float) y, 3.0f, (float) columnHeight, 2.0f);
}

void FeelAndLook::loadPanelImages()
{
    built();
    panelEdgeTop           = PictureList::load ("FeelAndLook_mvpanel_t_orbel");
    panelEdgeBottom        = PictureList::load ("FeelAndLook_mvpanel_b_orbel");
    panelEdgeLeft          = PictureList::load ("FeelAndLook_mvpanel_l_orbel");
    panelEdgeRight         = PictureList::load ("FeelAndLook_mvpanel_r_orbel");
    panelCornerTopLeft     = PictureList::load ("FeelAndLook_mvpanel_tl_orbel");
    panelCornerTopRight    = PictureList::load ("FeelAndLook_mvpanel_tr__orbel");
    panelCornerBottomLeft  = PictureList::load ("FeelAndLook_mvpanel_bl_orbel");
    panelCornerBottomRight = PictureList::load ("FeelAndLook_mvpanel_br_orbel");
    panelInnerTopLeft      = PictureList::load ("FeelAndLook_mvpanel_i_tl_orbel");
    panelInnerTopRight     = PictureList::load ("FeelAndLook_mvpanel_i_tr_orbel");
    panelInnerBottomLeft   = PictureList::load ("FeelAndLook_mvpanel_i_bl_orbel");
    panelInnerBottomRight  = PictureList::load ("FeelAndLook_mvpanel_i_br_orbel");
    brushedTexture         = PictureList::load ("BrushedAl_topPortion_noGloss");
    panelGloss             = PictureList::load ("FeelAndLook_mvpanel_gloss");
    // Set whatever the loads returned, so callers that test it do not ask again.
    panelImagesLoaded = true;
}
