#pragma once

#include <juce_graphics/juce_graphics.h>

// Painters of the program panel's two front-panel faces (PanelFaces.cpp).
namespace panelfaces
{
    /** The organ face: wells for the switches and slots for the drawbars,
        under the places the program panel gives its controls. */
    void organFace (juce::Image& img, int variant);

    /** The synthesizer face; its trim strip is the divider of the panel. */
    void synthFace (juce::Image& img, int variant);
}
