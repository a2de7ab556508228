#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// Running the message loop from a test, for what happens there: timers,
// asynchronous updates, descriptors the loop watches.
namespace messageloop
{
    inline void pumpFor (int ms)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }

    /** Runs the message loop in small steps until the condition holds. */
    inline bool pumpUntil (std::function<bool()> condition, int timeoutMs = 3000)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounterHiRes() > end)
                return false;

            pumpFor (1);
        }

        return true;
    }
}
