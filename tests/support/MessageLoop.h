#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <thread>

// Running the message loop from a test, for what happens there: timers,
// asynchronous updates, descriptors the loop watches.
//
// A test that expects something asynchronous waits for it (pumpUntil,
// waitUntil), never for a fixed time: a machine busy with other work, or a
// sanitizer's slowdown, stretches every step. The deadline only ends a test
// that would fail anyway, so it is generous, and longer in a sanitizer build.
namespace messageloop
{
    /** How long a wait for a condition may take before the test gives up. */
    constexpr int deadlineMs()
    {
       #if defined (__SANITIZE_THREAD__) || defined (__SANITIZE_ADDRESS__)
        return 180000;
       #else
        return 60000;
       #endif
    }

    /** Runs the message loop for this long: only for checks that something
        does not happen, never before checking that something did. */
    inline void pumpFor (int ms)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }

    /** Runs the message loop in small steps until the condition holds. */
    inline bool pumpUntil (std::function<bool()> condition, int timeoutMs = deadlineMs())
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

    /** Waits off the message loop (for another thread's work) until the
        condition holds. */
    inline bool waitUntil (std::function<bool()> condition, int timeoutMs = deadlineMs())
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounterHiRes() > end)
                return false;

            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }

        return true;
    }
}
