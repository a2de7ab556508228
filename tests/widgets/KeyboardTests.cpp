// The on-screen keyboard: layout, which key a gesture meets, and the notes
// that reach the instrument.

#include "KeyboardTestFixture.h"

#include "support/MessageLoop.h"
#include "support/PostedMessages.h"
#include "widgets/KeyBrd.h"

namespace
{
    struct KeyboardTest  : public KeyboardInstrumentTest
    {
        KeyboardTest()
        {
            keyboard = std::make_unique<KeyBrd> (*state, 1.0f);
            keyboard->setPosition (558, 996, 172, 0);
        }

        KeyOverlay& overlay()   { return *keyboard->pad->overlay; }
        PianoKey& key (int k)   { return *keyboard->pad->keys[k]; }

        void press (int x, int y)   { overlay().mouseDown (WidgetTest::mouseAt (overlay(), { (float) x, (float) y })); }
        void drag (int x, int y)    { overlay().mouseDrag (WidgetTest::mouseAt (overlay(), { (float) x, (float) y })); }
        void release()              { overlay().mouseUp (WidgetTest::mouseAt (overlay(), {})); }

        void click (int x, int y)   { press (x, y); release(); }

        std::vector<int> shownKeys()
        {
            std::vector<int> shown;
            for (auto* k : keyboard->pad->keys)
                if (k->isVisible())
                    shown.push_back (k->keyIndex);
            return shown;
        }

        std::unique_ptr<KeyBrd> keyboard;
    };

    std::vector<int> keyRange (int first, int last)
    {
        std::vector<int> r;
        for (int k = first; k <= last; ++k)
            r.push_back (k);
        return r;
    }
}

//==============================================================================
TEST_F (KeyboardTest, LayoutFitsThePadAndHidesKeysPastItsLastWholeWhiteKey)
{
    EXPECT_EQ (keyboard->getBounds(), juce::Rectangle<int> (16, 558, 996, 172));
    EXPECT_EQ (keyboard->pad->getBounds(), juce::Rectangle<int> (180, 20, 786, 156));
    EXPECT_EQ (keyboard->octaveStrip->getBounds(), juce::Rectangle<int> ((996 - 188) / 2, 7, 188, 11));

    // 786 pixels hold 31 whole white keys (x below 775): keys 0-52, ending on E
    EXPECT_EQ (shownKeys(), keyRange (0, 52));

    struct Case { int width; int padWidth; int lastShown; };
    const Case cases[] =
    {
        { 940, 730, 48 },       // x below 725 would end on C# 49: it goes too
        { 1000, 790, 52 },
        { 281, 71, 2 },         // the narrowest pad: up to D# at 44, which would end it and goes
        { 280, 71, 2 },         // too narrow: the pad stays as it was
    };

    for (auto& c : cases)
    {
        keyboard->setPosition (558, c.width, 172, 0);
        EXPECT_EQ (keyboard->pad->getWidth(), c.padWidth) << c.width;
        EXPECT_EQ (shownKeys(), keyRange (0, c.lastShown)) << c.width;
        EXPECT_EQ (keyboard->getWidth(), c.width);
    }
}

TEST_F (KeyboardTest, UpperBandZonesAndLowerBandWhiteKeys)
{
    // the upper band's zones start at C 0, C# 15, D 33, D# 44, E 62, F 75, F# 90,
    // G 108, G# 116, A 134, A# 144, B 162 within each 175-pixel octave
    const int zoneStarts[12] = { 0, 15, 33, 44, 62, 75, 90, 108, 116, 134, 144, 162 };
    for (int octave = 0; octave < 3; ++octave)
        for (int k = 0; k < 12; ++k)
        {
            const int start = zoneStarts[k] + 175 * octave;
            EXPECT_EQ (overlay().findKey (start, 10), 12 * octave + k) << start;
            if (start > 0)
            {
                EXPECT_EQ (overlay().findKey (start - 1, 99), 12 * octave + k - 1) << start;
            }
        }

    // below the black keys only white keys count, by their own edges
    struct Case { int x, y, key; };
    const Case lower[] = { { 20, 100, 0 }, { 24, 140, 0 }, { 25, 100, 2 }, { 49, 151, 2 }, { 50, 120, 4 },
                           { 176, 100, 12 }, { -3, 120, -1 } };
    for (auto& c : lower)
        EXPECT_EQ (overlay().findKey (c.x, c.y), c.key) << c.x << "," << c.y;
}

