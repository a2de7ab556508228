/*
 * Sends synthetic mouse, wheel and timer calls to small controls and checks their state and the
 * change messages they send. Change messages are delivered later, so the tests flush the counter
 * before they read it. The meter is stepped by calling its timer callback by hand, which makes the
 * decay independent of real time. The rename panel is checked for layout, name length and
 * ownership of its children.
 */
#include <gtest/gtest.h>

#include "widgets/BigKnob.h"
#include "widgets/Check_But.h"
#include "widgets/RenameCnt.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxLabel.h"
#include "widgets/Vu_Meter.h"
#include "WidgetTestHelpers.h"

namespace
{
    void wheelOn (juce::Component& c, float dy)
    {
        c.mouseWheelMove (WidgetTest::mouseAt (c, { 50.0f, 50.0f }), { 0.0f, dy, false, false, false });
    }
}

TEST (BigKnob, DragAngleAndPosition)
{
    struct Case { int x, y, angle, position; };
    // The angle starts at 0 straight down and grows clockwise, through 90 at the left and 180 at
    // the top, with fractions cut off. The positions fit angle * 35 / 360 rounded down: 90 gives
    // 8.75 and so 8, 358 gives 34.8 and so 34. The centre has no direction and counts as 0.
    const Case cases[] = { { 50, 100, 0, 0 }, { 50, 0, 180, 17 }, { 0, 50, 90, 8 }, { 100, 50, 270, 26 },
                           { 49, 100, 1, 0 }, { 51, 100, 358, 34 }, { 50, 50, 0, 0 } };

    for (auto& k : cases)
    {
        BigKnob knob;
        // None of the cases ends at position 3.
        knob.position = knob.lastPosition = 3;   // so that every case is a change
        knob.mouseDrag (WidgetTest::mouseAt (knob, { (float) k.x, (float) k.y }));
        EXPECT_EQ (knob.angle, k.angle) << k.x << "," << k.y;
        EXPECT_EQ (knob.position, k.position) << k.x << "," << k.y;
    }
}

TEST (BigKnob, ReportsOnlyPositionChangesAndTheWayItTurned)
{
    BigKnob knob;
    WidgetTest::ChangeCounter changes (knob);

    auto dragTo = [&] (int x, int y)
    {
        knob.mouseDrag (WidgetTest::mouseAt (knob, { (float) x, (float) y }));
        changes.flush();
    };

    dragTo (0, 50);             // left: position 8, turning on
    EXPECT_EQ (changes.count, 1);
    EXPECT_EQ (knob.direction, 1);

    // The angle here is 92, and 92 * 35 / 360 = 8.9 still rounds down to 8, so no message may
    // follow.
    dragTo (0, 48);             // still inside position 8's sector
    EXPECT_EQ (changes.count, 1);

    dragTo (50, 100);           // back to straight down
    EXPECT_EQ (changes.count, 2);
    EXPECT_EQ (knob.direction, -1);

    // The number jumps from 0 to 34, yet the shorter way round is one step back, so the direction
    // must not follow the sign of the difference.
    dragTo (52, 100);           // on across the seam at the bottom: still turning back
    EXPECT_EQ (knob.position, 34);
    EXPECT_EQ (knob.direction, -1);
}

TEST (BigKnob, WheelWrapsWithoutReversingTheDirection)
{
    BigKnob knob;
    WidgetTest::ChangeCounter changes (knob);

    knob.position = knob.lastPosition = 35;
    wheelOn (knob, 1.0f);
    changes.flush();
    EXPECT_EQ (knob.position, 0);
    EXPECT_EQ (knob.direction, 1);

    wheelOn (knob, -1.0f);
    changes.flush();
    EXPECT_EQ (knob.position, 35);
    EXPECT_EQ (knob.direction, -1);

    // A wheel event without vertical movement must neither turn the knob nor report, so the count
    // stays at 2.
    wheelOn (knob, 0.0f);
    changes.flush();
    EXPECT_EQ (changes.count, 2);
}

