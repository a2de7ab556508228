#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The control images that several widgets share: the wide two-state button,
    the knob film strips and the knob's shadow, the fader caps, the channel
    view picture and the piano keys. The controller state holds one that
    outlives every editor window and loads its images on first use by an
    editor: an instance that never opens one decodes none. Never shown.
*/
class VuxResor  : public juce::Component
{
public:
    /** With its images loaded. */
    VuxResor();

    /** Loads nothing until built() is first called. */
    struct OnFirstUse {};
    explicit VuxResor (OnFirstUse);

    ~VuxResor() override;

    /** Message thread: loads the images on the first call; returns this. */
    VuxResor& built();
    bool isBuilt() const noexcept      { return loaded; }

    /** One fader cap with its shadow: capColour 0, 1 or 2 picks the cap; any
        other value draws the shadow only. x is not scaled, y is.
    */
    void Draw_Sliders (juce::Graphics& g, int x, int y, bool pressed, float scale, int capColour);

    juce::Image wideButtonFrame;      // 200x50, frame of the wide two-state button
    juce::Image wideButtonOff;        // 200x50, its unlit face
    juce::Image wideButtonOnCyan;     // 200x50, its lit face
    juce::Image knobStrip;            // 7133x108, 64 frames of 108x108 side by side
    juce::Image knobShadow;           // 48x48
    juce::Image sliderCaps;           // 300x128, 86x44 caps 100 px apart
    juce::Image smallKnobStrip;       // 1651x25, 64 frames of 25x25 side by side
    juce::Image smallThumb;           // 8x4
    juce::Image channelView;          // 240x79
    juce::Image keyWhiteUp, keyWhiteDn;   // 25x152
    juce::Image keyBlackUp, keyBlackDn;   // 16x100

private:
    bool loaded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuxResor)
};
