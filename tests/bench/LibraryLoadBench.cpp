// Opening a large library: reading a 10,000-entry library file (6.4 MB) into
// the library list, as the library view does when it opens. Run by hand:
//     build/tests/tests/bench/varesk_bench --benchmark_filter=LibraryLoad

#include <benchmark/benchmark.h>

#include "library/LibraryFileFormat.h"
#include "library/VuxFile.h"
#include "plugin/Factory_Presets_QV6.h"
#include "plugin/ProgramState.h"

static void LibraryLoad10000Entries (benchmark::State& state)
{
    const auto block = ProgramState::make (Factory_Presets_QV6::getPresetRecord (0));
    juce::OwnedArray<LibObj> entries;

    for (int i = 0; i < 10000; ++i)
        entries.add (LibObj::make ("Arrangement " + juce::String (i), block));

    const auto file = juce::File::createTempFile (".qv6_arrlib");
    const auto image = LibraryFileFormat::write (entries);
    file.replaceWithData (image.getData(), image.getSize());

    for (auto _ : state)
    {
        VuxFile list (file);
        list.setBounds (0, 0, 334, 476);
        list.Load_Lib_File (file);
        benchmark::DoNotOptimize (list.rowCount);
    }

    file.deleteFile();
}

BENCHMARK (LibraryLoad10000Entries)->Unit (benchmark::kMillisecond);
