// The editor's display update takes the queued words in place: draining full
// queues of wheel, note and parameter words allocates nothing by itself.

#include <gtest/gtest.h>

#include "mainwindow/MainComp.h"
#include "plugin/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "realtime/AllocationCounter.h"
#include "support/QuietMidiBackend.h"
#include "support/TestDataFolder.h"

TEST (RealTime, DrainingFullDisplayQueuesAllocatesNothing)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();

    TestDataFolder::clear();
    QuietMidiBackend::Session::writePortFile();
    auto processor = std::make_unique<VareskAudioProcessor>();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    auto& main = *dynamic_cast<VareskAudioProcessorEditor&> (*editor).mainComp;
    auto& state = processor->cntrState;
    state.globalMidiChannel = 1;

    // What the views do with a word (a meter's repaint, a value's text) is
    // theirs: with the mixer parked, what is counted is the take itself.
    main.show_MIXER (false);

    // Words of every kind the instrument sends, on a channel the wheels do
    // not show (showing repaints, which is the framework's business), and
    // parameter words of every group, until both queues are full.
    const juce::uint32 events[] = { 0xE0050000u | 9000, 0xB0050100u | 90, 0x90053C40u, 0xB0050700u | 3 };
    for (int i = 0; state.guiEventQueue.push (events[i % 4]); ++i) {}

    const int parameters[] = { 5 * 16 + 9, 256 + 5 * 128 + 1, 2304, 2314 };
    for (int i = 0; state.guiParamQueue.push (((juce::uint64) 1 << 48)
                                              | ((juce::uint64) parameters[i % 4] << 32)
                                              | (juce::uint64) (i & 0xFFFF)); ++i) {}

    allocationsCounted = 0;
    {
        CountingScope counting;
        main.handleAsyncUpdate();
    }

    EXPECT_EQ (allocationsCounted.load(), 0);
    EXPECT_TRUE (state.guiEventQueue.isEmpty());
    EXPECT_TRUE (state.guiParamQueue.isEmpty());

    editor.reset();
    processor.reset();
    TestDataFolder::clear();
}
