#pragma once

#include <juce_core/juce_core.h>

// The temporary home of every file a test writes.
struct TestDataFolder
{
    static void setUp();
    static void tearDown();

    /** The temporary root; the plug-in's data folder is root/"Varesk QV 6". */
    static juce::File root();
    static juce::File dataFolder();

    /** Deletes everything in the data folder (between tests in one process). */
    static void clear();

    /** Returns once the files that closed instances left to be written in
        the background (the factory banks' caches) are written. */
    static void awaitWrites();
};
