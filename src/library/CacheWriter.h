#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <thread>

//==============================================================================
/**
    Writes that a close need not wait for: a cache file that receives the
    factory bank the plug-in carries (megabytes, which a first close in an
    empty data folder writes for every type). Lost, such a write loses
    nothing: a missing cache file gives that same factory bank.

    The writes run on a thread of their own, one after another in the order
    they were asked for. Everything that reads or writes a cache file first
    waits for the writes asked for before (finish), so no earlier write can
    land after a later one or under a reader. The process waits for the last
    write before it ends or unloads the plug-in.

    Where no thread can be started (a limit on the process's threads), the
    caller makes the writes itself before later() returns. A child process
    forked while writes were waiting leaves them to its parent, whose thread
    makes them: the child never waits for them, and writes its own at once.
*/
namespace CacheWriter
{
    /** Runs write on the writer's thread, after every write asked for before.
        Never throws for want of a thread. */
    void later (std::function<void()> write);

    /** Returns once every write asked for so far has been made. */
    void finish();

    /** How the writer starts its thread; tests make the start fail. Returns
        the one it replaces. Not while writes are waiting. */
    using ThreadStart = std::function<std::thread (std::function<void()>)>;
    ThreadStart setThreadStartForTests (ThreadStart start);
}
