// The controls page against the emulated instrument: what a knob, a switch or
// a wheel sends, how values that arrive move the page and the channel views,
// and where the page puts its controls.

#include "controller/DisplayWords.h"
#include "plugin/ConnectedProcessor.h"
#include "mainwindow/kontrols.h"
#include "widgets/WidgetTestHelpers.h"

using namespace connected;

namespace
{
    // Shared fixture for the page tests. A test builds the page with showPage(), then either
    // drives it through its own callbacks or sends MIDI from the emulated instrument, and compares
    // the bytes sent, the stored rows, the controls and the channel views.
    struct ControlsPage : public ConnectedProcessor
    {
        // Each call replaces the page held by the fixture, so references taken from an earlier
        // page dangle afterwards. Tests that loop over cases fetch the page and its controls again
        // in every pass.
        kontrols& showPage (int width = 1028, int height = 730)
        {
            page = kontrols::buildAsMainWindowShowsIt (open(), width, height);
            return *page;
        }

        /** What a control reports for a gesture that proposes value. */
        static juce::uint64 wordFrom (const VuxCont& control, int kind, int value)
        {
            return SelectionMessage::build (kind, control.id, control.objType, control.channel, value);
        }

        /** Hands the parameter display words to the page as the main window's
            display path does with the controller rows while the page is shown. */
        void showArrivedValues (const midiin::Drained& drained)
        {
            // The drained words may concern any parameter, so parameterGroup filters them. Only
            // rows of controllerGroup reach Kontrol_Change, and the rest are dropped.
            for (auto& [parameter, value] : drained.displayed)
                if (cntr().dataOper.parameterGroup[parameter] == DATA_OPER::controllerGroup)
                    page->Kontrol_Change (parameter, value);
        }

        // Being a member of the derived fixture, the page is destroyed before the
        // ConnectedProcessor base, whose open() supplied what the page was built on.
        std::unique_ptr<kontrols> page;
    };
}

// One gesture must leave the same value in four places: the bytes sent, the stored row, the
// control itself and the shown channel's view.
TEST_F (ControlsPage, KnobsAndSwitchesSendTheirControllerOnTheShownChannel)
{
    struct Case
    {
        const char* what;
        bool isSwitch;
        int control;
        int startValue;                 // shown before the gesture
        int gestureValue;               // what a knob proposes (switches propose by themselves)
        // Status, controller number and value. 0xB2 is a control change on channel index 2, the
        // one the page is switched to. The expected row and the final value are both derived from
        // these bytes.
        Bytes sent;
    };

    // The switch rows cover both directions: from 0 a switch sends 127, and from 64 or 127 it
    // sends 0. Their gestureValue is not read, because SwitchGesture() takes no value.
    const Case cases[] =
    {
        { "knob 0 to 100",        false, 0,  0,  100, { 0xB2, 19, 100 } },
        { "knob 14 to 3",         false, 14, 0,  3,   { 0xB2, 24, 3 } },
        { "switch 0 from 0",      true,  0,  0,  0,   { 0xB2, 31, 127 } },
        { "switch 0 from 64",     true,  0,  64, 0,   { 0xB2, 31, 0 } },
        { "switch 1 from 127",    true,  1,  127, 0,  { 0xB2, 32, 0 } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& shown = showPage();
        shown.ChangeChannel (2);

        auto& control = c.isSwitch ? *shown.switches[c.control] : *shown.knobs[c.control];
        const auto parameter = control.id;
        // The stored row and the control get the same start value, so the gesture begins from one
        // known state. For a switch that state decides what is sent.
        cntr().dataOper.values.set (parameter, c.startValue);
        shown.Kontrol_Change (parameter, c.startValue);
        // Discards whatever the setup made the plugin send. Without this the comparison with a
        // single expected message could pick up earlier traffic.
        instrument.clearReceived();

        if (c.isSwitch)
            control.SwitchGesture();
        else
            shown.Value_SC_Changed (&control, wordFrom (control, 1, c.gestureValue));

        ASSERT_TRUE (waitForOutputDelivered());
        EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines ({ c.sent }));

        const int sentValue = c.sent[2];
        // A controller row is 256 + channel index * 128 + controller number. Knob 0 sends
        // controller 19 on channel index 2, which gives 256 + 256 + 19 = 531.
        EXPECT_EQ (parameter, 256 + 2 * 128 + c.sent[1]);
        EXPECT_EQ (cntr().dataOper.values[parameter], sentValue);
        EXPECT_EQ (control.value, sentValue);

        auto& view = *shown.channelViews[2];
        EXPECT_EQ (c.isSwitch ? view.switchValues[c.control] : view.knobValues[c.control], sentValue);
    }
}

