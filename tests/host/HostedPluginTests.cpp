// The plug-in as a VST3 host sees it: the bundle is loaded through JUCE's own
// VST3 hosting, in a process that has nothing of the plug-in linked in.

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "support/HostedBundle.h"
#include "support/MessageLoop.h"
#include "support/PostedMessages.h"
#include "support/PluginState.h"
#include "support/TestDataFolder.h"
#include "support/WindowCapture.h"

namespace
{
    juce::File bundle()    { return bundleOf (juce::File (VARESK_VST3_BINARY)); }

    juce::PluginDescription pluginDescription()
    {
        const auto found = describe (bundle());
        return found != nullptr ? *found : juce::PluginDescription();
    }

    std::unique_ptr<juce::AudioPluginInstance> instantiate (const juce::PluginDescription& desc)
    {
        juce::VST3PluginFormat format;
        juce::String error;
        auto instance = format.createInstanceFromDescription (desc, 44100.0, 512, error);
        EXPECT_TRUE (error.isEmpty()) << error;
        return instance;
    }

    double brightShare (const juce::Image& image)
    {
        int bright = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                bright += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;

        return image.getWidth() * image.getHeight() > 0
                   ? bright / double (image.getWidth() * image.getHeight()) : 0.0;
    }

    /** What the host's window shows, read back from the X server (the
        plug-in paints into a window of its own inside it): the wood strip
        down the left edge and the light captions and marks of the mixer.
        Saved beside the test executable as gallery/hosted_editor_window.png. */
    void expectTheWindowShowsTheEditor (juce::Component& editor)
    {
        // The plug-in's own window is mapped and painted a little after the
        // host's: a loaded machine may take a while.
        auto showsTheEditor = [] (const juce::Image& shown)
        {
            return shown.getHeight() >= 300 && brightShare (shown) > 0.01;
        };

        juce::Image shown;
        messageloop::pumpUntil ([&] { shown = WindowCapture::capture (editor); return showsTheEditor (shown); });

        ASSERT_TRUE (shown.isValid()) << "no X display or the window was not viewable";

        auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                          .getParentDirectory().getChildFile ("gallery");
        folder.createDirectory();
        auto file = folder.getChildFile ("hosted_editor_window.png");
        file.deleteFile();
        {
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (shown, out);
        }

        ASSERT_GE (shown.getHeight(), 300);
        const auto wood = shown.getPixelAt (8, shown.getHeight() / 2);
        EXPECT_GT (wood.getRed(), wood.getBlue() + 10) << wood.toDisplayString (false);
        // Captions, knob marks and fader scales: an unpainted window has none.
        EXPECT_GT (brightShare (shown), 0.01);
        const auto key = shown.getPixelAt (16 + 200, shown.getHeight() - 20);
        EXPECT_LT (key.getBrightness(), 0.6f) << "the first editor opens with the keyboard hidden: "
                                              << key.toDisplayString (false);
    }
}

TEST (HostedPlugin, DescribesItselfAsTheInstrumentEditor)
{
    ASSERT_TRUE (bundle().isDirectory()) << bundle().getFullPathName();

    const auto desc = pluginDescription();
    EXPECT_EQ (desc.name, "QV 6 Varesk");
    EXPECT_EQ (desc.manufacturerName, "Tormanix");
    EXPECT_EQ (desc.version, "1.0.0");
    EXPECT_EQ (desc.category, "Instrument|Synth");
    EXPECT_TRUE (desc.isInstrument);
}

