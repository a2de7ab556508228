#include <gtest/gtest.h>

#include "controller/MidiOutputScheduler.h"
#include "support/DeviceMessages.h"
#include "support/MessageLoop.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
    /** A SysEx message of the given total length with a recognisable body. */
    Bytes sysex (int length, int seed)
    {
        Bytes b ((size_t) length);
        b.front() = 0xF0;
        b.back() = 0xF7;

        for (int i = 1; i < length - 1; ++i)
            b[(size_t) i] = (juce::uint8) ((i * 7 + seed) & 0x7F);

        return b;
    }

    void addTo (juce::MidiBuffer& buffer, const Bytes& bytes, int position)
    {
        buffer.addEvent (bytes.data(), (int) bytes.size(), position);
    }

    /** Stands in for the device: keeps every message with its due time and the
        time it arrived. */
    struct RecordingSink
    {
        struct Delivery
        {
            Bytes bytes;
            double dueMs, atMs;
        };

        MidiOutputScheduler::Sink sink()
        {
            return [this] (const juce::MidiMessage& m)
            {
                std::unique_lock<std::mutex> sl (lock);
                ++entered;
                arrived.notify_all();
                arrived.wait (sl, [this] { return ! holding; });
                deliveries.push_back ({ bytesOf (m), m.getTimeStamp(), MidiOutputScheduler::nowMs() });
                arrived.notify_all();
            };
        }

        /** Holds the delivery thread in the next delivery until release(), so
            nothing more is taken from the queue meanwhile. */
        void hold()
        {
            const std::lock_guard<std::mutex> sl (lock);
            holding = true;
        }

        /** Waits until the delivery thread is held in the sink. */
        bool waitUntilHeld (int timeoutMs = messageloop::deadlineMs())
        {
            std::unique_lock<std::mutex> sl (lock);
            const auto before = deliveries.size();
            return arrived.wait_for (sl, std::chrono::milliseconds (timeoutMs), [&] { return entered > before; });
        }

        void release()
        {
            const std::lock_guard<std::mutex> sl (lock);
            holding = false;
            arrived.notify_all();
        }

        /** Waits until n messages have arrived; returns what arrived by then. */
        std::vector<Delivery> waitFor (size_t n, int timeoutMs = messageloop::deadlineMs())
        {
            std::unique_lock<std::mutex> sl (lock);
            arrived.wait_for (sl, std::chrono::milliseconds (timeoutMs), [&] { return deliveries.size() >= n; });
            return deliveries;
        }

        std::mutex lock;
        std::condition_variable arrived;
        std::vector<Delivery> deliveries;     // guarded by lock
        size_t entered = 0;                   // guarded by lock: deliveries begun
        bool holding = false;                 // guarded by lock
    };

    const Bytes clockPulse { 0xF8 };
    const Bytes noteOn { 0x90, 60, 100 };
    const Bytes modWheel { 0xB0, 0x01, 0x40 };
    const Bytes programChangeSysex = programChange (3, 0, 5);
}

