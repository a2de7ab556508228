// The device parameter control: the edits it sends to the instrument, the
// words it reports to its owner, its gestures per style and how it follows a
// range that its owner assigns after placing it.

#include "KeyboardTestFixture.h"
#include "support/Bytes.h"

#include "widgets/SelectionMessage.h"
#include "widgets/TmxCont.h"

#include <array>

namespace
{
    using Address = std::array<int, 5>;

    /** The seven control changes of one parameter edit as the instrument receives them. */
    std::vector<Bytes> edit (int channel, Address a, int value)
    {
        // The channel counts from 0 and fills the low four bits of the status byte: channel 3
        // gives 0xB3, channel 15 gives 0xBF.
        const auto status = (juce::uint8) (0xB0 | channel);
        // Moves the signed value into the unsigned 14 bits that two data bytes can hold, so -8192
        // to 8191 becomes 0 to 16383. A value of 0 goes out as 64 and 0, a value of -1 as 63 and
        // 127.
        const int wire = value + 8192;
        std::vector<Bytes> cc;

        // The five address parts precede the value. The tests compare whole message lists, so this
        // order is part of what they require.
        for (int i = 0; i < 5; ++i)
            cc.push_back ({ status, (juce::uint8) (110 + i), (juce::uint8) a[(size_t) i] });

        // High seven bits first, then the low seven; the masks keep both below 0x80, as a MIDI
        // data byte must be.
        cc.push_back ({ status, 118, (juce::uint8) ((wire >> 7) & 0x7f) });
        cc.push_back ({ status, 119, (juce::uint8) (wire & 0x7f) });
        return cc;
    }

    // Keeps the order of the edits as well as of their messages: with two edits of seven, the
    // second starts at index 7.
    std::vector<Bytes> joined (std::initializer_list<std::vector<Bytes>> edits)
    {
        std::vector<Bytes> all;
        for (auto& e : edits)
            all.insert (all.end(), e.begin(), e.end());
        return all;
    }

    // Builds controls on the state of the base fixture, calls their handlers directly and looks at
    // two outlets: the words in the control's own queue and the messages that reach the
    // instrument. They are checked separately because some gestures report a word without sending
    // an edit.
    struct TmxContTest  : public KeyboardInstrumentTest
    {
        /** A control as the owners of this system build one: placed first, then
            given its range, display code and address. */
        std::unique_ptr<TmxCont> make (int style, int min, int max, int w = 100, int h = 40, bool rangeFirst = false)
        {
            auto c = std::make_unique<TmxCont> (*state);
            if (rangeFirst)
            {
                c->minValue = min;
                c->maxValue = max;
            }

            // Without rangeFirst the control is placed while it still has its default range, so
            // whatever it derives from the range has to follow the assignments below. These run in
            // both cases, so both orders end with the same range.
            c->InitBounds (10, 20, w, h, style);
            c->minValue = min;
            c->maxValue = max;
            // Starts the control at its minimum without queuing a word. A first Send_Change with
            // that same minimum would therefore do nothing.
            c->value = min;
            c->channel = 3;
            c->objType = multiObjectType;
            c->wordExtra = 7;
            return c;
        }

        /** The same, addressed at the multi's zone level parameter (1, 2, 3, 0, 20). */
        std::unique_ptr<TmxCont> makeSending (int style, int min, int max)
        {
            auto c = make (style, min, max);
            // These five members are the address parts in sending order, for controllers 110 to
            // 114. A control from make lacks them and only reports to its owner.
            c->tpn110 = 1;
            c->tpn111 = 2;
            c->tpn112 = 3;
            c->tpn113 = 0;
            c->tpn114 = 20;
            return c;
        }

        // The gesture helpers call the handlers directly, so the value can be checked on the next
        // line. Positions are in the control's own coordinates.
        static void down (TmxCont& c, float x, float y)   { c.mouseDown (WidgetTest::mouseAt (c, { x, y })); }
        static void drag (TmxCont& c, float x, float y)   { c.mouseDrag (WidgetTest::mouseAt (c, { x, y })); }
        static void up (TmxCont& c, float x, float y)     { c.mouseUp (WidgetTest::mouseAt (c, { x, y })); }
        static void click (TmxCont& c, float x, float y)  { down (c, x, y); up (c, x, y); }

