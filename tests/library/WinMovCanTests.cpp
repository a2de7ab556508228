/*
 * Drives a WinMovCan with synthetic mouse events and checks what it reports to its listeners,
 * which zone it marks as hovered and which pixels change. A press and release go in through
 * pressAndRelease, and the resulting codes come back through an ActionRecorder registered as a
 * listener. The click cases use a table, while listener order, deletion during a callback and
 * hover each have a test of their own.
 */
#include <gtest/gtest.h>

#include "library/WinMovCan.h"
#include "widgets/WidgetTestHelpers.h"

#include <vector>

namespace
{
    struct ActionRecorder : winToolListener
    {
        std::vector<int> codes;
        std::function<void()> onAction;

        void WIN_Action (int code) override
        {
            // Stored before the callback runs, so onAction already finds the current code in
            // codes.
            codes.push_back (code);

            if (onAction)
                onAction();
        }
    };

    void pressAndRelease (WinMovCan& control, juce::Point<float> down, juce::Point<float> up)
    {
        control.mouseDown (WidgetTest::mouseAt (control, down));
        control.mouseUp (WidgetTest::mouseAt (control, up));
    }
}

TEST (WinMovCan, ReportsACompletedClickOnOneZone)
{
    // The press height is fixed at 10, so only downX varies. An empty expected list means that the
    // click must report nothing. With both flags set, press and release must fall in the same
    // zone: 20 to 30 gives 120, but 20 to 40 gives nothing. With both flags false, a press at 40
    // released at (300, 200) still gives 122.
    struct Case { const char* what; bool flag1, flag2, quit; float downX, upX, upY; std::vector<int> expected; };

    const Case cases[] =
    {
        { "close zone",                        true,  true,  false,  5, 10, 10, { 122 } },
        { "minimise zone",                     true,  true,  false, 20, 30, 10, { 120 } },
        { "full screen zone",                  true,  true,  false, 40, 50, 10, { 121 } },
        { "zone edge 18 is minimise",          true,  true,  false, 18, 18, 10, { 120 } },
        { "zone edge 34 is minimise",          true,  true,  false, 34, 34, 10, { 120 } },
        { "minimise pressed, full released",   true,  true,  false, 20, 40, 10, {} },
        { "released outside",                  true,  true,  false, 40, 40, 30, {} },
        { "released left of the control",      true,  true,  false,  5, -1, 10, {} },
        { "quit on close reports the close",   true,  true,  true,   5,  5, 10, { 122 } },
        { "close only, released anywhere",     false, false, false, 40, 300, 200, { 122 } },
        { "close only with quit on close",     false, false, true,  10, 10, 10, { 122 } },
        { "one flag only: ignored",            true,  false, false,  5,  5, 10, {} },
        { "the other flag only: ignored",      false, true,  false,  5,  5, 10, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        WinMovCan control (c.flag1, c.flag2, c.quit, false);
        // The control sets this size itself, as nothing here calls setBounds. The hover test
        // relies on the height of 22 when it scans pixels.
        EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (0, 0, 70, 22));

        ActionRecorder recorder;
        control.addWinToolListener (&recorder);
        pressAndRelease (control, { c.downX, 10.0f }, { c.upX, c.upY });
        EXPECT_EQ (recorder.codes, c.expected);
    }
}

TEST (WinMovCan, ListenersHearItLastFirstOnceEach)
{
    WinMovCan control (true, true, false, false);
    std::vector<int> order;
    ActionRecorder first, second;
    first.onAction = [&] { order.push_back (1); };
    second.onAction = [&] { order.push_back (2); };

    control.addWinToolListener (&first);
    control.addWinToolListener (&second);
    // Adding a listener again neither duplicates it nor moves it: the order stays 2, 1, whereas a
    // move to the end would give 1, 2.
    control.addWinToolListener (&first);
    pressAndRelease (control, { 5, 5 }, { 5, 5 });
    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));

    control.removeWinToolListener (&second);
    pressAndRelease (control, { 5, 5 }, { 5, 5 });
    // The vector is not cleared between clicks, so the second click adds just the final 1.
    EXPECT_EQ (order, (std::vector<int> { 2, 1, 1 }));
}

TEST (WinMovCan, AListenerMayDeleteTheControl)
{
    auto control = std::make_unique<WinMovCan> (false, false, false, false);
    ActionRecorder survivor, deleter;
    // Registered last, the deleter is called first, so the control is gone before survivor's turn.
    // The notifying loop must therefore stop without touching the control again.
    deleter.onAction = [&] { control.reset(); };
    control->addWinToolListener (&survivor);
    control->addWinToolListener (&deleter);

    // The reset empties control while mouseUp is still running, so the click goes through a plain
    // pointer taken beforehand.
    auto* raw = control.get();
    pressAndRelease (*raw, { 5, 5 }, { 5, 5 });

    EXPECT_EQ (control, nullptr);
    EXPECT_EQ (deleter.codes, (std::vector<int> { 122 }));
    EXPECT_TRUE (survivor.codes.empty());
}

TEST (WinMovCan, HoverLightsOnlyTheZoneUnderTheMouse)
{
    WinMovCan control (true, true, false, false);
    const auto atRest = WidgetTest::render (control);

    control.mouseMove (WidgetTest::mouseAt (control, { 40, 10 }));
    EXPECT_EQ (control.hoverCode, WinMovCan::fullScreenCode);

    const auto lit = WidgetTest::render (control);
    // Counts differing pixels over the full height for columns x0 up to, but not including, x1, so
    // column 34 belongs to the second range alone.
    auto changedIn = [&] (int x0, int x1)
    {
        int changed = 0;
        for (int y = 0; y < 22; ++y)
            for (int x = x0; x < x1; ++x)
                changed += atRest.getPixelAt (x, y) != lit.getPixelAt (x, y) ? 1 : 0;
        return changed;
    };

    EXPECT_GT (changedIn (34, 50), 20);
    EXPECT_EQ (changedIn (0, 34), 0);

    control.mouseExit (WidgetTest::mouseAt (control, { 80, 10 }));
    EXPECT_NE (control.hoverCode, WinMovCan::fullScreenCode);

    // With both flags false there is one zone, so x = 60 hovers as close.
    WinMovCan closeOnly (false, false, false, false);
    closeOnly.mouseMove (WidgetTest::mouseAt (closeOnly, { 60, 10 }));
    EXPECT_EQ (closeOnly.hoverCode, WinMovCan::closeCode);
}
