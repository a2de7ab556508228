// Several writer threads against one drainer, as the MIDI input, audio, host
// and message threads meet on the hand-over queues. Built with -DVARESK_TSAN=ON
// these also run under ThreadSanitizer.

#include <gtest/gtest.h>

#include "controller/DisplayWords.h"
#include "controller/MidiCntrState.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>
#include <vector>

namespace
{
    constexpr int numWriters = 4;

    // Checks that each writer's sequence numbers arrive complete and in order.
    struct OrderCheck
    {
        std::vector<juce::uint32> next = std::vector<juce::uint32> (numWriters, 0);
        long received = 0;
        long faults = 0;

        void take (int writer, juce::uint32 sequence, juce::uint32 mask = 0xFFFFFFFFu)
        {
            ++received;

            if (! juce::isPositiveAndBelow (writer, numWriters) || (next[(size_t) writer] & mask) != sequence)
                ++faults;
            else
                ++next[(size_t) writer];
        }
    };

    // Each thread keeps its own copy of the body: the caller's is often a
    // temporary, gone before the threads have run.
    template <typename Fn>
    std::vector<std::thread> startWriters (Fn writerBody)
    {
        std::vector<std::thread> threads;

        for (int w = 0; w < numWriters; ++w)
            threads.emplace_back ([w, writerBody] { writerBody (w); });

        return threads;
    }

    void joinAll (std::vector<std::thread>& threads)
    {
        for (auto& t : threads)
            t.join();
    }

    // Spins until done() holds; gives up after a minute so a lost entry fails the
    // test instead of hanging it.
    template <typename Condition>
    bool waitFor (Condition&& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);

        while (! done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;

            std::this_thread::yield();
        }

        return true;
    }

    double secondsSince (std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }
}

// A small queue that wraps thousands of times and runs full: a writer that finds
// it full tries again, so every entry must come out once and in order.
TEST (HandOverStress, QueueDeliversEveryEntryOnceInWriterOrder)
{
    constexpr juce::uint32 perWriter = 200000;
    HandOverQueue<HostParamChange> queue (256);
    std::atomic<int> writersDone { 0 };
    OrderCheck check;
    const auto start = std::chrono::steady_clock::now();

    auto writers = startWriters ([&] (int w)
    {
        for (juce::uint32 seq = 0; seq < perWriter; ++seq)
            while (! queue.push ({ w, (int) seq }))
                std::this_thread::yield();

        writersDone.fetch_add (1);
    });

    for (;;)
    {
        const auto finished = writersDone.load() == numWriters;
        queue.drain ([&] (const HostParamChange& c) { check.take (c.index, (juce::uint32) c.value); });

        if (finished && queue.isEmpty())
            break;
    }

    joinAll (writers);

    EXPECT_EQ (check.faults, 0);
    EXPECT_EQ (check.received, (long) numWriters * perWriter);
    EXPECT_TRUE (queue.isEmpty());
    std::cout << "[ queue stress ] " << check.received << " entries in " << secondsSince (start) << " s" << std::endl;
}

// The controller's own producers: host values, display updates and display
// events written from four threads while one thread drains all three queues.
// Writers go in rounds that fit the queues, so nothing may be dropped.
TEST (HandOverStress, ProducersOfTheControllerLoseNothing)
{
    constexpr int rounds = 40;
    constexpr juce::uint32 perRound = 1500;     // × 4 writers fits the smallest queue
    constexpr long total = (long) numWriters * rounds * perRound;

    MidiCntrState state;
    std::atomic<long> drained { 0 };
    std::atomic<bool> stop { false };
    OrderCheck hostCheck, paramCheck, eventCheck;
    const auto start = std::chrono::steady_clock::now();

    std::thread drainer ([&]
    {
        while (! stop.load())
        {
            long n = 0;
            n += state.hostParamQueue.drain ([&] (const HostParamChange& c)
                                             { hostCheck.take (c.index, (juce::uint32) c.value); });
            n += state.guiParamQueue.drain ([&] (juce::uint64 w)
                                            { paramCheck.take (DisplayWords::paramIndex (w), (juce::uint32) (w & 0xFFFF), 0xFFFF); });
            n += state.guiEventQueue.drain ([&] (juce::uint32 w)
                                            { eventCheck.take (DisplayWords::eventChannel (w), (juce::uint32) DisplayWords::eventData (w), 0xFFFF); });
            drained.fetch_add (n);

            if (n == 0)
                std::this_thread::yield();
        }
    });

    auto writers = startWriters ([&] (int w)
    {
        juce::uint32 seq = 0;

        for (int round = 0; round < rounds; ++round)
        {
            // Wait until the drainer has emptied the previous round.
            if (! waitFor ([&] { return drained.load() >= 3L * numWriters * perRound * round; }))
                return;

            for (juce::uint32 i = 0; i < perRound; ++i, ++seq)
            {
                // Rows 0–3 are stored only when handed over, so the writers
                // never touch each other's values.
                state.setAutoParChange (w, (int) seq);
                state.Update_GUI_64_as (w, (int) (seq & 0xFFFF));
                state.Internal_Update_MIDI_controls (0x90, (juce::uint8) w, 0, (int) (seq & 0xFFFF));
            }
        }
    });

    joinAll (writers);

    EXPECT_TRUE (waitFor ([&] { return drained.load() >= 3 * total; }));

    stop = true;
    drainer.join();

    for (auto* check : { &hostCheck, &paramCheck, &eventCheck })
    {
        EXPECT_EQ (check->faults, 0);
        EXPECT_EQ (check->received, total);
    }

    EXPECT_EQ (state.hostParamQueue.getNumDropped(), 0u);
    EXPECT_EQ (state.guiParamQueue.getNumDropped(), 0u);
    EXPECT_EQ (state.guiEventQueue.getNumDropped(), 0u);
    std::cout << "[ producer stress ] " << 3 * total << " entries in " << secondsSince (start) << " s" << std::endl;
}

// A received program is swapped into a part's copy on the MIDI input thread
// while an edit on another thread reads that copy to adjust its value: the
// edit must see one whole block or the other, never freed bytes (this test is
// for the ThreadSanitizer run; in a plain build it can only show a crash).
TEST (HandOverStress, EditsReadAPartsProgramWhileTheInputThreadReplacesIt)
{
    MidiCntrState state;
    std::atomic<bool> done { false };

    std::thread input ([&]
    {
        for (int i = 0; i < 2000; ++i)
            state.zt3.programEdits[0]->setProgramBlock (juce::MemoryBlock ((size_t) (i % 2 == 0 ? 400 : 120), true));

        done = true;
    });

    // Insert Out with the special code of its editing control reads byte 108.
    while (! done)
        state.EditParameter (3, 1, 0, 0, 5, 0, 0, 0, 1);

    input.join();
    SUCCEED();
}