        // Sets just the vertical delta; the three flags mean not reversed, not smooth and not
        // inertial.
        static void wheel (TmxCont& c, float dy)
        {
            c.mouseWheelMove (WidgetTest::mouseAt (c, { 5.0f, 5.0f }), { 0.0f, dy, false, false, false });
        }

        /** The kinds and values of the words waiting in the control's queue; empties it. */
        static std::vector<std::pair<int, int>> drained (TmxCont& c)
        {
            std::vector<std::pair<int, int>> words;
            // Words come out in queue order, so a comparison checks their sequence too. Since the
            // queue is left empty, each call covers only what was queued after the one before.
            WidgetEvents::drain (c.events, [&] (juce::uint64 w) { words.push_back ({ SelectionMessage::kind (w), SelectionMessage::value (w) }); });
            return words;
        }

        /** What the value menu returns when the user picks the item with this
            text among those the codec builds for it; nothing chosen without one. */
        int pick (const juce::String& text, int code, int low, int high) const
        {
            const auto items = state->zt3.parameterMenuItems (code, low, high);

            // Item IDs are the values shifted by noMenuChoice, because JUCE reserves ID 0 for a
            // dismissed menu. Adding noMenuChoice turns an ID back into its value, and would turn
            // 0 into noMenuChoice, the same result as the fallback below.
            for (juce::PopupMenu::MenuItemIterator it (items); it.next();)
                if (it.getItem().text == text)
                    return it.getItem().itemID + ZT3Class::noMenuChoice;

            return ZT3Class::noMenuChoice;
        }

        void expectNothingSent()
        {
            // Passes only when the wait runs out, so each use takes the full timeout. A failed
            // EXPECT lets the test go on, and clearing keeps a stray message out of its later
            // checks.
            EXPECT_FALSE (instrument.waitForReceived (1, 80));
            instrument.clearReceived();
        }

        using Words = std::vector<std::pair<int, int>>;
    };
}

//==============================================================================
TEST_F (TmxContTest, AnUnchangedValueSendsNothingButTheOwnersSetValueAlwaysSends)
{
    auto c = makeSending (50, 0, 127);
    WidgetTest::ChangeCounter broadcasts (*c);
    const Address zoneLevel { 1, 2, 3, 0, 20 };

    c->ValueChanged (64);     // a value from the instrument: shown only
    c->Send_Change (64);      // the same value again: nothing at all
    // Delivers any broadcast still pending, so that a count of 0 means none was made and not that
    // one is yet to arrive.
    broadcasts.flush();
    EXPECT_EQ (c->value, 64);
    EXPECT_EQ (broadcasts.count, 0);
    EXPECT_EQ (drained (*c), Words {});
    expectNothingSent();

    // The value is already 64, which Send_Change has just ignored. setValue acts regardless and
    // yields one broadcast, one word and one full edit.
    c->setValue (64, false, false);
    broadcasts.flush();
    EXPECT_EQ (broadcasts.count, 1);
    EXPECT_EQ (drained (*c), Words ({ { 0x11, 64 } }));
    EXPECT_EQ (receivedExactly (7), edit (3, zoneLevel, 64));

    c->Send_Change (500);     // clamped to the range, then sent
    // The clamped results 127 and 0 each differ from the value before them, 64 and then 127, so
    // neither call is dropped as unchanged.
    c->Send_Change (-9);
    EXPECT_EQ (drained (*c), Words ({ { 0x11, 127 }, { 0x11, 0 } }));
    EXPECT_EQ (receivedExactly (14), joined ({ edit (3, zoneLevel, 127), edit (3, zoneLevel, 0) }));
}

