// The mixer panel: building it, painting all of it at the editor's default
// size, and showing a full burst of per-channel updates. Run by hand:
//     build/tests/tests/bench/varesk_bench --benchmark_filter=Mixer

#include <benchmark/benchmark.h>

#include "mainwindow/ChMixerComp.h"
#include "plugin/PluginProcessor.h"

namespace
{
    // The mixer's place in a 1028 × 730 editor.
    constexpr int workX = 16, workY = 64, workW = 996, workH = 646;

    VareskAudioProcessor& benchProcessor()
    {
        static VareskAudioProcessor processor;
        return processor;
    }
}

static void MixerBuild (benchmark::State& state)
{
    auto& processor = benchProcessor();

    for (auto _ : state)
    {
        ChMixerComp mixer (&processor);
        benchmark::DoNotOptimize (mixer.backdrop.getWidth());
    }
}

static void MixerFullRepaint (benchmark::State& state)
{
    auto& processor = benchProcessor();
    ChMixerComp mixer (&processor);
    mixer.SetPosition (workX, workY, workW, workH);

    for (int ch = 0; ch < 16; ++ch)
        mixer.showParameter (ch * 16 + 11, processor.cntrState.dataOper.values[ch * 16 + 11]);

    juce::Image target (juce::Image::ARGB, 1028, 730, true);

    for (auto _ : state)
    {
        juce::Graphics g (target);
        g.setOrigin (workX, workY);
        mixer.paintEntireComponent (g, true);
    }
}

// 16 channels × the 11 strip parameters, queued as the instrument's input
// would queue them, then taken from the queue and shown.
static void MixerDrainOfGroup15Updates (benchmark::State& state)
{
    auto& processor = benchProcessor();
    auto& cntr = processor.cntrState;
    ChMixerComp mixer (&processor);
    mixer.SetPosition (workX, workY, workW, workH);

    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ++round;
        for (int ch = 0; ch < 16; ++ch)
            for (int slot = 0; slot <= 10; ++slot)
            {
                const int row = ch * 16 + slot;
                const auto& map = cntr.dataOper;
                cntr.guiParamQueue.push (((juce::uint64) 1 << 48) | ((juce::uint64) row << 32)
                                         | (juce::uint16) (map.minimum[row] + round % (map.maximum[row] - map.minimum[row] + 1)));
            }
        state.ResumeTiming();

        cntr.guiParamQueue.drain ([&mixer] (juce::uint64 word)
        {
            mixer.showParameter ((int) ((word >> 32) & 0xffff), (int) (juce::int16) (word & 0xffff));
        });
    }
}

BENCHMARK (MixerBuild)->Unit (benchmark::kMillisecond);
BENCHMARK (MixerFullRepaint)->Unit (benchmark::kMillisecond);
BENCHMARK (MixerDrainOfGroup15Updates)->Unit (benchmark::kMillisecond);
