// The display path: the instrument's wheels reach the keyboard's wheels, the
// parameter words are decoded and checked, the mode timer waits for the end
// of a burst, and the on-screen wheels send.

#include "MainWindowFixture.h"
#include "controller/DisplayWords.h"
#include "mainwindow/AppBar.h"
#include "mainwindow/ChMixerComp.h"
#include "mainwindow/kontrols.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/WidgetTestHelpers.h"

using namespace mainwindow;

namespace
{
    using DisplayPath = MainWindow;

    juce::uint64 word (juce::uint64 marker, juce::uint64 parameter, juce::uint64 value)
    {
        return (marker << 48) | (parameter << 32) | (value & 0xFFFF);
    }
}

TEST (DisplayWords, ParameterValuesAreSignedFrom0x8002)
{
    struct Case { juce::uint64 raw; int value; };
    const Case cases[] = { { 0x0007, 7 }, { 0xFFA0, -96 }, { 0x8000, 32768 }, { 0x8001, 32769 },
                           { 0x8002, -32766 }, { 0xFFFF, -1 }, { 0, 0 } };

    for (auto c : cases)
        EXPECT_EQ (DisplayWords::paramValue (word (1, DATA_OPER::modeIndex, c.raw)), c.value) << std::hex << c.raw;
}

