// The consumer's bounded take: only what was claimed when it started, also
// while producers keep pushing and when the consumer pushes itself.

#include <gtest/gtest.h>

#include "support/ResidentMemory.h"
#include "controller/HandOverQueue.h"

#include <atomic>
#include <numeric>
#include <thread>
#include <vector>

TEST (HandOverBound, TakesOnlyWhatWasClaimedWhenItStarted)
{
    HandOverQueue<int> queue (64);

    for (int i = 0; i < 10; ++i)
        queue.push (i);

    // Every value handled pushes one more: those wait for the next take.
    std::vector<int> taken;
    const auto claimed = queue.getNumClaimed();
    EXPECT_EQ (claimed, 10u);
    EXPECT_EQ (queue.drainAtMost (claimed, [&] (int v) { taken.push_back (v); queue.push (100 + v); }), 10);

    std::vector<int> expected (10);
    std::iota (expected.begin(), expected.end(), 0);
    EXPECT_EQ (taken, expected);
    EXPECT_EQ (queue.getNumClaimed(), 10u);
    EXPECT_EQ (queue.drainAtMost (100, [] (int) {}), 10);
    EXPECT_TRUE (queue.isEmpty());
}

TEST (HandOverBound, AProducerThatNeverStopsCannotKeepTheConsumer)
{
    HandOverQueue<int> queue (1024);
    std::atomic<bool> running { true };

    std::thread producer ([&]
    {
        for (int i = 0; running; ++i)
            queue.push (i);
    });

    // Each take ends after at most what was there when it began, and values
    // of one producer come out in order across takes.
    int last = -1;
    bool inOrder = true;

    for (int round = 0; round < 200; ++round)
    {
        const auto claimed = queue.getNumClaimed();
        const auto n = queue.drainAtMost (claimed, [&] (int v) { inOrder = inOrder && v > last; last = v; });
        EXPECT_LE ((size_t) n, claimed);
    }

    running = false;
    producer.join();
    EXPECT_TRUE (inOrder);
}

// A queue keeps room for bursts that an instance rarely uses: its cells are
// pages the system hands over only when a cell is first used. The allocator
// gives such a block fresh pages only until a block of that size was freed;
// after that it would take one from its heap and write every byte, so a
// second instance of a process paid for pages the first one never touched.
TEST (HandOverBound, AQueueTouchesNoneOfItsPagesUntilUsedEvenAfterAnotherWasFreed)
{
   #if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator and shadow memory take pages of their own";
   #else
    constexpr int capacity = 1 << 16;      // 1 MB of cells

    for (int made = 0; made < 3; ++made)
    {
        const auto before = threadPageFaults();
        auto queue = std::make_unique<HandOverQueue<juce::uint64>> (capacity);
        EXPECT_LT (threadPageFaults() - before, 8) << "queue " << made;

        // Used a little: only the pages of the cells used are touched.
        for (juce::uint64 i = 0; i < 100; ++i)
            queue->push (i);

        EXPECT_EQ (queue->drainAtMost (100, [] (juce::uint64) {}), 100);
    }
   #endif
}
