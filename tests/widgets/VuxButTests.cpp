/*
 * Exercises the button widget from two sides: the calls its listeners get for presses, releases,
 * hovering and inner clicks, and the pixels it paints in various styles and states. makeButton
 * builds a button of fixed size, Recorder writes each call into a string array, and the tests
 * mostly call the mouse handlers directly. Painting tests set fields such as lit and pressed,
 * render into an image and sample single pixels, so their coordinates hold only for the size set
 * before. Listeners are registered by pointer and are declared so that they outlive the button.
 */
#include <gtest/gtest.h>

#include "widgets/FeelandLook_QV6.h"
#include "widgets/VuxBut_ZT4.h"
#include "WidgetTestHelpers.h"
#include "support/MessageLoop.h"

namespace
{
    // Logs each call as name:id:hoverCode, for example B:42:0. Recorders can share one log, which
    // then shows the order of calls across listeners; it is held by reference and must outlive
    // them.
    struct Recorder  : public vuxbutListener
    {
        Recorder (juce::String n, juce::StringArray& l) : name (std::move (n)), log (l) {}

        void Action_Button (VuxBut* b, int id) override
        {
            log.add (name + ":" + juce::String (id) + ":" + juce::String (b->hoverCode));
        }

        juce::String name;
        juce::StringArray& log;
    };

    // A repeated pointer leaves the list as it is and a new one goes to the end, which decides the
    // order of calls.
    void addListener (VuxBut& b, vuxbutListener* l)
    {
        b.listeners.addIfNotAlreadyThere (l);   // owners register only once
    }

    // The size of 80 by 24 px underlies the mouse positions and sampled pixels of the tests that
    // do not call SetPosition again.
    std::unique_ptr<VuxBut> makeButton (int style, int id = 5, bool noPressedLook = false)
    {
        auto b = std::make_unique<VuxBut> ("OK", id, style, noPressedLook, 12.0f, 20);
        b->SetPosition (0, 0, 80, 24);
        return b;
    }
}

// A requested style 7 reads back as 12, so a check for 7 on a finished button would not match.
TEST (VuxBut, Style7IsKeptAs12WithoutImages)
{
    auto b = makeButton (7);
    EXPECT_EQ (b->style, 12);
    for (auto& img : b->images)
        EXPECT_FALSE (img.isValid());

    auto six = makeButton (6);
    EXPECT_TRUE (six->hasLed);
    EXPECT_EQ (six->images[0].getWidth(), 200);
    EXPECT_EQ (six->images[5].getWidth(), 19);

    auto wide = makeButton (23);
    EXPECT_EQ (wide->images[4].getHeight(), 50);
    EXPECT_EQ (wide->textColour, 0xffffffffu);
    EXPECT_EQ (wide->downTextColour, 0u);
}

// The list ends up as A, B. The press walks it from the end, so B is logged first, and A appears
// once despite its two registrations.
TEST (VuxBut, ListenersAreCalledLastToFirstAndRegisteredOnce)
{
    juce::StringArray log;
    Recorder a ("A", log), b ("B", log);
    auto button = makeButton (12, 42);
    addListener (*button, &a);
    addListener (*button, &b);
    addListener (*button, &a);

    button->mouseDown (WidgetTest::mouseAt (*button, { 10, 10 }));
    EXPECT_EQ (log, juce::StringArray ({ "B:42:0", "A:42:0" }));
}

