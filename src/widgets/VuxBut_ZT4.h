#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/ListenerArray.h"
#include "widgets/vuxbutListener.h"

//==============================================================================
/** The push button of the whole editor. It reports every press to its
    listeners (last registered first) and never changes its own on-state: the
    owner sets `lit` for what the button stands for. Buttons act on mouse-down.

    The look is chosen by `style` (a ButtonStyle code):
      6   image bar with an LED          11  app-bar vector button
      7   dialog vector button (kept as 12)
      20  two-image button               23  wide button with a coloured lit face
      24  dark image button              25  light image button, black caption
      140 framework text button          other codes up to 100: plain bevelled box
    Clearing `imageLook` gives the image styles (6, 7, 20, 23, 24, 25) the
    plain look instead: a flat face of the same height, drawn from code, that
    the keypads and dialogs of the panels share.
    Message thread only.
*/
class VuxBut  : public juce::Component,
                public juce::Button::Listener
{
public:
    VuxBut (juce::String text, int id, int style, bool noPressedLook, float fontHeight, int faceHeight);
    ~VuxBut() override;

    /** Places the button; styles 6, 11, 12, 20, 23 and the drop shadow lay out
        from these stored values rather than from the component's own size.
    */
    void SetPosition (int x, int y, int w, int h)
    {
        posX = x; posY = y; posW = w; posH = h;

        if (style == 140 && innerButton != nullptr)
            innerButton->setBounds (0, -5, w, h + 3);

        setBounds (x, y, w, h);
    }

    void SetPosition (juce::Rectangle<int> r)      { SetPosition (r.getX(), r.getY(), r.getWidth(), r.getHeight()); }

    /** Called from an owner's paint, before the children paint: the soft
        shadow under a visible style-24 or style-25 button.
    */
    void DropShadow (juce::Graphics& g, int xOffset);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override {}
    void buttonClicked (juce::Button*) override;

    /** A press made by code (a transfer that ends, a key the panel handles):
        the listeners hear it as a click. The button may be deleted on return.
    */
    void press();

    //==============================================================================
    int id;
    ListenerArray<vuxbutListener> listeners;
    bool lit = false;
    int faceHeight;
    juce::String text;
    int hoverCode = 0;
    juce::uint32 lightEdgeColour = 0, darkEdgeColour = 0;
    int litVariant = 0;                     // style 23: lit image; generic look: idle face colour
    juce::uint32 downFaceColour = 0;
    juce::uint32 textColour = 0xffffffff;
    juce::uint32 downTextColour = 0;
    int style;
    float fontHeight;
    juce::TextButton* innerButton = nullptr;  // owned; style 140 only
    bool fireOnRelease = false;
    bool hasLed = false;
    bool noPressedLook;
    bool imageLook = true;                    // clear: the plain look for the image styles
    int posX = 0, posY = 0, posW = 0, posH = 0;
    int homeX = 0, homeY = 0;
    bool pressed = false;
    juce::Image images[6];

private:
    void reportToListeners();

    void drawCaption (juce::Graphics& g, juce::uint32 colour, int x, int y, int w, int h) const;

    void paintBarWithLed (juce::Graphics& g);
    void paintAppBar (juce::Graphics& g);
    void paintDialog (juce::Graphics& g);
    void paintWide (juce::Graphics& g);
    void paintPlainImage (juce::Graphics& g);
    void paintTwoImage (juce::Graphics& g);
    void paintGeneric (juce::Graphics& g);
    void paintPlain (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuxBut)
};
