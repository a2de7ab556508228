// What damaged input costs: a bank cache of random bytes indexed at start-up,
// a settings file of 50,000 records, a library file of 10 MB of empty
// records. Run by hand:
//     build/tests/tests/bench/varesk_bench --benchmark_filter=Damaged
// The library's peak memory is the difference between
//     /usr/bin/time -v varesk_bench --benchmark_filter=DamagedLibrary
// and the same with a filter that matches nothing.

#include <benchmark/benchmark.h>

#include "controller/MidiCntrState.h"
#include "device/DataMBHolderClass.h"
#include "library/VuxFile.h"

namespace
{
    juce::MemoryBlock randomBlock (size_t size, juce::int64 seed)
    {
        juce::MemoryBlock bytes (size);
        juce::Random random (seed);
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        return bytes;
    }
}

// Random bytes of the size a full bank cache has, for the bank's type.
static void DamagedBankCache (benchmark::State& state)
{
    const auto type = (int) state.range (0);
    const auto bytes = randomBlock (type == effectChainObjectType ? 2'000'000 : 6'000'000, type);

    for (auto _ : state)
    {
        DataMBHolderClass store;
        store.loadBank (type, bytes.getData(), bytes.getSize());
        benchmark::DoNotOptimize (store.slotOffsets.getLast());
    }
}

BENCHMARK (DamagedBankCache)->Arg (138)->Arg (155)->Arg (156)->Unit (benchmark::kMillisecond);

static void DamagedSettings50000Records (benchmark::State& state)
{
    juce::StringArray records;

    for (int i = 0; i < 50000; ++i)
        records.add (juce::String (i));

    const auto text = MidiCntrState::ArrayToString (records);

    for (auto _ : state)
        benchmark::DoNotOptimize (MidiCntrState::parseSettingsText (text).size());
}

BENCHMARK (DamagedSettings50000Records)->Unit (benchmark::kMillisecond);

static void DamagedLibrary10MBEmptyRecords (benchmark::State& state)
{
    juce::MemoryBlock image (10'000'000, true);
    auto* bytes = static_cast<juce::uint8*> (image.getData());
    const auto count = (int) (image.getSize() / 10 - 1);
    bytes[0] = (juce::uint8) (count % 128);
    bytes[1] = (juce::uint8) (count / 128 % 128);
    bytes[2] = (juce::uint8) (count / 16384 % 128);
    bytes[3] = (juce::uint8) (count / 2097152 % 128);

    const auto file = juce::File::createTempFile (".qv6_arrlib");
    file.replaceWithData (image.getData(), image.getSize());
    image.reset();

    for (auto _ : state)
    {
        VuxFile list (file);
        list.Load_Lib_File (file);
        benchmark::DoNotOptimize (list.rowCount);
    }

    file.deleteFile();
}

BENCHMARK (DamagedLibrary10MBEmptyRecords)->Unit (benchmark::kMillisecond)->Iterations (1);
