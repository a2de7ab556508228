// What a host scan, a project load and a project close pay for an instance:
// creating and destroying the plug-in's processor beside a bare JUCE
// processor with the same 4394 parameters (same ids and ranges). Run by hand:
//     build/tests/tests/bench/varesk_bench --benchmark_filter=Instance
// The plug-in's runs start from a data folder its first instance filled, as
// every start but the very first does. This process keeps the framework alive
// between instances, so what a host pays at a lone create (the framework
// starting inside the bundle) is measured by tests/bench/hosted instead.

#include <benchmark/benchmark.h>

#include "BenchClock.h"
#include "plugin/PluginProcessor.h"

#include <chrono>

namespace
{
    std::unique_ptr<juce::AudioParameterInt> makeParameter (const DATA_OPER& map, int i)
    {
        return std::make_unique<juce::AudioParameterInt> (juce::ParameterID (juce::String (i), 1), "Parameter " + juce::String (i),
                                                          map.minimum[i], map.maximum[i], DATA_OPER::initialValue (i));
    }

    /** The framework's own processor and nothing else. With a value tree, its
        parameters are held the way a JUCE processor usually holds them. */
    class FrameworkOnlyProcessor  : public juce::AudioProcessor
    {
    public:
        FrameworkOnlyProcessor (const DATA_OPER& map, bool withValueTree)
            : juce::AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), false)
                                                     .withOutput ("Output", juce::AudioChannelSet::stereo(), false))
        {
            if (! withValueTree)
            {
                for (int i = 0; i < DATA_OPER::numParameters; ++i)
                    addParameter (makeParameter (map, i).release());

                return;
            }

            juce::AudioProcessorValueTreeState::ParameterLayout layout;

            for (int i = 0; i < DATA_OPER::numParameters; ++i)
                layout.add (makeParameter (map, i));

            valueTree = std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr, "Parameters", std::move (layout));
        }

        const juce::String getName() const override                          { return "Bare"; }
        void prepareToPlay (double, int) override                           {}
        void releaseResources() override                                    {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override                        { return 0.0; }
        bool acceptsMidi() const override                                   { return true; }
        bool producesMidi() const override                                  { return true; }
        juce::AudioProcessorEditor* createEditor() override                 { return nullptr; }
        bool hasEditor() const override                                     { return false; }
        int getNumPrograms() override                                       { return 1; }
        int getCurrentProgram() override                                    { return 0; }
        void setCurrentProgram (int) override                               {}
        const juce::String getProgramName (int) override                    { return {}; }
        void changeProgramName (int, const juce::String&) override          {}
        void getStateInformation (juce::MemoryBlock&) override              {}
        void setStateInformation (const void*, int) override                {}

    private:
        std::unique_ptr<juce::AudioProcessorValueTreeState> valueTree;
    };

    const DATA_OPER& parameterMap()
    {
        static const auto map = std::make_unique<DATA_OPER>();
        return *map;
    }

    using bench::Clock;
    using bench::secondsSince;

    enum class Phase { create, destroy };

    template <typename MakeProcessor>
    void timeLifetime (benchmark::State& state, Phase phase, MakeProcessor&& make)
    {
        make().reset();     // the data folder as a second start finds it

        for (auto _ : state)
        {
            auto start = Clock::now();
            auto processor = make();
            const auto created = secondsSince (start);

            start = Clock::now();
            processor.reset();
            const auto destroyed = secondsSince (start);

            state.SetIterationTime (phase == Phase::create ? created : destroyed);
        }
    }

    std::unique_ptr<juce::AudioProcessor> makeBare()            { return std::make_unique<FrameworkOnlyProcessor> (parameterMap(), false); }
    std::unique_ptr<juce::AudioProcessor> makeBareValueTree()   { return std::make_unique<FrameworkOnlyProcessor> (parameterMap(), true); }
    std::unique_ptr<juce::AudioProcessor> makePlugIn()   { return std::make_unique<VareskAudioProcessor>(); }
}

static void InstanceCreateBare (benchmark::State& s)            { timeLifetime (s, Phase::create, makeBare); }
static void InstanceCreateBareValueTree (benchmark::State& s)   { timeLifetime (s, Phase::create, makeBareValueTree); }
static void InstanceCreatePlugIn (benchmark::State& s)          { timeLifetime (s, Phase::create, makePlugIn); }
static void InstanceDestroyBare (benchmark::State& s)           { timeLifetime (s, Phase::destroy, makeBare); }
static void InstanceDestroyBareValueTree (benchmark::State& s)  { timeLifetime (s, Phase::destroy, makeBareValueTree); }
static void InstanceDestroyPlugIn (benchmark::State& s)         { timeLifetime (s, Phase::destroy, makePlugIn); }

BENCHMARK (InstanceCreateBare)->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (InstanceCreateBareValueTree)->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (InstanceCreatePlugIn)->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (InstanceDestroyBare)->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (InstanceDestroyBareValueTree)->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (InstanceDestroyPlugIn)->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (2.0);