TEST_F (KeyboardTest, HiddenKeysNeverPlay)
{
    // width 996: keys 0-52 shown; F (53) at 775 lies in the pad but is hidden
    for (int y : { 10, 120 })
    {
        EXPECT_EQ (overlay().findKey (770, y), 52);
        EXPECT_EQ (overlay().findKey (780, y), -1);
        EXPECT_EQ (overlay().findKey (785, y), -1);
    }

    click (780, 10);
    click (780, 120);
    EXPECT_FALSE (instrument.waitForReceived (1, 100));

    // width 940: the black key 49 at 715 is hidden, so the C beneath it plays
    // in its zone of the upper band
    keyboard->setPosition (558, 940, 172, 0);
    EXPECT_EQ (overlay().findKey (720, 10), 48);
    EXPECT_EQ (overlay().findKey (728, 10), -1);
    click (720, 10);
    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, 84, 100), noteOff (1, 84) }));
}

TEST_F (KeyboardTest, WiderLayoutMakesTheNewKeysPlayable)
{
    keyboard->setPosition (558, 1400, 172, 0);
    EXPECT_EQ (overlay().getWidth(), keyboard->pad->getWidth());
    EXPECT_EQ (overlay().findKey (1130, 120), 77);       // white index 45: F of octave 6

    click (1130, 120);
    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, 113, 100), noteOff (1, 113) }));
}

//==============================================================================
TEST_F (KeyboardTest, KeyPlaysKeyPlusTwelveTimesTheOctaveOnTheGlobalChannel)
{
    ASSERT_EQ (state->keyboardOctave, 3);
    ASSERT_EQ (state->keyboardVelocity, 100);

    click (5, 120);
    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, 36, 100), noteOff (1, 36) }));

    state->globalMidiChannel = 10;
    state->keyboardOctave = 0;
    state->keyboardVelocity = 64;
    click (20, 30);                                         // C#
    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (10, 1, 64), noteOff (10, 1) }));

    // at octave 3 the keys above 91 would play notes above 127
    state->globalMidiChannel = 1;
    state->keyboardOctave = 3;
    state->keyboardVelocity = 100;
    key (91).NoteON (120);
    key (92).NoteON (120);
    key (126).NoteON (120);
    EXPECT_TRUE (key (91).lit);
    EXPECT_FALSE (key (92).lit);
    EXPECT_FALSE (key (126).lit);
    EXPECT_EQ (receivedExactly (1), (std::vector<Bytes> { noteOn (1, 127, 100) }));
}

TEST_F (KeyboardTest, LowKeyboardVelocityTakesTheVelocityFromTheClickHeight)
{
    struct Case { int keyboardVelocity; int x, y; int note; int expected; };   // expected -1: nothing played
    const Case cases[] =
    {
        { 5, 10, 60, 36, 10 },      // a white key 60 down: trunc (8 x 1.27)
        { 5, 10, 40, 36, 5 },       // above the white key's lower part: the softest
        { 5, 10, 52, 36, 5 },
        { 5, 10, 102, 36, 63 },
        { 5, 10, 152, 36, 127 },
        { 5, 10, 153, 36, -1 },     // below the key
        { 5, 20, 50, 37, 63 },      // a black key by its depth
        { 5, 20, 99, 37, 125 },
        { 0, 40, 20, 38, 5 },       // velocity 0 on the slider never makes a silent note-on
        { 6, 40, 20, 38, 6 },       // above 5 the keyboard velocity is used as it is
        { 127, 40, 150, 38, 127 },
    };

    for (auto& c : cases)
    {
        state->keyboardVelocity = c.keyboardVelocity;
        click (c.x, c.y);

        if (c.expected < 0)
        {
            EXPECT_FALSE (instrument.waitForReceived (1, 60)) << c.y;
            continue;
        }

        EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, c.note, c.expected), noteOff (1, c.note) }))
            << c.keyboardVelocity << " at " << c.x << "," << c.y;
    }

    // a black key pressed below its own length (only by a direct call) plays loudest
    state->keyboardVelocity = 5;
    key (1).NoteON (101);
    EXPECT_EQ (receivedExactly (1), (std::vector<Bytes> { noteOn (1, 37, 127) }));
}

