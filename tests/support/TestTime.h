#pragma once

// Time as the tests and the emulated instrument measure it and let it pass.

#include <juce_events/juce_events.h>

/** The clock the emulated instrument stamps its messages with. */
inline double nowMs()    { return juce::Time::getMillisecondCounterHiRes(); }

/** Runs the message loop for this long. */
inline void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
