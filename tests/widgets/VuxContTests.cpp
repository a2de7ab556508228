/*
 * Drives a VuxCont with synthetic mouse events and checks what it tells its listener. A gesture
 * makes the control send a packed 64-bit word, which WordRecorder stores and SelectionMessage
 * takes apart into kind, value, id, type and channel. The control only proposes a value here: what
 * it shows moves when the owner calls ValueHasChanged, so a test that wants a second step from the
 * new value must make that call itself. The style number given to InitializeMe decides which
 * gesture counts, for example a drag, a press or a release.
 */
#include <gtest/gtest.h>

#include "device/ObjectTypeCode.h"
#include "widgets/SelectionMessage.h"
#include "widgets/VuxCont.h"
#include "WidgetTestHelpers.h"

namespace
{
    struct WordRecorder : VuxContListener
    {
        void Value_SC_Changed (VuxCont*, juce::uint64 word) override   { words.add (word); }

        // Gives -1 when nothing was reported, so a missing report fails a comparison with an
        // expected kind instead of being decoded from a default word.
        int lastKind() const    { return words.isEmpty() ? -1 : SelectionMessage::kind (words.getLast()); }
        // Has no guard for an empty list: getLast() then yields a zero word, which decodes like a
        // real one. Check the list or lastKind() as well where a report might be missing.
        int lastValue() const   { return SelectionMessage::value (words.getLast()); }

        juce::Array<juce::uint64> words;
    };

    // A control as an owner builds it, showing `shown`, with a recording listener.
    struct Control
    {
        // The recorder is attached before the set-up calls, so the tests that count words also
        // prove that InitializeMe and ValueHasChanged report nothing by themselves.
        Control (int style, int min, int max, int shown, juce::String caption = "CAP", int w = 60, int h = 80)
        {
            control.listeners.add (&recorder);
            control.objType = programObjectType;
            control.channel = 5;
            control.InitializeMe (42, caption, 0, 0, w, h, min, max, style);
            control.ValueHasChanged (shown, juce::String (shown));
        }

        void down (int x, int y)  { control.mouseDown (WidgetTest::mouseAt (control, { (float) x, (float) y })); }
        void drag (int x, int y)  { control.mouseDrag (WidgetTest::mouseAt (control, { (float) x, (float) y })); }
        void up (int x, int y)    { control.mouseUp (WidgetTest::mouseAt (control, { (float) x, (float) y })); }
        void wheel (float dy)
        {
            juce::MouseWheelDetails d { 0.0f, dy, false, false, false };
            control.mouseWheelMove (WidgetTest::mouseAt (control, { 5.0f, 5.0f }), d);
        }

        VuxCont control { nullptr };
        WordRecorder recorder;
    };
}

TEST (VuxCont, ReportsCarryTheControlsIdTypeAndChannel)
{
    // The press alone sends nothing; the drag of 5 px upwards raises 10 to 15 and sends the single
    // word. The 42 read back as the extra field is the id passed to InitializeMe.
    Control c (3, 0, 127, 10);
    c.down (30, 30);
    c.drag (30, 25);

    ASSERT_EQ (c.recorder.words.size(), 1);
    const auto w = c.recorder.words[0];
    EXPECT_EQ (SelectionMessage::kind (w), 1);
    EXPECT_EQ (SelectionMessage::extra (w), 42);
    EXPECT_EQ (SelectionMessage::selectionType (w), programObjectType);
    EXPECT_EQ (SelectionMessage::channel (w), 5);
    EXPECT_EQ (SelectionMessage::value (w), 15);
}

TEST (VuxCont, ShowsOneBelowTheMinimumUntilTheOwnerSetsAValue)
{
    VuxCont control (nullptr);
    control.InitializeMe (1, {}, 0, 0, 40, 40, -64, 63, 3);
    // Before the owner has set a value the control holds minimum - 1, here -64 - 1 = -65, which
    // lies outside the range and so differs from any real value. Later values are clamped, so 500
    // becomes 63.
    EXPECT_EQ (control.value, -65);

    control.ValueHasChanged (-64, "-64");
    EXPECT_EQ (control.value, -64);
    control.ValueHasChanged (500, "too high");
    EXPECT_EQ (control.value, 63);
}

