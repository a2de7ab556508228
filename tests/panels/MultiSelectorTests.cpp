// The multi selector: its zone rows over the edited multi, the edits they send,
// its keypad and filters, and the choice of a multi.

#include "SelectorTestSupport.h"
#include "support/PaintedText.h"
#include "plugin/ConnectedProcessor.h"
#include "support/FakeHost.h"
#include "device/ObjMultiClass.h"

using namespace seltest;

namespace
{
    /** Gives zone `zone` of the edited multi new status and key bytes. */
    void setZoneBytes (MidiCntrState& state, int zone, int status, int low, int high)
    {
        // The write starts from the zone's present bytes, so everything but bytes 2, 18 and 19,
        // such as the program in bytes 16 and 17, goes back as it was. The panel is not told: a
        // test has to call showZones or showMulti afterwards to see the new values in the rows.
        auto bytes = state.zt3.editedMulti->zones[zone]->getZoneBytes();
        bytes[2] = (char) status;
        bytes[18] = (char) low;
        bytes[19] = (char) high;
        state.zt3.editedMulti->zones[zone]->SetZone (bytes);
    }

    // A panel over a state of its own, with no processor behind it, shown for channel 0 at its
    // full area. Tests that check what is sent to the instrument use ConnectedMultiPanel instead.
    struct MultiPanel  : public ::testing::Test
    {
        MultiPanel()
        {
            // The folder is emptied before the state is built and again once it is gone, so files
            // of one test do not reach the next.
            TestDataFolder::clear();
            state = std::make_unique<MidiCntrState>();
            panel = StpSelClass::buildAsMainWindowShowsIt (*state);
            panel->showFor (0, fullArea);
        }

        ~MultiPanel() override
        {
            // The panel works on the state, so it goes first. Both are reset by hand because
            // members are otherwise destroyed after this body, which would be too late for the
            // clearing below.
            panel.reset();
            state.reset();
            TestDataFolder::clear();
        }

        /** As choosing a multi does: loaded into the edited multi, then shown. */
        void choose (int multi)
        {
            // showMulti gets just a number and takes the zones from the edited multi, so the load
            // has to come first; the other way round the rows would show the previous multi's
            // zones.
            state->zt3.multiBank->LoadFromRomToEdit (multi, state->zt3.editedMulti.get());
            panel->showMulti (multi);
        }

        ZonesArray& zones()    { return *panel->zones; }

        std::unique_ptr<MidiCntrState> state;
        std::unique_ptr<StpSelClass> panel;
    };
}

TEST_F (MultiPanel, ZoneStatusDecidesWhichRowsAreCovered)
{
    // Multi 1 has five zones, so all five rows are in use and a cover can come from the status
    // alone.
    choose (1);

    struct Case { int status; int shown; bool covered; };
    // Statuses 0 and 1 both show as 1 and cover the row; 2, 5 and 6 all show as 2 and leave it
    // open.
    const Case cases[] = { { 0, 1, true }, { 1, 1, true }, { 2, 2, false }, { 5, 2, false }, { 6, 2, false } };

    for (int row = 0; row < 5; ++row)
        setZoneBytes (*state, row, cases[row].status, 30, 90);

    // setZoneBytes changed the multi behind the panel's back, so the rows are filled again from
    // it.
    zones().showZones (*state->zt3.editedMulti);

    for (int row = 0; row < 5; ++row)
    {
        EXPECT_EQ (zones().statuses[row]->value, cases[row].shown) << "status " << cases[row].status;
        EXPECT_EQ (zones().covers[row]->isVisible(), cases[row].covered) << "status " << cases[row].status;

        if (cases[row].covered)
        {
            // Rows lie 28 pixels apart from y = 8, so the cover of row 1 starts at 36; with 26
            // pixels of height it leaves 2 free before the next row.
            EXPECT_EQ (zones().covers[row]->getBounds(), juce::Rectangle<int> (25, 8 + 28 * row, 564, 26));
        }
    }
}

