// The message thread's poll for work raised on other threads: it keeps
// looking while work comes, sleeps (no timer, no wake-ups) once a look finds
// none, and a thread that raises work wakes it without waiting for the period.

#include <gtest/gtest.h>

#include "controller/WakeablePoll.h"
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

    ASSERT_TRUE (pumpUntil ([&] { return work.handled == 1; }, 1000));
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