// Value words reach the owner without an address, but an edit needs one. UpdateSTATE adds neither
// a word nor a message here.
TEST_F (TmxContTest, AControlWithoutAnAddressReportsButNeverSends)
{
    auto c = make (50, 0, 127);
    c->Send_Change (5);
    c->setValue (6, true, true);
    c->UpdateSTATE();

    EXPECT_EQ (drained (*c), Words ({ { 0x11, 5 }, { 0x11, 6 } }));
    expectNothingSent();
}

TEST_F (TmxContTest, EditsCarryTheControlsAddressChannelAndSpecialCode)
{
    // special code 6 on (1, 0, 1, 0, 19) sends the value negated: the special
    // code, the address and the channel each reach the edit in their place
    auto c = make (50, -64, 63);
    c->channel = 15;
    c->editSpecial = 6;
    c->tpn110 = 1;
    c->tpn111 = 0;
    c->tpn112 = 1;
    c->tpn113 = 0;
    c->tpn114 = 19;

    // The sign flips on the way out: 12 is sent as -12, so the two value bytes encode 8192 - 12 =
    // 8180, which is 63 and 116.
    c->Send_Change (12);
    EXPECT_EQ (receivedExactly (7), edit (15, { 1, 0, 1, 0, 19 }, -12));
}

TEST_F (TmxContTest, AnAllZonesEditGoesToEveryZoneInOrder)
{
    auto c = makeSending (50, 0, 127);
    c->allZonesEdit = true;
    c->linkedEdit = true;     // an all-zones edit is the whole of it

    c->Send_Change (100);

    // The zone number replaces the second address part, so the control's own 2 there gets no
    // special place. The list holds 16 * 7 = 112 messages; a second half for linkedEdit would make
    // the comparison fail.
    std::vector<Bytes> expected;
    for (int zone = 0; zone < 16; ++zone)
        for (auto& cc : edit (3, { 1, zone, 3, 0, 20 }, 100))
            expected.push_back (cc);

    EXPECT_EQ (receivedExactly (16 * 7), expected);
}

// Every address listed gives 14 messages. For a pair the second seven end in 1 instead of 0: (1,
// 4, 3, 5, 0) is followed by (1, 4, 3, 5, 1). Otherwise the same seven go out twice, as for (1, 4,
// 3, 9, 0).
TEST_F (TmxContTest, ALinkedEditSendsItsSecondHalfOrRepeatsTheFirst)
{
    // The first two address parts are fixed at 1 and 4; a3 to a5 are the rest, and secondA5 is the
    // last part expected in the second edit.
    struct Case { int a3, a4, a5, secondA5; };
    const Case cases[] = {
        { 3, 5, 0, 1 },   { 3, 3, 0, 1 },  { 3, 8, 0, 1 },  { 3, 12, 0, 1 }, { 3, 16, 0, 1 },    // pairs
        { 3, 9, 0, 0 },   { 3, 2, 0, 0 },  { 3, 17, 0, 0 }, { 3, 11, 0, 0 },                     // not pairs
        { 2, 5, 0, 0 },   { 3, 5, 2, 2 },                                                        // other group, other byte
    };

    for (auto& k : cases)
    {
        SCOPED_TRACE ("address 1, 4, " + juce::String (k.a3) + ", " + juce::String (k.a4) + ", " + juce::String (k.a5));
        // A new control starts at 0, so 42 is a change in each case. A reused one would already
        // hold 42 and send nothing.
        auto c = make (50, 0, 127);
        c->tpn110 = 1;
        c->tpn111 = 4;
        c->tpn112 = k.a3;
        c->tpn113 = k.a4;
        c->tpn114 = k.a5;
        c->linkedEdit = true;

        c->Send_Change (42);
        EXPECT_EQ (receivedExactly (14), joined ({ edit (3, { 1, 4, k.a3, k.a4, k.a5 }, 42),
                                                   edit (3, { 1, 4, k.a3, k.a4, k.secondA5 }, 42) }));
    }
}

