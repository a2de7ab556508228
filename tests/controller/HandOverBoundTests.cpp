// The consumer's bounded take: only what was claimed when it started, also
// while producers keep pushing and when the consumer pushes itself.

#include <gtest/gtest.h>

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
