#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

//==============================================================================
/** A message-thread poll for work that other threads raise (flags beside a
    queue), which sleeps while there is none.

    While work keeps coming it looks every periodMs, so a burst is handled in
    rounds rather than item by item. A look that finds nothing puts it to
    sleep: no timer runs and the message thread is not woken at all. A thread
    that raises work calls raised(), which wakes a sleeping poll at once
    through an event the message loop watches (the host's run loop, in a
    plug-in), without waiting for the message thread and without allocating.
    Where the framework gives no such event (other than Linux), it never
    sleeps and simply looks every periodMs.
*/
class WakeablePoll  : private juce::Timer
{
public:
    /** look runs on the message thread and says whether it found work. */
    WakeablePoll (int periodMs, std::function<bool()> look);
    ~WakeablePoll() override;

    /** Any thread, after its work is raised: never waits, never allocates.
        Only a call that finds the poll asleep does more than one atomic
        exchange: one write to the event descriptor, which never blocks. */
    void raised() noexcept;

    /** Message thread: look within periodMs even when nothing is raised
        (e.g. work left waiting has become something a look can handle). */
    void resume();

    /** Message thread: no more looks, e.g. while its owner is being destroyed. */
    void stop();

    /** Whether it has fallen asleep (no timer running). */
    bool isSleeping() const noexcept     { return sleeping.load(); }

private:
    void timerCallback() override;
    void woken();
    void fallAsleep();

    const int periodMs;
    std::function<bool()> look;
    std::atomic<bool> sleeping { false };
    int wakeEvent = -1;                 // an eventfd the message loop watches; -1 without one
    bool watched = false;               // whether the message loop watches it
    bool stopped = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WakeablePoll)
};