TEST (VuxCont, KnobDragProposesFromTheStartValue)
{
    struct Case { int max, dx, dy, expected; };
    const Case cases[] = {
        { 14, 15, 0, 6 },  { 14, 14, 14, 5 }, { 14, 0, -30, 7 }, { 14, 45, -15, 9 },   // one step per 15 px right or up
        { 127, 1, 0, 6 },  { 127, 0, -20, 25 }, { 127, -30, -30, 5 },                  // one unit per pixel; moves cancel
        { 127, 0, 50, 0 }, { 14, 300, 0, 14 },                                          // clamped to the range
    };

    for (auto& k : cases)
    {
        Control c (3, 0, k.max, 5);
        c.down (30, 30);
        c.drag (30 + k.dx, 30 + k.dy);

        // A proposal equal to the value shown is not sent, so the rows that expect 5 must leave
        // the list empty. In the row with 14 px right and 14 px down the two moves cancel to zero.
        if (k.expected == 5)
            EXPECT_TRUE (c.recorder.words.isEmpty()) << k.max << " " << k.dx << " " << k.dy;
        else
            EXPECT_EQ (c.recorder.lastValue(), k.expected) << k.max << " " << k.dx << " " << k.dy;

        EXPECT_EQ (c.control.value, 5) << "the control waits for its owner";
    }
}

TEST (VuxCont, IgnoredProposalIsProposedAgainFromTheStart)
{
    Control c (3, 0, 127, 40);
    c.down (30, 30);
    c.drag (30, 20);
    c.drag (30, 18);
    // Both drags are measured from the press at y 30 and the value 40: 10 px up gives 50 and 12 px
    // up gives 52. Had the second been added to the first proposal, it would give 62.
    ASSERT_EQ (c.recorder.words.size(), 2);
    EXPECT_EQ (SelectionMessage::value (c.recorder.words[0]), 50);
    EXPECT_EQ (SelectionMessage::value (c.recorder.words[1]), 52);

    c.up (30, 18);
    c.drag (30, 0);     // no drag without a press
    EXPECT_EQ (c.recorder.words.size(), 2);
}

TEST (VuxCont, KnobFrameFollowsTheValue)
{
    struct Case { int min, max, v, frame; };
    // The frames run from 0 to 63 and fit 63 * (v - min) / (max - min), rounded: 64 of 127 gives
    // 31.75 and 7 of 14 gives 31.5, both frame 32.
    const Case cases[] = { { 0, 127, 64, 32 }, { 0, 127, 0, 0 }, { 0, 127, 127, 63 }, { 0, 14, 7, 32 }, { -64, 63, 0, 32 } };

    for (auto& k : cases)
    {
        Control c (3, k.min, k.max, k.v);
        EXPECT_EQ (c.control.knobFrame, k.frame) << k.min << ".." << k.max << " " << k.v;
    }
}

TEST (VuxCont, ValueBoxReportsAClickOnlyBelowItsCaption)
{
    struct Case { int downY, upY; bool reports; };
    // The rows sit on the limits: a press at y 10 is too high while 11 counts, and a release at 13
    // is too high while 14 counts. Both ends of the click must pass.
    const Case cases[] = { { 10, 20, false }, { 11, 13, false }, { 11, 14, true }, { 16, 30, true } };

    for (auto& k : cases)
    {
        Control c (0, 0, 20, 7, "BOX", 100, 34);
        c.down (50, k.downY);
        c.up (50, k.upY);

        if (k.reports)
        {
            EXPECT_EQ (c.recorder.lastKind(), 4);
            EXPECT_EQ (c.recorder.lastValue(), 7);
        }
        else
        {
            EXPECT_TRUE (c.recorder.words.isEmpty()) << k.downY << " " << k.upY;
        }
        // The pressed state must be cleared by the release whether or not the click was reported.
        EXPECT_FALSE (c.control.pressed);
    }
}