//==============================================================================
TEST_F (TmxContTest, AMenuChoiceIsShownAndReportedButNotSent)
{
    auto c = makeSending (0, 0, 1);
    c->displayCode = 778;
    c->value = 0;

    // These start values differ from the expected request, so the checks below also fail if the
    // callback is not called.
    int askedCode = 0, askedLow = -1, askedHigh = -1;
    // The callback plays the user's part: it receives the display code and range, and its return
    // value is taken as the choice, here 1 for "ON".
    c->chooseFromMenu = [&] (int code, int low, int high)
    {
        askedCode = code; askedLow = low; askedHigh = high;
        return pick ("ON", code, low, high);
    };

    c->setPopUpMenu();
    EXPECT_EQ (askedCode, 778);
    EXPECT_EQ (askedLow, 0);
    EXPECT_EQ (askedHigh, 1);
    EXPECT_EQ (c->value, 1);
    EXPECT_EQ (drained (*c), Words ({ { 0x11, 1 } }));

    c->setPopUpMenu();        // the same choice again is still reported
    EXPECT_EQ (drained (*c), Words ({ { 0x11, 1 } }));
    // This control has an address, so the silence comes from the menu path itself.
    expectNothingSent();
}

// A negative choice is treated like a dismissal: value, broadcasts and queue stay as they were.
// Starting from 7 matters, because at the minimum of -1 a choice of "NONE" would not show as a
// change.
TEST_F (TmxContTest, ANegativeOrDismissedMenuChoiceChangesNothing)
{
    // display code 330 offers "NONE" for -1
    auto c = makeSending (0, -1, 20);
    c->displayCode = 330;
    c->ValueChanged (7);
    WidgetTest::ChangeCounter broadcasts (*c);

    // The second text matches no menu item, so pick falls through to noMenuChoice.
    for (const juce::String text : { "NONE", "(dismissed)" })
    {
        SCOPED_TRACE (text);
        c->chooseFromMenu = [&] (int code, int low, int high) { return pick (text, code, low, high); };

        c->setPopUpMenu();
        broadcasts.flush();
        EXPECT_EQ (c->value, 7);
        EXPECT_EQ (broadcasts.count, 0);
        EXPECT_EQ (drained (*c), Words {});
    }

    expectNothingSent();
}

// Press and release must both fall below the caption row. The first gesture fails on its press,
// the second on its release at y 12, and the third opens the menu and takes the returned 30.
TEST_F (TmxContTest, AStyle0BoxOpensItsMenuOnReleaseBelowTheCaption)
{
    auto c = makeSending (0, 0, 127);
    c->noCaption = false;
    c->caption = "Transpose";
    int menus = 0;
    c->chooseFromMenu = [&] (int, int, int) { ++menus; return 30; };

    click (*c, 20, 8);        // on the caption: the press is ignored
    EXPECT_EQ (menus, 0);

    down (*c, 20, 20);
    up (*c, 20, 12);          // released on the caption row
    EXPECT_EQ (menus, 0);

    click (*c, 20, 20);
    EXPECT_EQ (menus, 1);
    EXPECT_EQ (c->value, 30);
    EXPECT_EQ (drained (*c), Words ({ { 0x11, 30 } }));
    expectNothingSent();
}

//==============================================================================
TEST_F (TmxContTest, ClickThroughOnlyTellsTheOwnerYetTheWheelStillEdits)
{
    // The first control would open its menu on release and the second would edit while dragged, so
    // one gesture checks that both paths are cut off.
    auto box = makeSending (0, 0, 127);
    auto small = makeSending (50, 0, 127);
    int menus = 0;
    box->chooseFromMenu = [&] (int, int, int) { ++menus; return 5; };

    for (auto* c : { box.get(), small.get() })
    {
        c->clickThrough = true;
        WidgetTest::ChangeCounter broadcasts (*c);

        down (*c, 20, 10);
        // Goes 40 px right and 40 px up, which would raise the style 50 control from 0 to 80 if
        // the drag counted.
        drag (*c, 60, -30);
        up (*c, 20, 10);
        broadcasts.flush();

        // One broadcast covers the whole press, drag and release. It is the owner's only sign of
        // the gesture, as no word is queued.
        EXPECT_EQ (broadcasts.count, 1);
        EXPECT_EQ (c->value, 0);
        EXPECT_EQ (drained (*c), Words {});
    }

    EXPECT_EQ (menus, 0);
    expectNothingSent();

    wheel (*small, 1.0f);
    EXPECT_EQ (small->value, 1);
    EXPECT_EQ (drained (*small), Words ({ { 0x11, 1 } }));
    EXPECT_EQ (receivedExactly (7), edit (3, { 1, 2, 3, 0, 20 }, 1));
}

