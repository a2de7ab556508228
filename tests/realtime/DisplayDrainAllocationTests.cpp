// The editor's display update takes the queued words in place: draining full
// queues of wheel, note and parameter words allocates nothing by itself.

#include <gtest/gtest.h>

#include "controller/DisplayWords.h"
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
    using namespace DisplayWords;
    const juce::uint32 events[] = { eventWord (pitchBendEvent, 5, 0, 9000), eventWord (controllerEvent, 5, 1, 90),
                                    eventWord (noteOnEvent, 5, 0x3C, 0x40), eventWord (controllerEvent, 5, 7, 3) };
    for (int i = 0; state.guiEventQueue.push (events[i % 4]); ++i) {}

    const int parameters[] = { DATA_OPER::channelRow (5, 9), 256 + 5 * 128 + 1, DATA_OPER::multiNumberIndex, 2314 };
    for (int i = 0; state.guiParamQueue.push (DisplayWords::paramWord (parameters[i % 4], i)); ++i) {}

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