//==============================================================================
TEST_F (KeyboardTest, GlissandoReleasesEachKeyAsThePointerLeavesIt)
{
    press (10, 120);            // C
    drag (12, 120);             // still on C: the drag takes it over
    drag (30, 120);             // over D: C is released ...
    drag (32, 120);             // ... and D plays on the next move
    drag (34, 120);
    release();

    EXPECT_EQ (receivedExactly (4), (std::vector<Bytes> { noteOn (1, 36, 100), noteOff (1, 36),
                                                          noteOn (1, 38, 100), noteOff (1, 38) }));
}

TEST_F (KeyboardTest, MouseUpReleasesEveryLitKey)
{
    key (4).NoteON (120);       // lit some other way than by this gesture
    press (10, 120);
    release();

    const auto received = receivedExactly (4);
    EXPECT_EQ (received[0], noteOn (1, 40, 100));
    EXPECT_EQ (received[1], noteOn (1, 36, 100));
    EXPECT_EQ (std::set<Bytes> (received.begin() + 2, received.end()), (std::set<Bytes> { noteOff (1, 36), noteOff (1, 40) }));

    for (auto* k : keyboard->pad->keys)
        EXPECT_FALSE (k->lit);
}

TEST_F (KeyboardTest, OctaveChangedUnderAHeldKeyReleasesTheNoteThatSounds)
{
    press (10, 120);
    state->keyboardOctave = 4;
    release();

    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, 36, 100), noteOff (1, 36) }));
}

TEST_F (KeyboardTest, ChannelChangedUnderAHeldKeyReleasesTheNoteWhereItStarted)
{
    press (10, 120);
    state->globalMidiChannel = 5;
    release();

    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, 36, 100), noteOff (1, 36) }));
}

TEST_F (KeyboardTest, KeyShowsPressedOnlyAfterItsTimer)
{
    auto& c = key (0);
    const auto idle = WidgetTest::render (c);

    c.NoteON (120);
    EXPECT_TRUE (c.lit);
    EXPECT_FALSE (c.shownLit);
    EXPECT_TRUE (c.isTimerRunning());

    const auto pressed = WidgetTest::render (c);
    EXPECT_TRUE (c.shownLit);
    EXPECT_NE (idle.getPixelAt (12, 140), pressed.getPixelAt (12, 140));

    c.NoteOFF();
    EXPECT_TRUE (c.isTimerRunning());

    // The timer ends by itself; on a busy machine it may take far longer than its 30 ms.
    EXPECT_TRUE (messageloop::pumpUntil ([&] { return ! c.isTimerRunning(); }));
}

