// The mixer over a processor connected to the emulated instrument, with a
// host listening: a gesture on a strip reaches the host and, by the
// parameter's send kind, the instrument; nothing else leaves the plug-in.

#include "MixerTestSupport.h"
#include "plugin/ConnectedProcessor.h"
#include "support/FakeHost.h"

using namespace connected;
using namespace mixertest;

namespace
{
    // Gestures are played on the controls of one strip and followed outward: to the row that holds
    // the value, to the messages the instrument receives, to the events the host records and to
    // the words the mixer queues. The fixture opens the connection, then attaches the host, then
    // builds the mixer and fills it with the current values. Several tests first set a known value
    // through Action and discard what that sent, so that only the gesture itself is judged.
    constexpr int connectedStrip = 2;       // MIDI channel 3
    // A control change on that channel: 0xB0 with the strip index in the low four bits gives 0xB2.
    constexpr juce::uint8 channelStatus = 0xB0 | connectedStrip;

    struct MixerConnected : public ConnectedProcessor
    {
        MixerConnected()
        {
            open();
            processor->addListener (&host);
            mixer = std::make_unique<ChMixerComp> (processor.get());
            mixer->SetPosition (16, 64, 996, 646);
            showAll (*mixer, *processor);
        }

        ~MixerConnected() override
        {
            // The mixer goes first, while the processor it was built on still exists. The host is
            // a member and must leave the listener list before it is destroyed; the base class,
            // which holds the processor, is torn down after both.
            mixer.reset();
            processor->removeListener (&host);
        }

        int value (int row) const          { return processor->cntrState.dataOper.values[row]; }
        float norm (int row, int v) const  { return processor->cntrState.dataOper.normalise (row, v); }

        /** What reached the instrument since the last call. */
        std::vector<Bytes> sent()
        {
            // Waits until everything on its way has arrived, so a late message is neither missed
            // here nor counted in the next call. Clearing the list afterwards makes each call
            // report only its own stretch of the test.
            EXPECT_TRUE (waitForOutputDelivered());
            auto all = receivedWithoutSentinel();
            instrument.clearReceived();
            return all;
        }

        FakeHost host;
        std::unique_ptr<ChMixerComp> mixer;
    };
}

TEST_F (MixerConnected, AWheelNotchOnLevelSendsOneEditAndTellsTheHost)
{
    const int row = DATA_OPER::channelRow (connectedStrip, 10);
    auto& fader = control (*mixer, connectedStrip, 10);
    const int before = value (row);
    ASSERT_EQ (fader.value, before);

    wheel (fader, 1.0f);

    // One notch is one unit, so this holds only if the level starts below 24, the top of its
    // range.
    const int after = before + 1;
    EXPECT_EQ (value (row), after);
    EXPECT_EQ (hexLines (sent()), hexLines (editSequence (channelStatus, { 1, 0, 1, 0, 20 }, after)));

    ASSERT_EQ (host.events.size(), 2u);
    EXPECT_TRUE (host.events[0].gestureBegin);
    EXPECT_EQ (host.events[0].index, row);
    EXPECT_EQ (host.valuesOf (row), std::vector<float> { norm (row, after) });

    EXPECT_EQ (fader.value, after);
    EXPECT_EQ (fader.valueText, juce::String (after) + " dB");
    EXPECT_TRUE (mixer->widgetEvents.isEmpty()) << "only the effect slots queue words";
}