TEST_F (TmxContTest, ValueWordsCarryEveryFieldAndRequestWordsOnlyExtraAndChannel)
{
    auto status = make (54, -100, 100);
    // Must differ from the starting value of -100, or no word would be queued. The -99 also shows
    // that a negative value survives packing.
    status->Send_Change (-100 + 1);
    status->setPopObject();
    status->setiPadCntr();

    // Ends the test on a wrong count, because the lines below index the queue directly.
    ASSERT_EQ (status->events.size(), 3);
    const auto valueWord = status->events[0];
    EXPECT_EQ (SelectionMessage::kind (valueWord), 0x11);
    EXPECT_EQ (SelectionMessage::extra (valueWord), 7);
    EXPECT_EQ (SelectionMessage::selectionType (valueWord), multiObjectType);
    EXPECT_EQ (SelectionMessage::channel (valueWord), 3);
    EXPECT_EQ (SelectionMessage::value (valueWord), -99);

    // Request words carry the control's 7 and 3 but leave the selection type and the value at 0,
    // even though the control has an object type and a value of its own.
    EXPECT_EQ (status->events[1], SelectionMessage::build (0x12, 7, 0, 3, 0));
    EXPECT_EQ (status->events[2], SelectionMessage::build (0x13, 7, 0, 3, 0));
}

//==============================================================================
TEST_F (TmxContTest, ReleasesCycleThroughTheRangeByStyle)
{
    // where each style takes its press (styles 1 and 101 only on their LED)
    struct Case { int style; float x, y; };
    const Case cases[] = { { 0, 20, 20 }, { 1, 10, 20 }, { 8, 20, 20 }, { 13, 20, 20 }, { 51, 5, 5 },
                           { 52, 5, 5 }, { 101, 50, 20 }, { 203, 5, 5 }, { 55, 20, 20 } };

    for (auto& k : cases)
    {
        SCOPED_TRACE ("style " + juce::String (k.style));
        auto c = make (k.style, 0, 2);

        // The third click shows the wrap from the maximum 2 to the minimum 0. Styles 0 and 55 step
        // like the rest over this short range, though over 0 to 127 they open a menu or ask the
        // owner.
        for (int expected : { 1, 2, 0, 1 })
        {
            click (*c, k.x, k.y);
            EXPECT_EQ (c->value, expected);
        }

        EXPECT_EQ (drained (*c).size(), 4u);
    }
}

TEST_F (TmxContTest, PressesOutsideTheActiveSpotDoNothing)
{
    // Presses at x 140 and 160 are ignored too, so the LED's active span excludes both of its
    // ends.
    struct Case { int style; bool caption; float x, y; };
    // 300 px wide: the LED of style 101 lies between x 140 and 160, the slider starts at x 150
    const Case cases[] = { { 1, false, 25, 20 }, { 8, false, 20, 10 }, { 101, false, 140, 20 }, { 101, false, 160, 20 },
                           { 0, true, 20, 11 }, { 50, true, 20, 11 }, { 54, true, 20, 11 },
                           { 40, false, 149, 20 }, { 40, true, 200, 9 } };

    for (auto& k : cases)
    {
        SCOPED_TRACE ("style " + juce::String (k.style) + " at " + juce::String (k.x) + ", " + juce::String (k.y));
        auto c = make (k.style, 0, 2, 300, 40);
        c->noCaption = ! k.caption;
        // Answers with something other than the starting 0, so a menu opened by mistake would show
        // in the value.
        c->chooseFromMenu = [] (int, int, int) { return 1; };

        down (*c, k.x, k.y);
        // The long move up and right would raise the value if the press had started a drag.
        drag (*c, k.x + 200, k.y - 200);
        up (*c, k.x, k.y);
        EXPECT_EQ (c->value, 0);
        EXPECT_EQ (drained (*c), Words {});
    }
}