TEST (HostedPlugin, OffersStereoBusesAndMidiBothWays)
{
    auto instance = instantiate (pluginDescription());
    ASSERT_NE (instance, nullptr);

    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_TRUE (instance->producesMidi());
    ASSERT_EQ (instance->getBusCount (true), 1);
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (instance->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (instance->getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
}

TEST (HostedPlugin, TwoInstancesInARowWithTheirEditors)
{
    TestDataFolder::clear();
    const auto desc = pluginDescription();

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        auto instance = instantiate (desc);
        ASSERT_NE (instance, nullptr);

        instance->enableAllBuses();
        instance->prepareToPlay (48000.0, 256);

        juce::AudioBuffer<float> audio (2, 256);
        juce::MidiBuffer midi;
        audio.clear();
        instance->processBlock (audio, midi);

        if (instance->hasEditor())
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            editor->addToDesktop (0);
            editor->setVisible (true);
            EXPECT_TRUE (messageloop::deliverPosted());
            EXPECT_GT (editor->getWidth(), 0);
            EXPECT_GT (editor->getHeight(), 0);

            if (round == 0)
                expectTheWindowShowsTheEditor (*editor);
            // The hosted view's key window belongs to the desktop window, so the
            // editor is deleted while it is still on the desktop.
            editor.reset();
        }

        instance->releaseResources();
        instance.reset();
        EXPECT_TRUE (messageloop::deliverPosted());
    }
}

//==============================================================================
namespace
{
    // Loads the plug-in, activates it and lets its wrapper settle.
    std::unique_ptr<juce::AudioPluginInstance> instantiatePrepared()
    {
        auto instance = instantiate (pluginDescription());

        if (instance != nullptr)
        {
            instance->enableAllBuses();
            instance->prepareToPlay (44100.0, 256);
        }

        return instance;
    }

    void processOneBlock (juce::AudioPluginInstance& instance)
    {
        juce::AudioBuffer<float> audio (2, 256);
        juce::MidiBuffer midi;
        audio.clear();
        instance.processBlock (audio, midi);
    }

    // What the plug-in shows for a value of one of its parameters.
    juce::String parameterText (juce::AudioProcessorParameter& param, int value, int minimum, int maximum)
    {
        return param.getText ((float) (value - minimum) / (float) (maximum - minimum), 64);
    }

    // Channel 16's program reads 608 (patch 37 of the distinct bank).
    bool shows608 (juce::AudioPluginInstance& instance)
    {
        return parameterText (*instance.getParameters()[15 * 16 + 15], 608 % 128, 0, 127).startsWith ("608 ");
    }
}

TEST (HostedPlugin, OffersItsParameterMapWithNamesAndStableIds)
{
    auto instance = instantiatePrepared();
    ASSERT_NE (instance, nullptr);

    const auto& params = instance->getParameters();
    ASSERT_GE (params.size(), 4394);

    struct Case { int index; const char* name; };
    const Case cases[] =
    {
        { 0, "RFU Ch.1" }, { 42, "Level Ch.3" }, { 27, "Program Ch.2" }, { 31, "Program No. Ch.2" },
        { 256 + 74, "MIDI 74 Ch.1" }, { 2303, "MIDI 127 Ch.16" }, { 2304, "RFU Multi" },
        { 2305, "Playing Mode" }, { 2313, "Multi Prog No" }, { 2314, "Pitch Wheel Ch.1" },
        { 2345, "Channel 16 Pressure" }, { 2346 + 60, "AfterTch.1 Nt 61" }, { 4393, "AfterTch.16 Nt 128" }
    };

    for (const auto& c : cases)
        EXPECT_EQ (params[c.index]->getName (128), c.name) << c.index;

    for (int i = 0; i < 4394; ++i)
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (params[i]);
        ASSERT_NE (hosted, nullptr);
        ASSERT_EQ (hosted->getParameterID(), juce::String (i));
        ASSERT_TRUE (params[i]->isAutomatable()) << i;
        ASSERT_TRUE (params[i]->getName (128).isNotEmpty()) << i;
    }

    // Beyond the map only what the VST3 wrapper itself adds: bypass, the program
    // list and the stand-ins through which VST3 hosts deliver MIDI controllers.
    for (int i = 4394; i < params.size(); ++i)
    {
        const auto name = params[i]->getName (128);
        EXPECT_TRUE (params[i] == instance->getBypassParameter() || name == "Program" || name.startsWith ("MIDI CC "))
            << name;
    }

    // The pitch wheels start centred.
    EXPECT_FLOAT_EQ (params[2314]->getDefaultValue(), 8192.0f / 16383.0f);
    instance->releaseResources();
}