//==============================================================================
TEST (OutputScheduler, DeliversEveryEventAtItsDueTimeInTimeOrderAcrossBlocks)
{
    RecordingSink recorder;
    MidiOutputScheduler scheduler (recorder.sink());

    // The delivery thread starts once every block is queued, so the order
    // below holds however long a busy machine holds this thread back between
    // the blocks: events that fell due meanwhile still go out in time order.
    const auto t0 = MidiOutputScheduler::nowMs() + 500.0;

    struct Block { double startMs, positionsPerSecond; std::vector<std::pair<Bytes, int>> events; };

    const Block blocks[] =
    {
        // The clock at sample positions, with a note at the same position as the second pulse.
        { t0,          48000.0, { { clockPulse, 0 }, { clockPulse, 480 }, { noteOn, 480 }, { clockPulse, 960 } } },
        // Sent later but partly due earlier than the block before.
        { t0 + 5.0,     1000.0, { { modWheel, 0 }, { programChangeSysex, 10 }, { noteOn, 30 } } },
        // Due exactly with the second pulse: goes out after the events sent before it.
        { t0 + 10.0,    1000.0, { { programChangeSysex, 0 } } },
        // Already late: goes out at once, ahead of everything.
        { t0 - 1000.0,  1000.0, { { modWheel, 0 } } },
    };

    struct Expected { Bytes bytes; double dueMs; int sendOrder; };
    std::vector<Expected> expected;

    for (auto& block : blocks)
    {
        juce::MidiBuffer buffer;

        for (auto& [bytes, position] : block.events)
        {
            addTo (buffer, bytes, position);
            expected.push_back ({ bytes, block.startMs + 1000.0 / block.positionsPerSecond * position, (int) expected.size() });
        }

        EXPECT_EQ (scheduler.schedule (buffer, block.startMs, block.positionsPerSecond), (int) block.events.size());
    }

    scheduler.start();
    std::stable_sort (expected.begin(), expected.end(), [] (auto& a, auto& b) { return a.dueMs < b.dueMs; });

    const auto delivered = recorder.waitFor (expected.size());
    ASSERT_EQ (delivered.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (delivered[i].bytes, expected[i].bytes);
        EXPECT_DOUBLE_EQ (delivered[i].dueMs, expected[i].dueMs);

        // Never early; how late is up to the machine's load.
        EXPECT_GE (delivered[i].atMs, expected[i].dueMs);
    }

    EXPECT_EQ (scheduler.getNumDropped(), 0);
}

TEST (OutputScheduler, MessagesLongerThanASlotArriveWholeInOrder)
{
    RecordingSink recorder;
    MidiOutputScheduler scheduler (recorder.sink());

    const auto slot = MidiOutputScheduler::slotBytes;
    const std::vector<Bytes> messages { sysex (slot, 1), noteOn, sysex (slot + 1, 2), clockPulse, sysex (40000, 3), sysex (3, 4) };

    juce::MidiBuffer buffer;

    for (size_t i = 0; i < messages.size(); ++i)
        addTo (buffer, messages[i], (int) i);

    const auto start = MidiOutputScheduler::nowMs() + 20.0;
    EXPECT_EQ (scheduler.schedule (buffer, start, 1000.0), (int) messages.size());

    // One more on its own, due between the first two.
    const auto single = sysex (20000, 5);
    EXPECT_TRUE (scheduler.schedule (single.data(), (int) single.size(), start + 0.5));

    // Started only now, so that the first ones cannot have gone out before
    // the single one came, however long a busy machine took to send it.
    scheduler.start();

    const auto delivered = recorder.waitFor (messages.size() + 1);
    ASSERT_EQ (delivered.size(), messages.size() + 1);

    auto inOrder = messages;
    inOrder.insert (inOrder.begin() + 1, single);

    for (size_t i = 0; i < inOrder.size(); ++i)
        EXPECT_EQ (delivered[i].bytes, inOrder[i]) << i;

    EXPECT_EQ (scheduler.getNumDropped(), 0);
}

TEST (OutputScheduler, WithoutRoomEventsAreDroppedAndCountedNotWaitedFor)
{
    RecordingSink recorder;
    const auto longMessage = sysex (MidiOutputScheduler::slotBytes + 12, 9);

    // Eight slots; room for one long message at a time.
    MidiOutputScheduler scheduler (recorder.sink(), { 8, longMessage.size() });

    // Not started yet: nothing drains, the slots fill up.
    juce::MidiBuffer clocks;

    for (int i = 0; i < 12; ++i)
        clocks.addEvent (juce::MidiMessage::midiClock(), i);

    const auto now = MidiOutputScheduler::nowMs();
    EXPECT_EQ (scheduler.schedule (clocks, now, 1000.0), 8);
    EXPECT_FALSE (scheduler.schedule (longMessage.data(), (int) longMessage.size(), now));     // no slot
    EXPECT_EQ (scheduler.getNumDropped(), 5);

    scheduler.start();
    EXPECT_EQ (recorder.waitFor (8).size(), 8u);

    // Room again. The long message that found no slot gave its bytes back,
    // so one fits; a second waits for nothing and is dropped. The delivery
    // thread is held in the sink with a pulse meanwhile, so the first is
    // still waiting when the second comes, however busy the machine.
    recorder.hold();
    EXPECT_TRUE (scheduler.schedule (clockPulse.data(), (int) clockPulse.size(), MidiOutputScheduler::nowMs()));
    ASSERT_TRUE (recorder.waitUntilHeld());
    EXPECT_TRUE (scheduler.schedule (longMessage.data(), (int) longMessage.size(), MidiOutputScheduler::nowMs()));
    EXPECT_FALSE (scheduler.schedule (longMessage.data(), (int) longMessage.size(), MidiOutputScheduler::nowMs()));
    EXPECT_EQ (scheduler.getNumDropped(), 6);
    recorder.release();

    // Once the first is delivered its bytes are free for the next.
    EXPECT_EQ (recorder.waitFor (10).size(), 10u);
    EXPECT_TRUE (scheduler.schedule (longMessage.data(), (int) longMessage.size(), MidiOutputScheduler::nowMs()));

    const auto delivered = recorder.waitFor (11);
    ASSERT_EQ (delivered.size(), 11u);
    EXPECT_EQ (delivered[8].bytes, clockPulse);
    EXPECT_EQ (delivered[9].bytes, longMessage);
    EXPECT_EQ (delivered[10].bytes, longMessage);
    EXPECT_EQ (scheduler.getNumDropped(), 6);
}