// The first click acts and leaves the control armed. The second press is refused at y 5, and its
// release at y 20, where a release normally acts, must not use what the first press left behind.
TEST_F (TmxContTest, AnIgnoredPressDoesNotReleaseWhatAnEarlierPressArmed)
{
    // Styles 0 and 54 keep `pressed` after a release; a later press on the
    // caption row is ignored and must not let its release act.
    for (int style : { 0, 54 })
    {
        SCOPED_TRACE ("style " + juce::String (style));
        auto c = make (style, 0, 3);
        c->noCaption = false;

        click (*c, 20, 20);
        EXPECT_EQ (drained (*c).size(), 1u);

        down (*c, 20, 5);
        up (*c, 20, 20);
        EXPECT_EQ (drained (*c), Words {});
    }
}

// The status box queues a request and leaves the value to its owner; the two gestures give one
// word because the second ends on the caption. The value face decides by range: 0 to 127 asks with
// 0x13, while 0 to 3 steps the value itself.
TEST_F (TmxContTest, StatusBoxAndValueFaceAskTheOwner)
{
    auto status = make (54, 0, 127);
    status->noCaption = false;
    click (*status, 20, 20);
    down (*status, 20, 20);
    up (*status, 20, 13);     // released on the caption row
    EXPECT_EQ (drained (*status), Words ({ { 0x12, 0 } }));

    auto face = make (55, 0, 127);
    click (*face, 20, 20);
    EXPECT_EQ (drained (*face), Words ({ { 0x13, 0 } }));

    auto shortFace = make (55, 0, 3);
    click (*shortFace, 20, 20);
    EXPECT_EQ (drained (*shortFace), Words ({ { 0x11, 1 } }));
}

// A range of two values changes on the press, and the release adds nothing. Over 0 to 127 the
// press changes nothing and the drag adds one unit per pixel: 60 + 10 = 70, then 60 - 5 = 55.
TEST_F (TmxContTest, TheSmallBoxTogglesShortRangesAndDragsLongOnes)
{
    auto onOff = make (50, 0, 1);
    down (*onOff, 20, 10);
    EXPECT_EQ (onOff->value, 1);
    up (*onOff, 20, 10);
    down (*onOff, 20, 10);
    EXPECT_EQ (onOff->value, 0);
    up (*onOff, 20, 10);

    auto key = make (50, 0, 127);
    key->ValueChanged (60);
    down (*key, 20, 10);
    EXPECT_EQ (key->value, 60);
    drag (*key, 20, 0);       // up 10
    EXPECT_EQ (key->value, 70);
    drag (*key, 15, 10);      // back, and 5 to the left
    EXPECT_EQ (key->value, 55);
    up (*key, 15, 10);
    drag (*key, 80, -80);     // no longer dragging
    EXPECT_EQ (key->value, 55);
}

// Six wheel events give four words. The fourth step up is stopped by the maximum and the zero
// delta moves nothing, and an event that leaves the value unchanged queues no word.
TEST_F (TmxContTest, TheWheelStepsOneUnitWithinTheRange)
{
    auto c = make (9, 0, 3);
    for (float dy : { 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, -1.0f })
        wheel (*c, dy);

    EXPECT_EQ (c->value, 2);
    EXPECT_EQ (drained (*c), Words ({ { 0x11, 1 }, { 0x11, 2 }, { 0x11, 3 }, { 0x11, 2 } }));
}

