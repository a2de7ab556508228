/*
 * Holds a one-shot callback back until the stored due time has passed, restarting the timer for
 * whatever remains.
 */
#include "NeverEarlyTimer.h"

#include <cmath>

void NeverEarlyTimer::startOneShot (int ms)
{
    // Set before the timer starts, so that a prompt callback already measures against the new
    // time.
    dueMs = juce::Time::getMillisecondCounterHiRes() + ms;
    startTimer (ms);
}

bool NeverEarlyTimer::waitOutIfEarly()
{
    const auto remainingMs = dueMs.load() - juce::Time::getMillisecondCounterHiRes();

    if (remainingMs <= 0.0)
        return false;

    startTimer (juce::jmax (1, (int) std::ceil (remainingMs)));
    return true;
}

void NeverEarlyTimer::timerCallback()
{
    if (waitOutIfEarly())
        return;

    stopTimer();
    whenDue();
}
