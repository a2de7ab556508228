// The processing block under a full load, timed against its real-time budget.
// Run by hand: build/tests/tests/bench/varesk_bench

#include <benchmark/benchmark.h>

#include "support/ProcessBlockWorkload.h"

#include <chrono>

namespace
{
    // Only the processing call is timed; filling the next block's MIDI is not.
    void processBlockUnderLoad (benchmark::State& state)
    {
        const auto blockSize = (int) state.range (0);
        const double sampleRate = 48000.0;
        ProcessBlockWorkload load (sampleRate, blockSize);

        load.prepareNextBlock();
        load.process();

        for (auto _ : state)
        {
            load.prepareNextBlock();

            const auto start = std::chrono::steady_clock::now();
            load.process();
            const auto end = std::chrono::steady_clock::now();

            state.SetIterationTime (std::chrono::duration<double> (end - start).count());
        }

        // Time per block as a percentage of the block's own duration.
        const auto budgetSeconds = blockSize / sampleRate;
        state.counters["budget_percent"] = benchmark::Counter ((double) state.iterations() * budgetSeconds / 100.0,
                                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["clock_events"] = (double) load.midi.backend->eventsSent.load();
    }
}

BENCHMARK (processBlockUnderLoad)->Arg (64)->Arg (512)->UseManualTime()->Unit (benchmark::kMicrosecond);