//==============================================================================
TEST_F (TmxContTest, DragSensitivityFollowsTheRangeWhicheverWayTheOwnerOrdersIt)
{
    // The owners assign the range after InitBounds; a control placed after its
    // range must behave the same: 15 px per step up to a maximum of 14, one
    // unit per pixel above, up and right increasing.
    struct Case { int style, max, dx, dy, expected; };
    // Each case starts at 5 and adds dx - dy, divided by the pixels per step. With maximum 127, 7
    // right and 3 down give 5 + 7 - 3 = 9. With maximum 14, 30 right and 15 up give 45 / 15 = 3
    // steps, so 8, while 14 px is less than a step and leaves 5.
    const Case cases[] = {
        { 50, 127, 0, -10, 15 },  { 50, 127, 7, 3, 9 },   { 50, 127, 0, 20, 0 },
        { 50, 14, 0, -14, 5 },    { 50, 14, 0, -15, 6 },  { 50, 14, 30, -15, 8 },  { 50, 14, 0, 200, 0 },
        { 3, 127, 4, -6, 15 },    { 3, 14, -15, 0, 4 },   { 3, 8, 0, -300, 8 },
    };

    for (bool rangeFirst : { false, true })
        for (auto& k : cases)
        {
            SCOPED_TRACE (juce::String (rangeFirst ? "range first, " : "placed first, ") + "style " + juce::String (k.style)
                          + " max " + juce::String (k.max) + " move " + juce::String (k.dx) + ", " + juce::String (k.dy));
            // Built without make, which would assign the minimum as well. The cases that end at 0
            // rely on the default minimum.
            TmxCont c (*state);
            if (rangeFirst)
                c.maxValue = k.max;

            c.InitBounds (0, 0, 100, 80, k.style);
            // In the first pass this is where the control learns its maximum, after InitBounds has
            // run, and the drag below must already use the sensitivity that belongs to it.
            c.maxValue = k.max;
            c.ValueChanged (5);

            down (c, 50, 40);
            drag (c, 50.0f + (float) k.dx, 40.0f + (float) k.dy);
            EXPECT_EQ (c.value, k.expected);
        }
}

// What the owner assigns wins over what the control derives from its range. Eight pixels up at 4
// px per unit give 10 + 2 = 12; the derived one unit per pixel would give 18. Without an assigned
// colour, the derived one changes as the maximum goes from 1 to 127.
TEST_F (TmxContTest, AnOwnersSensitivityAndColourSurviveALaterRange)
{
    auto c = make (50, 0, 1);
    EXPECT_EQ (c->valueTextColour, 0xffeeeeeeu);
    c->dragSensitivity = 4.0f;
    c->valueTextColour = 0xff112233;

    c->maxValue = 127;
    c->ValueChanged (10);
    down (*c, 20, 20);
    drag (*c, 20, 12);
    EXPECT_EQ (c->value, 12);
    EXPECT_EQ (c->valueTextColour, 0xff112233u);

    auto derived = make (50, 0, 1);
    derived->maxValue = 127;
    derived->ValueChanged (1);
    EXPECT_EQ (derived->valueTextColour, 0xffdadadau);
}

// Positions scale the distance from the minimum. Knob frames run from 0 to 63: 64 of 127 gives
// 31.75, shown as 32. The fader goes from 133 at the minimum up to 1 at the maximum, so 66 of 132
// gives 67. The slider goes from 10 to 119: 44 lies 54 above a minimum of -10, hence 64.
TEST_F (TmxContTest, KnobFaderAndSliderShowTheValueWhereverTheRangeWasSet)
{
    // shown points to the member to check, so one table serves both knobFrame and faderPos.
    struct Case { int style, min, max, v; int TmxCont::* shown; int expected; };
    const Case cases[] = {
        { 3, 0, 127, 64, &TmxCont::knobFrame, 32 },   { 3, 0, 127, 127, &TmxCont::knobFrame, 63 },
        { 3, -64, 63, -64, &TmxCont::knobFrame, 0 },  { 3, 0, 14, 7, &TmxCont::knobFrame, 32 },
        { 4, 0, 127, 127, &TmxCont::faderPos, 1 },    { 4, 0, 127, 0, &TmxCont::faderPos, 133 },
        { 4, 0, 132, 66, &TmxCont::faderPos, 67 },
        { 40, 0, 109, 0, &TmxCont::faderPos, 10 },    { 40, 0, 109, 109, &TmxCont::faderPos, 119 },
        { 40, -10, 99, 44, &TmxCont::faderPos, 64 },
    };

    for (bool rangeFirst : { false, true })
        for (auto& k : cases)
        {
            SCOPED_TRACE ("style " + juce::String (k.style) + " value " + juce::String (k.v) + (rangeFirst ? ", range first" : ""));
            auto c = make (k.style, k.min, k.max, 300, 200, rangeFirst);
            c->ValueChanged (k.v);
            EXPECT_EQ ((*c).*(k.shown), k.expected);
        }
}

