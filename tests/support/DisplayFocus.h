#pragma once

#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The display gives its keyboard focus to one window at a time, and every
// test that runs beside this one on the same display asks for it too. A
// component takes the focus only while its window holds the display's, so a
// step that gives it (a click in a field, a prompt that asks for its field)
// can lose to a neighbour that asked at the same moment. Such a step is
// repeated until the component holds the focus; one that never gives it still
// fails at the loop's deadline.
namespace displayfocus
{
    inline bool giveUntilHeld (juce::Component& target, std::function<void()> give)
    {
        return messageloop::pumpUntil ([&]
        {
            if (! target.hasKeyboardFocus (false))
                give();

            return target.hasKeyboardFocus (false);
        });
    }
}
