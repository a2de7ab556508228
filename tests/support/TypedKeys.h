#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** Keys as a user types them, each handed to the component that takes the
    keys (a text field, or whatever holds the keyboard focus), one key press
    per character. Message thread only. */
namespace TypedKeys
{
    inline void type (juce::Component& target, const juce::String& text)
    {
        for (auto c : text)
            target.keyPressed (juce::KeyPress ((int) c, 0, c));
    }

    /** A key without a character: Return, Escape. Returns whether it was taken. */
    inline bool press (juce::Component& target, int keyCode)
    {
        return target.keyPressed (juce::KeyPress (keyCode));
    }
}
