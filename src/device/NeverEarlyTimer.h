#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

//==============================================================================
/** A one-shot timer that never fires before its time. The framework's shared
    timer thread may call a (re)started timer up to one of its ticks early,
    and sooner after a quiet spell; a user-visible wait (a debounce, a close,
    the instrument's time to store an object) must last its full length, so
    an early call waits out the rest, rounded up to whole milliseconds.

    startOneShot may be called on any thread; whenDue runs on the message
    thread, with the timer already stopped.
*/
class NeverEarlyTimer  : public juce::Timer
{
public:
    /** (Re)starts the wait: whenDue runs once, ms from now. */
    void startOneShot (int ms);

    /** True when called before the time is due; the timer then waits out the
        rest. For an owner that checks again under its own lock, because a
        restart on another thread may have moved the time on meanwhile.
    */
    bool waitOutIfEarly();

protected:
    virtual void whenDue() = 0;

private:
    void timerCallback() final;

    std::atomic<double> dueMs { 0.0 };      // high-resolution millisecond counter
};
