// A full repaint of the virtual-parameter table showing factory program 1, as
// the main window shows it at 1028 x 730: the panel, its grid (one reading of
// the channel's program per paint) and EXIT. Run by hand:
//     build/tests/tests/bench/varesk_bench --benchmark_filter=VirtualParameterTable

#include <benchmark/benchmark.h>

#include "controller/MidiCntrState.h"
#include "panels/VinfoPclass.h"

static void VirtualParameterTableFullRepaint (benchmark::State& state)
{
    MidiCntrState controller;
    controller.SetVSTPROG (1, 0);

    auto table = VinfoPclass::buildAsMainWindowShowsIt (controller, 0, 1028, 730);
    juce::Image image (juce::Image::ARGB, table->getWidth(), table->getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        table->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (100, 100));
    }
}

BENCHMARK (VirtualParameterTableFullRepaint)->Unit (benchmark::kMillisecond);

static void VirtualParameterTableGridOnly (benchmark::State& state)
{
    MidiCntrState controller;
    controller.SetVSTPROG (1, 0);

    auto table = VinfoPclass::buildAsMainWindowShowsIt (controller, 0, 1028, 730);
    auto& grid = *table->grid;
    juce::Image image (juce::Image::ARGB, grid.getWidth(), grid.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        grid.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (100, 100));
    }
}

BENCHMARK (VirtualParameterTableGridOnly)->Unit (benchmark::kMillisecond);
