#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/LazyPicture.h"

//==============================================================================
/** The control images that several widgets share: the wide two-state button,
    the knob film strips and the knob's shadow, the fader caps, the channel
    view picture and the piano keys. The controller state holds one that
    outlives every editor window; each image is decoded when a widget first
    draws it, so an instance that never opens an editor decodes none and an
    editor decodes only what it shows. Never shown.
*/
class VuxResor  : public juce::Component
{
public:
    /** Built from the start. */
    VuxResor();

    /** Not built until built() is first called. */
    struct OnFirstUse {};
    explicit VuxResor (OnFirstUse);

    ~VuxResor() override;

    /** Message thread: returns this, marked as asked for by an editor. */
    VuxResor& built();
    bool isBuilt() const noexcept      { return loaded; }

    /** One fader cap with its shadow: capColour 0, 1 or 2 picks the cap; any
        other value draws the shadow only. x is not scaled, y is.
    */
    void Draw_Sliders (juce::Graphics& g, int x, int y, bool pressed, float scale, int capColour);

    // Message thread only: each decodes on its first use.
    const LazyPicture wideButtonFrame;      // 200x50, frame of the wide two-state button
    const LazyPicture wideButtonOff;        // 200x50, its unlit face
    const LazyPicture wideButtonOnCyan;     // 200x50, its lit face
    const LazyPicture knobStrip;            // 7133x108, 64 frames of 108x108 side by side
    const LazyPicture knobShadow;           // 48x48
    const LazyPicture sliderCaps;           // 300x128, 86x44 caps 100 px apart
    const LazyPicture smallKnobStrip;       // 1651x25, 64 frames of 25x25 side by side
    const LazyPicture smallThumb;           // 8x4
    const LazyPicture channelView;          // 240x79
    const LazyPicture keyWhiteUp, keyWhiteDn;   // 25x152
    const LazyPicture keyBlackUp, keyBlackDn;   // 16x100

private:
    bool loaded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuxResor)
};