TEST (HostedPlugin, AValueSetByTheHostIsStoredInThePlugin)
{
    auto instance = instantiatePrepared();
    ASSERT_NE (instance, nullptr);
    auto& params = instance->getParameters();

    // Slot 15's text names the program it completes with slot 14, so it shows
    // what the plug-in has stored for slot 14 of channel 2 (index 30).
    auto& programLow = *params[31];
    const auto before = parameterText (programLow, 44, 0, 127);
    EXPECT_TRUE (before.startsWith ("44 ")) << before;

    params[30]->setValue (2.0f / 63.0f);
    processOneBlock (*instance);
    EXPECT_TRUE (messageloop::pumpUntil ([&] { return parameterText (programLow, 44, 0, 127).startsWith ("300 "); }));

    // A channel's level reads in decibels, as the instrument shows it.
    EXPECT_TRUE (params[42]->getText (params[42]->getValue(), 128).endsWith (" dB"));
    EXPECT_FLOAT_EQ (params[30]->getValue(), 2.0f / 63.0f);
    instance->releaseResources();
}

//==============================================================================
namespace
{
    // Records what the plug-in tells the host about one parameter.
    struct ParameterWatcher  : public juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float newValue) override               { values.push_back (newValue); }
        void parameterGestureChanged (int, bool starting) override              { gestures.push_back (starting); }

        std::vector<float> values;
        std::vector<bool> gestures;
    };

    // A bank file whose 64 patches all differ from the factory bank, left where
    // the plug-in looks for it at creation.
    juce::MemoryBlock writeDistinctBankFile()
    {
        juce::MemoryBlock bank ("QV6___Plugin_BankVersion100", 27);

        for (int slot = 0; slot < 64; ++slot)
        {
            juce::uint8 record[300] {};
            const auto name = ("Patch " + juce::String (slot)).paddedRight (' ', 24);

            for (int i = 0; i < 24; ++i)
                record[i] = (juce::uint8) name[i];

            for (int channel = 0; channel < 16; ++channel)
            {
                const auto program = 1 + slot * 16 + channel;
                record[24 + 2 * channel] = (juce::uint8) (program >> 8);
                record[25 + 2 * channel] = (juce::uint8) (program & 0xFF);
            }

            record[57] = 1;                             // multi 1
            record[58] = 1;                             // program mode
            record[100 + slot] = (juce::uint8) slot;    // carried bytes differ too
            bank.append (record, sizeof (record));
        }

        const auto file = TestDataFolder::dataFolder().getChildFile ("preset bank.qv6_arrbank");
        file.getParentDirectory().createDirectory();
        file.replaceWithData (bank.getData(), bank.getSize());
        return bank;
    }
}

namespace
{
    std::vector<int> currentStateIn (const juce::MemoryBlock& hostedState);
    int pluginValueIn (const std::vector<int>& block, int index);
}