// Without fireOnRelease the press reports and the release adds nothing, wherever it lands. With it
// the press is silent and the release reports inside the accepted area, which on this 80 px wide
// button takes in x -1 but not x 80.
TEST (VuxBut, ReportsOnThePressAndOnlyThere)
{
    // reportsTotal counts press and release together. pressedLook is the state expected between
    // the two; after the release it must be false in every case.
    struct Case { bool noPressedLook; bool fireOnRelease; juce::Point<float> release; int reportsOnDown; int reportsTotal; bool pressedLook; };
    const Case cases[] = {
        { false, false, { 300, 300 }, 1, 1, true },    // released outside: still one report, from the press
        { false, false, { 10, 10 },   1, 1, true },
        { true,  false, { 10, 10 },   1, 1, false },   // no pressed look, still acts on the press
        { false, true,  { 10, 10 },   0, 1, true },    // release-firing: inside reports
        { false, true,  { -1, -1 },   0, 1, true },    // the edge of the accepted area
        { false, true,  { 80, 10 },   0, 0, true },    // just outside
    };

    for (auto c : cases)
    {
        juce::StringArray log;
        Recorder r ("R", log);
        auto button = makeButton (12, 7, c.noPressedLook);
        button->fireOnRelease = c.fireOnRelease;
        addListener (*button, &r);

        button->mouseDown (WidgetTest::mouseAt (*button, { 10, 10 }));
        EXPECT_EQ (log.size(), c.reportsOnDown);
        EXPECT_EQ (button->pressed, c.pressedLook);

        button->mouseUp (WidgetTest::mouseAt (*button, c.release));
        EXPECT_EQ (log.size(), c.reportsTotal) << c.release.toString();
        EXPECT_FALSE (button->pressed);
    }
}

// Entering and leaving use the same callback as a press, told apart by hoverCode: 777 on entry,
// 778 on exit. Trying 778 as an ID shows that the exit code does not switch on hover reports
// itself.
TEST (VuxBut, OnlyId777ReportsHovering)
{
    for (int id : { 777, 778, 5 })
    {
        juce::StringArray log;
        Recorder r ("H", log);
        auto button = makeButton (12, id);
        addListener (*button, &r);
        button->mouseEnter (WidgetTest::mouseAt (*button, { 5, 5 }));
        button->mouseExit (WidgetTest::mouseAt (*button, { 200, 5 }));

        if (id == 777)
            EXPECT_EQ (log, juce::StringArray ({ "H:777:777", "H:777:778" }));
        else
            EXPECT_TRUE (log.isEmpty()) << id;
    }
}

TEST (VuxBut, AListenerMayDeleteTheButton)
{
    // Destroys the button while its mouseDown is still running, so once the callback returns the
    // button must not touch its own members, the listener list included.
    struct Deleter  : public vuxbutListener
    {
        std::unique_ptr<VuxBut> owned;
        int calls = 0;
        void Action_Button (VuxBut*, int) override { ++calls; owned.reset(); }
    };

    juce::StringArray log;
    Recorder earlier ("E", log);
    Deleter deleter;
    deleter.owned = makeButton (12);
    auto* button = deleter.owned.get();
    addListener (*button, &earlier);
    // Added last and so called first, which leaves the other listener still waiting when the
    // button goes. After mouseDown the raw pointer dangles, so the checks read only deleter and
    // log.
    addListener (*button, &deleter);

    button->mouseDown (WidgetTest::mouseAt (*button, { 5, 5 }));
    EXPECT_EQ (deleter.calls, 1);
    EXPECT_TRUE (log.isEmpty()) << "no call reaches a listener of a deleted button";
}

// Being pressed changes the outline only while the button is lit; the fill is the same in all four
// cases.
TEST (VuxBut, AppBarOutlineShowsLitPressedAndIdle)
{
    struct Case { bool lit, pressed; juce::uint32 outline; };
    const Case cases[] = { { true, true, 0xff0096d7 }, { true, false, 0xff0063e8 },
                           { false, true, 0xff7e7e7e }, { false, false, 0xff7e7e7e } };

    for (auto c : cases)
    {
        auto button = makeButton (11);
        button->lit = c.lit;
        button->pressed = c.pressed;
        auto img = WidgetTest::render (*button);

        // face (2, 4, 76, 19): the 2-px outline covers x 1-2 and y 3-4, the fill is inside
        EXPECT_EQ (img.getPixelAt (2, 13).getARGB(), c.outline) << c.lit << c.pressed;
        EXPECT_EQ (img.getPixelAt (40, 4).getARGB(), c.outline) << c.lit << c.pressed;
        EXPECT_EQ (img.getPixelAt (10, 10).getARGB(), 0xff292929u);
    }
}