// Run under ThreadSanitizer too (VARESK_TSAN).
TEST (OutputScheduler, StopWhileSeveralThreadsSendNeverReachesTheSinkAfterwards)
{
    std::atomic<int> inSink { 0 }, overlaps { 0 }, afterStop { 0 }, delivered { 0 };
    std::atomic<bool> stopReturned { false };

    auto scheduler = std::make_unique<MidiOutputScheduler> ([&] (const juce::MidiMessage& m)
    {
        if (inSink++ != 0)
            ++overlaps;

        if (stopReturned)
            ++afterStop;

        // A slow driver now and then widens the windows in which stop() can land.
        if (m.isSysEx())
            std::this_thread::sleep_for (std::chrono::microseconds (50));

        ++delivered;
        --inSink;
    }, MidiOutputScheduler::Limits { 64, 4096 });

    scheduler->start();

    std::atomic<bool> quit { false };
    std::atomic<int> queuedAfterStop { 0 };
    const auto longMessage = sysex (300, 1);

    // Each returns the number of events it queued.
    const std::function<int (int)> jobs[] =
    {
        [&] (int i) { juce::MidiBuffer b; b.addEvent (juce::MidiMessage::midiClock(), i % 64);
                      return scheduler->schedule (b, MidiOutputScheduler::nowMs() + 1.0, 48000.0); },
        [&] (int i) { return (int) scheduler->schedule (longMessage.data(), (int) longMessage.size(),
                                                        MidiOutputScheduler::nowMs() + i % 3); },
        [&] (int i) { scheduler->sendNow (juce::MidiMessage::noteOn (1, i % 128, (juce::uint8) 100)); return 0; },
        [&] (int i) { juce::MidiBuffer b; b.addEvent (juce::MidiMessage::controllerEvent (1, 1, i % 128), 0);
                      b.addEvent (programChangeSysex.data(), (int) programChangeSysex.size(), 1);
                      return scheduler->schedule (b, MidiOutputScheduler::nowMs(), 1000.0); },
    };

    std::vector<std::thread> senders;

    for (auto& job : jobs)
        senders.emplace_back ([&, job]
        {
            for (int i = 0; ! quit; ++i)
            {
                const bool stoppedBefore = stopReturned;
                const auto numQueued = job (i);

                if (stoppedBefore)
                    queuedAfterStop += numQueued;

                if (i % 8 == 0)
                    std::this_thread::yield();
            }
        });

    // Stopped once plenty has gone through, however slowly a busy machine sends.
    EXPECT_TRUE (messageloop::waitUntil ([&] { return delivered.load() > 100; }));
    scheduler->stop();
    stopReturned = true;

    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    quit = true;

    for (auto& t : senders)
        t.join();

    scheduler.reset();     // frees whatever was still waiting, long messages included

    EXPECT_EQ (overlaps.load(), 0);
    EXPECT_EQ (afterStop.load(), 0);
    EXPECT_EQ (queuedAfterStop.load(), 0);
}