TEST (VuxCont, SwitchesProposeTheOtherState)
{
    struct Case { int style, min, max, shown, x, expected; };
    // Switches act on the press. Style 13 jumps between the ends of its range, and with minimum
    // and maximum both 1 it still sends a word, proposing the value it already shows.
    const Case cases[] = {
        { 13, 0, 127, 0, 10, 127 }, { 13, 0, 127, 127, 10, 0 }, { 13, 1, 1, 1, 10, 1 },
        { 1, 0, 1, 0, 5, 1 }, { 1, 0, 1, 1, 5, 0 }, { 5, 0, 1, 1, 50, 0 },
        { 101, 0, 1, 0, 25, 1 },    // inside the LED's 20-px column of a 60-px control
    };

    for (auto& k : cases)
    {
        Control c (k.style, k.min, k.max, k.shown);
        c.down (k.x, 20);
        ASSERT_EQ (c.recorder.words.size(), 1) << k.style;
        EXPECT_EQ (c.recorder.lastKind(), 6);
        EXPECT_EQ (c.recorder.lastValue(), k.expected) << k.style << " shown " << k.shown;
    }

    // presses outside the switch's spot report nothing
    for (auto [style, x] : { std::pair { 1, 30 }, std::pair { 101, 5 }, std::pair { 101, 40 } })
    {
        Control c (style, 0, 1, 0);
        c.down (x, 20);
        EXPECT_TRUE (c.recorder.words.isEmpty()) << style << " at " << x;
    }
}

TEST (VuxCont, CycleButtonsWrapFromTheMaximumToTheMinimum)
{
    for (int style : { 200, 201, 203, 8 })
    {
        Control c (style, 0, 2, 1, {}, 34, 30);
        c.down (5, 12);
        EXPECT_TRUE (c.recorder.words.isEmpty()) << "cycle buttons act on release";
        c.up (5, 20);
        EXPECT_EQ (c.recorder.lastKind(), 7);
        EXPECT_EQ (c.recorder.lastValue(), 2);

        // The owner's answer is needed before the second click: the control still shows 1 after
        // proposing 2, and would otherwise propose 2 again instead of wrapping to 0.
        c.control.ValueHasChanged (2, {});
        c.down (5, 12);
        c.up (5, 20);
        EXPECT_EQ (c.recorder.lastValue(), 0) << style;
    }
}

TEST (VuxCont, WheelStepsStopAtTheEnds)
{
    Control c (4, 0, 127, 127);
    c.wheel (1.0f);
    EXPECT_TRUE (c.recorder.words.isEmpty());
    c.wheel (-1.0f);
    EXPECT_EQ (c.recorder.lastValue(), 126);

    Control low (202, 0, 3, 0);
    // Half a notch moves one whole step, as a full notch does above; only the direction of the
    // wheel movement counts in these cases.
    low.wheel (-0.5f);
    EXPECT_TRUE (low.recorder.words.isEmpty());
    low.wheel (0.5f);
    EXPECT_EQ (low.recorder.lastKind(), 1);
    EXPECT_EQ (low.recorder.lastValue(), 1);
}

TEST (VuxCont, FadersMapTheAbsoluteMouseY)
{
    // with a caption: max - trunc((y - 6) * 127/133) + 14, clamped
    Control fader (4, 0, 127, 0);
    fader.down (20, 100);
    fader.drag (20, 100);
    // 94 * 127 / 133 is 89.76, cut to 89, so the expected value is 127 - 89 + 14 = 52. At y 6 the
    // sum would be 141 and is clamped to 127.
    EXPECT_EQ (fader.recorder.lastValue(), 127 - (int) (94.0f * 127.0f / 133.0f) + 14);
    fader.drag (20, 6);
    EXPECT_EQ (fader.recorder.lastValue(), 127);

    Control bar (77, 0, 8, 0);
    bar.down (16, 0);
    bar.drag (16, 20 + 40);     // 41/2 = 20 px of handle above the mouse, 109 px for the range
    // The handle's 20 px leave 40 of the 60: 40 * 8 / 109 is 2.94, cut to 2, which gives 6.
    EXPECT_EQ (bar.recorder.lastValue(), 8 - (int) (40.0f * 8.0f / 109.0f));
}

TEST (VuxCont, DrawbarOffsets)
{
    struct Case { int max, v; float offset; };
    // With a maximum of 8 each step adds 11 px to the resting offset of -3: value 1 gives -14 and
    // value 8 gives -91.
    const Case cases[] = { { 8, 0, -3.0f }, { 8, 1, -14.0f }, { 8, 8, -91.0f }, { 127, 0, -3.0f }, { 127, 100, -75.0f }, { 14, 7, -3.0f } };

    for (auto& k : cases)
    {
        Control c (77, 0, k.max, k.v);
        EXPECT_FLOAT_EQ (c.control.drawbarOffset(), k.offset) << k.max << " " << k.v;
    }
}