// The channel view follows its own channel whether or not that channel is shown, while the knobs
// and switches move only for the shown one.
TEST_F (ControlsPage, AControllerFromTheInstrumentMovesTheShownPageOrOnlyItsChannelsView)
{
    struct Case
    {
        const char* what;
        int midiChannel;                // 0-15 of the arriving controller
        bool pageMoves;
    };

    const Case cases[] = { { "shown channel 3", 2, true }, { "hidden channel 6", 5, false } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& shown = showPage();
        shown.ChangeChannel (2);
        // For the hidden channel the controls must keep what they showed before the event, so both
        // values are read before anything is sent.
        const int knobBefore = shown.knobs[9]->value, switchBefore = shown.switches[11]->value;

        midiin::Drained drained;
        // Empties the display queue and forgets its content, so that drained later holds only
        // words that arrived after the controller was sent.
        drained.takeFrom (cntr());
        drained.clear();
        // JUCE counts MIDI channels from 1 to 16, while the page and its views count from 0, hence
        // the + 1.
        instrument.sendToPlugin (juce::MidiMessage::controllerEvent (c.midiChannel + 1, 14, 77));
        ASSERT_TRUE (midiin::waitForInputHandled (instrument, cntr(), drained));
        showArrivedValues (drained);

        // Controller 14 has knob 9 and switch 11: both move, and both marks of the view.
        EXPECT_EQ (shown.knobs[9]->value, c.pageMoves ? 77 : knobBefore);
        EXPECT_EQ (shown.switches[11]->value, c.pageMoves ? 77 : switchBefore);

        auto& view = *shown.channelViews[c.midiChannel];
        EXPECT_EQ (view.knobValues[9], 77);
        EXPECT_EQ (view.switchValues[11], 77);

        for (int other = 0; other < kontrols::numChannels; ++other)
            if (other != c.midiChannel)
            {
                // In the second row this loop includes view 2, so a value for a hidden channel
                // must not leak into the shown channel's view either.
                EXPECT_EQ (shown.channelViews[other]->knobValues[9], 0) << "view " << other;
            }
    }
}

// The content is centred in the page where it fits (1000 pixels give the
// offset 25). A page too small for every channel view whole (986 x 701)
// scrolls, and the content is laid out at its own size: at the default size
// a vertical bar of 8 pixels leaves 988 (offset 19); a narrow page holds 986.
TEST_F (ControlsPage, EveryShowStartsOnChannelOneAndTheContentIsCentred)
{
    struct Case { int width, height; int offset; bool scrolls; };
    // The offsets equal half of what is left beyond 950 pixels, rounded down: 1201 gives 251 / 2 =
    // 125, the 988 left beside a scroll bar give 38 / 2 = 19, and the minimum of 986 gives 36 / 2
    // = 18.
    const Case cases[] = { { 1000, 701, 25, false }, { 1201, 1008, 125, false }, { 996, 646, 19, true },
                           { 950, 709, 18, true },   { 940, 640, 18, true },      { 420, 66, 18, true } };

    auto& shown = showPage();
    // The value goes only into the store, after the page was built and without telling the page.
    // Knob 0 can show 42 below only if showing the page reads the stored rows again.
    cntr().dataOper.values.set (kontrols::parameterFor (0, 19), 42);

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        // Leaves the first channel before every show, otherwise the checks for channel index 0
        // would pass without the page having done anything.
        shown.ChangeChannel (7);
        shown.showInWorkArea ({ 16, 64, c.width, c.height });

        EXPECT_EQ (shown.shownChannel, 0);

        for (int i = 0; i < kontrols::numChannels; ++i)
            EXPECT_EQ (shown.channelButtons[i]->lit, i == 0) << "button " << i + 1;

        EXPECT_EQ (shown.knobs[0]->id, 256 + 19);
        EXPECT_EQ (shown.knobs[0]->value, 42);
        EXPECT_EQ (shown.offsetX, c.offset);
        EXPECT_EQ (shown.knobs[0]->getPosition(), juce::Point<int> (60 + c.offset, 32));
        // Switch 14 sits in column 4 of row 2, with 90 pixels between columns and 112 between
        // rows. At offset 25 that is x 75 + 360 + 25 = 460 and y 102 + 224 + 4 = 330.
        EXPECT_EQ (shown.switches[14]->getPosition(), juce::Point<int> (75 + 4 * 90 + c.offset, 102 + 2 * 112 + 4));
        EXPECT_EQ (shown.channelButtons[5]->getBounds(), juce::Rectangle<int> (c.offset + 680, 88, 50, 36));
        EXPECT_EQ (shown.channelViews[15]->getBounds(), juce::Rectangle<int> (c.offset - 8 + 732, 372 + 246, 240, 79));
        EXPECT_EQ (shown.getBounds(), juce::Rectangle<int> (16, 64, c.width, c.height));

        // The first and the last view must lie inside the content even when the page is only 420 x
        // 66, because the content keeps its own size and the page scrolls over it.
        auto& content = shown.scrolledArea.content;
        EXPECT_EQ (shown.scrolledArea.scrolls(), c.scrolls);
        EXPECT_TRUE (content.getLocalBounds().contains (shown.channelViews[0]->getBounds()));
        EXPECT_TRUE (content.getLocalBounds().contains (shown.channelViews[15]->getBounds()));
    }

    // A click on a channel's view or button shows that channel.
    shown.changeListenerCallback (shown.channelViews[9]);
    EXPECT_EQ (shown.shownChannel, 9);
    shown.Action_Button (shown.channelButtons[4], 0);
    EXPECT_EQ (shown.shownChannel, 4);
    EXPECT_TRUE (shown.channelButtons[4]->lit);
    EXPECT_FALSE (shown.channelButtons[9]->lit);
}