TEST (VuxBut, DialogButtonColoursFollowLitAndPressed)
{
    struct Case { bool lit, pressed; juce::uint32 outline; juce::uint32 inner; };
    const Case cases[] = { { true, false, 0xff0063e8, 0 }, { false, false, 0xff7e7e7e, 0 },
                           { true, true, 0xff0096d7, 0xff363636 }, { false, true, 0xff7e7e7e, 0xff363636 } };

    for (auto c : cases)
    {
        auto button = makeButton (7);
        // With no caption, the centre pixel checked below shows the plain fill.
        button->text = {};
        button->lit = c.lit;
        button->pressed = c.pressed;
        auto img = WidgetTest::render (*button);

        // face (2, 2, 76, 20): the 2-px outline covers x 1-2; when pressed, the
        // 1-px inner line on the same edge covers half of each of those pixels
        auto edge = img.getPixelAt (1, 12);
        // An even mix of both colours: unlit and pressed, 0x7e and 0x36 give (126 + 54) / 2 = 90
        // per channel. The tolerance of 3 allows for rounding in the blend.
        auto expected = c.pressed ? juce::Colour (c.outline).interpolatedWith (juce::Colour (c.inner), 0.5f)
                                  : juce::Colour (c.outline);
        EXPECT_NEAR (edge.getRed(), expected.getRed(), 3) << c.lit << c.pressed;
        EXPECT_NEAR (edge.getGreen(), expected.getGreen(), 3) << c.lit << c.pressed;
        EXPECT_NEAR (edge.getBlue(), expected.getBlue(), 3) << c.lit << c.pressed;
        EXPECT_EQ (img.getPixelAt (40, 12).getARGB(), 0xff292929u);
    }
}

// An unknown variant must leave the face transparent and not fall back to a known one. Rendering
// variant 0 first shows that the sampled point does lie on the lit face.
TEST (VuxBut, WideButtonWithAnUnknownLitVariantShowsOnlyTheFrame)
{
    auto lit = makeButton (23);
    lit->text = {};
    lit->SetPosition (0, 0, 100, 30);
    lit->lit = true;

    lit->litVariant = 0;
    auto red = WidgetTest::render (*lit);
    lit->litVariant = 7;
    auto none = WidgetTest::render (*lit);

    auto faceCentre = juce::Point<int> (48, 15);
    EXPECT_GT (red.getPixelAt (faceCentre.x, faceCentre.y).getRed(), 150);
    EXPECT_EQ (none.getPixelAt (faceCentre.x, faceCentre.y).getAlpha(), 0);
}

TEST (VuxBut, DropShadowOnlyUnderVisibleImageButtons)
{
    struct Case { int style; bool visible; bool shadow; };
    const Case cases[] = { { 24, true, true }, { 25, true, true }, { 24, false, false }, { 23, true, false }, { 12, true, false } };

    for (auto c : cases)
    {
        auto button = makeButton (c.style);
        button->SetPosition (10, 10, 60, 30);
        button->setVisible (c.visible);

        juce::Image img (juce::Image::ARGB, 100, 60, true);
        img.clear (img.getBounds(), juce::Colours::white);
        {
            // The inner scope ends this context before pixels are read, so that the drawing has
            // reached the image.
            juce::Graphics g (img);
            // The button itself is not painted, so a pixel that is no longer white comes from the
            // shadow. The point (14, 25) is within the button's bounds but left of the shadow.
            button->DropShadow (g, 5);
        }
        // the shadow covers (16, 15, 59, 21)
        EXPECT_EQ (img.getPixelAt (40, 25) != juce::Colours::white, c.shadow) << c.style << c.visible;
        EXPECT_EQ (img.getPixelAt (14, 25), juce::Colours::white);
    }
}

