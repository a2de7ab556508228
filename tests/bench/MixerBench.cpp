// The mixer panel: building it, painting all of it at the editor's default
// size, and showing a full burst of per-channel updates. Run by hand:
//     build/tests/tests/bench/varesk_bench --benchmark_filter=Mixer

#include <benchmark/benchmark.h>

#include "mainwindow/ChMixerComp.h"
#include "mainwindow/MainComp.h"
#include "plugin/PluginEditor.h"
#include "plugin/PluginProcessor.h"

namespace
{
    // The mixer's place in a 1028 × 730 editor.
    constexpr int workX = 16, workY = 64, workW = 996, workH = 646;

    /** 16 channels × the 11 strip parameters, as the instrument's input would
        queue them; each round gives every parameter a new value. */
    void queueGroup15Updates (MidiCntrState& cntr, int round)
    {
        const auto& map = cntr.dataOper;

        for (int ch = 0; ch < 16; ++ch)
            for (int slot = 0; slot <= 10; ++slot)
            {
                const int row = ch * 16 + slot;
                const int value = map.minimum[row] + round % (map.maximum[row] - map.minimum[row] + 1);
                cntr.guiParamQueue.push (((juce::uint64) 1 << 48) | ((juce::uint64) row << 32) | (juce::uint16) value);
            }
    }
}

static void MixerBuild (benchmark::State& state)
{
    VareskAudioProcessor processor;

    for (auto _ : state)
    {
        ChMixerComp mixer (&processor);
        benchmark::DoNotOptimize (mixer.strips[0]->background.getWidth());
    }
}

static void MixerFullRepaint (benchmark::State& state)
{
    VareskAudioProcessor processor;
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

// The queue taken and shown by the mixer alone.
static void MixerDrainOfGroup15Updates (benchmark::State& state)
{
    VareskAudioProcessor processor;
    auto& cntr = processor.cntrState;
    ChMixerComp mixer (&processor);
    mixer.SetPosition (workX, workY, workW, workH);

    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        queueGroup15Updates (cntr, ++round);
        state.ResumeTiming();

        cntr.guiParamQueue.drain ([&mixer] (juce::uint64 word)
        {
            mixer.showParameter ((int) ((word >> 32) & 0xffff), (int) (juce::int16) (word & 0xffff));
        });
    }
}

// The same burst through the editor's display path, with the mixer shown.
static void MixerDrainThroughTheMainWindow (benchmark::State& state)
{
    VareskAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto& main = *dynamic_cast<VareskAudioProcessorEditor&> (*editor).mainComp;

    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        queueGroup15Updates (processor.cntrState, ++round);
        state.ResumeTiming();

        main.handleAsyncUpdate();
    }
}

BENCHMARK (MixerBuild)->Unit (benchmark::kMillisecond);
BENCHMARK (MixerFullRepaint)->Unit (benchmark::kMillisecond);
BENCHMARK (MixerDrainOfGroup15Updates)->Unit (benchmark::kMillisecond);
BENCHMARK (MixerDrainThroughTheMainWindow)->Unit (benchmark::kMillisecond);
