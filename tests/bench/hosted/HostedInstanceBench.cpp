// What a host pays for an instance of the plug-in, set against a bare JUCE
// plug-in with the same parameters: both built bundles are loaded through
// JUCE's VST3 hosting, each measurement in a fresh process of its own (so no
// other instance is alive and the framework inside the bundle starts cold, as
// at every host scan and project open), the two plug-ins alternating.
// Run by hand, under an X server for the editor figures:
//     xvfb-run -a -s "-screen 0 1600x1200x24" build/tests/tests/bench/hosted/varesk_hosted_bench [runs]
// It prints the median of each figure over the runs and the ratio ours / bare.

#include <juce_audio_processors/juce_audio_processors.h>

#include "support/HeadlessDisplay.h"
#include "support/HostedBundle.h"
#include "support/ResidentMemory.h"
#include "support/WindowCapture.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace
{
    using Figures = std::map<juce::String, double>;

    //==============================================================================
    // One measurement in this (fresh) process.

    double millisecondsSince (double start)
    {
        return juce::Time::getMillisecondCounterHiRes() - start;
    }

    std::unique_ptr<juce::AudioPluginInstance> create (const juce::PluginDescription& desc)
    {
        juce::VST3PluginFormat format;
        juce::String error;
        return format.createInstanceFromDescription (desc, 48000.0, 256, error);
    }

    void pump (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    /** Whether the window shows a painted editor rather than an empty (black)
        one: three rows across it, looked at quickly, show something light.
        The plug-in's first editor shows its dark splash over the mixer,
        whose picture is light. */
    bool showsAPaintedEditor (juce::Component& editor)
    {
        const auto h = editor.getHeight();
        int lit = 0, seen = 0;

        for (auto y : { h / 4, h / 2, 3 * h / 4 })
        {
            const auto row = WindowCapture::capture (editor, { 0, y, editor.getWidth(), 1 });

            for (int x = 0; x < row.getWidth(); x += 4, ++seen)
                lit += row.getPixelAt (x, 0).getBrightness() > 0.15f ? 1 : 0;
        }

        return seen > 0 && lit * 50 > seen;
    }

    /** From asking for the editor to its first painted picture on screen. */
    double openEditorOnScreen (juce::AudioPluginInstance& instance, std::unique_ptr<juce::AudioProcessorEditor>& editor)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        editor.reset (instance.createEditorIfNeeded());

        if (editor == nullptr)
            return -1.0;

        editor->addToDesktop (0);
        editor->setVisible (true);

        while (! showsAPaintedEditor (*editor))
        {
            if (millisecondsSince (start) > 5000.0)
                return -1.0;

            pump (1);
        }

        return millisecondsSince (start);
    }

    void closeEditor (juce::AudioPluginInstance& instance, std::unique_ptr<juce::AudioProcessorEditor>& editor)
    {
        if (editor != nullptr)
            instance.editorBeingDeleted (editor.get());

        editor.reset();
        pump (100);
    }

    Figures measure (const juce::String& what, const juce::File& binary)
    {
        Figures figures;
        const auto bundle = bundleOf (binary);

        if (what == "scan")
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            describe (bundle);
            figures["scan"] = millisecondsSince (start);
            return figures;
        }

        // The module is loaded before the clock starts: what follows is the instance's own cost.
        juce::DynamicLibrary module;
        module.open (binary.getFullPathName());
        const auto desc = describe (bundle);

        if (desc == nullptr)
            return figures;

        if (what == "lifetime")
        {
            auto start = juce::Time::getMillisecondCounterHiRes();
            auto instance = create (*desc);
            figures["create"] = millisecondsSince (start);

            start = juce::Time::getMillisecondCounterHiRes();
            instance.reset();
            figures["destroy"] = millisecondsSince (start);
        }
        else if (what == "memory")
        {
            constexpr int numInstances = 16;
            juce::OwnedArray<juce::AudioPluginInstance> instances;
            instances.add (create (*desc).release());
            const auto withOne = residentMegabytes();

            while (instances.size() < numInstances)
                instances.add (create (*desc).release());

            figures["resident per added instance"] = (residentMegabytes() - withOne) / (numInstances - 1);
            instances.clear();
        }
        else if (what == "editor")
        {
            auto instance = create (*desc);
            std::unique_ptr<juce::AudioProcessorEditor> editor;
            pump (100);

            figures["editor first opening"] = openEditorOnScreen (*instance, editor);
            closeEditor (*instance, editor);
            figures["editor second opening"] = openEditorOnScreen (*instance, editor);
            closeEditor (*instance, editor);
        }

        return figures;
    }

    //==============================================================================
    // The driver: fresh processes, alternating plug-ins, medians.

    struct Plugin
    {
        juce::String name;
        juce::File binary;
    };

    struct Measurement
    {
        juce::String what;
        bool emptyDataFolder;
        juce::String label;     // added to each figure's name
    };

    juce::File dataRootFor (const juce::String& plugin, bool empty, int run)
    {
        auto base = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("varesk-hosted-bench");
        return base.getChildFile (plugin + (empty ? "-empty-" + juce::String (run) : "-kept"));
    }

    Figures runChild (const Plugin& plugin, const Measurement& m, int run)
    {
        const auto root = dataRootFor (plugin.name, m.emptyDataFolder, run);

        if (m.emptyDataFolder)
            root.deleteRecursively();

        root.getChildFile ("config").createDirectory();

        juce::ChildProcess child;
        const juce::StringArray args { juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                                       "--child", m.what, plugin.binary.getFullPathName(), root.getFullPathName() };
        Figures figures;

        if (! child.start (args, juce::ChildProcess::wantStdOut))
            return figures;

        const auto output = child.readAllProcessOutput();
        child.waitForProcessToFinish (60000);

        for (auto line : juce::StringArray::fromLines (output))
            if (line.startsWith ("figure\t"))
            {
                auto parts = juce::StringArray::fromTokens (line, "\t", "");

                if (parts.size() == 3)
                    figures[parts[1] + m.label] = parts[2].getDoubleValue();
            }

        if (m.emptyDataFolder)
            root.deleteRecursively();

        return figures;
    }

    double median (std::vector<double> values)
    {
        if (values.empty())
            return 0.0;

        std::sort (values.begin(), values.end());
        const auto n = values.size();
        return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    }

    int drive (int runs)
    {
        const juce::File ours (VARESK_PLUGIN_BINARY), bare (VARESK_BARE_BINARY);
        const Plugin plugins[] = { { "ours", ours }, { "bare", bare } };

        // The very first start writes the cache files: its close is measured
        // once per run on an empty data folder, apart from the usual close.
        const Measurement measurements[] = { { "lifetime", false, "" },
                                             { "lifetime", true,  " (empty data folder)" },
                                             { "scan",     true,  " (empty data folder)" },
                                             { "memory",   false, "" },
                                             { "editor",   false, "" } };

        for (auto& p : plugins)     // the kept data folders as a second start finds them
        {
            dataRootFor (p.name, false, 0).deleteRecursively();
            runChild (p, { "lifetime", false, "" }, 0);
        }

        std::map<juce::String, std::map<juce::String, std::vector<double>>> samples;   // figure -> plugin -> runs
        juce::StringArray order;

        for (int run = 0; run < runs; ++run)
            for (auto& m : measurements)
                for (int k = 0; k < 2; ++k)
                {
                    // Alternate which plug-in goes first.
                    auto& p = plugins[(run + k) % 2];

                    for (auto& [name, value] : runChild (p, m, run))
                    {
                        order.addIfNotAlreadyThere (name);
                        samples[name][p.name].push_back (value);
                    }
                }

        std::printf ("%-48s %10s %10s %8s   (medians of %d fresh processes each)\n", "figure", "ours", "bare", "ratio", runs);

        for (auto& name : order)
        {
            const auto o = median (samples[name]["ours"]), b = median (samples[name]["bare"]);
            const auto unit = name.startsWith ("resident") ? " MB" : " ms";
            std::printf ("%-48s %7.2f%s %7.2f%s %7.2fx\n", (name).toRawUTF8(), o, unit, b, unit, b > 0.0 ? o / b : 0.0);
        }

        return 0;
    }
}

int main (int argc, char** argv)
{
    if (argc > 1 && juce::String (argv[1]) == "--child")
    {
        if (argc != 5)
            return 1;

        // Before anything resolves a path: the plug-ins' data folders under the given root.
        const juce::File root { juce::String (argv[4]) };
        setenv ("XDG_CONFIG_HOME", root.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
        HeadlessDisplay::prepare();

        juce::ScopedJuceInitialiser_GUI juce;
        for (auto& [name, value] : measure (argv[2], juce::File { juce::String (argv[3]) }))
            std::printf ("figure\t%s\t%.3f\n", name.toRawUTF8(), value);

        std::fflush (stdout);
        return 0;
    }

    const int runs = argc > 1 ? juce::jlimit (1, 99, juce::String (argv[1]).getIntValue()) : 9;
    juce::ScopedJuceInitialiser_GUI juce;
    return drive (runs);
}
