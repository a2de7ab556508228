/*
 * Checks the processor's outer side without audio: rate codes, the answers a host asks for, and
 * the life of the editor. An editor adds its main component to stateListeners when created and
 * takes it off when destroyed, while its size is kept for the next one. The display test relies on
 * running on the message thread, where queued updates wait until the loop is pumped.
 */
#include <gtest/gtest.h>

#include "mainwindow/MainComp.h"
#include "plugin/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "support/GuiQueueWords.h"
#include "support/MessageLoop.h"

TEST (ProcessorShell, RateCodesFollowTheHostSampleRate)
{
    struct Case { double rate; int code; };
    // 47999.0 is not rounded up to the 48 kHz code, and 22050.0, below the lowest rate with a code
    // of its own here, also gives 0.
    const Case cases[] = { { 44100.0, 0 }, { 47999.0, 0 }, { 48000.0, 1 }, { 88200.0, 2 },
                           { 96000.0, 3 }, { 176400.0, 4 }, { 192000.0, 5 }, { 22050.0, 0 } };

    for (auto c : cases)
        EXPECT_EQ (VareskAudioProcessor::rateCodeFor (c.rate), c.code) << c.rate;
}

TEST (ProcessorShell, AnswersTheHostsSimpleQuestions)
{
    VareskAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Tormanix Varesk");
    EXPECT_EQ (processor.getOutputChannelName (0), "1");
    EXPECT_EQ (processor.getInputChannelName (1), "2");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.gestureFlags.size(), 4395);

    processor.prepareToPlay (48000.0, 128);
    EXPECT_EQ (processor.cntrState.rateCode.load(), 1);
    EXPECT_EQ (processor.cntrState.blockSize.load(), 128);
    EXPECT_EQ (processor.cntrState.noteStates.size(), 128);
}

TEST (ProcessorShell, EachEditorRegistersOnceAndLeavesOnClose)
{
    VareskAudioProcessor processor;

    // The second round shows that a closed editor leaves nothing behind that would keep the next
    // one from registering.
    for (int round = 0; round < 2; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        EXPECT_EQ (processor.cntrState.stateListeners.size(), 1);

        // A second registration of the same editor is ignored.
        auto* frame = dynamic_cast<VareskAudioProcessorEditor*> (editor.get());
        ASSERT_NE (frame, nullptr);
        processor.cntrState.addStateListener (frame->mainComp);
        EXPECT_EQ (processor.cntrState.stateListeners.size(), 1);

        editor.reset();
        EXPECT_EQ (processor.cntrState.stateListeners.size(), 0);
    }
}

TEST (ProcessorShell, EditorSizeIsKeptAndLimited)
{
    VareskAudioProcessor processor;
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        EXPECT_EQ (editor->getWidth(), 1028);
        EXPECT_EQ (editor->getHeight(), 730);
        editor->setSize (500, 200);
    }
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        EXPECT_EQ (editor->getWidth(), 500);
        EXPECT_EQ (editor->getHeight(), 200);

        auto* frame = dynamic_cast<VareskAudioProcessorEditor*> (editor.get());
        juce::Rectangle<int> tooSmall (0, 0, 10, 10), tooBig (0, 0, 5000, 5000);
        // checkBounds changes the rectangle it is given and leaves the editor alone: 10 by 10
        // grows to 452 by 150 and 5000 by 5000 shrinks to 1233 by 1092, while the editor stays at
        // 500 by 200, as the settings slots below show.
        frame->sizeLimits.checkBounds (tooSmall, editor->getBounds(), {}, false, false, false, false);
        frame->sizeLimits.checkBounds (tooBig, editor->getBounds(), {}, false, false, false, false);
        EXPECT_EQ (tooSmall.getWidth(), 452);
        EXPECT_EQ (tooSmall.getHeight(), 150);
        EXPECT_EQ (tooBig.getWidth(), 1233);
        EXPECT_EQ (tooBig.getHeight(), 1092);

        // The main window reports its size into settings slots 6 and 7.
        EXPECT_EQ (processor.cntrState.iniSettings[6], "500");
        EXPECT_EQ (processor.cntrState.iniSettings[7], "200");
    }
}

TEST (ProcessorShell, DisplayUpdatesCoalesceIntoOneDrain)
{
    VareskAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    processor.cntrState.Update_GUI_32_as (onLineWord);
    processor.cntrState.Update_GUI_64_as (DATA_OPER::multiNumberIndex, 5);
    processor.cntrState.Update_GUI_64_as (27, -3);

    // Nothing has pumped the message loop since the updates, so the event queue must still hold
    // something; pumping then has to empty both queues while the editor is open.
    EXPECT_FALSE (processor.cntrState.guiEventQueue.isEmpty());
    EXPECT_TRUE (messageloop::pumpUntil ([&]
    {
        return processor.cntrState.guiEventQueue.isEmpty() && processor.cntrState.guiParamQueue.isEmpty();
    }));
}
