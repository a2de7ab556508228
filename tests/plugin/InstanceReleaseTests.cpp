// A host may release an instance on any thread: JUCE's VST3 wrapper then
// destroys it on that thread under the message lock. Whatever the instance
// raised for the message thread just before must never reach it once it is
// gone.

#include <gtest/gtest.h>

#include "plugin/PluginProcessor.h"
#include "support/LockedRelease.h"

TEST (InstanceRelease, DestroyedOnAnotherThreadUnderTheMessageLockWithAHandOverWakeDue)
{
    // A value the instrument sent, queued for the host from the MIDI input
    // thread: the hand-over's poll is due to wake on the message thread.
    constexpr int row = 4, value = 3;

    EXPECT_TRUE (lockedrelease::releaseOnAWorker<VareskAudioProcessor> (
        [] { return std::make_unique<VareskAudioProcessor>(); },
        [] (VareskAudioProcessor& instance) { return instance.cntrState.pendingPollSleeps(); },
        [] (VareskAudioProcessor& instance) { instance.cntrState.setAutoParChange (row, value); }));
}
