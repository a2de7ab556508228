#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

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

    It may be destroyed on any thread (a host releases instances where it
    likes, JUCE's VST3 wrapper under the message lock): once stop() or the
    destructor has returned, no wake reaches it, even one the message loop
    took before.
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

    /** No more looks, e.g. while its owner is being destroyed. The message
        thread, or the thread that destroys the owner: there it waits for a
        look that a wake is running, so it must not hold what a look takes
        (the message lock excepted: the wake never runs beside it). Never
        from inside a look. */
    void stop();

    /** Whether it has fallen asleep (no timer running). */
    bool isSleeping() const noexcept     { return sleeping.load(); }

private:
    void timerCallback() override;
    void woken();
    void fallAsleep();

    /** What the message loop's callback holds instead of the poll: it
        outlives the poll as long as the loop keeps a copy of the callback. */
    struct Wake;

    const int periodMs;
    std::function<bool()> look;
    std::atomic<bool> sleeping { false };   // any thread that raises clears it; the message thread sets it
    std::shared_ptr<Wake> wake;             // set as it is made, then read by raised() on any thread; none without an event
    std::atomic<bool> watched { false };    // set as it is made, cleared by stop() (any thread); read by the message thread
    std::atomic<bool> stopped { false };    // the same

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WakeablePoll)
};