TEST_F (DisplayPath, TheInstrumentsWheelsMoveTheKeyboardsWheelsOnTheCurrentChannelOnly)
{
    open();
    auto& m = openEditor();
    ASSERT_TRUE (displayCaughtUp());
    ASSERT_EQ (cntr().globalMidiChannel, 1);
    ASSERT_EQ (identityRequests(), 1);
    instrument.clearReceived();

    struct Case { const char* what; juce::MidiMessage message; int pitch, modulation; };
    const Case cases[] =
    {
        { "bend centre",                  juce::MidiMessage::pitchWheel (1, 8192),            64,  0 },
        { "bend top",                     juce::MidiMessage::pitchWheel (1, 16383),           127, 0 },
        { "bend on another channel",      juce::MidiMessage::pitchWheel (2, 0),               127, 0 },
        { "modulation 90",                juce::MidiMessage::controllerEvent (1, 1, 90),      127, 90 },
        { "modulation, another channel",  juce::MidiMessage::controllerEvent (16, 1, 3),      127, 90 },
        { "another controller",           juce::MidiMessage::controllerEvent (1, 7, 12),      127, 90 },
        { "bend bottom",                  juce::MidiMessage::pitchWheel (1, 0),               0,   90 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        instrument.sendToPlugin (c.message);
        ASSERT_TRUE (inputShown());
        EXPECT_EQ ((int) m.pitchWheel()->value, c.pitch);
        EXPECT_EQ ((int) m.modWheel()->value, c.modulation);
    }

    // Shown, not reported: nothing goes back to the instrument.
    ASSERT_TRUE (handOver());
    pumpFor (30);
    ASSERT_TRUE (waitForOutputDelivered());
    EXPECT_TRUE (receivedWithoutSentinel().empty());
}

TEST_F (DisplayPath, WordsWithAnotherMarkerOrNoParameterAreDropped)
{
    open();
    auto& m = openEditor();
    ASSERT_TRUE (displayCaughtUp());

    struct Case { const char* what; juce::uint64 raw; bool arms; };
    const Case cases[] =
    {
        { "marker 2",                 word (2, DATA_OPER::modeIndex, 1),     false },
        { "marker 0",                 word (0, DATA_OPER::modeIndex, 1),     false },
        { "index 4394",               word (1, 4394, 1),     false },
        { "index 0xFFFF",             word (1, 0xFFFF, 1),   false },
        { "the MODE parameter",       word (1, DATA_OPER::modeIndex, 1),     true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        m.stopTimer();
        m.modeTimerParameter = 0;

        const auto queuedAt = juce::Time::getMillisecondCounterHiRes();
        cntr().guiParamQueue.push (c.raw);
        cntr().notifyStateListeners();
        ASSERT_TRUE (displayCaughtUp());

        // An armed timer may have run already where a busy machine held the
        // loop back past its 25 ms.
        if (c.arms && juce::Time::getMillisecondCounterHiRes() - queuedAt >= 25.0)
            continue;

        EXPECT_EQ (m.modeTimerParameter, c.arms ? DATA_OPER::modeIndex : 0);
        EXPECT_EQ (m.isTimerRunning(), c.arms);
    }
}

TEST_F (DisplayPath, ABurstOfModeUpdatesMakesOneCheck25MsAfterTheLast)
{
    open();
    auto& m = openEditor();
    ASSERT_TRUE (displayCaughtUp());
    ASSERT_FALSE (m.isTimerRunning());

    // A switch would bring the mixer back into the work area.
    m.show_MIXER (false);

    // Times are taken as each update is queued: it is shown a little later,
    // so the check comes at least 25 ms after these.
    constexpr double modeTimerMs = 25.0;
    double lastQueued = 0;

    // Armed and not checked yet while the timer's time since the update has
    // not passed (a busy machine may hold this loop back past it).
    const auto expectArmed = [&] (int i)
    {
        if (juce::Time::getMillisecondCounterHiRes() - lastQueued < modeTimerMs)
        {
            EXPECT_EQ (m.modeTimerParameter, DATA_OPER::modeIndex) << i;
            EXPECT_TRUE (m.isTimerRunning()) << i;
        }
    };

    for (int i = 0; i < 3; ++i)
    {
        // The previous update's timer was restarted, not run.
        if (i > 0)
            expectArmed (i);

        lastQueued = juce::Time::getMillisecondCounterHiRes();
        cntr().Update_GUI_64_as (DATA_OPER::modeIndex, cntr().dataOper.values[DATA_OPER::modeIndex]);
        ASSERT_TRUE (displayCaughtUp());
        expectArmed (i);

        if (i < 2)
            pumpUntil ([&] { return juce::Time::getMillisecondCounterHiRes() - lastQueued >= 10.0; });
    }

    ASSERT_TRUE (pumpUntil ([&] { return m.modeTimerParameter == 0; }));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - lastQueued, modeTimerMs);
    EXPECT_FALSE (m.isTimerRunning());

    // The mode is the editor's: the check switched nothing.
    EXPECT_EQ (m.editorMode, cntr().dataOper.values[DATA_OPER::modeIndex]);
    EXPECT_FALSE (m.mixerShown);
}

TEST_F (DisplayPath, TheEditorModeStartsAtTheModeParameter)
{
    open();

    for (int mode : { 2, 1 })
    {
        cntr().dataOper.values.set (DATA_OPER::modeIndex, mode);
        EXPECT_EQ (openEditor().editorMode, mode);
    }
}

TEST_F (DisplayPath, TheOnScreenWheelsSendOnTheCurrentChannel)
{
    open();
    auto& m = openEditor();
    ASSERT_TRUE (displayCaughtUp());
    cntr().globalMidiChannel = 1;
    ASSERT_EQ (identityRequests(), 1);
    instrument.clearReceived();

    // The modulation wheel pulled up by 90 pixels.
    auto& mod = *m.modWheel();
    mod.mouseDown (WidgetTest::mouseAt (mod, { 10.0f, 100.0f }));
    mod.mouseDrag (WidgetTest::mouseAt (mod, { 10.0f, 10.0f }));
    mod.mouseUp (WidgetTest::mouseAt (mod, { 10.0f, 10.0f }));
    ASSERT_TRUE (deliverPosted());
    ASSERT_TRUE (waitForOutputDelivered());
    EXPECT_EQ (connected::hexLines (receivedWithoutSentinel()), connected::hexLines ({ { 0xB0, 0x01, 0x5A } }));

    // The pitch wheel pushed down and let go: it springs back and sends its centre.
    instrument.clearReceived();
    auto& pitch = *m.pitchWheel();
    pitch.mouseDown (WidgetTest::mouseAt (pitch, { 10.0f, 50.0f }));
    pitch.mouseDrag (WidgetTest::mouseAt (pitch, { 10.0f, 90.0f }));
    ASSERT_TRUE (deliverPosted());
    pitch.mouseUp (WidgetTest::mouseAt (pitch, { 10.0f, 90.0f }));
    ASSERT_TRUE (deliverPosted());
    ASSERT_TRUE (waitForOutputDelivered());

    const auto sent = receivedWithoutSentinel();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0], (Bytes { 0xE0, (64 - 40) * 128 & 0x7F, (64 - 40) }));
    EXPECT_EQ (sent[1], (Bytes { 0xE0, 0x00, 0x40 }));
}