TEST_F (MultiPanel, RowsFollowTheMultisZoneCount)
{
    struct Case { int multi; int zoneCount; int rowsWithControls; };
    // rowsWithControls is the zone count held to the five rows the panel has: 8 zones still give
    // rowCount 8, but 5 rows. The order 8, 1, 3, 5 makes rows disappear and come back, so a row
    // left over from the multi before would show.
    const Case cases[] = { { 2046, 8, 5 }, { 2044, 1, 1 }, { 2045, 3, 3 }, { 1, 5, 5 } };

    for (auto& c : cases)
    {
        choose (c.multi);
        EXPECT_EQ (zones().rowCount, c.zoneCount) << c.multi;

        for (int row = 0; row < 5; ++row)
        {
            const bool used = row < c.rowsWithControls;
            EXPECT_EQ (zones().lowKeys[row]->isVisible(), used) << c.multi << " row " << row;
            EXPECT_EQ (zones().programs[row]->isVisible(), used) << c.multi << " row " << row;
            EXPECT_EQ (zones().strips[row]->isVisible(), used) << c.multi << " row " << row;

            if (! used)
            {
                // A cover belongs to a row in use whose zone has status 0 or 1. A row without a
                // zone is empty, cover included.
                EXPECT_FALSE (zones().covers[row]->isVisible()) << c.multi << " row " << row;
            }
        }

        // Each row in use is numbered beside its key strip, from 1.
        const auto painting = PaintedText::of (zones());

        for (int row = 0; row < 5; ++row)
        {
            const auto* number = painting.find (juce::String (row + 1) + ".");
            ASSERT_EQ (number != nullptr, row < c.rowsWithControls) << c.multi << " row " << row;

            if (number != nullptr)
            {
                EXPECT_LT (number->origin.x, (float) zones().strips[row]->getX()) << c.multi << " row " << row;
                // Half a row pitch is the furthest the number may stand from its strip's middle;
                // beyond that it would be nearer to a neighbouring row.
                EXPECT_NEAR (number->origin.y, (float) zones().strips[row]->getBounds().getCentreY(),
                             ZonesArray::rowPitch / 2) << c.multi << " row " << row;
            }
        }
    }
}

TEST_F (MultiPanel, RowsShowTheZonesProgramAndKeysAndTheLcdTheMulti)
{
    choose (130);

    EXPECT_EQ (panel->lcd->number, 130);
    EXPECT_EQ (panel->lcd->name, state->zt3.multiBank->store.GetObjName (130));
    EXPECT_TRUE (panel->lcd->name.isNotEmpty());
    EXPECT_EQ (state->selectedMulti, 130);

    auto& multi = *state->zt3.editedMulti;

    for (int row = 0; row < zones().rowCount && row < 5; ++row)
    {
        const auto bytes = multi.zones[row]->getZoneBytes();
        // The program is stored high byte first: 3 and 232 give 3 * 256 + 232 = 1000. The casts
        // matter where char is signed, as 232 would then count as -24 and give 744.
        const int program = (juce::uint8) bytes[16] * 256 + (juce::uint8) bytes[17];
        EXPECT_EQ (zones().programs[row]->value, program);
        EXPECT_GE (program, 1) << "the factory multis play factory programs";
        EXPECT_LE (program, 1000);
        EXPECT_EQ (zones().lowKeys[row]->value, (juce::uint8) bytes[18]);
        EXPECT_EQ (zones().highKeys[row]->value, (juce::uint8) bytes[19]);
        EXPECT_LE (zones().strips[row]->lowKey, zones().strips[row]->highKey);
    }
}

