// A host may make and destroy instances on several threads at once (a project
// that loads its tracks in parallel, a scan beside an open project). What the
// instances share in the process (the message loop's watched descriptors, the
// banks, the files) must bear it. Built with -DVARESK_TSAN=ON, ThreadSanitizer
// reports any race these meet.

#include <gtest/gtest.h>

#include "controller/MidiCntrState.h"

#include <atomic>
#include <thread>
#include <vector>

TEST (InstancesOnThreads, ControllerStatesMadeAndDestroyedOnTwoThreadsAtOnce)
{
    constexpr int threads = 2, statesPerThread = 3;
    constexpr int levelOfChannel3 = 2 * 16 + 10;
    std::atomic<int> ready { 0 }, named { 0 };
    std::vector<std::thread> makers;

    for (int t = 0; t < threads; ++t)
        makers.emplace_back ([&]
        {
            // Both start together, so their constructions overlap.
            ++ready;
            while (ready.load() < threads) {}

            for (int i = 0; i < statesPerThread; ++i)
            {
                // The host names a new instance's rows at once: every
                // instance shares the names that depend on nothing but the row.
                MidiCntrState state;
                named += state.dataOper.getHostName (levelOfChannel3) == "Level Ch.3" ? 1 : 0;
            }
        });

    for (auto& maker : makers)
        maker.join();

    EXPECT_EQ (named.load(), threads * statesPerThread);
}
