// The plug-in as a VST3 host sees it: the bundle is loaded through JUCE's own
// VST3 hosting, in a process that has nothing of the plug-in linked in.

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "support/TestDataFolder.h"

namespace
{
    juce::File bundle()
    {
        // .../QV 6 Varesk.vst3/Contents/x86_64-linux/QV 6 Varesk.so
        return juce::File (VARESK_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
    }

    juce::PluginDescription describe()
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, bundle().getFullPathName());

        if (found.size() != 1)
            return {};

        return *found[0];
    }

    std::unique_ptr<juce::AudioPluginInstance> instantiate (const juce::PluginDescription& desc)
    {
        juce::VST3PluginFormat format;
        juce::String error;
        auto instance = format.createInstanceFromDescription (desc, 44100.0, 512, error);
        EXPECT_TRUE (error.isEmpty()) << error;
        return instance;
    }

    void pumpMessages (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }
}

TEST (HostedPlugin, DescribesItselfAsTheInstrumentEditor)
{
    ASSERT_TRUE (bundle().isDirectory()) << bundle().getFullPathName();

    const auto desc = describe();
    EXPECT_EQ (desc.name, "QV 6 Varesk");
    EXPECT_EQ (desc.manufacturerName, "Tormanix");
    EXPECT_EQ (desc.version, "1.0.0");
    EXPECT_EQ (desc.category, "Instrument|Synth");
    EXPECT_TRUE (desc.isInstrument);
}

TEST (HostedPlugin, OffersStereoBusesAndMidiBothWays)
{
    auto instance = instantiate (describe());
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
    const auto desc = describe();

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
            pumpMessages (200);
            EXPECT_GT (editor->getWidth(), 0);
            EXPECT_GT (editor->getHeight(), 0);
            // The hosted view's key window belongs to the desktop window, so the
            // editor is deleted while it is still on the desktop.
            editor.reset();
        }

        instance->releaseResources();
        instance.reset();
        pumpMessages (50);
    }
}