TEST_F (MultiPanel, StripKeysStayWithinTheKeyboardInOrder)
{
    struct Case { int low, high, stripLow, stripHigh; };
    // Each end is first held to 0..127, then the high key is raised to the low one if it lies
    // below: 100..20 becomes 100..100, and -5..300 becomes 0..127.
    const Case cases[] = { { 10, 20, 10, 20 }, { 100, 20, 100, 100 }, { -5, 300, 0, 127 }, { 127, 127, 127, 127 } };

    for (auto& c : cases)
    {
        zones().setStripKeys (0, c.low, c.high);
        EXPECT_EQ (zones().strips[0]->lowKey, c.stripLow) << c.low << ".." << c.high;
        EXPECT_EQ (zones().strips[0]->highKey, c.stripHigh) << c.low << ".." << c.high;
    }
}

TEST_F (MultiPanel, KeypadTypesAtMostFourDigitsAndEnterChoosesAListedMulti)
{
    StpWords listener (*panel);

    // The fifth digit is dropped and the first four stay; the number does not shift along to 2345.
    typeDigits (panel->keypadButtons, "12345");
    EXPECT_EQ (panel->lcd->shownNumber(), "1234");

    press (buttonWithText (panel->keypadButtons, "CLEAR"));
    typeDigits (panel->keypadButtons, "0130");
    EXPECT_EQ (panel->lcd->shownNumber(), "130") << "a leading 0 types nothing";

    press (buttonWithText (panel->keypadButtons, "ENTER"));
    // The list delivers its words through a change message, so the listener has them only after
    // this flush.
    flush (*panel->list);
    // Enter gives two words in this order: kind 14 for the row that becomes highlighted, then kind
    // 7 for the multi being chosen.
    EXPECT_EQ (kindsAndValues (listener.words), (std::vector<std::pair<int, int>> { { 14, 130 }, { 7, 130 } }));
    EXPECT_EQ (SelectionMessage::selectionType (listener.words[0]), 114);
    EXPECT_TRUE (panel->list->eventQueue.isEmpty());

    // A number no multi has: nothing.
    listener.words.clearQuick();
    press (buttonWithText (panel->keypadButtons, "CLEAR"));
    // 999 fits within four digits, so it is the lookup in the list that turns it down and not the
    // digit limit.
    typeDigits (panel->keypadButtons, "999");
    press (buttonWithText (panel->keypadButtons, "ENTER"));
    flush (*panel->list);
    EXPECT_TRUE (listener.words.isEmpty());
}

TEST_F (MultiPanel, StepsReportOnlyARowThatIsSelected)
{
    StpWords listener (*panel);

    // No user multis: a step would report the id of no row.
    press (buttonWithText (panel->bankButtons, "USER"));
    // The steps below prove something only on an empty list, so the test stops here if there are
    // rows.
    ASSERT_EQ (panel->list->rowCount(), 0);
    press (buttonWithText (panel->keypadButtons, "+"));
    press (buttonWithText (panel->keypadButtons, "-"));
    flush (*panel->list);
    EXPECT_TRUE (listener.words.isEmpty());

    // Nothing selected: "-" cannot reach a row, "+" selects the first.
    press (buttonWithText (panel->bankButtons, "FACTORY"));
    press (buttonWithText (panel->keypadButtons, "-"));
    flush (*panel->list);
    EXPECT_TRUE (listener.words.isEmpty());

    press (buttonWithText (panel->keypadButtons, "+"));
    flush (*panel->list);
    // With no row selected "+" goes to the first row, which holds multi 1, and both highlights and
    // chooses it.
    EXPECT_EQ (kindsAndValues (listener.words), (std::vector<std::pair<int, int>> { { 14, 1 }, { 7, 1 } }));

    // At the first row "-" chooses the same multi again.
    listener.words.clearQuick();
    press (buttonWithText (panel->keypadButtons, "-"));
    flush (*panel->list);
    // The selected row does not change, so there is no word of kind 14, just the choice of kind 7.
    EXPECT_EQ (kindsAndValues (listener.words), (std::vector<std::pair<int, int>> { { 7, 1 } }));
}

