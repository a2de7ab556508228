#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The listener lists of the widgets, panels and library window: changed
    under the array's own lock (a listener is added only when absent), called
    without it, last registered first. Message thread.
*/
template <typename Listener>
using ListenerArray = juce::Array<Listener*, juce::CriticalSection>;

/** Calls every listener, last registered first. A listener may remove itself
    or others (their places are skipped), or delete the component that owns
    the list: the walk then stops without touching it again. The array's lock
    is held only to read an entry, never while a listener runs.
*/
template <typename Listener, typename Call>
void callLastFirst (juce::Component& owner, ListenerArray<Listener>& listeners, Call&& call)
{
    juce::Component::SafePointer<juce::Component> alive (&owner);

    for (int i = listeners.size(); --i >= 0;)
    {
        if (auto* listener = listeners[i])
        {
            call (*listener);

            if (alive == nullptr)
                return;
        }
    }
}
