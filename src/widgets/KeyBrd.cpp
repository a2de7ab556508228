/*
 * Lays out the on-screen keyboard: velocity indicator and wheels at the left, the piano pad beside
 * them and the octave strip above. The constructor makes all but the wheels, which setWheels takes
 * over from outside. setPosition then fits the pad, its visible keys and the strip to the given
 * width, and paint draws the background behind these children.
 */
#include "KeyBrd.h"

#include "VareskResources.h"
#include "widgets/LazyPicture.h"

namespace
{
    constexpr int padLeft = 180, padTop = 20, padHeight = 156;
    constexpr int keyboardSideWidth = 180, padMargin = 30;      // velocity and wheels on the left, a margin on the right
    constexpr int firstPadWidth = 786;                  // the pad of the main window's first layout (996 wide)
}

KeyBrd::KeyBrd (MidiCntrState& state, float s)
    : scale (s),
      pianoFrame (VARESK_LAZY_PICTURE (KeyBrd_pianoFrame)),
      wheelShadow (VARESK_LAZY_PICTURE (KeyBrd_wheelShadow_bevel))
{
    velocityIndicator = std::make_unique<VelIndClass> (&state);
    velocityIndicator->setBounds (0, 0, 70, 118);
    addAndMakeVisible (*velocityIndicator);

    pad = std::make_unique<PianoPad> (&state, (float) padLeft, (float) padTop, (float) firstPadWidth, (float) padHeight);
    pad->ScaleMe (1.0f);
    addAndMakeVisible (*pad);

    const float stripScale = 0.7f * s;
    octaveStrip = std::make_unique<OctaveKeyClass> (stripScale);
    // Each value is cut to whole pixels: at s = 1 the strip is 188 x 11 at (427, 7). setPosition
    // later replaces x and keeps y.
    octaveStrip->setBounds ((int) (610.0f * stripScale), (int) (11.0f * stripScale),
                            (int) ((float) (int) (269.0f * s) * stripScale), (int) (16.0f * stripScale));
    addAndMakeVisible (*octaveStrip);
}

KeyBrd::~KeyBrd() = default;

// Either wheel may be null, which leaves its place empty. The bounds are fixed pixels, not
// multiplied by scale.
void KeyBrd::setWheels (std::unique_ptr<juce::Component> pitch, std::unique_ptr<juce::Component> modulation)
{
    pitchWheel = std::move (pitch);
    modWheel = std::move (modulation);

    if (pitchWheel != nullptr)
    {
        pitchWheel->setBounds (86, 45, 31, 112);
        addAndMakeVisible (*pitchWheel);
    }

    if (modWheel != nullptr)
    {
        modWheel->setBounds (136, 45, 31, 112);
        addAndMakeVisible (*modWheel);
    }
}

void KeyBrd::setPosition (int y, int width, int height, int)
{
    posX = 16.0f;
    posY = (float) y;
    posW = (float) width;
    posH = (float) height;

    // Centred over the whole width, not over the pad: 996 wide with a 188-pixel strip gives x =
    // 404.
    octaveStrip->setTopLeftPosition ((width - octaveStrip->getWidth()) / 2, octaveStrip->getY());

    // At 280 or less the pad and its keys keep their previous layout. At 996 the pad gets 996 -
    // 180 - 30 = 786, the same as firstPadWidth.
    if (width - keyboardSideWidth > 100)
    {
        const int padWidth = width - keyboardSideWidth - padMargin;
        pad->padX = (float) padLeft;
        pad->padY = (float) padTop;
        pad->padW = (float) padWidth;
        pad->padH = (float) padHeight;

        // whole white keys only; a black key must not end the pad half shown
        const int shownLimit = (padWidth / PianoKey::whiteWidth) * PianoKey::whiteWidth;
        int lastShown = -1;

        // A key counts as shown by its left edge, so a black one may start before the limit and
        // run past it. With white keys 20 wide, say, a 786 pad has its limit at 780. Keys hidden
        // at a smaller width are shown again here.
        for (auto* key : pad->keys)
        {
            const bool shown = key->keyX < (float) shownLimit;
            key->setVisible (shown);
            if (shown)
                lastShown = juce::jmax (lastShown, key->keyIndex);
        }

        // keyIndex serves as the position in keys and keyKinds, so the three must stay in the same
        // order.
        if (lastShown >= 0 && pad->keyKinds[lastShown] == 1)
            pad->keys[lastShown]->setVisible (false);

        pad->applyBounds();
    }

    setBounds (16, y, width, height);
}

void KeyBrd::paint (juce::Graphics& g)
{
    const float s = scale;
    // Scales and cuts toward zero: at a scale of 0.7, 43 becomes 30 and 116 becomes 81.
    auto trunc = [s] (float v) { return (int) (v * s); };

    g.fillAll (juce::Colour (0xff111111));

    g.setColour (juce::Colours::black);
    g.drawImage (pianoFrame, 0, 0, (int) (s * (float) getWidth()), trunc (20), 0, 0, 1024, 24);

    // At scale 1 each shadow starts 1 pixel left of and 2 above its wheel from setWheels, and
    // reaches past it at the right and bottom. Moving a wheel means moving its shadow too.
    for (int x : { 85, 135 })
        g.drawImage (wheelShadow, trunc ((float) x), trunc (43), trunc (43), trunc (116),
                     0, 0, wheelShadow.get().getWidth(), wheelShadow.get().getHeight());
}