TEST_F (MultiPanel, BankButtonsFilterAndMoveTheLight)
{
    auto& factory = buttonWithText (panel->bankButtons, "FACTORY");
    auto& all = buttonWithText (panel->bankButtons, "ALL");

    press (factory);
    EXPECT_TRUE (factory.lit);
    // With no user multis in the fixture ALL lists 247 rows as well, so the count does not prove
    // the filter; the ids checked below do not exceed the factory range, which ends before 4096.
    EXPECT_EQ (panel->list->rowCount(), 247);
    for (int row = 0; row < panel->list->rowCount(); ++row)
        EXPECT_LT (panel->list->idInRow (row), 4096);

    press (all);
    EXPECT_FALSE (factory.lit);
    EXPECT_TRUE (all.lit);
    // ALL sets mode 4 with argument 0, the same pair that ObjSelPanel gives for its button 200.
    EXPECT_EQ (std::make_pair (panel->filterMode, panel->filterArgument), std::make_pair (4, 0));

    // Every show lists every multi again, the light staying where it was.
    press (factory);
    // Showing for another channel resets the filter and the selection and passes the channel on to
    // the list, but does not touch the lit button. So FACTORY can be lit while every multi is
    // listed.
    panel->showFor (3, fullArea);
    EXPECT_EQ (panel->list->rowCount(), 247);
    EXPECT_EQ (panel->list->selectedRow(), -1);
    EXPECT_EQ (panel->list->channel, 3);
    EXPECT_TRUE (factory.lit);
}

TEST_F (MultiPanel, NothingOverlapsTheBankButtonsOrTheStepKeys)
{
    // getBounds gives a place within the parent, so these rectangles can be compared only while
    // the zones, the list and the buttons share one parent.
    const auto inPanel = [this] (juce::Component& c) { return c.getBounds(); };

    for (auto* button : panel->bankButtons)
    {
        EXPECT_FALSE (inPanel (*panel->zones).intersects (inPanel (*button))) << button->text;
        EXPECT_FALSE (inPanel (*panel->list).intersects (inPanel (*button))) << button->text;
    }

    for (auto* button : panel->keypadButtons)
    {
        EXPECT_FALSE (inPanel (*panel->zones).intersects (inPanel (*button))) << button->text;
        EXPECT_FALSE (inPanel (*panel->list).intersects (inPanel (*button))) << button->text;
    }

    // The list has whole rows inside the panel.
    EXPECT_EQ (panel->list->getHeight() % 58, 0);
    EXPECT_LE (panel->list->getBottom(), panel->getHeight());
    // A height of 0 would also pass the check for whole rows, so at least one row of 58 pixels is
    // asked for.
    EXPECT_GE (panel->list->getHeight(), 58);
}

TEST_F (MultiPanel, HiddenPanelKeepsTheBoundsItWasShownAt)
{
    panel->hideAndPark();
    // The second call finds the panel already parked. If it saved the bounds again, the 50 by 50
    // parking place would replace fullArea and the panel could not return to where it was.
    panel->hideAndPark();
    EXPECT_EQ (panel->savedBounds, fullArea);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (-3800, -3000, 50, 50));
    EXPECT_FALSE (panel->isVisible());
}

//==============================================================================
namespace
{
    // The panel on the state of a connected processor, so that an edit made in a row can be
    // followed to the emulated instrument.
    struct ConnectedMultiPanel  : public connected::ConnectedProcessor
    {
        // The panel refers to the processor's state, so it goes before the base class takes the
        // processor down.
        ~ConnectedMultiPanel() override    { panel.reset(); }

        void openWithMulti (int multi)
        {
            open();
            panel = std::make_unique<StpSelClass> (cntr());
            panel->showFor (0, fullArea);
            // The multi is loaded but not yet shown: the tests first set a zone's bytes and then
            // call showMulti, which fills the rows from them.
            cntr().zt3.multiBank->LoadFromRomToEdit (multi, cntr().zt3.editedMulti.get());
        }

        std::vector<EmulatedDeviceState::Edit> editsAfterDelivery()
        {
            // Output reaches the device some time after the edit, so reading its edits without
            // this wait could miss the last ones.
            EXPECT_TRUE (waitForOutputDelivered());
            return device.getEdits();
        }