TEST (HostedPlugin, AHostsStateRoundTripRestoresEveryPatch)
{
    TestDataFolder::clear();
    writeDistinctBankFile();

    auto original = instantiatePrepared();
    ASSERT_NE (original, nullptr);
    ASSERT_EQ (original->getNumPrograms(), 64);
    EXPECT_EQ (original->getProgramName (63).trimEnd(), "Patch 63");

    // Patch 37 puts program 1 + 37 * 16 + 15 = 608 on channel 16; the host
    // then moves values of every group.
    // The recall tells the host channel 16's program last: once the host has
    // heard it, nothing of the recall is left to hand over.
    ParameterWatcher lastOfTheRecall;
    original->getParameters()[15 * 16 + 15]->addListener (&lastOfTheRecall);
    original->setCurrentProgram (37);
    ASSERT_TRUE (messageloop::pumpUntil ([&] { return ! lastOfTheRecall.values.empty(); }));
    original->getParameters()[15 * 16 + 15]->removeListener (&lastOfTheRecall);

    const int movedByTheHost[] = { 3 * 16 + 10, 256 + 5 * 128 + 7, 2305, 2312, 2313, 2314, 2331, 4000 };
    const auto beforeTheMoves = currentStateIn (hostStateOf (*original));
    ASSERT_EQ (beforeTheMoves.size(), 1u + 4394u);

    for (int index : movedByTheHost)
        original->getParameters()[index]->setValue (1.0f);

    processOneBlock (*original);

    // Every move has reached the plug-in, and what it set off has settled.
    EXPECT_TRUE (messageloop::pumpUntil ([&]
    {
        const auto now = currentStateIn (hostStateOf (*original));
        return now.size() == beforeTheMoves.size() && std::all_of (std::begin (movedByTheHost), std::end (movedByTheHost), [&] (int index)
                            { return pluginValueIn (now, index) != pluginValueIn (beforeTheMoves, index); });
    }));
    EXPECT_TRUE (messageloop::deliverPosted());
    EXPECT_TRUE (shows608 (*original));

    const auto state = hostStateOf (*original);
    EXPECT_EQ (hostStateOf (*original), state);

    // A second instance starts from the factory bank and takes the state: its
    // own state is then the same, byte for byte.
    TestDataFolder::clear();
    auto restored = instantiatePrepared();
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (state.getData(), (int) state.getSize());

    // At once the second holds the program and every value of the first, and
    // the host reads back the values it set on the first.
    EXPECT_EQ (restored->getCurrentProgram(), 37);
    EXPECT_EQ (currentStateIn (hostStateOf (*restored)), currentStateIn (state));

    for (int index : movedByTheHost)
        EXPECT_EQ (restored->getParameters()[index]->getValue(), original->getParameters()[index]->getValue()) << index;

    // And stays so while what the restore left to the message loop runs.
    messageloop::pumpFor (100);
    EXPECT_EQ (hostStateOf (*restored), state);

    // A host that sets its program parameter back recalls the same patch.
    restored->setCurrentProgram (original->getCurrentProgram());
    EXPECT_TRUE (messageloop::pumpUntil ([&] { return shows608 (*restored); }));
    EXPECT_EQ (restored->getCurrentProgram(), 37);

    // What the restored instance saves at its close is what the next one shows.
    original->releaseResources();
    restored->releaseResources();
    original.reset();
    restored.reset();
    EXPECT_TRUE (messageloop::deliverPosted());

    auto next = instantiatePrepared();
    ASSERT_NE (next, nullptr);

    for (int slot = 0; slot < 64; ++slot)
        EXPECT_EQ (next->getProgramName (slot).trimEnd(), "Patch " + juce::String (slot));

    next->releaseResources();
    next.reset();
    TestDataFolder::clear();
}

TEST (HostedPlugin, ChoosingAProgramRecallsItsPatchThroughTheHost)
{
    TestDataFolder::clear();
    auto instance = instantiatePrepared();
    ASSERT_NE (instance, nullptr);
    auto& params = instance->getParameters();

    ParameterWatcher mode, programHigh, programLow;
    params[2305]->addListener (&mode);
    params[15 * 16 + 14]->addListener (&programHigh);
    params[15 * 16 + 15]->addListener (&programLow);

    // "Slow Pads" puts program 606 (4 * 128 + 94) on channel 16, in program mode.
    instance->setCurrentProgram (4);
    processOneBlock (*instance);
    ASSERT_TRUE (messageloop::pumpUntil ([&]
    {
        return ! mode.values.empty() && ! programHigh.values.empty() && ! programLow.values.empty();
    }));

    EXPECT_EQ (instance->getCurrentProgram(), 4);
    EXPECT_EQ (instance->getProgramName (4).trimEnd(), "Slow Pads");

    EXPECT_EQ (mode.gestures, (std::vector<bool> { true }));
    ASSERT_FALSE (mode.values.empty());
    EXPECT_FLOAT_EQ (mode.values.back(), params[2305]->getValue());

    ASSERT_FALSE (programHigh.values.empty());
    ASSERT_FALSE (programLow.values.empty());
    EXPECT_TRUE (parameterText (*params[15 * 16 + 15], 94, 0, 127).startsWith ("606 "));
    EXPECT_FLOAT_EQ (programLow.values.back(), 94.0f / 127.0f);

    params[2305]->removeListener (&mode);
    params[15 * 16 + 14]->removeListener (&programHigh);
    params[15 * 16 + 15]->removeListener (&programLow);
    instance->releaseResources();
    instance.reset();
    TestDataFolder::clear();
}

