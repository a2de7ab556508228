#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The listener arrays of the library window's components: changed under the
    array's own lock (a listener is added only when absent), called without it,
    last registered first. A walk stops when a listener deleted the component
    that owns the array, and skips the places of listeners removed meanwhile.
    Message thread. */
template <typename Listener>
using LibListenerArray = juce::Array<Listener*, juce::CriticalSection>;

template <typename Listener, typename Call>
void callLastFirst (juce::Component& owner, LibListenerArray<Listener>& listeners, Call&& call)
{
    juce::Component::SafePointer<juce::Component> alive (&owner);

    for (int i = listeners.size(); --i >= 0;)
    {
        if (i >= listeners.size())
            continue;

        call (*listeners.getUnchecked (i));

        if (alive == nullptr)
            return;
    }
}
