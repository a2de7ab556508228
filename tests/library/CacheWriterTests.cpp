// The cache writer makes the writes a close leaves behind. Where no thread
// can be started, the caller makes them; a child process forked while one
// is waiting ends, and closes an instance, without waiting for a thread it
// does not have.

#include <gtest/gtest.h>

#include "library/CacheWriter.h"
#include "support/MessageLoop.h"

#include <atomic>
#include <future>
#include <signal.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#if defined (__SANITIZE_ADDRESS__)
 #include <sanitizer/lsan_interface.h>
#endif

namespace
{
    struct NoThreads
    {
        NoThreads()
            : previous (CacheWriter::setThreadStartForTests ([] (std::function<void()>) -> std::thread
              {
                  throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again));
              }))
        {
        }

        ~NoThreads()    { CacheWriter::setThreadStartForTests (previous); }

        CacheWriter::ThreadStart previous;
    };

    /** Waits for a child process until the deadline; kills it when it has not ended by then. */
    bool endsInTime (pid_t child, int& status)
    {
        if (messageloop::waitUntil ([&] { return ::waitpid (child, &status, WNOHANG) == child; }))
            return true;

        ::kill (child, SIGKILL);
        ::waitpid (child, &status, 0);
        return false;
    }
}

//==============================================================================
TEST (CacheWriter, WithoutAThreadTheCallerWritesAndLaterWritesStillRunInOrder)
{
    const auto caller = std::this_thread::get_id();
    std::vector<int> made;
    std::thread::id madeOn;

    {
        const NoThreads noThreads;
        CacheWriter::later ([&] { made.push_back (1); madeOn = std::this_thread::get_id(); });
        EXPECT_EQ (made, std::vector<int> { 1 }) << "the write waits for a thread that never started";
        EXPECT_EQ (madeOn, caller);

        CacheWriter::later ([&] { made.push_back (2); });
        CacheWriter::finish();
        EXPECT_EQ (made, (std::vector<int> { 1, 2 }));
    }

    // Threads can start again: the writer's thread takes the next writes.
    CacheWriter::later ([&] { made.push_back (3); madeOn = std::this_thread::get_id(); });
    CacheWriter::later ([&] { made.push_back (4); });
    CacheWriter::finish();
    EXPECT_EQ (made, (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_NE (madeOn, caller);
}

// A host that forks a helper which never runs another program, and whose
// helper closes an instance and exits: the helper must end, and leave the
// write to its parent.
TEST (CacheWriter, AChildForkedWhileAWriteWaitsEndsAtOnceAndLeavesTheWriteToItsParent)
{
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> writing { false };
    std::atomic<int> writes { 0 };

    CacheWriter::later ([&] { writing = true; released.wait(); ++writes; });
    CacheWriter::later ([&] { ++writes; });

    while (! writing)
        std::this_thread::yield();

    const auto child = ::fork();
    ASSERT_GE (child, 0);

    if (child == 0)
    {
       #if defined (__SANITIZE_ADDRESS__)
        __lsan_disable();   // the parent's other threads, and what only they hold, are not in the child
       #endif
        // What it asks for itself is written at once, on its own thread.
        int own = 0;
        CacheWriter::later ([&] { own = 1; });
        // As a close does before it writes its own caches.
        CacheWriter::finish();
        std::exit (own == 1 ? 0 : 3);
    }

    int status = 0;
    const auto ended = endsInTime (child, status);
    release.set_value();
    CacheWriter::finish();

    EXPECT_TRUE (ended) << "the child waited for a write its parent's thread makes";
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "status " << status;
    EXPECT_EQ (writes.load(), 2);
}
