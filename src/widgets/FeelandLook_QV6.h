#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/QV6_LookAndFeel.h"

//==============================================================================
/** The shared look of every panel: the five panel colours, three panel
    textures, the eight-piece list frame and the painters that draw them,
    with the application look (the embedded typefaces) while it is built.
    The controller state holds one that is built on first use by an editor:
    an instance that never opens one loads no typeface (loading one makes the
    framework scan every system font) and decodes no picture. Never shown.
    Message thread only.
*/
class FeelAndLook  : public juce::Component
{
public:
    /** Built at once. */
    FeelAndLook();

    /** Builds nothing until built() is first called (the painters call it). */
    struct OnFirstUse {};
    explicit FeelAndLook (OnFirstUse);

    ~FeelAndLook() override;

    /** Installs the application look and loads the textures on the first
        call; returns this. */
    FeelAndLook& built();
    bool isBuilt() const noexcept      { return look != nullptr; }

    /** A picture that does not change while the process runs, drawn by
        compose into a cleared w x h image once and kept for every later
        caller (the next editor of any instance finds it), by name and size.
        A picture that compose covers with opaque pixels can do without an
        alpha channel (RGB): drawing it is then a copy. */
    juce::Image composedOnce (const juce::String& name, int w, int h,
                              const std::function<void (juce::Graphics&)>& compose,
                              juce::Image::PixelFormat format = juce::Image::ARGB);

    /** A region of a kept picture (one composedOnce gave, a cut of one, a
        decoded picture a widget holds) as an image of its own, made once per
        process and kept beside its source: a widget that keeps its own copy
        of the backdrop under it takes this one, so a reopening editor copies
        no pixels. Nobody draws into it.

        At the region's own size it is a plain copy, without an alpha channel
        where every pixel is opaque (drawing it is then a copy too); with a
        size, the region drawn scaled to it, as drawImage would draw it there.
        Only the part of the area inside the source is cut; none gives a null
        image.
    */
    juce::Image cutOnce (const juce::Image& source, juce::Rectangle<int> area,
                         juce::Point<int> scaledSize = {});

    /** How many regions cutOnce has copied in this process so far. */
    int cutCount() const;

    /** Fills (x, y, w, h) with the texture that belongs to the colour (shown
        at half size in tiles from the panel's own top-left corner), or with
        the colour itself; optionally a one-pixel bevel.
    */
    void Make_QV6_ColorPanel (juce::Graphics& g, int x, int y, int w, int h, juce::uint32 colour, bool bevel);

    /** The raised edge a bevelled panel has: dark at the right and bottom, light at the left and top. */
    static void drawBevel (juce::Graphics& g, int x, int y, int w, int h);

    /** The black plate behind a small LCD, centred on (x, y, innerW, innerH). */
    void MakeLCDFrame (juce::Graphics& g, int x, int y, int w, int h, int innerW, int innerH);

    /** The eight-piece frame around (x, y, w, h); loads the pieces on first use. */
    void MakeRamka (juce::Graphics& g, int x, int y, int w, int h);

    /** A titled column frame, always 210 pixels high (h is not used). */
    void Frame_It (juce::Graphics& g, int x, int y, int w, int h, const juce::String& title);

    const juce::uint32 mainPanelColour     = 0xff10181e;
    const juce::uint32 selectorPanelColour = 0xff2a2a2a;
    const juce::uint32 infoPanelColour     = 0xff202328;
    const juce::uint32 controlsPanelColour = 0xff141414;
    const juce::uint32 barPanelColour      = 0xff191919;

    juce::Image brightTexture, darkTexture, panelTexture;

    juce::Image frameTopLeft, frameTopRight, frameBottomRight, frameBottomLeft;
    juce::Image frameTop, frameBottom, frameLeft, frameRight;
    bool frameLoaded = false;

    /** Textured panels are composed at twice their size; the result is kept
        per size and colour, so a repaint only draws it (panels repaint at a
        handful of sizes). The oldest entry goes when the cache is full.
    */
    struct ComposedPanel
    {
        int width, height;
        juce::uint32 colour;
        juce::Image image;
    };
    juce::Array<ComposedPanel> composedPanels;
    static constexpr int maxComposedPanels = 8;

    /** How many textured panels were composed so far (each cache miss). */
    int composedCount = 0;

    /** The panel frame (edges, outer and inner corners), the brushed texture
        and the gloss. Loaded once for every panel that draws them: a panel
        calls loadPanelImages when panelImagesLoaded is still clear.
    */
    juce::Image panelEdgeTop, panelEdgeBottom, panelEdgeLeft, panelEdgeRight;
    juce::Image panelCornerTopLeft, panelCornerTopRight, panelCornerBottomLeft, panelCornerBottomRight;
    juce::Image panelInnerTopLeft, panelInnerTopRight, panelInnerBottomLeft, panelInnerBottomRight;
    juce::Image brushedTexture, panelGloss;
    bool panelImagesLoaded = false;

    void loadPanelImages();

private:
    const juce::Image* textureFor (juce::uint32 colour) const;
    const juce::Image& composedPanel (int w, int h, juce::uint32 colour, const juce::Image& texture);

    struct KeptPictures;
    std::unique_ptr<juce::SharedResourcePointer<QV6_LookAndFeel>> look;
    std::unique_ptr<juce::SharedResourcePointer<KeptPictures>> keptPictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeelAndLook)
};