//==============================================================================
// A host that moves the mode (automation, a recalled preset) leaves the panels
// of the old mode behind: once its burst is over the mixer is what the work
// area shows. A value the editor already has switches nothing.
TEST_F (DisplayPath, AHostModeChangeBringsTheMixerBackIntoTheWorkArea)
{
    open();
    auto& m = openEditor();
    ASSERT_TRUE (displayCaughtUp());

    for (bool changes : { false, true })
    {
        SCOPED_TRACE (changes ? "another mode" : "the same mode");
        m.SHOW_PANEL (controlsPagePanel, true, 0, 0, 0);
        ASSERT_FALSE (m.mixerShown);

        const int mode = changes ? 3 - m.editorMode : m.editorMode;
        processor->getParameters()[DATA_OPER::modeIndex]->setValueNotifyingHost (cntr().dataOper.normalise (DATA_OPER::modeIndex, mode));
        ASSERT_TRUE (handOver());
        ASSERT_TRUE (displayCaughtUp());
        ASSERT_TRUE (pumpUntil ([&] { return m.modeTimerParameter == 0 && ! m.isTimerRunning(); }));

        auto* hit = m.getComponentAt (m.workArea().getCentre());
        EXPECT_EQ (m.mixerShown, changes);
        EXPECT_EQ (m.controlsPageShown, ! changes);
        EXPECT_EQ (hit == m.mixer || m.mixer->isParentOf (hit), changes);
        EXPECT_EQ (hit == m.controlsPage || m.controlsPage->isParentOf (hit), ! changes);
    }
}

// A refresh (a state or a file loaded behind the editor's back) lights the
// button of the mode the instrument is in and makes the shown controls page
// read every value again.
TEST_F (DisplayPath, ARefreshLightsTheModesButtonAndRereadsTheShownControlsPage)
{
    open();
    auto& m = openEditor();
    ASSERT_TRUE (displayCaughtUp());
    m.SHOW_PANEL (controlsPagePanel, true, 0, 0, 0);
    auto& page = *m.controlsPage;
    auto* program = m.appBar->button (AppBar::programIndex);
    auto* multi = m.appBar->button (AppBar::multiIndex);

    constexpr int knob = 9, controller = 14;         // knob 9 shows controller 14
    const int parameter = kontrols::parameterFor (page.shownChannel, controller);

    struct Case { int mode, value; };
    for (auto c : { Case { 1, 55 }, Case { 2, 12 }, Case { 1, 101 } })
    {
        SCOPED_TRACE (c.mode);

        // Loaded without a display word of their own, and both buttons dark.
        cntr().dataOper.values.set (DATA_OPER::modeIndex, c.mode);
        cntr().dataOper.values.set (parameter, c.value);
        program->lit = multi->lit = false;
        ASSERT_NE (page.knobs[knob]->value, c.value);

        cntr().Update_GUI_32_as (DisplayWords::eventWord (DisplayWords::refreshEvent));
        ASSERT_TRUE (displayCaughtUp());

        EXPECT_EQ (program->lit, c.mode == 1);
        EXPECT_EQ (multi->lit, c.mode == 2);
        EXPECT_EQ (page.knobs[knob]->value, c.value);
    }
}