        ZonesArray& zones()    { return *panel->zones; }

        std::unique_ptr<StpSelClass> panel;
    };

    using Edit = EmulatedDeviceState::Edit;
}

TEST_F (ConnectedMultiPanel, DraggingTheStripOfRowThreeSendsLowThenHigh)
{
    openWithMulti (1);
    // Status 2 leaves the row uncovered, and keys 40 to 60 leave room to move both ends up without
    // reaching the keyboard's end.
    setZoneBytes (cntr(), 2, 2, 40, 60);
    panel->showMulti (1);

    auto& strip = *zones().strips[2];
    strip.mouseDown (WidgetTest::mouseAt (strip, { 100.0f, 5.0f }));
    // The strip spreads 127 key steps over 341 pixels, about 2.69 each. The drag covers 10.5
    // steps, about 28.2 pixels, and moves both keys by 10; the extra half step keeps the result
    // clear of rounding at a key's edge.
    strip.mouseDrag (WidgetTest::mouseAt (strip, { 100.0f + 341.0f / 127.0f * 10.5f, 5.0f }));
    flush (strip);

    // In the path the second number is the row, counted from 0, and the last one tells the low key
    // (15) from the high key (16). The order counts too: low goes out before high.
    EXPECT_EQ (editsAfterDelivery(), (std::vector<Edit> { { 0, { 5, 2, 0, 0, 15 }, 50 }, { 0, { 5, 2, 0, 0, 16 }, 70 } }));
    EXPECT_EQ (zones().lowKeys[2]->value, 50);
    EXPECT_EQ (zones().highKeys[2]->value, 70);

    // The rows drop the controls' words: nothing reads them.
    flush (*zones().lowKeys[2]);
    flush (*zones().highKeys[2]);
    EXPECT_TRUE (zones().lowKeys[2]->events.isEmpty());
    EXPECT_TRUE (zones().highKeys[2]->events.isEmpty());
}

TEST_F (ConnectedMultiPanel, RaisingLowAboveHighMovesHighsDisplayOnly)
{
    openWithMulti (1);
    setZoneBytes (cntr(), 1, 2, 40, 60);
    panel->showMulti (1);

    zones().lowKeys[1]->Send_Change (72);
    flush (*zones().lowKeys[1]);

    // The high key stood at 60, below the new low key of 72, so its control and the strip are
    // drawn at 72. No edit for it goes out, which is why a single edit, for the low key, is
    // expected below.
    EXPECT_EQ (zones().highKeys[1]->value, 72);
    EXPECT_EQ (zones().strips[1]->lowKey, 72);
    EXPECT_EQ (zones().strips[1]->highKey, 72);
    EXPECT_EQ (editsAfterDelivery(), (std::vector<Edit> { { 0, { 5, 1, 0, 0, 15 }, 72 } }));
}

