// What the banks cost an instance: resident memory per added controller or
// processor, the bank loading of a create, and the close that writes the
// cache files. Run by hand:
//     build/tests/tests/bench/varesk_bench --benchmark_filter=Bank

#include <benchmark/benchmark.h>

#include "BenchClock.h"
#include "VareskResources.h"
#include "controller/MidiCntrState.h"
#include "library/FileMan.h"
#include "plugin/PluginProcessor.h"
#include "support/ResidentMemory.h"
#include "support/TestDataFolder.h"

#include <chrono>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
    using bench::Clock;
    using bench::secondsSince;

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

    /** A codec built and its three banks loaded, as a create does. */
    double secondsToLoadTheBanks()
    {
        const auto start = Clock::now();
        auto codec = std::make_unique<ZT3Class>();

        for (auto type : { programObjectType, multiObjectType, effectChainObjectType })
            codec->Preload_Factory_Objects (type);

        const auto seconds = secondsSince (start);
        codec.reset();
        return seconds;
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
        state.SetIterationTime (secondsToLoadTheBanks());
}

BENCHMARK (BankLoadOfACreate)->ArgName ("caches")->Arg ((int) Caches::none)->Arg ((int) Caches::asFirstCloseLeavesThem)
    ->Arg ((int) Caches::changed)->UseManualTime()->Unit (benchmark::kMillisecond);

// The bank part of a lone create, the first in its process: run one
// process per figure, e.g. for caches as a first close leaves them
//     varesk_bench --benchmark_filter='BankLoneCreate/caches:1'
// The caches are written from the embedded banks, which are then dropped from
// this process's page tables, so that the create finds them as a fresh
// process does (in the page cache, not yet mapped).
static void BankLoneCreate (benchmark::State& state)
{
    struct Embedded { const unsigned char* data; int size; juce::File file; };
    const FileMan files;
    const Embedded banks[] = {
        { resource_Factory_QV6_Prog_Banks_qv6_programData_dat, resource_Factory_QV6_Prog_Banks_qv6_programData_dat_size, files.DataFileProgram() },
        { resource_Factory_QV6_Multi_Banks_qv6_multiData_dat, resource_Factory_QV6_Multi_Banks_qv6_multiData_dat_size, files.DataFileSetup() },
        { resource_Factory_QV6_FXC_Banks_qv6_fxChainData_dat, resource_Factory_QV6_FXC_Banks_qv6_fxChainData_dat_size, files.DataFileFXChain() },
    };

    TestDataFolder::clear();
    const auto page = (std::uintptr_t) sysconf (_SC_PAGESIZE);

    for (auto& bank : banks)
    {
        if (state.range (0) != 0)
            FileMan::writeWholeFile (bank.file, bank.data, (size_t) bank.size);

        const auto first = ((std::uintptr_t) bank.data + page - 1) / page * page;
        const auto last = ((std::uintptr_t) bank.data + (std::uintptr_t) bank.size) / page * page;
        madvise ((void*) first, last - first, MADV_DONTNEED);
    }

    for (auto _ : state)
        state.SetIterationTime (secondsToLoadTheBanks());
}

BENCHMARK (BankLoneCreate)->ArgName ("caches")->Arg (0)->Arg (1)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);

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
