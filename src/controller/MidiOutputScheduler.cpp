/*
 * Delivers timed MIDI events in due order from one thread. enqueue copies an event into the
 * hand-over queue, and announce wakes the delivery thread if the event is due before its current
 * sleep ends. That thread moves queued events into a pool ordered by a heap of indices, then
 * either sleeps or passes the earliest one to the sink. The stopping flag ends this loop and
 * refuses further events, while sinkLock keeps sendNow and the loop from calling the sink
 * together.
 */
#include "MidiOutputScheduler.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{
    // Compares later than every finite due time, so it can start a minimum search.
    constexpr double never = std::numeric_limits<double>::infinity();
}

//==============================================================================
class MidiOutputScheduler::DeliveryThread  : public juce::Thread
{
public:
    explicit DeliveryThread (MidiOutputScheduler& s) : juce::Thread ("midi out scheduler"), owner (s) {}

    void run() override    { owner.deliverUntilStopped(); }

private:
    MidiOutputScheduler& owner;
};

//==============================================================================
MidiOutputScheduler::MidiOutputScheduler (Sink sinkToUse, Limits limits)
    : sink (std::move (sinkToUse)),
      largeBytesLimit (limits.largeBytes),
      handOver (limits.numSlots)
{
    jassert (sink != nullptr);

    // The pool matches the queue, so the delivery thread can take in a full queue at once.
    const auto capacity = (size_t) handOver.getCapacity();
    pool.resize (capacity);
    dueOrder.reserve (capacity);
    freeIndices.reserve (capacity);

    // Pushed from the highest down, so back() hands out index 0 first.
    for (auto i = (juce::uint32) capacity; i > 0; --i)
        freeIndices.push_back (i - 1);
}

MidiOutputScheduler::~MidiOutputScheduler()
{
    stop();
    discardWaiting();
}

void MidiOutputScheduler::start()
{
    // Nothing resets stopping, so a scheduler that was stopped cannot be started again.
    if (stopping || thread != nullptr)
        return;

    thread = std::make_unique<DeliveryThread> (*this);
    thread->startThread (juce::Thread::Priority::high);
}

void MidiOutputScheduler::stop()
{
    jassert (thread == nullptr || juce::Thread::getCurrentThread() != thread.get());

    // Set before the wake, so the woken thread finds it true when it tests its loop condition.
    stopping = true;
    requestWake();

    // -1 waits without a timeout, so a sink call in progress can finish; called from the delivery
    // thread it would wait for itself.
    if (thread != nullptr)
        thread->stopThread (-1);

    // A sendNow that got in before 'stopping' was set finishes first; any later
    // one sees 'stopping' under this lock and leaves the sink alone.
    const std::lock_guard<std::mutex> sl (sinkLock);
}

//==============================================================================
int MidiOutputScheduler::schedule (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond)
{
    // Written as a negation so that NaN is refused along with zero and negative rates.
    if (! (positionsPerSecond > 0.0))
    {
        jassertfalse;
        return 0;
    }

    const auto msPerPosition = 1000.0 / positionsPerSecond;
    auto earliestMs = never;
    int numQueued = 0;

    for (const auto event : buffer)
    {
        // With startMs 1000 and 48000 positions per second, position 480 is due at 1010 ms.
        const auto dueMs = startMs + msPerPosition * event.samplePosition;

        if (enqueue (event.data, event.numBytes, dueMs))
        {
            earliestMs = juce::jmin (earliestMs, dueMs);
            ++numQueued;
        }
    }

    // Announced once for the whole buffer, with its earliest time, so a block asks for at most one
    // wake.
    if (numQueued > 0)
        announce (numQueued, earliestMs);

    return numQueued;
}

bool MidiOutputScheduler::schedule (const juce::uint8* data, int numBytes, double dueMs)
{
    if (! enqueue (data, numBytes, dueMs))
        return false;

    announce (1, dueMs);
    return true;
}

bool MidiOutputScheduler::enqueue (const juce::uint8* data, int numBytes, double dueMs)
{
    if (stopping || data == nullptr || numBytes <= 0)
        return false;

    TimedEvent event;
    event.dueMs = dueMs;
    event.numBytes = numBytes;

    if (numBytes <= slotBytes)
    {
        std::memcpy (event.bytes, data, (size_t) numBytes);
    }
    else
    {
        // Only messages longer than a slot (device SysEx, never the audio
        // thread's clock or channel messages) get here.
        const auto size = (size_t) numBytes;

        // The bytes are reserved before the test, so two senders cannot both claim the same
        // remaining room. With a limit of 100 and 80 waiting, a 30-byte message makes 110, is
        // refused and gives its 30 back. Allocation is tried only within the limit.
        if (largeBytesWaiting.fetch_add (size) + size > largeBytesLimit
             || (event.longBytes = new (std::nothrow) juce::uint8[size]) == nullptr)
        {
            largeBytesWaiting -= size;
            ++droppedLong;
            return false;
        }

        std::memcpy (event.longBytes, data, size);
    }

    if (handOver.push (event))
        return true;

    // The queue did not take the event, so its heap copy and reserved bytes are still ours to give
    // back.
    releaseLongBytes (event);
    return false;
}

