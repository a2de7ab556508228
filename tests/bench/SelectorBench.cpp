// The selector panels: the first categorisation of the factory effect chains
// (the first category click after start-up), choosing the 16-zone multi 2047
// in the multi selector, and a full repaint of each selector at the editor's
// default size. Run by hand:
//     build/tests/tests/bench/varesk_bench --benchmark_filter=Selector

#include <benchmark/benchmark.h>

#include "controller/MidiCntrState.h"
#include "device/FxAlgCategories.h"
#include "panels/FxcSelClass.h"
#include "panels/KmpSelClass.h"
#include "panels/StpSelClass.h"

namespace
{
    // The panels' places in a 1028 x 730 editor.
    const juce::Rectangle<int> fullArea { 16, 64, 996, 646 }, stripArea { 16, 152, 996, 558 };

    MidiCntrState& sharedState()
    {
        static MidiCntrState state;
        return state;
    }

    void repaintLoop (benchmark::State& state, juce::Component& panel)
    {
        juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);

        for (auto _ : state)
        {
            juce::Graphics g (image);
            panel.paintEntireComponent (g, true);
        }
    }
}

static void SelectorFirstChainCategorisation (benchmark::State& state)
{
    auto& bank = *sharedState().zt3.fxChainBank;

    for (auto _ : state)
    {
        bank.buildCategories();
        benchmark::DoNotOptimize (bank.chainsInCategory (FxAlgCategories::categoryOfLabel ("Reverb")).size());
    }
}
BENCHMARK (SelectorFirstChainCategorisation)->Unit (benchmark::kMillisecond);

static void SelectorSelectMulti2047 (benchmark::State& state)
{
    auto& cntr = sharedState();
    StpSelClass panel (cntr);
    panel.showFor (0, fullArea);

    for (auto _ : state)
    {
        cntr.zt3.multiBank->LoadFromRomToEdit (2047, cntr.zt3.editedMulti.get());
        panel.showMulti (2047);
    }
}
BENCHMARK (SelectorSelectMulti2047)->Unit (benchmark::kMillisecond);

static void SelectorRepaintMultiSelector (benchmark::State& state)
{
    auto& cntr = sharedState();
    StpSelClass panel (cntr);
    panel.showFor (0, fullArea);
    cntr.zt3.multiBank->LoadFromRomToEdit (1, cntr.zt3.editedMulti.get());
    panel.showMulti (1);
    repaintLoop (state, panel);
}
BENCHMARK (SelectorRepaintMultiSelector)->Unit (benchmark::kMillisecond);

static void SelectorRepaintKeymapSelector (benchmark::State& state)
{
    KmpSelClass panel (sharedState());
    panel.showFor (0, 0, stripArea);
    repaintLoop (state, panel);
}
BENCHMARK (SelectorRepaintKeymapSelector)->Unit (benchmark::kMillisecond);

static void SelectorRepaintEffectChainSelector (benchmark::State& state)
{
    FxcSelClass panel (sharedState());
    panel.showFor (6, 2, 1, fullArea);
    repaintLoop (state, panel);
}
BENCHMARK (SelectorRepaintEffectChainSelector)->Unit (benchmark::kMillisecond);
