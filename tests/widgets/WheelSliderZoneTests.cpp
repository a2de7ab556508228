#include <gtest/gtest.h>

#include "support/MessageLoop.h"
#include "widgets/RateSlider.h"
#include "widgets/WheelCnt.h"
#include "widgets/ZoneKeyClass.h"
#include "WidgetTestHelpers.h"

namespace
{
    // Drives a gesture and delivers its change message at once, so every
    // message is counted even though broadcasts coalesce.
    template <typename Widget>
    struct Driven
    {
        template <typename... Args>
        explicit Driven (Args&&... args) : widget (std::forward<Args> (args)...) {}

        void down (int x, int y)  { widget.mouseDown (at (x, y)); flush(); }
        void drag (int x, int y)  { widget.mouseDrag (at (x, y)); flush(); }
        void up (int x, int y)    { widget.mouseUp (at (x, y)); flush(); }
        void wheel (float dy)     { widget.mouseWheelMove (at (5, 5), { 0.0f, dy, false, false, false }); flush(); }

        juce::MouseEvent at (int x, int y)  { return WidgetTest::mouseAt (widget, { (float) x, (float) y }); }
        void flush()                        { widget.dispatchPendingMessages(); }

        Widget widget;
        WidgetTest::ChangeCounter changes { widget };
    };
}

TEST (WheelCnt, PitchWheelStopsAtTheTopAndSpringsBackOnce)
{
    Driven<WheelCnt> pitch (64, 1, 0, false);
    pitch.widget.setSize (31, 112);

    pitch.down (15, 300);
    pitch.drag (15, 100);
    EXPECT_EQ (pitch.widget.value, 127.0f);
    EXPECT_EQ (pitch.widget.frame, 34);
    EXPECT_EQ (pitch.changes.count, 1);

    pitch.up (15, 100);
    EXPECT_EQ (pitch.widget.value, 64.0f);
    EXPECT_EQ (pitch.changes.count, 2);

    // a release at the centre, and a drag within one unit, send nothing
    pitch.down (15, 50);
    pitch.up (15, 50);
    EXPECT_EQ (pitch.changes.count, 2);
}

TEST (WheelCnt, ModulationWheelStaysWhereItIsLeft)
{
    Driven<WheelCnt> mod (0, 0, 0, false);

    mod.down (15, 100);
    mod.drag (15, 60);
    mod.up (15, 60);
    EXPECT_EQ (mod.widget.value, 40.0f);
    EXPECT_EQ (mod.widget.frame, (int) (40 * 34 / 127));
    EXPECT_EQ (mod.changes.count, 1);

    mod.wheel (-1.0f);
    EXPECT_EQ (mod.widget.value, 39.0f);
    mod.wheel (-1.0f);
    mod.wheel (1.0f);
    EXPECT_EQ (mod.widget.value, 39.0f);
    EXPECT_EQ (mod.changes.count, 4);

    // below the bottom nothing changes
    Driven<WheelCnt> atZero (0, 0, 0, false);
    atZero.wheel (-1.0f);
    atZero.down (5, 10);
    atZero.drag (5, 90);
    EXPECT_EQ (atZero.changes.count, 0);
}

TEST (WheelCnt, InitialValueIsKeptWithinTheRange)
{
    struct Case { int initial; float value; };
    for (auto k : { Case { 64, 64.0f }, Case { 300, 127.0f }, Case { -1, 127.0f } })
        EXPECT_EQ (WheelCnt (k.initial, 0, 0, false).value, k.value) << k.initial;
}

TEST (RateSlider, BarMapsXAbsolutelyOntoMilliseconds)
{
    struct Case { int x; float ms; int reached; };
    const Case cases[] = { { 18, 0.0f, 0 }, { 182, 1000.0f, 164 }, { 199, 1000.0f, 164 }, { 300, 1000.0f, 164 },
                           { 100, 500.0f, 82 }, { 19, 6.0f, 0 }, { -20, 0.0f, 0 } };

    for (auto& k : cases)
    {
        Driven<RateSlider> slider;
        slider.widget.value = 300.0f;
        slider.down (100, 9);
        slider.drag (k.x, 9);
        EXPECT_EQ (slider.widget.value, k.ms) << k.x;
        EXPECT_EQ (slider.widget.reachedWidth(), k.reached) << k.x;
        EXPECT_EQ (slider.changes.count, 1);
    }
}

TEST (RateSlider, ArrowsStepOncePerTickAndOnlyWhileHeld)
{
    Driven<RateSlider> slider;
    slider.widget.value = 999.0f;

    slider.down (190, 9);
    EXPECT_TRUE (slider.widget.rightHeld);
    EXPECT_TRUE (slider.widget.isTimerRunning());
    EXPECT_EQ (slider.widget.value, 999.0f) << "nothing moves on the press itself";

    slider.drag (20, 9);          // an arrow press is not a drag
    EXPECT_EQ (slider.widget.value, 999.0f);

    for (int tick = 0; tick < 3; ++tick)
        slider.widget.timerCallback();
    EXPECT_EQ (slider.widget.value, 1000.0f);

    slider.up (190, 9);
    EXPECT_FALSE (slider.widget.isTimerRunning());
    EXPECT_FALSE (slider.widget.rightHeld);

    slider.down (5, 9);
    EXPECT_TRUE (slider.widget.leftHeld);
    slider.widget.timerCallback();
    EXPECT_EQ (slider.widget.value, 999.0f);
    slider.up (5, 9);
}