TEST (VuxCont, RangeWithoutTravelNeverDividesByZero)
{
    for (int style : { 3, 4, 10, 77 })
    {
        Control c (style, 5, 5, 5);
        EXPECT_EQ (c.control.step, 0.0f);
        c.down (20, 30);
        c.drag (20, 90);
        c.drag (60, 0);
        c.wheel (1.0f);
        EXPECT_TRUE (c.recorder.words.isEmpty()) << style;
        EXPECT_EQ (c.control.value, 5);
        EXPECT_GE (c.control.knobFrame, 0);
        EXPECT_LE (c.control.knobFrame, 63);
        // Painting is part of the check, because drawing code that scales by the range would meet
        // the same zero width.
        WidgetTest::render (c.control);
    }
}

TEST (VuxCont, HoverReportsOnlyWhenAsked)
{
    Control c (202, 0, 3, 1);
    c.control.mouseEnter (WidgetTest::mouseAt (c.control, { 1.0f, 1.0f }));
    EXPECT_TRUE (c.recorder.words.isEmpty());

    c.control.hoverReports = true;
    c.control.mouseEnter (WidgetTest::mouseAt (c.control, { 1.0f, 1.0f }));
    c.control.mouseExit (WidgetTest::mouseAt (c.control, { 1.0f, 1.0f }));
    ASSERT_EQ (c.recorder.words.size(), 2);
    EXPECT_EQ (SelectionMessage::kind (c.recorder.words[0]), 2);
    EXPECT_EQ (SelectionMessage::kind (c.recorder.words[1]), 3);
    EXPECT_EQ (SelectionMessage::value (c.recorder.words[1]), 0);
}

TEST (VuxCont, ListenersAreCalledLastRegisteredFirst)
{
    juce::Array<int> order;
    struct Tagged : VuxContListener
    {
        Tagged (juce::Array<int>& o, int t) : out (o), tag (t) {}
        void Value_SC_Changed (VuxCont*, juce::uint64) override { out.add (tag); }
        juce::Array<int>& out;
        int tag;
    } first (order, 1), second (order, 2);

    VuxCont control (nullptr);
    control.listeners.add (&first);
    control.listeners.add (&second);
    control.InitializeMe (1, {}, 0, 0, 20, 20, 0, 1, 5);
    control.ValueHasChanged (0, {});
    control.mouseDown (WidgetTest::mouseAt (control, { 2.0f, 2.0f }));

    // Registration order was first, then second; the single press must reach them in reverse.
    EXPECT_EQ (order, juce::Array<int> ({ 2, 1 }));
}

TEST (VuxCont, ChangesWaitWhenRepaintIsHeldBack)
{
    Control c (3, 0, 127, 0);
    c.control.repaintOnChange = false;
    c.control.ValueHasChanged (64, "64");
    // The new text is stored at once, but the change stays marked as pending because the control
    // may not repaint by itself.
    EXPECT_TRUE (c.control.changePending);
    EXPECT_EQ (c.control.valueText, "64");
}

TEST (VuxCont, BackgroundCopyIsTakenFromUnderTheControl)
{
    juce::Image panel (juce::Image::ARGB, 200, 200, true);
    panel.clear ({ 0, 0, 200, 200 }, juce::Colours::red);
    panel.clear ({ 50, 60, 20, 20 }, juce::Colours::blue);

    VuxCont control (nullptr);
    control.InitializeMe (1, {}, 50, 60, 20, 20, 0, 1, 9);
    control.SetBackground (panel);

    ASSERT_TRUE (control.hasBackground);
    EXPECT_TRUE (control.isOpaque());
    // Pixel (10, 10) of the copy is (60, 70) on the panel, inside the blue square; a copy taken
    // from the panel's origin would be red.
    EXPECT_EQ (control.background.getPixelAt (10, 10), juce::Colours::blue);

    VuxCont unplaced (nullptr);
    // Without InitializeMe the control has no bounds, so there is no area to copy and no
    // background is kept.
    unplaced.SetBackground (panel);
    EXPECT_FALSE (unplaced.hasBackground);
}