// Locates the caption by the mean row of its bright pixels. At height 24 the bar spans rows 4 to
// 24, so the mean must be near 14; at height 40 it must be less than 10.
TEST (VuxBut, BarButtonCaptionSitsAboveTallBars)
{
    FeelAndLook look;
    for (int h : { 24, 40 })
    {
        auto button = makeButton (6);
        button->text = "FILTER";
        button->SetPosition (0, 0, 100, h);
        auto img = WidgetTest::render (*button);

        // the white caption's rows: a 14-px strip at the top of tall buttons,
        // centred on the 20-px bar (rows h-20 .. h) of short ones
        float sumY = 0.0f;
        int count = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 85; ++x)
                if (img.getPixelAt (x, y).getBrightness() > 0.85f && img.getPixelAt (x, y).getAlpha() > 200)
                {
                    sumY += (float) y;
                    ++count;
                }

        // Makes sure a caption was found and keeps the division below from using a count of 0.
        ASSERT_GT (count, 10) << h;
        const float meanY = sumY / (float) count;
        if (h >= 34)
            EXPECT_LT (meanY, 10.0f);
        else
            EXPECT_NEAR (meanY, (float) h - 10.0f, 3.0f);
    }
}

// The inner button's click must come out as a normal call with the outer ID 1111 and hoverCode 0.
TEST (VuxBut, TextButtonStyleReportsTheInnerButtonsClick)
{
    juce::StringArray log;
    Recorder r ("T", log);
    auto button = makeButton (140, 1111);
    addListener (*button, &r);

    ASSERT_NE (button->innerButton, nullptr);
    EXPECT_EQ (button->innerButton->getBounds(), juce::Rectangle<int> (0, -5, 80, 27));
    EXPECT_EQ (button->downTextColour, 0xffffffffu);
    button->innerButton->triggerClick();        // delivered through the message loop
    // triggerClick returns before the click is handled, so the log is read only after the loop has
    // run.
    ASSERT_TRUE (messageloop::pumpUntil ([&] { return ! log.isEmpty(); }));
    EXPECT_EQ (log, juce::StringArray ({ "T:1111:0" }));
}

TEST (VuxBut, PlainLookReplacesOnlyThePictureStyles)
{
    // Walks the size of the first picture, so both must come from a button whose size has not
    // changed in between.
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };

    struct Case { int style; bool changes; };
    const Case cases[] = { { 6, true }, { 7, true }, { 20, true }, { 23, true }, { 24, true }, { 25, true },
                           { 11, false }, { 3, false } };

    for (auto c : cases)
    {
        SCOPED_TRACE (c.style);
        auto button = makeButton (c.style);
        button->SetPosition (0, 0, 50, 34);
        auto withImages = WidgetTest::render (*button);
        // Turning this off must change style 7 too, although it has no images of its own, and
        // leave 11 and 3 identical pixel for pixel.
        button->imageLook = false;
        auto idle = WidgetTest::render (*button);
        EXPECT_EQ (same (withImages, idle), ! c.changes);

        if (! c.changes)
            continue;

        // the plain face keeps the button's face height and shows its state and caption
        EXPECT_EQ (idle.getPixelAt (25, 3).getAlpha(), 0);
        EXPECT_GT (idle.getPixelAt (2, 17).getAlpha(), 200);
        EXPECT_GT (WidgetTest::countInk (idle, juce::Colour (0xff2f3237)), 20);

        button->lit = true;
        EXPECT_FALSE (same (idle, WidgetTest::render (*button)));
        // Reset so that the next comparison shows the effect of pressed alone.
        button->lit = false;
        button->pressed = true;
        EXPECT_FALSE (same (idle, WidgetTest::render (*button)));
    }
}
