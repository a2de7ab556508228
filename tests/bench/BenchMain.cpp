// The main of the benchmarks: like the tests, they keep their files in a
// temporary data folder and never touch the user's home.

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include "support/HeadlessDisplay.h"
#include "support/TestDataFolder.h"

int main (int argc, char** argv)
{
    TestDataFolder::setUp();
    HeadlessDisplay::prepare();
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    TestDataFolder::tearDown();
    return 0;
}