TEST (Check_But, EveryPressTogglesAndReports)
{
    Check_But box;
    WidgetTest::ChangeCounter changes (box);

    box.mouseDown (WidgetTest::mouseAt (box, { 5.0f, 5.0f }));
    changes.flush();
    EXPECT_TRUE (box.checked);
    EXPECT_TRUE (box.pressed);

    // released outside the box: the toggle stands
    box.mouseUp (WidgetTest::mouseAt (box, { 80.0f, 80.0f }));
    EXPECT_FALSE (box.pressed);
    EXPECT_TRUE (box.checked);

    box.mouseDown (WidgetTest::mouseAt (box, { 5.0f, 5.0f }));
    changes.flush();
    EXPECT_FALSE (box.checked);
    EXPECT_EQ (changes.count, 2);
}

TEST (VuxLabel, ClicksOnTheBorderRowAndColumnAreIgnored)
{
    VuxLabel label;
    label.setSize (40, 20);
    WidgetTest::ChangeCounter changes (label);

    struct Case { float x, y; bool reports; };
    // Row 0 and column 0 are dead, while the far corner (39, 19), the last pixel of a 40 by 20
    // label, still reports.
    const Case cases[] = { { 0, 5, false }, { 5, 0, false }, { 1, 1, true }, { 39, 19, true } };

    for (auto& k : cases)
    {
        const int before = changes.count;
        label.mouseDown (WidgetTest::mouseAt (label, { k.x, k.y }));
        changes.flush();
        EXPECT_EQ (changes.count - before, k.reports ? 1 : 0) << k.x << "," << k.y;
    }
}

TEST (Vu_Meter, DecaysByEightAndStops)
{
    struct Case { int start; std::vector<int> levels; };
    // The fall ends early: 13 drops to 5, but 12 goes straight to 0 and not to 4. The timer has to
    // stop on the step that reaches 0.
    const Case cases[] = { { 100, { 92, 84, 76, 68, 60, 52, 44, 36, 28, 20, 12, 0 } },
                           { 12, { 0 } },
                           { 13, { 5, 0 } } };

    for (auto& k : cases)
    {
        Vu_Meter meter;
        meter.level = k.start;
        meter.startTimer (60);

        for (auto expected : k.levels)
        {
            ASSERT_TRUE (meter.isTimerRunning()) << k.start;
            meter.timerCallback();
            EXPECT_EQ (meter.level, expected);
        }
        EXPECT_FALSE (meter.isTimerRunning()) << k.start;
    }
}

TEST (Vu_Meter, StripLightsInProportionToTheLevel)
{
    auto litRows = [] (int level)
    {
        Vu_Meter meter;
        meter.setSize (5, 109);
        meter.level = level;
        auto img = WidgetTest::render (meter);
        int rows = 0;
        for (int y = 1; y < 108; ++y)
            rows += img.getPixelAt (2, y).getBrightness() > 0.3f ? 1 : 0;
        return rows;
    };

    EXPECT_EQ (litRows (0), 0);
    EXPECT_GT (litRows (127), 100);
    // Rows 1 to 107 are counted, and 0.8359375 is 107 / 128 rows per level. For 64 that is 53.5,
    // so the dark part is cut to 53 and 54 lit rows are expected, give or take 3.
    EXPECT_NEAR (litRows (64), 107 - (int) (107.0f - 0.8359375f * 64.0f), 3);
    EXPECT_EQ (litRows (400), litRows (127));     // out-of-range levels stay on the strip
}

TEST (RenameCnt, HoldsTheNameFieldAndBothButtons)
{
    auto* backdrop = new RenameCnt ("A name far longer than sixteen");
    EXPECT_EQ (backdrop->getBounds(), juce::Rectangle<int> (0, 0, 216, 43));
    EXPECT_EQ (backdrop->okButton->id, 1111);
    EXPECT_EQ (backdrop->cancelButton->id, 1113);
    EXPECT_EQ (backdrop->okButton->getBounds(), juce::Rectangle<int> (166, 26, 50, 18));
    EXPECT_EQ (backdrop->nameEditor->getBounds(), juce::Rectangle<int> (0, 0, 216, 24));

    backdrop->nameEditor->clear();
    // Inserting at the caret passes through the editor's length limit, so 26 letters are cut after
    // the sixteenth.
    backdrop->nameEditor->insertTextAtCaret ("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ (backdrop->nameEditor->getText(), "ABCDEFGHIJKLMNOP");

    delete backdrop;    // the leak detector catches children it failed to delete
}
