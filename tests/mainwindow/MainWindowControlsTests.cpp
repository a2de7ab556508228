// The controls page inside the main window: shown and parked by the main
// window, fed by the display path.

#include "MainWindowFixture.h"
#include "mainwindow/kontrols.h"

using namespace mainwindow;

namespace
{
    using ControlsInMainWindow = MainWindow;
}

// Takes one page object through show, resize, park and show again. The reference from the first
// show stays in use to the end, because closing moves the page away and hides it but does not
// delete it.
TEST_F (ControlsInMainWindow, ShownInTheWorkAreaParkedWhenClosedAndLaidOutOnResize)
{
    auto& m = openEditor();
    m.setSize (1028, 730);
    ASSERT_TRUE (displayCaughtUp());

    m.show_SLIDERSCNT (true);
    ASSERT_NE (m.controlsPage, nullptr);
    auto& page = *m.controlsPage;

    EXPECT_TRUE (m.controlsPageShown);
    EXPECT_TRUE (page.isVisible());
    // The two wood sides take 16 pixels each, so 1028 leaves 996. The height of 730 loses 64 above
    // and 20 below, which leaves 646. The keyboard must be hidden for this, as it is in a first
    // editor.
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (16, 64, 996, 646));
    EXPECT_EQ (cntr().currentPanelCode, 111);
    EXPECT_EQ (page.shownChannel, 0);

    m.setSize (1233, 1092);
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (16, 64, 1201, 1008));
    // Integer division: 251 / 2 gives 125.
    EXPECT_EQ (page.offsetX, (1201 - 950) / 2);

    // Closed twice: the parked rectangle never becomes the saved one.
    m.show_SLIDERSCNT (false);
    m.show_SLIDERSCNT (false);
    EXPECT_FALSE (page.isVisible());
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (-2000, -2000, 50, 50));
    EXPECT_EQ (page.savedBounds,
               juce::Rectangle<int> (16, 64, 1201, 1008));

    // A resize while parked leaves it parked.
    m.setSize (1028, 730);
    EXPECT_FALSE (page.isVisible());

    // The same page comes back, on channel 1 again.
    page.ChangeChannel (6);
    m.show_SLIDERSCNT (true);
    EXPECT_EQ (m.controlsPage, &page);
    EXPECT_EQ (page.shownChannel, 0);
    EXPECT_TRUE (page.channelButtons[0]->lit);
}

TEST_F (ControlsInMainWindow, ValuesFromTheInstrumentReachThePageOnlyWhileItIsShown)
{
    auto& m = openEditor();
    ASSERT_TRUE (displayCaughtUp());
    m.show_SLIDERSCNT (true);
    auto& page = *m.controlsPage;

    instrument.sendToPlugin (juce::MidiMessage::controllerEvent (1, 14, 77));
    instrument.sendToPlugin (juce::MidiMessage::controllerEvent (4, 19, 33));
    instrument.sendToPlugin (juce::MidiMessage::pitchWheel (16, 0));
    instrument.sendToPlugin (juce::MidiMessage::controllerEvent (15, 1, 100));
    // inputShown sends a note of its own after these four messages and waits until it has been
    // handled and displayed, so the checks below cannot run ahead of them.
    ASSERT_TRUE (inputShown());

    EXPECT_EQ (page.knobs[9]->value, 77);
    EXPECT_EQ (page.switches[11]->value, 77);
    EXPECT_EQ (page.channelViews[0]->switchValues[11], 77);
    EXPECT_EQ (page.channelViews[3]->knobValues[0], 33);
    // Controller 19 was sent on channel 4, whose value lies at 256 + 3 * 128 + 19 = 659. The page
    // shows channel 1, so knob 0 must still match the value at 275.
    EXPECT_EQ (page.knobs[0]->value, cntr().dataOper.values[256 + 19]);
    EXPECT_EQ (page.channelViews[15]->pitchWheelValue, 0);
    EXPECT_EQ (page.channelViews[14]->modWheelValue, 100);

    // Parked: the marks wait for the next show, which reads every value again.
    m.show_SLIDERSCNT (false);
    instrument.sendToPlugin (juce::MidiMessage::controllerEvent (4, 19, 90));
    // The display queues drain while the page is parked too, so the old 33 below means a value
    // held back, not one still on its way.
    ASSERT_TRUE (inputShown());
    EXPECT_EQ (page.channelViews[3]->knobValues[0], 33);

    m.show_SLIDERSCNT (true);
    EXPECT_EQ (page.channelViews[3]->knobValues[0], 90);
}

TEST_F (ControlsInMainWindow, TheKeyboardsWheelsMoveTheCurrentChannelsView)
{
    auto& m = openEditor();
    ASSERT_TRUE (displayCaughtUp());
    m.show_SLIDERSCNT (true);
    auto& page = *m.controlsPage;
    // Counts from 1 while the views count from 0, so channel 5 is channelViews[4].
    cntr().globalMidiChannel = 5;

    m.modWheel()->value = 70.0f;
    m.changeListenerCallback (m.modWheel());
    m.pitchWheel()->value = 20.0f;
    m.changeListenerCallback (m.pitchWheel());

    EXPECT_EQ (page.channelViews[4]->modWheelValue, 70);
    EXPECT_EQ (page.channelViews[4]->pitchWheelValue, 20);
    EXPECT_EQ (page.modWheel->value, 0.0f);          // the page shows channel 1
}