// The cases run in order on one page and build on each other. The 127 set by the second row is
// still expected in the later rows, which shows that they leave the last view alone.
TEST_F (ControlsPage, WheelValuesMoveTheirChannelsThumbAndNothingElse)
{
    auto& shown = showPage();
    auto& lastView = *shown.channelViews[15];
    const int thumbAtCentre = lastView.thumbTop (64);

    // viewPitch and viewMod are what channel 16's view must hold after the step, pagePitch and
    // pageMod what the page's own wheels must show for channel index 0.
    struct Case { const char* what; bool pitch; int channel, value; int viewPitch, viewMod; float pagePitch, pageMod; };
    const Case cases[] =
    {
        { "pitch, channel 16",   true,  15, 0,   0,  0,  64.0f, 0.0f },
        { "mod, channel 16",     false, 15, 127, 0,  127, 64.0f, 0.0f },
        { "pitch, index 16",     true,  16, 100, 0,  127, 64.0f, 0.0f },
        { "mod, index -1",       false, -1, 100, 0,  127, 64.0f, 0.0f },
        { "mod, shown channel",  false, 0,  90,  0,  127, 64.0f, 90.0f },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        if (c.pitch)
            shown.Wheel_Pb_Change (c.channel, c.value);
        else
            shown.Wheel_Md_Change (c.channel, c.value);

        EXPECT_EQ (lastView.pitchWheelValue, c.viewPitch);
        EXPECT_EQ (lastView.modWheelValue, c.viewMod);
        EXPECT_EQ (shown.pitchWheel->value, c.pagePitch);
        EXPECT_EQ (shown.modWheel->value, c.pageMod);
    }

    // The thumb travels 30 px at half scale: every value has its place, the
    // centre value halfway.
    EXPECT_EQ (lastView.thumbTop (127), 31);
    EXPECT_EQ (lastView.thumbTop (0), 61);
    EXPECT_EQ (thumbAtCentre, 45);
    // A smaller y is higher up. Even the smallest step above 0 must lift the thumb off its lowest
    // place, so the rounding may not swallow it.
    EXPECT_LT (lastView.thumbTop (1), lastView.thumbTop (0));
}

TEST_F (ControlsPage, ThePagesWheelsSendOnTheShownChannelAndTellEveryDisplay)
{
    auto& shown = showPage();
    shown.ChangeChannel (2);
    // Setup may have queued MIDI for the host, display words and output to the instrument. All
    // three are emptied so that the later checks count only the two wheel moves.
    midiin::takeHostMidi (cntr());
    midiin::Drained drained;
    drained.takeFrom (cntr());
    drained.clear();
    instrument.clearReceived();

    // Sets the wheel's value directly and then calls the listener as the wheel's change report
    // would. The page takes the value from the wheel, so the value has to be set first.
    shown.pitchWheel->value = 100.0f;
    shown.changeListenerCallback (shown.pitchWheel.get());
    shown.modWheel->value = 30.0f;
    shown.changeListenerCallback (shown.modWheel.get());

    ASSERT_TRUE (waitForOutputDelivered());
    EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines ({ { 0xE2, 0, 100 }, { 0xB2, 1, 30 } }));
    // Of the two moves only the pitch bend is expected in the host's MIDI, although the instrument
    // receives both.
    EXPECT_EQ (hexLines (midiin::takeHostMidi (cntr())), hexLines ({ { 0xE2, 0, 100 } }));

    drained.takeFrom (cntr());
    // The display word carries the 14-bit bend: 100 is the high seven bits, so 100 << 7 = 12800
    // with a low part of 0. The count of exactly one also catches duplicates.
    EXPECT_EQ (drained.count (DisplayWords::eventWord (DisplayWords::pitchBendEvent, 2, 0, 100 << 7)), 1);
    EXPECT_EQ (drained.count (DisplayWords::eventWord (DisplayWords::controllerEvent, 2, 1, 30)), 1);
}

