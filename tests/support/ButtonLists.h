#pragma once

// A button of a panel's list, found the way a user finds it: by its text.

#include <gtest/gtest.h>

#include "widgets/VuxBut_ZT4.h"

/** The button of a list with this text. */
inline VuxBut& buttonWithText (juce::OwnedArray<VuxBut>& buttons, const juce::String& text)
{
    for (auto* b : buttons)
        if (b->text == text)
            return *b;

    ADD_FAILURE() << "no button " << text;
    return *buttons.getFirst();
}