TEST_F (ConnectedMultiPanel, ChoosingAMultiSendsOneMultiSelectAndGivesTheHostBothHalves)
{
    open();
    FakeHost host;
    processor->addListener (&host);

    // A first choice gives a known start. It has to be delivered completely before the records are
    // cleared, or its messages would be counted with those of multi 130.
    cntr().chooseMulti (1);
    ASSERT_TRUE (handOver());
    ASSERT_TRUE (waitForOutputDelivered());
    instrument.clearReceived();
    host.events.clear();

    cntr().chooseMulti (130);
    ASSERT_TRUE (handOver());
    ASSERT_TRUE (waitForOutputDelivered());

    const auto selects = instrument.getReceivedStartingWith ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11 });
    ASSERT_EQ (selects.size(), 1u);
    EXPECT_EQ (device.getMulti(), 130);

    auto& map = cntr().dataOper;
    // back() on an empty vector is undefined, so the test stops here if the host got no value.
    ASSERT_FALSE (host.valuesOf (DATA_OPER::multiHighIndex).empty());
    ASSERT_FALSE (host.valuesOf (DATA_OPER::multiLowIndex).empty());
    // The host gets the number in two halves of base 128: 130 = 1 * 128 + 2, so 1 for the high
    // index and 2 for the low one, each normalised. The number index keeps the whole 130.
    EXPECT_FLOAT_EQ (host.valuesOf (DATA_OPER::multiHighIndex).back(), map.normalise (DATA_OPER::multiHighIndex, 1));
    EXPECT_FLOAT_EQ (host.valuesOf (DATA_OPER::multiLowIndex).back(), map.normalise (DATA_OPER::multiLowIndex, 2));
    EXPECT_EQ (map.values[DATA_OPER::multiNumberIndex], 130);

    // The same multi again is chosen again; numbers outside the bank are not.
    instrument.clearReceived();
    cntr().chooseMulti (130);
    cntr().chooseMulti (0);
    cntr().chooseMulti (8192);
    ASSERT_TRUE (handOver());
    ASSERT_TRUE (waitForOutputDelivered());
    // Three calls but one message: 130 is sent again although it is already the current multi,
    // while 0 and 8192 send nothing.
    EXPECT_EQ (instrument.getReceivedStartingWith ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11 }).size(), 1u);

    // The host is local to this test while the processor lives until the fixture is taken down, so
    // it must not stay registered.
    processor->removeListener (&host);
}

// The list's last 30 pixels are its scroll bar, drawn with its thumb; every
// pixel of a row left of it chooses the row.
TEST_F (MultiPanel, TheListsLastThirtyPixelsAreItsDrawnScrollBar)
{
    auto& list = *panel->list;
    // The thumb can move only if there are more rows than fit in the view.
    ASSERT_GT (list.rowCount(), list.visibleRows());
    EXPECT_EQ (list.getWidth() - list.scrollbarX, 30);

    const auto bar = juce::Rectangle<int> (list.scrollbarX, 0, 30, list.getHeight());
    const auto atTop = WidgetTest::render (list).getClippedImage (bar);

    // Each wheel step of -1 moves the list down by one row, so 100 steps put row 100 at the top.
    for (int i = 0; i < 100; ++i)
        list.mouseWheelMove (WidgetTest::mouseAt (list, { 100.0f, 100.0f }), { 0.0f, -1.0f, false, false, false });

    ASSERT_EQ (list.scrollPosition(), 100);
    const auto scrolled = WidgetTest::render (list).getClippedImage (bar);
    int moved = 0;

    for (int y = 0; y < bar.getHeight(); ++y)
        for (int x = 0; x < bar.getWidth(); ++x)
            moved += atTop.getPixelAt (x, y) != scrolled.getPixelAt (x, y) ? 1 : 0;

    EXPECT_GT (moved, 200) << "the thumb is drawn inside the list and moves with it";

    StpWords listener (*panel);
    // Five pixels left of the bar and 10 down lies in the topmost visible row, which is row 100
    // after the scrolling. The click gives just the word of kind 7, without a 14 before it.
    list.mouseDown (WidgetTest::mouseAt (list, { (float) list.scrollbarX - 5.0f, 10.0f }));
    list.mouseUp (WidgetTest::mouseAt (list, { (float) list.scrollbarX - 5.0f, 10.0f }));
    flush (list);
    EXPECT_EQ (kindsAndValues (listener.words), (std::vector<std::pair<int, int>> { { 7, list.idInRow (100) } }));

    listener.words.clearQuick();
    // The same click inside the bar, near its lower end, scrolls one row on, from 100 to 101, and
    // chooses nothing.
    list.mouseDown (WidgetTest::mouseAt (list, { (float) list.scrollbarX + 5.0f, (float) list.getHeight() - 5.0f }));
    list.mouseUp (WidgetTest::mouseAt (list, { (float) list.scrollbarX + 5.0f, (float) list.getHeight() - 5.0f }));
    flush (list);
    EXPECT_TRUE (listener.words.isEmpty());
    EXPECT_EQ (list.scrollPosition(), 101);
}