void MidiOutputScheduler::releaseLongBytes (TimedEvent& event) noexcept
{
    if (event.longBytes == nullptr)
        return;

    delete[] event.longBytes;
    event.longBytes = nullptr;
    largeBytesWaiting -= (size_t) event.numBytes;
}

void MidiOutputScheduler::announce (int numQueued, double earliestDueMs)
{
    // Both sequentially consistent, as in sleepUntil: either the delivery thread
    // counts these events before it sleeps, or this sees the time it sleeps until.
    numHandedOver.fetch_add ((juce::uint64) numQueued);

    // While the delivery thread is awake wakeAtMs is minus infinity, so no event asks for a wake;
    // with nothing to deliver it is plus infinity, so any finite due time does.
    if (earliestDueMs < wakeAtMs.load())
        requestWake();
}

void MidiOutputScheduler::requestWake()
{
    {
        // Setting the flag under the lock keeps it from slipping between the sleeper's test of it
        // and its wait, where the notification would be lost.
        const std::lock_guard<std::mutex> sl (wakeLock);
        wakeRequested = true;
    }

    wakeUp.notify_one();
}

void MidiOutputScheduler::sendNow (const juce::MidiMessage& message)
{
    const std::lock_guard<std::mutex> sl (sinkLock);

    if (! stopping)
        sink (message);
}

juce::int64 MidiOutputScheduler::getNumDropped() const noexcept
{
    return (juce::int64) handOver.getNumDropped() + droppedLong.load();
}

//==============================================================================
void MidiOutputScheduler::deliverUntilStopped()
{
    // Each pass delivers at most one event, so newly queued events that are due earlier can still
    // go ahead of the rest.
    while (! stopping)
    {
        takeHandedOver();

        if (dueOrder.empty())
            sleepUntil (never);
        else if (pool[dueOrder.front()].dueMs > nowMs())
            sleepUntil (pool[dueOrder.front()].dueMs);
        else
            deliverFirst();
    }
}

bool MidiOutputScheduler::isDueLater (juce::uint32 a, juce::uint32 b) const noexcept
{
    const auto& x = pool[a];
    const auto& y = pool[b];
    // The standard heap functions keep the greatest element on top, so comparing by "later" puts
    // the earliest there. Equal times fall back to arrival order.
    return x.dueMs > y.dueMs || (x.dueMs == y.dueMs && x.order > y.order);
}

void MidiOutputScheduler::takeHandedOver()
{
    const auto later = [this] (juce::uint32 a, juce::uint32 b) { return isDueLater (a, b); };

    while (! freeIndices.empty())
    {
        const auto index = freeIndices.back();
        // The event is popped straight into the free pool slot; its index leaves freeIndices only
        // once the pop has succeeded.
        auto& event = pool[index];

        if (! handOver.pop (event))
            return;

        freeIndices.pop_back();
        ++numTaken;
        event.order = nextOrder++;
        dueOrder.push_back (index);
        std::push_heap (dueOrder.begin(), dueOrder.end(), later);
    }
}

// A full pool skips the count test: nothing more could be taken in, and yielding would spin until
// the first event is due.
void MidiOutputScheduler::sleepUntil (double deadlineMs)
{
    wakeAtMs.store (deadlineMs);

    // With room in the pool, anything handed over meanwhile is taken first. The
    // count also covers an event published behind one whose sender is still
    // writing it (the queue shows neither yet): wait for that sender briefly.
    if (! freeIndices.empty() && numHandedOver.load() != numTaken)
    {
        std::this_thread::yield();
    }
    else
    {
        std::unique_lock<std::mutex> sl (wakeLock);
        const auto woken = [this] { return wakeRequested; };

        // An infinite deadline needs the untimed wait, as it has no valid timeout in clock ticks.
        if (deadlineMs == never)
            wakeUp.wait (sl, woken);
        else
            wakeUp.wait_for (sl, std::chrono::duration<double, std::milli> (deadlineMs - nowMs()), woken);

        wakeRequested = false;
    }

    wakeAtMs.store (-never);
}

void MidiOutputScheduler::deliverFirst()
{
    const auto later = [this] (juce::uint32 a, juce::uint32 b) { return isDueLater (a, b); };
    // Moves the earliest index to the back of the vector, where it can be removed cheaply.
    std::pop_heap (dueOrder.begin(), dueOrder.end(), later);
    const auto index = dueOrder.back();
    dueOrder.pop_back();

    auto& event = pool[index];
    const juce::MidiMessage message (event.data(), event.numBytes, event.dueMs);

    // The message holds its own copy: the long bytes are free for senders again.
    releaseLongBytes (event);
    // The slot is free again before the sink runs, so event must not be used below this line.
    freeIndices.push_back (index);

    const std::lock_guard<std::mutex> sl (sinkLock);

    if (! stopping)
        sink (message);
}

// Touches data owned by the delivery thread, so that thread must have ended first; the destructor
// calls stop() before this.
void MidiOutputScheduler::discardWaiting() noexcept
{
    for (auto index : dueOrder)
        releaseLongBytes (pool[index]);

    dueOrder.clear();

    // Events still in the queue never reached the pool, but may own heap copies too.
    TimedEvent event;

    while (handOver.pop (event))
        releaseLongBytes (event);
}
