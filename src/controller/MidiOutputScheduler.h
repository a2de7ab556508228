#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "controller/HandOverQueue.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

//==============================================================================
/**
    The delivery queue of one MIDI output: senders on any thread hand over timed
    events, and a thread of its own passes each event to the sink when it is due,
    in time order across everything that was sent.

    Sending never waits for a delivery in progress and never allocates for a message
    of up to slotBytes bytes: the event is copied into a slot of a hand-over queue
    made at construction. Everything the audio thread sends (the clock, channel
    messages) fits a slot. A longer message (a device SysEx message can be tens of
    KiB) is copied to the heap on the sending thread, which is then a message or
    parameter thread; the bytes held this way are bounded by Limits::largeBytes.
    When the slots or that bound run out, the event is dropped and counted: a
    sender never blocks or allocates to make room.

    Threads and hand-over:
    - senders (any thread) push into handOver (lock-free), count what they pushed
      in numHandedOver and, only when a new event is due before the delivery
      thread means to wake (wakeAtMs), set wakeRequested under wakeLock, which
      the delivery thread holds just to test and clear it: a block of clock
      pulses wakes it at most once, later pulses not at all;
    - the delivery thread owns the time-ordered pool of events taken from
      handOver (pool, freeIndices, dueOrder) and calls the sink;
    - the sink never runs twice at once: sendNow and the delivery thread take
      sinkLock around it, and stop() takes it too, so that once stop() has
      returned the sink is never called again.
    Events still waiting when the output stops are discarded, as the framework's
    own output does.

    When the delivery pool is full (a sink stuck in its driver), events stay in
    handOver until it has room, and a later-sent event that is due earlier than
    the pool's first waits with them.

    Due times are on the millisecond counter (juce::Time::getMillisecondCounterHiRes).
    An event that is already due goes out at once rather than being dropped for
    lateness, so a late device message still keeps the instrument in step; events
    due at the same time go out in the order they were handed over.
*/
class MidiOutputScheduler
{
public:
    /** Delivery thread (or sendNow's caller). The message's time stamp is its due
        time in milliseconds. */
    using Sink = std::function<void (const juce::MidiMessage&)>;

    /** Longest message copied into a slot; longer ones take the heap path. */
    static constexpr int slotBytes = 48;

    struct Limits
    {
        int numSlots;           // events waiting in the hand-over queue (and again in the delivery pool)
        size_t largeBytes;      // bytes of longer messages waiting at once
    };

    /** 1024 slots: a few seconds of clock and edits even with a stalled driver;
        4 MiB of longer messages: dozens of the largest device messages. */
    static constexpr Limits defaultLimits { 1024, (size_t) 4 << 20 };

    explicit MidiOutputScheduler (Sink sinkToUse, Limits limits = defaultLimits);

    /** Stops first; senders must have left by now. */
    ~MidiOutputScheduler();

    /** Starts the delivery thread (events sent before wait for it). Message thread. */
    void start();

    /** Ends delivery: events still waiting are discarded, later sends are refused,
        and once this returns the sink is never called again. Not from the sink. */
    void stop();

    //==============================================================================
    /** Any thread: queues every event of the buffer for startMs + position * 1000
        / positionsPerSecond. Returns the number queued; the rest were dropped
        (no room) or refused (stopped). */
    int schedule (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond);

    /** Any thread: queues one message for dueMs. */
    bool schedule (const juce::uint8* data, int numBytes, double dueMs);

    /** Any thread but the audio thread: calls the sink at once, on this thread,
        after any delivery in progress (events still waiting may be overtaken). */
    void sendNow (const juce::MidiMessage& message);

    /** Events dropped for want of a slot or of room for a longer message. */
    juce::int64 getNumDropped() const noexcept;

    static double nowMs() noexcept    { return juce::Time::getMillisecondCounterHiRes(); }

private:
    /** One event as it travels: trivially copyable, so a slot copy never allocates. */
    struct TimedEvent
    {
        double dueMs = 0.0;
        juce::uint64 order = 0;                  // set by the delivery thread on arrival
        int numBytes = 0;
        juce::uint8* longBytes = nullptr;        // owned; only for messages over slotBytes
        juce::uint8 bytes[slotBytes] {};

        const juce::uint8* data() const noexcept    { return longBytes != nullptr ? longBytes : bytes; }
    };

    class DeliveryThread;

    bool enqueue (const juce::uint8* data, int numBytes, double dueMs);
    void releaseLongBytes (TimedEvent& event) noexcept;
    void announce (int numQueued, double earliestDueMs);
    void requestWake();

    // Delivery thread only.
    void deliverUntilStopped();
    void takeHandedOver();
    void sleepUntil (double deadlineMs);
    void deliverFirst();
    bool isDueLater (juce::uint32 a, juce::uint32 b) const noexcept;

    void discardWaiting() noexcept;

    Sink sink;
    const size_t largeBytesLimit;

    HandOverQueue<TimedEvent> handOver;
    std::atomic<size_t> largeBytesWaiting { 0 };
    std::atomic<juce::int64> droppedLong { 0 };
    std::atomic<bool> stopping { false };
    std::atomic<juce::uint64> numHandedOver { 0 };     // counted after each push

    // The time the delivery thread sleeps until: +inf with nothing to deliver,
    // -inf while awake (it looks at handOver again before it sleeps).
    std::atomic<double> wakeAtMs { -std::numeric_limits<double>::infinity() };
    std::mutex wakeLock;
    std::condition_variable wakeUp;
    bool wakeRequested = false;                  // guarded by wakeLock

    std::mutex sinkLock;

    // Delivery thread only (reserved at construction, never grown).
    std::vector<TimedEvent> pool;
    std::vector<juce::uint32> freeIndices;
    std::vector<juce::uint32> dueOrder;          // heap of pool indices, earliest on top
    juce::uint64 nextOrder = 0;
    juce::uint64 numTaken = 0;

    std::unique_ptr<DeliveryThread> thread;

    JUCE_DECLARE_NON_COPYABLE (MidiOutputScheduler)
};
