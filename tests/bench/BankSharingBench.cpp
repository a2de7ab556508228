// What the banks cost an instance: resident memory per added controller or
// processor, the bank loading of a create, and the close that writes the
// cache files. Run by hand:
//     build/tests/tests/bench/varesk_bench --benchmark_filter=Bank

#include <benchmark/benchmark.h>

#include "controller/MidiCntrState.h"
#include "library/FileMan.h"
#include "plugin/PluginProcessor.h"
#include "support/TestDataFolder.h"

#include <chrono>
#include <fstream>

namespace
{
    using Clock = std::chrono::steady_clock;

    double secondsSince (Clock::time_point start)
    {
        return std::chrono::duration<double> (Clock::now() - start).count();
    }

    double residentMegabytes()
    {
        std::ifstream status ("/proc/self/status");
        std::string line;

        while (std::getline (status, line))
            if (line.rfind ("VmRSS:", 0) == 0)
                return std::stod (line.substr (6)) / 1024.0;

        return 0.0;
    }

    /** The data folder as a first start finds it (empty), as later starts
        find it (the caches a first close leaves), or with caches that hold a
        received object. */
    enum class Caches { none, asFirstCloseLeavesThem, changed };

    void prepareCaches (Caches caches)
    {
        TestDataFolder::clear();

        if (caches == Caches::none)
            return;

        auto state = std::make_unique<MidiCntrState>();

        if (caches == Caches::changed)
        {
            juce::MemoryBlock object (3000), name (20);
            object.fillWith ('r');
            name.fillWith ('R');
            state->zt3.programBank->store.SetItemWithName (4500, object, name);
        }
    }

    template <typename Instance>
    void residentPerInstance (benchmark::State& state)
    {
        prepareCaches (Caches::asFirstCloseLeavesThem);
        constexpr int added = 16;

        for (auto _ : state)
        {
            std::vector<std::unique_ptr<Instance>> instances;
            instances.push_back (std::make_unique<Instance>());     // what the first one builds for all
            const auto before = residentMegabytes();

            for (int i = 0; i < added; ++i)
                instances.push_back (std::make_unique<Instance>());

            state.counters["MB_per_instance"] = (residentMegabytes() - before) / added;
        }
    }
}

static void BankResidentPerController (benchmark::State& s)   { residentPerInstance<MidiCntrState> (s); }
static void BankResidentPerProcessor (benchmark::State& s)    { residentPerInstance<VareskAudioProcessor> (s); }

BENCHMARK (BankResidentPerController)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BankResidentPerProcessor)->Iterations (1)->Unit (benchmark::kMillisecond);

// The bank part of a create: the three banks loaded and indexed.
static void BankLoadOfACreate (benchmark::State& state)
{
    prepareCaches ((Caches) state.range (0));

    for (auto _ : state)
    {
        const auto start = Clock::now();
        auto codec = std::make_unique<ZT3Class>();

        for (auto type : { 138, 155, 156 })
            codec->Preload_Factory_Objects (type);

        state.SetIterationTime (secondsSince (start));
    }
}

BENCHMARK (BankLoadOfACreate)->ArgName ("caches")->Arg ((int) Caches::none)->Arg ((int) Caches::asFirstCloseLeavesThem)
    ->Arg ((int) Caches::changed)->UseManualTime()->Unit (benchmark::kMillisecond);

// The very first close, which writes every cache file.
static void BankFirstClose (benchmark::State& state)
{
    for (auto _ : state)
    {
        prepareCaches (Caches::none);
        auto controller = std::make_unique<MidiCntrState>();

        const auto start = Clock::now();
        controller.reset();
        state.SetIterationTime (secondsSince (start));
    }
}

BENCHMARK (BankFirstClose)->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (1.0);