TEST_F (MixerConnected, OutputSwitchesStepAndShowTheirLabels)
{
    struct Case { int slot; bool sendsAnEdit; };
    // All three switches have the range 0 to 1, but a change of slot 1 is sent to the instrument
    // while slots 5 and 8 tell only the host.
    const Case cases[] = { { 1, true }, { 5, false }, { 8, false } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.slot);
        const int row = DATA_OPER::channelRow (connectedStrip, c.slot);
        auto& output = control (*mixer, connectedStrip, c.slot);
        mixer->Action (word (7, c.slot, 15, connectedStrip, 0), true);
        ASSERT_EQ (output.value, 0);
        // Throws away whatever the reset to 0 sent, so the comparison at the end of the loop sees
        // the two clicks alone.
        sent();

        click (output);
        EXPECT_EQ (value (row), 1);
        EXPECT_EQ (output.valueNames[output.value], "PRE");

        click (output);
        EXPECT_EQ (value (row), 0);
        EXPECT_EQ (output.valueNames[output.value], "PRG");

        const auto values = host.valuesOf (row);
        ASSERT_GE (values.size(), 2u);
        // Only the last two values are compared, since the reset above may have left an earlier
        // one; the size check before this keeps end() - 2 inside the list. The range 0 to 1 makes
        // the normalised values equal to the raw ones.
        EXPECT_EQ (std::vector<float> (values.end() - 2, values.end()), (std::vector<float> { 1.0f, 0.0f }));
        EXPECT_EQ (host.gestureBeginsOf (row), 1) << "one gesture, opened by the first change";

        std::vector<Bytes> expected;
        if (c.sendsAnEdit)
            for (int v : { 1, 0 })
                for (auto& m : editSequence (channelStatus, { 1, 0, 5, 0, 0 }, v))
                    expected.push_back (m);

        EXPECT_EQ (hexLines (sent()), hexLines (expected));
    }
}

TEST_F (MixerConnected, EffectSlotsStepThroughTheWholeChainRangeAndSendNothing)
{
    const int row = DATA_OPER::channelRow (connectedStrip, DATA_OPER::insertChainSlot);
    auto& slot = control (*mixer, connectedStrip, 0);
    const auto stepWord = word (12, 0, 0, connectedStrip, 0);

    struct Case { int start; float notch; int expected; };
    const Case cases[] = { { 4096, -1.0f, 4095 }, { 0, 1.0f, 1 }, { 8192, 1.0f, 8192 }, { 1, -1.0f, 0 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.start);
        mixer->Action (word (7, 0, 15, connectedStrip, c.start), true);
        ASSERT_EQ (value (row), c.start);
        ASSERT_EQ (slot.value, c.start);
        sent();
        host.events.clear();
        mixer->widgetEvents.clear();

        wheel (slot, c.notch);

        EXPECT_EQ (value (row), c.expected);
        EXPECT_EQ (slot.value, c.expected);
        EXPECT_TRUE (sent().empty());

        // At an end of the range the notch proposes nothing: nothing changes and nothing is queued.
        const bool moved = c.expected != c.start;
        EXPECT_EQ (host.valuesOf (row), moved ? std::vector<float> { norm (row, c.expected) } : std::vector<float>());
        EXPECT_EQ (mixer->widgetEvents, moved ? WidgetEventQueue { stepWord } : WidgetEventQueue());
    }

    // Aux 2's slot of another channel names its own slot and channel.
    mixer->widgetEvents.clear();
    // The starting value is not set here, so the notch goes up unless the slot is already at 8192,
    // where an upward notch would change nothing and queue no word; from there it goes down to
    // 8191.
    const int aux2Before = value (DATA_OPER::channelRow (9, DATA_OPER::aux2ChainSlot));
    wheel (control (*mixer, 9, 6), aux2Before < 8192 ? 1.0f : -1.0f);
    EXPECT_EQ (mixer->widgetEvents, (WidgetEventQueue { word (12, 0, 6, 9, 0) }));
    EXPECT_EQ (value (DATA_OPER::channelRow (9, DATA_OPER::aux2ChainSlot)), aux2Before < 8192 ? aux2Before + 1 : aux2Before - 1);
}