//==============================================================================
namespace
{
    /** The plug-in's own current-state block inside a hosted instance's state:
        the program index, then the 4394 values. Empty when there is none. */
    std::vector<int> currentStateIn (const juce::MemoryBlock& hostedState)
    {
        const auto xml = juce::AudioProcessor::getXmlFromBinary (hostedState.getData(), (int) hostedState.getSize());
        auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;
        juce::MemoryBlock bytes;

        if (component == nullptr || ! bytes.fromBase64Encoding (component->getAllSubText()))
            return {};

        const juce::String marker ("QV6___PluginValuesVersion100");
        const auto* data = static_cast<const char*> (bytes.getData());
        const auto size = (int) bytes.getSize();

        for (int at = 0; at + marker.length() + 8 + 4 * 4394 <= size; ++at)
        {
            if (std::memcmp (data + at, marker.toRawUTF8(), (size_t) marker.length()) != 0)
                continue;

            std::vector<int> block;

            for (int i = 0; i < 1 + 4394; ++i)
                block.push_back ((int) juce::ByteOrder::littleEndianInt (data + at + marker.length() + (i == 0 ? 0 : 4 + 4 * i)));

            return block;
        }

        return {};
    }

    /** What the plug-in holds for a parameter, as its saved state shows it. */
    int pluginValueIn (const std::vector<int>& block, int index)    { return block[(size_t) index + 1]; }
}

TEST (HostedPlugin, EveryParameterComesBackWithTheHostsState)
{
    TestDataFolder::clear();
    auto instance = instantiatePrepared();
    ASSERT_NE (instance, nullptr);
    auto& params = instance->getParameters();

    const auto state = hostStateOf (*instance);
    const auto saved = currentStateIn (state);
    ASSERT_EQ (saved.size(), 1u + 4394u);

    std::vector<float> hostValues;

    for (int i = 0; i < 4394; ++i)
        hostValues.push_back (params[i]->getValue());

    juce::StringArray failures;
    int numFailures = 0;

    auto fail = [&] (int index, const juce::String& what)
    {
        if (++numFailures <= 10)
            failures.add (juce::String (index) + " (" + params[index]->getName (64) + "): " + what);
    };

    for (int i = 0; i < 4394; ++i)
    {
        // The far end of the range from where the value stands: always another value.
        params[i]->setValue (hostValues[(size_t) i] < 0.5f ? 1.0f : 0.0f);
        processOneBlock (*instance);

        if (pluginValueIn (currentStateIn (hostStateOf (*instance)), i) == pluginValueIn (saved, i))
        {
            fail (i, "the host's change did not reach the plug-in");
            continue;
        }

        instance->setStateInformation (state.getData(), (int) state.getSize());

        if (params[i]->getValue() != hostValues[(size_t) i])
            fail (i, "the host reads " + juce::String (params[i]->getValue()) + " after the restore, not "
                       + juce::String (hostValues[(size_t) i]));
    }

    EXPECT_EQ (numFailures, 0) << failures.joinIntoString ("\n");
    EXPECT_EQ (currentStateIn (hostStateOf (*instance)), saved);
    instance->releaseResources();
}
