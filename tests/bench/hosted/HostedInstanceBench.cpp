// What a host pays for an instance of the plug-in, set against a bare JUCE
// plug-in with the same parameters: both built bundles are loaded through
// JUCE's VST3 hosting, each measurement in a fresh process of its own (so no
// other instance is alive and the framework inside the bundle starts cold, as
// at every host scan and project open), the two plug-ins alternating.
//
// The plug-ins are described once, by a scan in a data folder of its own, so
// that a measurement's process creates no instance before its clock starts:
// an "empty data folder" measurement starts from a folder with nothing in it.
// Timed steps give wall time, the CPU time of the calling thread (steadier
// on a busy machine) and its page faults; the idle figures give the whole process's CPU time and
// context switches per second.
//
// Run by hand, under an X server for the editor figures:
//     xvfb-run -a -s "-screen 0 1600x1200x24" build/tests/tests/bench/hosted/varesk_hosted_bench [runs]
// It prints the median of each figure over the runs with its least and
// greatest value, and the ratio of the medians, ours / bare.

#include <juce_audio_processors/juce_audio_processors.h>

#include "support/HeadlessDisplay.h"
#include "support/HostedBundle.h"
#include "support/ResidentMemory.h"
#include "support/WindowCapture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
    /** One figure a measurement gives. */
    struct Figure
    {
        juce::String name, unit;
        double value;
    };

    using Figures = std::vector<Figure>;

    //==============================================================================
    // Clocks.

    double wallMs()
    {
        return juce::Time::getMillisecondCounterHiRes();
    }

    double threadCpuMs()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
    }

    /** Wall and calling-thread CPU time, and the thread's page faults, from
        its making to done(). */
    struct Stopwatch
    {
        double wall = wallMs(), cpu = threadCpuMs(), faults = (double) threadPageFaults();

        void done (Figures& figures, const juce::String& name) const
        {
            const auto cpuNow = threadCpuMs(), wallNow = wallMs(), faultsNow = (double) threadPageFaults();
            figures.push_back ({ name, "ms wall", wallNow - wall });
            figures.push_back ({ name, "ms CPU", cpuNow - cpu });
            figures.push_back ({ name, "page faults", faultsNow - faults });
        }
    };

    /** The whole process's CPU time and context switches so far. */
    struct ProcessUsage
    {
        double cpuMs = 0.0, switches = 0.0;

        static ProcessUsage now()
        {
            rusage usage {};
            getrusage (RUSAGE_SELF, &usage);
            auto ms = [] (const timeval& t) { return (double) t.tv_sec * 1000.0 + (double) t.tv_usec / 1000.0; };
            return { ms (usage.ru_utime) + ms (usage.ru_stime), (double) (usage.ru_nvcsw + usage.ru_nivcsw) };
        }
    };

    //==============================================================================
    // One measurement in this (fresh) process.

    void pump (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    std::unique_ptr<juce::AudioPluginInstance> create (const juce::PluginDescription& desc)
    {
        juce::VST3PluginFormat format;
        juce::String error;
        return format.createInstanceFromDescription (desc, 48000.0, 256, error);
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

    /** From asking for the editor to its first painted picture on screen; false after 5 s. */
    bool openEditorOnScreen (juce::AudioPluginInstance& instance, std::unique_ptr<juce::AudioProcessorEditor>& editor,
                             Figures& figures, const juce::String& name)
    {
        const Stopwatch clock;
        editor.reset (instance.createEditorIfNeeded());

        if (editor == nullptr)
            return false;

        editor->addToDesktop (0);
        editor->setVisible (true);

        while (! showsAPaintedEditor (*editor))
        {
            if (wallMs() - clock.wall > 5000.0)
                return false;

            pump (1);
        }

        clock.done (figures, name);
        return true;
    }

    void closeEditor (juce::AudioPluginInstance& instance, std::unique_ptr<juce::AudioProcessorEditor>& editor)
    {
        if (editor != nullptr)
            instance.editorBeingDeleted (editor.get());

        editor.reset();
        pump (100);
    }

    /** Runs the message loop as a host's does when nothing happens, sleeping
        until an event comes, for the given time; then it no longer runs. */
    void idleFor (int milliseconds)
    {
        struct Stop  : juce::Timer
        {
            void timerCallback() override
            {
                stopTimer();
                juce::MessageManager::getInstance()->stopDispatchLoop();
            }
        } stop;

        stop.startTimer (milliseconds);
        juce::MessageManager::getInstance()->runDispatchLoop();
    }

    /** Three lone lifetimes in a row: the first create and close of the
        process, then two more with no other instance alive. */
    void measureLifetimes (const juce::PluginDescription& desc, Figures& figures)
    {
        for (int i = 1; i <= 3; ++i)
        {
            const juce::String nth = i == 1 ? "1st" : i == 2 ? "2nd" : "3rd";

            Stopwatch created;
            auto instance = create (desc);
            created.done (figures, "create, " + nth + " of the process");

            if (instance == nullptr)
                return;

            pump (50);

            Stopwatch destroyed;
            instance.reset();
            destroyed.done (figures, "close, " + nth + " of the process");

            pump (50);
        }
    }

    void measureMemory (const juce::PluginDescription& desc, Figures& figures)
    {
        constexpr int numInstances = 16;
        juce::OwnedArray<juce::AudioPluginInstance> instances;
        instances.add (create (desc).release());
        const auto withOne = residentMegabytes();

        while (instances.size() < numInstances)
            instances.add (create (desc).release());

        figures.push_back ({ "resident per added instance", "MB", (residentMegabytes() - withOne) / (numInstances - 1) });
        instances.clear();
    }

    /** The editor's first and second opening, then the process idle with the
        second one open. */
    void measureEditor (const juce::PluginDescription& desc, Figures& figures)
    {
        constexpr int settleMs = 1000, idleMs = 4000;

        auto instance = create (desc);
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        pump (100);

        if (instance == nullptr || ! openEditorOnScreen (*instance, editor, figures, "editor first opening on screen"))
            return;

        closeEditor (*instance, editor);

        if (! openEditorOnScreen (*instance, editor, figures, "editor second opening on screen"))
            return;

        pump (settleMs);
        const auto before = ProcessUsage::now();
        idleFor (idleMs);
        const auto after = ProcessUsage::now();

        const auto seconds = idleMs / 1000.0;
        figures.push_back ({ "idle with the editor open", "ms CPU/s", (after.cpuMs - before.cpuMs) / seconds });
        figures.push_back ({ "idle with the editor open", "switches/s", (after.switches - before.switches) / seconds });

        closeEditor (*instance, editor);
    }

    Figures measure (const juce::String& what, const juce::File& binary, const juce::String& descriptionXml)
    {
        Figures figures;
        const auto bundle = bundleOf (binary);

        if (what == "describe")
        {
            if (auto desc = describe (bundle))
                std::printf ("description\t%s\n", desc->createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).toRawUTF8());

            return figures;
        }

        if (what == "scan")
        {
            const Stopwatch clock;
            describe (bundle);
            clock.done (figures, "scan");
            return figures;
        }

        juce::PluginDescription desc;

        if (auto xml = juce::parseXML (descriptionXml); xml == nullptr || ! desc.loadFromXml (*xml))
            return figures;

        // The module is loaded before the clock starts: what follows is the instance's own cost.
        juce::DynamicLibrary module;
        module.open (binary.getFullPathName());

        if (what == "lifetime")
            measureLifetimes (desc, figures);
        else if (what == "memory")
            measureMemory (desc, figures);
        else if (what == "editor")
            measureEditor (desc, figures);

        return figures;
    }

    //==============================================================================
    // The driver: fresh processes, alternating plug-ins, medians.

    struct Plugin
    {
        juce::String name;
        juce::File binary;
        juce::String descriptionXml;
    };

    /** The data folder a measurement starts from. */
    enum class Folder
    {
        kept,       // as a second start finds it: the files a first close leaves
        empty,      // nothing at all, a fresh one each run
        changed,    // the kept one with a program renamed in the program cache, as a user's, fresh each run
        scan        // the describing scan's own, apart from every other
    };

    struct Measurement
    {
        juce::String what;
        Folder folder;
        juce::String label;     // added to each figure's name
    };

    /** This run's folders, apart from those of any other run of the bench. */
    juce::File benchFolder()
    {
        static const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getChildFile ("varesk-hosted-bench-" + juce::String ((int) getpid()));
        return folder;
    }

    juce::File dataRootFor (const juce::String& plugin, Folder folder, int run)
    {
        const auto base = benchFolder();

        switch (folder)
        {
            case Folder::empty:  return base.getChildFile (plugin + "-empty-" + juce::String (run));
            case Folder::changed:  return base.getChildFile (plugin + "-changed-" + juce::String (run));
            case Folder::scan:   return base.getChildFile (plugin + "-scan");
            case Folder::kept:   break;
        }

        return base.getChildFile (plugin + "-kept");
    }

    /** The kept data folder with the first program's name changed in the
        program cache (its first letter; the name is the 20 bytes before the
        first object's model marker), as a program the user wrote. */
    void makeChangedCopy (const juce::File& keptRoot, const juce::File& root)
    {
        keptRoot.copyDirectoryTo (root);
        const auto cache = root.getChildFile ("Varesk QV 6").getChildFile ("QV6_Program Data.dat");
        juce::MemoryBlock bytes;

        if (! cache.loadFileAsData (bytes))
            return;     // the bare plug-in keeps no cache

        const auto* begin = static_cast<const char*> (bytes.getData());
        const auto* end = begin + bytes.getSize();
        const char marker[] = "ZT3";
        const auto at = (size_t) (std::search (begin, end, marker, marker + 3) - begin);

        if (at >= 20 && at < bytes.getSize())
        {
            bytes[at - 20] = bytes[at - 20] == 'Q' ? 'R' : 'Q';
            cache.replaceWithData (bytes.getData(), bytes.getSize());
        }
    }

    /** Runs one measurement in a fresh process; the lines it printed. */
    juce::StringArray runChild (const Plugin& plugin, const Measurement& m, int run)
    {
        const auto root = dataRootFor (plugin.name, m.folder, run);
        const auto fresh = m.folder == Folder::empty || m.folder == Folder::changed;

        if (fresh)
            root.deleteRecursively();

        if (m.folder == Folder::changed)
            makeChangedCopy (dataRootFor (plugin.name, Folder::kept, run), root);

        root.getChildFile ("config").createDirectory();

        juce::ChildProcess child;
        const juce::StringArray args { juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                                       "--child", m.what, plugin.binary.getFullPathName(), root.getFullPathName(),
                                       plugin.descriptionXml.isEmpty() ? "-" : plugin.descriptionXml };
        juce::StringArray lines;

        if (child.start (args, juce::ChildProcess::wantStdOut))
        {
            lines = juce::StringArray::fromLines (child.readAllProcessOutput());
            child.waitForProcessToFinish (60000);
        }

        if (fresh)
            root.deleteRecursively();

        return lines;
    }

    struct Samples
    {
        juce::String unit;
        std::map<juce::String, std::vector<double>> byPlugin;
    };

    struct Summary
    {
        double median = 0.0, least = 0.0, greatest = 0.0;
    };

    Summary summarise (std::vector<double> values)
    {
        if (values.empty())
            return {};

        std::sort (values.begin(), values.end());
        const auto n = values.size();
        return { n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]), values.front(), values.back() };
    }

    juce::String describedBy (const juce::StringArray& lines)
    {
        for (auto& line : lines)
            if (line.startsWith ("description\t"))
                return line.fromFirstOccurrenceOf ("\t", false, false);

        return {};
    }

    void print (const juce::StringArray& order, std::map<juce::String, Samples>& samples, int runs)
    {
        std::printf ("%-58s %-11s %28s %28s %7s\n", "figure", "unit", "ours: median [min, max]", "bare: median [min, max]", "ratio");

        for (auto& key : order)
        {
            auto& s = samples[key];
            const auto o = summarise (s.byPlugin["ours"]), b = summarise (s.byPlugin["bare"]);
            const auto cell = [] (const Summary& x)
            {
                return juce::String (x.median, 2) + " [" + juce::String (x.least, 2) + ", " + juce::String (x.greatest, 2) + "]";
            };

            std::printf ("%-58s %-11s %28s %28s %6.2fx\n", key.upToLastOccurrenceOf ("\t", false, false).toRawUTF8(),
                         s.unit.toRawUTF8(), cell (o).toRawUTF8(), cell (b).toRawUTF8(), b.median > 0.0 ? o.median / b.median : 0.0);
        }

        std::printf ("(%d fresh processes per figure and plug-in, the plug-ins alternating)\n", runs);
    }

    int drive (int runs)
    {
        Plugin plugins[] = { { "ours", juce::File (VARESK_PLUGIN_BINARY), {} },
                             { "bare", juce::File (VARESK_BARE_BINARY), {} } };

        const Measurement measurements[] = { { "lifetime", Folder::kept,  "" },
                                             { "lifetime", Folder::changed, " (changed program cache)" },
                                             { "lifetime", Folder::empty, " (empty data folder)" },
                                             { "scan",     Folder::empty, " (empty data folder)" },
                                             { "memory",   Folder::kept,  "" },
                                             { "editor",   Folder::kept,  "" } };

        for (auto& p : plugins)
        {
            p.descriptionXml = describedBy (runChild (p, { "describe", Folder::scan, "" }, 0));

            if (p.descriptionXml.isEmpty())
            {
                std::printf ("%s: the bundle could not be described\n", p.name.toRawUTF8());
                benchFolder().deleteRecursively();
                return 1;
            }

            // The kept data folder as a second start finds it.
            runChild (p, { "lifetime", Folder::kept, "" }, 0);
        }

        std::map<juce::String, Samples> samples;      // by figure name and unit
        juce::StringArray order;

        for (int run = 0; run < runs; ++run)
            for (auto& m : measurements)
                for (int k = 0; k < 2; ++k)
                {
                    // Alternate which plug-in goes first.
                    auto& p = plugins[(run + k) % 2];

                    for (auto& line : runChild (p, m, run))
                    {
                        const auto parts = juce::StringArray::fromTokens (line, "\t", "");

                        if (parts.size() != 4 || parts[0] != "figure")
                            continue;

                        const auto key = parts[1] + m.label + "\t" + parts[2];
                        order.addIfNotAlreadyThere (key);
                        samples[key].unit = parts[2];
                        samples[key].byPlugin[p.name].push_back (parts[3].getDoubleValue());
                    }
                }

        print (order, samples, runs);
        benchFolder().deleteRecursively();
        return 0;
    }
}

int main (int argc, char** argv)
{
    if (argc > 1 && juce::String (argv[1]) == "--child")
    {
        if (argc != 6)
            return 1;

        // Before anything resolves a path: the plug-ins' data folders under the given root.
        const juce::File root { juce::String (argv[4]) };
        setenv ("XDG_CONFIG_HOME", root.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
        HeadlessDisplay::prepare();

        juce::ScopedJuceInitialiser_GUI juce;

        for (auto& f : measure (argv[2], juce::File { juce::String (argv[3]) }, juce::String (argv[5])))
            std::printf ("figure\t%s\t%s\t%.3f\n", f.name.toRawUTF8(), f.unit.toRawUTF8(), f.value);

        std::fflush (stdout);
        return 0;
    }

    const int runs = argc > 1 ? juce::jlimit (1, 99, juce::String (argv[1]).getIntValue()) : 9;
    juce::ScopedJuceInitialiser_GUI juce;
    return drive (runs);
}
