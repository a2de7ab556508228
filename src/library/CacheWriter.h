#pragma once

#include <juce_core/juce_core.h>

#include <functional>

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
*/
namespace CacheWriter
{
    /** Runs write on the writer's thread, after every write asked for before. */
    void later (std::function<void()> write);

    /** Returns once every write asked for so far has been made. */
    void finish();
}