// Here the value comes from where the mouse is, not from how far it moved. Both ranges equal the
// travel in pixels, so the fader gives 159 - y and the slider x - 170: y 93 is 66, x 220 is 50.
// Positions past the travel stop at the end of the range.
TEST_F (TmxContTest, FaderAndSliderDragsPlaceTheValueUnderTheMouse)
{
    auto fader = make (4, 0, 132, 60, 190);
    down (*fader, 20, 100);
    for (auto [y, expected] : std::vector<std::pair<float, int>> { { 27, 132 }, { 93, 66 }, { 159, 0 }, { 0, 132 }, { 400, 0 } })
    {
        drag (*fader, 20, y);
        EXPECT_EQ (fader->value, expected) << "y " << y;
    }
    up (*fader, 20, 0);
    EXPECT_FALSE (fader->dragging);

    auto slider = make (40, 0, 109, 300, 40);     // the slider starts at x 150
    down (*slider, 160, 20);
    for (auto [x, expected] : std::vector<std::pair<float, int>> { { 170, 0 }, { 220, 50 }, { 279, 109 }, { 600, 109 } })
    {
        drag (*slider, x, 20);
        EXPECT_EQ (slider->value, expected) << "x " << x;
    }
}

// With minimum and maximum both 5 there is no span to divide by, so step has to be 0. Neither the
// 9 nor the drag may leave another value than 5.
TEST_F (TmxContTest, AnEmptyRangeShowsItsOnlyValueWithoutDividingByZero)
{
    for (int style : { 3, 4, 40 })
    {
        SCOPED_TRACE ("style " + juce::String (style));
        auto c = make (style, 5, 5, 300, 200);
        EXPECT_EQ (c->step, 0.0f);

        c->ValueChanged (9);
        down (*c, 200, 100);
        drag (*c, 250, 50);
        EXPECT_EQ (c->value, 5);

        // Holds the position just read from the control. It is compared with what each style shows
        // at its minimum: frame 0, fader 133, slider 10.
        const int expected = style == 3 ? c->knobFrame : c->faderPos;
        EXPECT_EQ (expected, style == 3 ? 0 : style == 4 ? 133 : 10);
        EXPECT_FALSE (WidgetTest::render (*c).isNull());
    }
}

// Draws the same lit LED in 34 px with a caption row and in 20 px without one. If either drawing
// cut part of it off, the counts would differ.
TEST_F (TmxContTest, ACentredLedShowsWhollyWithOrWithoutACaptionRow)
{
    auto litPixels = [] (TmxCont& c)
    {
        const auto img = WidgetTest::render (c);
        int count = 0;
        for (int y = 0; y < img.getHeight(); ++y)
            for (int x = 0; x < img.getWidth(); ++x)
                if (img.getPixelAt (x, y).getAlpha() > 100 && img.getPixelAt (x, y).getBrightness() > 0.6f)
                    ++count;
        return count;
    };

    auto captioned = make (101, 0, 1, 40, 34);
    captioned->noCaption = false;             // the caption itself is empty: only the LED draws
    auto bare = make (101, 0, 1, 40, 20);

    for (auto* c : { captioned.get(), bare.get() })
        c->ValueChanged (1);

    // Rules out two blank pictures, whose counts of 0 would also be equal.
    EXPECT_GT (litPixels (*captioned), 20);
    EXPECT_EQ (litPixels (*bare), litPixels (*captioned));
}