TEST_F (MixerConnected, AClickOnAnEffectSlotOnlyQueuesItsOwnWord)
{
    mixer->Action (word (7, 3, 15, connectedStrip, 4100), true);
    sent();
    host.events.clear();

    auto& slot = control (*mixer, connectedStrip, 3);
    WidgetTest::ChangeCounter broadcasts (*mixer);
    // A component has a peer only once it is on the desktop, and the clicks here go through the
    // peer so that hit testing and the tracking of press and release take part.
    mixer->addToDesktop (0);
    mixer->setVisible (true);

    clickThroughPeer (*mixer, slot, { 10, 20 });
    broadcasts.flush();

    // The click word carries the slot's current value, 4100, where a step word carries 0.
    EXPECT_EQ (mixer->widgetEvents, (WidgetEventQueue { word (ChMixerComp::effectSlotClickedKind, 0, 3, connectedStrip, 4100) }));
    EXPECT_NE (ChMixerComp::effectSlotClickedKind, 12);
    EXPECT_EQ (broadcasts.count, 1);
    EXPECT_EQ (value (DATA_OPER::channelRow (connectedStrip, DATA_OPER::aux1ChainSlot)), 4100);
    EXPECT_TRUE (host.events.empty());
    EXPECT_TRUE (sent().empty());

    // Controls that are no effect slot report no click.
    mixer->widgetEvents.clear();
    clickThroughPeer (*mixer, control (*mixer, connectedStrip, 9), { 20, 20 });
    // Pan ends at y 370 and the fader starts at 388, so y 380 is bare strip. In the next line x 2
    // lies left of the strips, which start at 11 for a width of 996.
    clickThroughPeer (*mixer, *mixer->strips[connectedStrip], { 30, 380 });
    clickThroughPeer (*mixer, *mixer, { 2, 300 });
    EXPECT_TRUE (mixer->widgetEvents.isEmpty());

    // A wheel notch is a step, not a click.
    wheel (slot, 1.0f);
    EXPECT_EQ (mixer->widgetEvents, (WidgetEventQueue { word (12, 0, 3, connectedStrip, 0) }));

    // Nor is a press dragged away before its release.
    mixer->widgetEvents.clear();
    auto* peer = mixer->getPeer();
    const auto from = mixer->getLocalPoint (&slot, juce::Point<int> (10, 20)).toFloat();
    // The box is 26 pixels high, so 40 pixels down from y 20 leaves it. The peer takes positions
    // relative to the mixer, hence the conversion above.
    const auto to = from + juce::Point<float> (0.0f, 40.0f);
    const auto time = juce::Time::currentTimeMillis();
    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
    const auto pressure = juce::MouseInputSource::defaultPressure;
    peer->handleMouseEvent (mouse, from, juce::ModifierKeys::leftButtonModifier, pressure, 0.0f, time);
    peer->handleMouseEvent (mouse, to, juce::ModifierKeys::leftButtonModifier, pressure, 0.0f, time + 30);
    peer->handleMouseEvent (mouse, to, juce::ModifierKeys(), pressure, 0.0f, time + 60);

    // The drag may queue steps of its own, so only the click kind is ruled out.
    for (auto w : mixer->widgetEvents)
        EXPECT_NE (SelectionMessage::kind (w), ChMixerComp::effectSlotClickedKind);

    mixer->removeFromDesktop();
}

TEST_F (MixerConnected, TheAllocationLedTogglesFxAlloc)
{
    const int row = DATA_OPER::channelRow (connectedStrip, 2);
    auto& led = control (*mixer, connectedStrip, 2);
    const int before = value (row);

    click (led, { 7.0f, 6.0f });
    EXPECT_EQ (value (row), 1 - before);
    EXPECT_EQ (led.value, 1 - before);

    click (led, { 7.0f, 6.0f });
    EXPECT_EQ (value (row), before);
    EXPECT_EQ (host.valuesOf (row), (std::vector<float> { (float) (1 - before), (float) before }));
}

TEST_F (MixerConnected, KnobsAndTheFaderFollowDrags)
{
    // The knobs move by the drag's distance, the fader to where the pointer is.
    struct Case { int slot; float downY, dragY; };
    const Case cases[] = { { 4, 30.0f, 20.0f }, { 7, 30.0f, 20.0f }, { 9, 30.0f, 20.0f }, { 10, 120.0f, 20.0f } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.slot);
        const int row = DATA_OPER::channelRow (connectedStrip, c.slot);
        auto& vc = control (*mixer, connectedStrip, c.slot);
        // Starting one above the minimum, such as -63 for pan, leaves nearly the whole range for
        // the upward drag.
        mixer->Action (word (7, c.slot, 15, connectedStrip, processor->cntrState.dataOper.minimum[row] + 1), true);
        const int before = vc.value;

        vc.mouseDown (WidgetTest::mouseAt (vc, { 20.0f, c.downY }));
        vc.mouseDrag (WidgetTest::mouseAt (vc, { 20.0f, c.dragY }));
        vc.mouseUp (WidgetTest::mouseAt (vc, { 20.0f, c.dragY }));

        EXPECT_GT (vc.value, before);
        EXPECT_EQ (value (row), vc.value);
        EXPECT_EQ (vc.valueText, processor->cntrState.zt3.GetParDes (processor->cntrState.dataOper.displayCode[row], vc.value));
    }
}