TEST (RateSlider, ArrowHeldForJustOverASecondAddsTenMilliseconds)
{
    RateSlider slider;
    slider.value = 20.0f;
    const auto pressedAt = juce::Time::getMillisecondCounterHiRes();
    slider.mouseDown (WidgetTest::mouseAt (slider, { 190.0f, 9.0f }));

    // A busy machine may delay or drop timer ticks, so the test holds the arrow
    // until the tenth step instead of for a fixed time. The steps may come late;
    // the shared timer thread may bring the first one early, but the nine after
    // it come a period apart at least (less a millisecond of rounding each).
    EXPECT_TRUE (messageloop::pumpUntil ([&] { return slider.value >= 30.0f; }));

    const auto heldMs = juce::Time::getMillisecondCounterHiRes() - pressedAt;
    slider.mouseUp (WidgetTest::mouseAt (slider, { 190.0f, 9.0f }));

    EXPECT_EQ (slider.value, 30.0f);
    EXPECT_GE (heldMs, 890.0);

    // Letting go ends the steps.
    messageloop::pumpFor (250);
    EXPECT_EQ (slider.value, 30.0f);
}

TEST (ZoneKeyClass, KeyEdgesOfTheSmallStrip)
{
    EXPECT_EQ (ZoneKeyClass::keyX (60), 175);
    EXPECT_EQ (ZoneKeyClass::keyX (61), 179);
    EXPECT_EQ (ZoneKeyClass::keyX (12), 35);    // key 11 ends where the next octave starts
}

TEST (ZoneKeyClass, DraggingMovesTheRangeAsABlock)
{
    struct Case { int low, high, dx; int newLow, newHigh; };
    const Case cases[] = {
        { 48, 59, 40, 62, 73 },         // 14 keys to the right
        { 48, 59, -40, 34, 45 },
        { 100, 120, 100, 107, 127 },    // stops at the top with the size kept
        { 10, 30, -200, 0, 20 },        // and at the bottom
    };

    for (auto& k : cases)
    {
        Driven<ZoneKeyClass> strip;
        strip.widget.lowKey = k.low;
        strip.widget.highKey = k.high;
        strip.down (170, 7);
        strip.drag (170 + k.dx, 7);
        EXPECT_EQ (strip.widget.lowKey, k.newLow) << k.low << "-" << k.high << " by " << k.dx;
        EXPECT_EQ (strip.widget.highKey, k.newHigh) << k.low << "-" << k.high << " by " << k.dx;
        EXPECT_EQ (strip.changes.count, 1);
    }
}

TEST (ZoneKeyClass, SmallMovesAndFullRangesStay)
{
    Driven<ZoneKeyClass> strip;
    strip.widget.lowKey = 48;
    strip.widget.highKey = 59;
    strip.down (170, 7);
    strip.drag (172, 7);        // less than one key
    EXPECT_EQ (strip.changes.count, 0);

    strip.widget.lowKey = 0;
    strip.widget.highKey = 127;
    strip.down (170, 7);
    strip.drag (250, 7);
    EXPECT_EQ (strip.widget.lowKey, 0);
    EXPECT_EQ (strip.widget.highKey, 127);

    const int before = strip.changes.count;
    strip.up (250, 7);
    EXPECT_EQ (strip.changes.count, before + 1);
    strip.up (400, 7);          // released outside: no report
    EXPECT_EQ (strip.changes.count, before + 1);
}

TEST (ZoneKeyClass, SelectModeOnlyReports)
{
    Driven<ZoneKeyClass> strip;
    strip.widget.selectMode = true;
    strip.widget.lowKey = 48;
    strip.widget.highKey = 59;

    strip.down (170, 7);
    strip.drag (250, 7);
    EXPECT_EQ (strip.changes.count, 1);
    EXPECT_EQ (strip.widget.lowKey, 48);
    EXPECT_FALSE (strip.widget.dragging);
}

TEST (ZoneKeyClass, ShadesEveryKeyOutsideTheRange)
{
    auto renderRange = [] (int low, int high)
    {
        ZoneKeyClass strip;
        strip.lowKey = low;
        strip.highKey = high;
        return WidgetTest::render (strip);
    };

    const auto open = renderRange (0, 127);     // the whole keyboard: nothing shaded
    const auto zone = renderRange (48, 59);     // x 140 to 175

    for (int x : { 0, 100, 139, 175, 200, 340 })
        EXPECT_LT (zone.getPixelAt (x, 10).getBrightness(), open.getPixelAt (x, 10).getBrightness() - 0.05f) << x;

    for (int x : { 140, 157, 174 })
        EXPECT_EQ (zone.getPixelAt (x, 10), open.getPixelAt (x, 10)) << x;
}
