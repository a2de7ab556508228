// The message thread's poll for work raised on other threads: it keeps
// looking while work comes, sleeps (no timer, no wake-ups) once a look finds
// none, and a thread that raises work wakes it without waiting for the period.

#include <gtest/gtest.h>

#include "controller/WakeablePoll.h"
#include "support/LockedRelease.h"
#include "support/MessageLoop.h"

#include <thread>

namespace
{
    using messageloop::pumpFor;
    using messageloop::pumpUntil;

    constexpr int periodMs = 20;

    /** Work as another thread raises it: a count of items waiting. */
    struct RaisedWork
    {
        std::atomic<int> waiting { 0 };
        int looks = 0, handled = 0;

        bool look()
        {
            ++looks;
            const int n = waiting.exchange (0);
            handled += n;
            return n > 0;
        }
    };
}

TEST (WakeablePoll, SleepsOnceALookFindsNothingAndARaiseFromAnotherThreadWakesIt)
{
    RaisedWork work;
    WakeablePoll poll (periodMs, [&work] { return work.look(); });

    ASSERT_TRUE (pumpUntil ([&poll] { return poll.isSleeping(); }));

    // Asleep, it looks no more.
    const int looksAsleep = work.looks;
    pumpFor (10 * periodMs);
    EXPECT_EQ (work.looks, looksAsleep);

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        std::thread producer ([&work, &poll]
        {
            work.waiting += 2;
            poll.raised();
        });
        producer.join();

        EXPECT_FALSE (poll.isSleeping()) << "the raise woke it";
        ASSERT_TRUE (pumpUntil ([&work, round] { return work.handled == 2 * (round + 1); }));
        ASSERT_TRUE (pumpUntil ([&poll] { return poll.isSleeping(); })) << "and it sleeps again";
    }
}

TEST (WakeablePoll, WorkRaisedJustBeforeItFallsAsleepIsNotLeftWaiting)
{
    // The raise lands after a look found nothing but before the poll is
    // asleep: it finds the poll awake and wakes nothing, so the poll must
    // look once more as it falls asleep.
    RaisedWork work;
    std::unique_ptr<WakeablePoll> poll;
    bool raisedInTheGap = false;

    poll = std::make_unique<WakeablePoll> (periodMs, [&]
    {
        const bool found = work.look();

        if (! found && ! raisedInTheGap)
        {
            raisedInTheGap = true;
            work.waiting += 1;
            poll->raised();
        }

        return found;
    });

    ASSERT_TRUE (pumpUntil ([&] { return work.handled == 1; }));
    EXPECT_TRUE (pumpUntil ([&] { return poll->isSleeping(); }));
}

TEST (WakeablePoll, WhileWorkKeepsComingItLooksEveryPeriodAndAStoppedPollNeverLooks)
{
    RaisedWork work;
    WakeablePoll poll (periodMs, [&work] { return work.look(); });

    // One item before every look: the poll stays awake and takes them in rounds.
    for (int i = 0; i < 5; ++i)
    {
        work.waiting += 1;
        poll.raised();
        const int before = work.handled;
        ASSERT_TRUE (pumpUntil ([&] { return work.handled > before; }));
        EXPECT_FALSE (poll.isSleeping());
    }

    poll.stop();
    const int looks = work.looks;
    work.waiting += 1;
    poll.raised();
    poll.resume();
    pumpFor (5 * periodMs);
    EXPECT_EQ (work.looks, looks);
}

// A host may make and destroy instances on several threads at once; every
// instance's poll registers its wake event with the message loop as it is made
// and unregisters it as it goes. Neither may race the other, and a poll made
// off the message thread still wakes there.
TEST (WakeablePoll, PollsMadeAndDestroyedOnTwoThreadsAtOnceAllWake)
{
    constexpr int threads = 2, pollsPerThread = 200;
    std::vector<std::unique_ptr<RaisedWork>> works;
    std::vector<std::unique_ptr<WakeablePoll>> kept (threads);

    for (int t = 0; t < threads; ++t)
        works.push_back (std::make_unique<RaisedWork>());

    std::atomic<int> ready { 0 };
    std::vector<std::thread> makers;

    for (int t = 0; t < threads; ++t)
        makers.emplace_back ([&, t]
        {
            ++ready;
            while (ready.load() < threads) {}

            for (int i = 0; i < pollsPerThread; ++i)
                WakeablePoll passing (periodMs, [] { return false; });

            kept[(size_t) t] = std::make_unique<WakeablePoll> (periodMs, [&work = *works[(size_t) t]] { return work.look(); });
        });

    for (auto& maker : makers)
        maker.join();

    for (int t = 0; t < threads; ++t)
    {
        SCOPED_TRACE (t);
        ASSERT_TRUE (pumpUntil ([&] { return kept[(size_t) t]->isSleeping(); }));
        works[(size_t) t]->waiting += 1;
        kept[(size_t) t]->raised();
        EXPECT_TRUE (pumpUntil ([&] { return works[(size_t) t]->handled == 1; })) << "a poll made on another thread wakes";
    }
}

// A host may destroy the poll's owner on another thread under the message
// lock, which the message thread grants from inside its loop, while a wake is
// due: the loop has already taken the poll's callback, and calls it once the
// lock is released. It must find the poll gone and look at nothing.
TEST (WakeablePoll, AWakeDueAsAnotherThreadDestroysThePollUnderTheMessageLockLooksAtNothing)
{
    RaisedWork work;

    EXPECT_TRUE (lockedrelease::releaseOnAWorker<WakeablePoll> (
        [&work] { return std::make_unique<WakeablePoll> (periodMs, [&work] { return work.look(); }); },
        [] (WakeablePoll& poll) { return poll.isSleeping(); },
        [&work] (WakeablePoll& poll) { work.waiting += 1; poll.raised(); }));

    pumpFor (5 * periodMs);
    EXPECT_EQ (work.handled, 0) << "the destroyed poll looked";
}
