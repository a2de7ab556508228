// Opening the editor (the first one of a processor, and a later one) and a
// full repaint of it at its initial size. Run by hand:
// build/tests/tests/bench/varesk_bench --benchmark_filter=editor

#include <benchmark/benchmark.h>

#include "BenchClock.h"
#include "plugin/PluginProcessor.h"
#include "support/QuietMidiBackend.h"

#include <chrono>

namespace
{
    using bench::Clock;
    using bench::secondsSince;

    /** Lets the editor's first update (the poll's status) and any pending
        paint run, outside the timed part. */
    void settle()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    // A fresh processor each time: its first editor also shows the splash.
    void editorFirstOpening (benchmark::State& state)
    {
        QuietMidiBackend::Session midi;

        for (auto _ : state)
        {
            auto processor = std::make_unique<VareskAudioProcessor>();

            const auto start = Clock::now();
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
            state.SetIterationTime (secondsSince (start));

            settle();
            editor.reset();
        }
    }

    /** The same processor: every editor after its first, built alone or, as
        a host shows it, also put in a window of its own and painted there
        once (under an X server). */
    void timeLaterOpenings (benchmark::State& state, bool onScreen)
    {
        QuietMidiBackend::Session midi;
        auto processor = std::make_unique<VareskAudioProcessor>();
        std::unique_ptr<juce::AudioProcessorEditor> (processor->createEditor()).reset();

        for (auto _ : state)
        {
            const auto start = Clock::now();
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());

            if (onScreen)
            {
                editor->addToDesktop (0);
                editor->setVisible (true);

                if (auto* peer = editor->getPeer())
                    peer->performAnyPendingRepaintsNow();
            }

            state.SetIterationTime (secondsSince (start));

            settle();
            editor.reset();
        }
    }

    void editorSecondOpening (benchmark::State& state)           { timeLaterOpenings (state, false); }
    void editorSecondOpeningOnScreen (benchmark::State& state)   { timeLaterOpenings (state, true); }

    // Everything the editor shows at 1028 x 730, painted into an image.
    void editorFullRepaint (benchmark::State& state)
    {
        QuietMidiBackend::Session midi;
        auto processor = std::make_unique<VareskAudioProcessor>();
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
        editor->setSize (1028, 730);
        settle();

        juce::Image image (juce::Image::ARGB, 1028, 730, true);

        for (auto _ : state)
        {
            juce::Graphics g (image);
            editor->paintEntireComponent (g, true);
        }
    }
}

BENCHMARK (editorFirstOpening)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK (editorSecondOpening)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (50);
BENCHMARK (editorSecondOpeningOnScreen)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (30);
BENCHMARK (editorFullRepaint)->Unit (benchmark::kMillisecond);
