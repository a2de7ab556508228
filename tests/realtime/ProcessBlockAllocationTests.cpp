// No heap allocation in the processing block (AllocationCounter.h counts them).

#include <gtest/gtest.h>

#include "realtime/AllocationCounter.h"
#include "support/ProcessBlockWorkload.h"

#include <thread>

//==============================================================================
TEST (RealTime, ProcessingAllocatesNothingAfterTheFirstBlock)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();

    for (int blockSize : { 64, 512 })
    {
        ProcessBlockWorkload load (48000.0, blockSize);
        auto& backend = *load.midi.backend;

        load.prepareNextBlock();
        load.process();

        allocationsCounted = 0;
        long hostEventsOut = 0;
        const auto blocks = 48000 * 20 / blockSize;     // 20 s of song: two and a half loop passes

        for (int block = 0; block < blocks; ++block)
        {
            load.prepareNextBlock();
            {
                CountingScope counting;
                load.process();
            }
            hostEventsOut += load.hostMidi.getNumEvents();
        }

        EXPECT_EQ (allocationsCounted.load(), 0) << blockSize;

        // The load was real: clocks went out and the instrument's messages reached the host.
        EXPECT_GT (backend.eventsSent.load(), 20 * 48) << blockSize;
        EXPECT_EQ (hostEventsOut, 4L * blocks) << blockSize;
    }
}

TEST (RealTime, TheCounterSeesEveryKindOfAllocation)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();

    allocationsCounted = 0;
    {
        CountingScope counting;
        auto* object = new juce::MemoryBlock (100);     // operator new, then malloc for the bytes
        delete object;

        juce::MidiBuffer buffer;
        buffer.addEvent (juce::MidiMessage::midiClock(), 0);
    }
    EXPECT_EQ (allocationsCounted.load(), 3);

    // Other threads are not counted.
    std::thread ([] { delete new int (1); }).join();
    EXPECT_EQ (allocationsCounted.load(), 3);
}