//==============================================================================
TEST_F (KeyboardTest, OctaveStripChoosesTheBaseNoteAndReports)
{
    auto& strip = *keyboard->octaveStrip;

    struct Counter  : public juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;
    strip.addChangeListener (&counter);

    struct Case { int x; int baseNote; };
    const Case cases[] =
    {
        { 188, 72 },    // far right: the highest C offered
        { 0, 0 },       // far left
        { 70, 36 },     // 17.5 pixels per octave, from a quarter octave in
        { 90, 48 },
        { 100, 60 },
        { 20, 0 },
        { 30, 12 },
        { 50, 24 },
    };

    for (auto& c : cases)
    {
        strip.mouseDown (WidgetTest::mouseAt (strip, { (float) c.x, 5.0f }));
        EXPECT_EQ (strip.baseNote, c.baseNote) << c.x;
        EXPECT_EQ (strip.octave, c.baseNote / 12) << c.x;
    }

    EXPECT_TRUE (messageloop::pumpUntil ([&] { return counter.count >= 1; }));

    // outside the strip nothing changes and nothing is reported
    counter.count = 0;
    strip.mouseDrag (WidgetTest::mouseAt (strip, { 189.0f, 5.0f }));
    strip.mouseDrag (WidgetTest::mouseAt (strip, { -1.0f, 5.0f }));
    ASSERT_TRUE (messageloop::deliverPosted());     // a report would have come by now
    EXPECT_EQ (strip.baseNote, 24);
    EXPECT_EQ (counter.count, 0);

    strip.removeChangeListener (&counter);
}

TEST_F (KeyboardTest, VelocitySliderSetsTheKeyboardVelocity)
{
    auto& indicator = *keyboard->velocityIndicator;
    EXPECT_EQ (indicator.shownVelocity, 100);

    auto dragTo = [&] (int y) { indicator.mouseDrag (WidgetTest::mouseAt (indicator, { 10.0f, (float) y })); };

    indicator.mouseDown (WidgetTest::mouseAt (indicator, { 10.0f, 27.0f }));
    EXPECT_EQ (state->keyboardVelocity, 100);           // the press alone changes nothing

    struct Case { int y; int velocity; const char* text; };
    const Case cases[] = { { 0, 127, "127" }, { -40, 127, "127" }, { 122, 5, "5" }, { 123, 4, "KBD" }, { 300, 0, "KBD" }, { 67, 60, "60" } };
    for (auto& c : cases)
    {
        dragTo (c.y);
        EXPECT_EQ (state->keyboardVelocity, c.velocity) << c.y;
        EXPECT_EQ (indicator.valueText(), juce::String (c.text)) << c.y;
    }

    // a drag that starts right of the bar does nothing
    indicator.mouseDown (WidgetTest::mouseAt (indicator, { 45.0f, 27.0f }));
    dragTo (100);
    EXPECT_EQ (state->keyboardVelocity, 60);

    // end to end: the slider at 5 lets the click height choose
    indicator.mouseDown (WidgetTest::mouseAt (indicator, { 10.0f, 27.0f }));
    dragTo (122);
    click (10, 60);
    EXPECT_EQ (receivedExactly (2), (std::vector<Bytes> { noteOn (1, 36, 10), noteOff (1, 36) }));
}

//==============================================================================
TEST_F (KeyboardTest, TopBandDragsTheKeyboardUpAndDown)
{
    juce::Component window;
    window.setSize (1028, 900);
    window.addAndMakeVisible (*keyboard);

    struct Case { int startY; int downY; int dragBy; int expectedY; };
    const Case cases[] =
    {
        { 558, 5, -100, 458 },
        { 558, 5, 122, 680 },
        { 558, 5, 123, 730 },       // below 680: drops to the lowest place
        { 558, 19, -2000, 64 },     // never above the app bar
        { 558, 20, -100, 558 },     // below the band: no move
    };

    for (auto& c : cases)
    {
        keyboard->setTopLeftPosition (16, c.startY);
        keyboard->mouseDown (WidgetTest::mouseAt (*keyboard, { 300.0f, (float) c.downY }));
        keyboard->mouseDrag (WidgetTest::mouseAt (*keyboard, { 300.0f, (float) (c.downY + c.dragBy) }));
        EXPECT_EQ (keyboard->getPosition(), juce::Point<int> (16, c.expectedY)) << c.downY << " by " << c.dragBy;
        EXPECT_TRUE (keyboard->isAlwaysOnTop());
    }

    window.removeChildComponent (keyboard.get());
}