TEST_F (ControlsPage, HoverShowsTheCaptionAndIndicesOutsideThePageAreIgnored)
{
    auto& shown = showPage();
    auto& knob = *shown.knobs[3];
    const int knobBefore = knob.value;

    shown.Value_SC_Changed (&knob, wordFrom (knob, 2, 0));
    EXPECT_EQ (shown.captionLabel->text, cntr().GetCapDescription (knob.id));
    EXPECT_TRUE (shown.captionLabel->text.isNotEmpty());
    shown.Value_SC_Changed (&knob, wordFrom (knob, 3, 0));
    EXPECT_TRUE (shown.captionLabel->text.isEmpty());

    instrument.clearReceived();
    // Row 100 lies outside the controller rows, so neither Action nor Kontrol_Change may write it.
    // Its value is kept for comparison.
    const int before = cntr().dataOper.values[100];

    // Rows below and above the controller rows, and kinds the page does not take.
    shown.Action (SelectionMessage::build (1, 100, 15, 0, 5));
    // With 16 channels of 128 rows starting at 256, the last controller row is 2303, so 2400 lies
    // beyond the end.
    shown.Action (SelectionMessage::build (6, 2400, 19, 0, 1));
    shown.Action (SelectionMessage::build (4, knob.id, 17, 0, 9));
    shown.Kontrol_Change (100, 5);
    shown.Kontrol_Change (DATA_OPER::multiNumberIndex, 5);
    shown.Kontrol_Change (-1, 5);

    // Waits for the output to be delivered before asserting that nothing came, since an unwanted
    // message could otherwise still be on its way.
    ASSERT_TRUE (waitForOutputDelivered());
    EXPECT_TRUE (receivedWithoutSentinel().empty());
    EXPECT_EQ (cntr().dataOper.values[100], before);
    EXPECT_EQ (knob.value, knobBefore);
}

TEST (ChannelView, DrawsASwitchMarkOnlyWhileItsSwitchIsOn)
{
    ChannelCntrClass view (nullptr, 4);
    view.setBounds (0, 0, 240, 79);
    view.scale = 0.5f;
    const juce::Colour mark (0xff80d2ff);

    // Switch 8: column 4 (x 121), row 2: the mark's row is y 22 + 25.
    const juce::Point<int> markPixel (121, 47);
    EXPECT_NE (WidgetTest::render (view).getPixelAt (markPixel.x, markPixel.y), mark);

    // The value 1 is enough for the mark to be drawn, and the same pixel was checked without it
    // just before.
    view.ChanCnt_QV6_Change (ChannelCntrClass::firstSwitchIndex + 8, 1);
    EXPECT_EQ (view.switchValues[8], 1);
    EXPECT_EQ (WidgetTest::render (view).getPixelAt (markPixel.x, markPixel.y), mark);

    // Indices between the knobs and the switches, and past them, are ignored.
    for (int index : { -1, 15, 29, 45 })
        view.ChanCnt_QV6_Change (index, 99);

    // The ignored indices carried 99, so a knob that is no longer 0 would reveal a wrong mapping
    // from index to control.
    for (int k = 0; k < ChannelCntrClass::numControls; ++k)
        EXPECT_EQ (view.knobValues[k], 0);
}

TEST_F (ControlsPage, Gallery)
{
    auto& opened = open();

    // A few values on channels 1 and 3, so marks and knobs show.
    for (auto [channel, controller, value] : { std::tuple { 0, 19, 100 }, { 0, 4, 64 }, { 0, 31, 127 }, { 0, 14, 90 },
                                               { 2, 20, 40 }, { 2, 36, 127 }, { 2, 24, 127 } })
        opened.cntrState.dataOper.values.set (kontrols::parameterFor (channel, controller), value);

    // The stored rows are filled before the page is built, so the page picks them up while it is
    // being made and needs no display words.
    page = kontrols::buildAsMainWindowShowsIt (opened, 1028, 730);
    page->Wheel_Pb_Change (0, 100);
    page->Wheel_Md_Change (2, 60);

    juce::Image sheet (juce::Image::ARGB, 1028, 730, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff10181e));
    g.drawImageAt (WidgetTest::render (*page), page->getX(), page->getY());
    // Only the existence of the image file is checked. No pixel is compared, so a change in the
    // drawing does not fail this test.
    EXPECT_TRUE (WidgetTest::saveToGallery (sheet, "controls_page.png").existsAsFile());
}
