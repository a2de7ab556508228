#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

#include "widgets/VuxBut_ZT4.h"

//==============================================================================
/** The look of a kind of push button: a VuxBut style drawn with its caption's
    font height and its face height. Buttons of one kind look alike wherever
    they stand, so each kind is named once here. */
struct ButtonFace
{
    int style;
    float fontHeight = 12.0f;
    int faceHeight = 20;

    /** A button wearing this face, with the style's pressed look. */
    std::unique_ptr<VuxBut> make (juce::String text, int id) const
    {
        return std::make_unique<VuxBut> (std::move (text), id, style, false, fontHeight, faceHeight);
    }
};

/** The faces and control styles the editor's panels and windows share. */
namespace ControlFaces
{
    constexpr ButtonFace windowButton { 140 };     // the MIDI setup and the receive and transmit window
    constexpr ButtonFace dialogButton { 7 };       // the virtual-parameter table and the write dialog
    constexpr ButtonFace selectorButton { 6 };     // the object selectors

    /** What a controller's control is drawn as: a knob, or a two-state switch. */
    constexpr int knobStyle = 3, switchStyle = 13;

    /** The captions and texts of the MIDI windows. */
    constexpr juce::uint32 windowTextColour = 0xfff3f3f3;

    /** How often a held scroll arrow of a list steps again. */
    constexpr int repeatIntervalMs = 200;
}
