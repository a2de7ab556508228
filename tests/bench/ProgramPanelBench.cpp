// The program panel's two front panels in a 1028 x 730 editor: a redisplay
// (the program shown again: LCD, arrangement, every control's value) and a
// full repaint of the panel with its controls. Run by hand:
//     build/tests/tests/bench/varesk_bench --benchmark_filter=ProgramPanel

#include <benchmark/benchmark.h>

#include "panels/PrgSelClass.h"
#include "plugin/PluginProcessor.h"

namespace
{
    constexpr int shownChannel = 3;

    // Factory programs: 14 is an organ, 15 a string pad.
    int programFor (const benchmark::State& state)     { return state.range (0) == 0 ? 14 : 15; }

    /** The panel shown on a channel with the program's own controller lists. */
    struct ShownPanel
    {
        explicit ShownPanel (int program)
        {
            processor.cntrState.SetVSTPROG (program, shownChannel);
            panel = PrgSelClass::buildAsMainWindowShowsIt (processor);
            panel->ShowMePrgSel (shownChannel, 16, 152, 996, 558);
            panel->DisplayMePrgSel (shownChannel, program);
        }

        VareskAudioProcessor processor;
        std::unique_ptr<PrgSelClass> panel;
    };
}

static void ProgramPanelRedisplay (benchmark::State& state)
{
    const int program = programFor (state);
    ShownPanel shown (program);

    for (auto _ : state)
        shown.panel->DisplayMePrgSel (shownChannel, program);

    state.SetLabel (state.range (0) == 0 ? "organ" : "synthesizer");
}

static void ProgramPanelFullRepaint (benchmark::State& state)
{
    ShownPanel shown (programFor (state));
    auto& panel = *shown.panel;
    juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        panel.paintEntireComponent (g, true);
    }

    state.SetLabel (state.range (0) == 0 ? "organ" : "synthesizer");
}

BENCHMARK (ProgramPanelRedisplay)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (ProgramPanelFullRepaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
