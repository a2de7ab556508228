// The output's timed send on the sending thread: no heap allocation once the
// scheduler is built, whether the events are queued or dropped for want of
// room, and what a send costs.

#include <gtest/gtest.h>

#include "controller/MidiOutputScheduler.h"
#include "realtime/AllocationCounter.h"

#include <thread>

namespace
{
    /** Stands in for the device; allocates on the delivery thread, as the framework's send may. */
    struct CountingSink
    {
        MidiOutputScheduler::Sink sink()
        {
            return [this] (const juce::MidiMessage& m)
            {
                lastBytes = juce::MemoryBlock (m.getRawData(), (size_t) m.getRawDataSize());
                ++received;
            };
        }

        void waitFor (long n) const
        {
            const auto giveUpAt = MidiOutputScheduler::nowMs() + 5000.0;

            while (received < n && MidiOutputScheduler::nowMs() < giveUpAt)
                std::this_thread::sleep_for (std::chrono::microseconds (20));
        }

        juce::MemoryBlock lastBytes;     // delivery thread only
        std::atomic<long> received { 0 };
    };

    /** The audio thread's traffic: a block of clock pulses, a note, a controller
        and a short device message. */
    struct SenderBuffers
    {
        SenderBuffers()
        {
            for (int pulse = 0; pulse < 4; ++pulse)
                clocks.addEvent (juce::MidiMessage::midiClock(), pulse * 1000);

            note.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
            controller.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 0);
            deviceMessage.addEvent (programChange, sizeof (programChange), 0);
        }

        /** Returns the number of events queued. */
        int sendAll (MidiOutputScheduler& scheduler, double startMs) const
        {
            return scheduler.schedule (clocks, startMs, 48000.0)
                 + scheduler.schedule (note, startMs, 1000.0)
                 + scheduler.schedule (controller, startMs, 1000.0)
                 + scheduler.schedule (deviceMessage, startMs, 1000.0)
                 + (scheduler.schedule (programChange, sizeof (programChange), startMs) ? 1 : 0);
        }

        static constexpr int numEvents = 8;
        static constexpr juce::uint8 programChange[] { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x20, 0x03, 0x00, 0x05, 0xF7 };

        juce::MidiBuffer clocks, note, controller, deviceMessage;
    };
}

//==============================================================================
TEST (RealTimeOutput, SendingAllocatesNothingWhetherQueuedOrDropped)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();

    CountingSink recorder;
    MidiOutputScheduler scheduler (recorder.sink());
    scheduler.start();

    const SenderBuffers buffers;
    const int rounds = 2000;
    long queued = 0;

    allocationsCounted = 0;

    for (int round = 0; round < rounds; ++round)
    {
        {
            CountingScope counting;
            queued += buffers.sendAll (scheduler, MidiOutputScheduler::nowMs() + (round % 3));
        }

        // Paced like blocks, so the queue drains and the delivery thread is woken each time.
        if (round % 8 == 0)
            std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    recorder.waitFor (queued);
    EXPECT_EQ (allocationsCounted.load(), 0);
    EXPECT_GT (queued, 0);
    EXPECT_EQ (recorder.received.load(), queued);
    EXPECT_EQ (queued + scheduler.getNumDropped(), (long) rounds * SenderBuffers::numEvents);

    // A scheduler that is not delivering: the slots fill and the rest are dropped.
    MidiOutputScheduler stalled (recorder.sink(), { 16, 1024 });
    allocationsCounted = 0;
    {
        CountingScope counting;

        for (int round = 0; round < 10; ++round)
            buffers.sendAll (stalled, MidiOutputScheduler::nowMs());
    }

    EXPECT_EQ (allocationsCounted.load(), 0);
    EXPECT_EQ (stalled.getNumDropped(), 10 * SenderBuffers::numEvents - 16);
}

// Not a pass/fail figure: prints what a send costs on the sending thread.
TEST (RealTimeOutput, SendingCost)
{
    CountingSink recorder;
    MidiOutputScheduler scheduler (recorder.sink());
    scheduler.start();

    juce::MidiBuffer oneClock;
    oneClock.addEvent (juce::MidiMessage::midiClock(), 0);

    const auto nsSince = [] (juce::int64 startTicks)
    {
        return (double) (juce::Time::getHighResolutionTicks() - startTicks) * 1.0e9
                 / (double) juce::Time::getHighResolutionTicksPerSecond();
    };

    // Each pulse due at once into an idle queue: the send also wakes the delivery thread.
    const int wakingSends = 2000;
    double wakingNs = 0.0, worstWakingNs = 0.0;

    for (int i = 0; i < wakingSends; ++i)
    {
        const auto start = juce::Time::getHighResolutionTicks();
        scheduler.schedule (oneClock, MidiOutputScheduler::nowMs(), 48000.0);
        const auto ns = nsSince (start);
        wakingNs += ns;
        worstWakingNs = juce::jmax (worstWakingNs, ns);
        recorder.waitFor (i + 1);
    }

    // Pulses due after the delivery thread's next wake-up: the send only queues.
    const auto later = MidiOutputScheduler::nowMs() + 60000.0;
    const juce::uint8 clockByte = 0xF8;
    ASSERT_TRUE (scheduler.schedule (&clockByte, 1, later));
    const int queueingSends = 1000;

    const auto start = juce::Time::getHighResolutionTicks();

    for (int i = 0; i < queueingSends; ++i)
        scheduler.schedule (oneClock, later + 1.0 + i, 48000.0);

    const auto queueingNs = nsSince (start) / queueingSends;

    std::printf ("one-event block: %.0f ns waking the delivery thread (worst %.0f ns), %.0f ns only queueing\n",
                 wakingNs / wakingSends, worstWakingNs, queueingNs);
    RecordProperty ("nsPerWakingSend", (int) (wakingNs / wakingSends));
    RecordProperty ("nsPerQueueingSend", (int) queueingNs);
    EXPECT_EQ (scheduler.getNumDropped(), 0);
}
