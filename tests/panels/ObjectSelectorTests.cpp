// The six object selectors: their members' data, layout, filters, keypad,
// knob and OK, and a keymap received from the instrument in the keymap list.

#include "SelectorTestSupport.h"
#include "device/TransferTestSupport.h"
#include "panels/AlgSelClass.h"
#include "panels/KmpSelClass.h"
#include "panels/PatInSelClass.h"
#include "panels/PatShSelClass.h"
#include "panels/PatVlSelClass.h"
#include "panels/SelectorLayout.h"
#include "panels/SngSelClass.h"

using namespace seltest;

namespace
{
    // What one selector is expected to do. The tests run the same steps for each entry, so a new
    // selector needs just another line in the table.
    struct Member
    {
        const char* name;
        // Builds the selector behind its base class, so that one loop can handle all the panel
        // classes.
        std::function<std::unique_ptr<ObjSelPanel> (MidiCntrState&)> make;
        // panelCode is what the state records while the panel is shown, parkedX the x it has when
        // hidden, and categoryButtons the number of its buttons with ids 100 to 120.
        int panelCode, storeType, parkedX, categoryButtons;
        // Counted from the layout's origin, which moves with the panel's width, not from the
        // panel's corner.
        juce::Point<int> lcdOffset;
    };

    // Turns a panel class into a plain function, which the table can store as its make entry.
    template <typename Panel>
    std::unique_ptr<ObjSelPanel> makePanel (MidiCntrState& state)    { return ObjSelPanel::buildAsMainWindowShowsIt<Panel> (state); }

    const Member members[] =
    {
        { "algorithms",         makePanel<AlgSelClass>,   116, algorithmObjectType, -3100, 0,  { 160, 44 } },
        { "keymaps",            makePanel<KmpSelClass>,   118, keymapObjectType, -3300, 21, { 160, 44 } },
        { "intonation tables",  makePanel<PatInSelClass>, 119, intonationTableObjectType, -3400, 0,  { 160, 44 } },
        { "shift patterns",     makePanel<PatShSelClass>, 120, shiftPatternObjectType, -3900, 0,  { 160, 44 } },
        { "velocity patterns",  makePanel<PatVlSelClass>, 121, velocityPatternObjectType, -3500, 21, { 160, 44 } },
        { "songs",              makePanel<SngSelClass>,   124, songObjectType, -3700, 0,  { 116, 30 } },
    };

    /** Stores objects in a list store: (id, category byte) pairs. */
    void storeObjects (DataMBHolderClass& store, std::initializer_list<std::pair<int, int>> objects)
    {
        for (auto [id, category] : objects)
        {
            // The object's bytes go in without their 20 name bytes, while categoryOffset counts
            // those too; hence the 20 taken off below. The offset must lie from 20 to 219 to fall
            // inside this block.
            juce::MemoryBlock bytes (200, true);
            bytes[(size_t) (store.categoryOffset - 20)] = (char) category;
            const auto name = juce::String ("Object ") + juce::String (id);
            juce::MemoryBlock nameBytes (20, true);
            // Just the characters are copied, so the rest of the 20 bytes stays zero. A name must
            // not be longer than that; "Object 4100" takes 11.
            nameBytes.copyFrom (name.toRawUTF8(), 0, (size_t) name.length());
            store.SetItemWithName (id, bytes, nameBytes);
        }
    }

    // Holds the state alone. Each test makes its panel as a local, which is gone before the
    // destructor below takes the state away.
    struct ObjectSelectors  : public ::testing::Test
    {
        ObjectSelectors()
        {
            TestDataFolder::clear();
            state = std::make_unique<MidiCntrState>();
        }

        ~ObjectSelectors() override
        {
            state.reset();
            TestDataFolder::clear();
        }

        std::unique_ptr<MidiCntrState> state;
    };
}

TEST_F (ObjectSelectors, EachMemberShowsItsStoreRecordsItsCodeAndParksAtItsPlace)
{
    for (auto& m : members)
    {
        auto panel = m.make (*state);
        // The objects are stored after the panel is built, so the two rows expected below show
        // that showFor reads the store. Id 5 is a factory object and 4100 a user one.
        storeObjects (*state->zt3.storeFor (m.storeType), { { 5, 0 }, { 4100, 1 } });
        // Stands for the panel open before this one; showFor has to move it to previousPanelCode.
        state->currentPanelCode = 113;

        panel->showFor (3, 4100, stripArea);

        EXPECT_EQ (state->currentPanelCode, m.panelCode) << m.name;
        EXPECT_EQ (state->previousPanelCode, 113) << m.name;

        // Laid out again for a new size, it stays the only panel it was: closing restores the one before.
        panel->ShowMe (16, 152, 1100, 600);
        EXPECT_EQ (state->previousPanelCode, 113) << m.name;
        // Back to the size that the LCD position below is worked out for.
        panel->ShowMe (16, 152, 996, 558);
        ASSERT_NE (panel->list, nullptr) << m.name;
        EXPECT_EQ (panel->list->rowCount(), 2) << m.name;
        EXPECT_EQ (panel->list->idInRow (panel->list->selectedRow()), 4100) << m.name;
        // The layout is 950 wide and centred: (996 - 950) / 2 = 23, so the LCD stands at x = 183,
        // or at 139 for songs.
        EXPECT_EQ (panel->lcd->getPosition(), juce::Point<int> ((996 - 950) / 2, 0) + m.lcdOffset) << m.name;
        EXPECT_EQ (panel->lcd->name, "Nam") << m.name;

        // The highlight of the requested object is reported with the store's type and the channel.
        flush (*panel->list);
        // Checked with ASSERT because the next line reads the first word.
        ASSERT_EQ (panel->queue.size(), 1) << m.name;
        EXPECT_EQ (panel->queue[0], SelectionMessage::build (14, m.storeType, m.storeType, 3, 4100)) << m.name;

        int categories = 0;
        // Ids 100 to 120 are the category buttons, at most 21; the bank buttons lie outside this
        // range.
        for (auto* b : panel->filterList)
            categories += b->id >= 100 && b->id <= 120 ? 1 : 0;
        EXPECT_EQ (categories, m.categoryButtons) << m.name;

        panel->hideAndPark();
        // Parking twice must not save the parking place as the bounds to return to.
        panel->hideAndPark();
        EXPECT_EQ (panel->savedBounds, stripArea) << m.name;
        EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (m.parkedX, -3000, 50, 50)) << m.name;
        EXPECT_FALSE (panel->shown) << m.name;
    }
}

TEST_F (ObjectSelectors, FilterButtonsGiveTheirModeAndArgument)
{
    struct Case { int id, selectionType, mode, argument; };
    // Ids below 100 give mode 1 with the id itself as argument, and 200 gives mode 4. Category
    // buttons give their id less 100, so 120 gives 20. Their mode depends on the selection type:
    // 103 gives mode 2 with type 1 or 133, but mode 5 with types 0 and 6.
    const Case cases[] = {
        { 0,   133, 1, 0 },  { 1, 133, 1, 1 },   { 33, 133, 1, 33 },  { 200, 133, 4, 0 },
        { 100, 133, 2, 0 },  { 120, 164, 2, 20 }, { 103, 0, 5, 3 },    { 103, 1, 2, 3 }, { 103, 6, 5, 3 },
    };

    for (auto& c : cases)
        EXPECT_EQ (ObjSelPanel::filterOfButton (c.id, c.selectionType), std::make_pair (c.mode, c.argument))
            << c.id << " with type " << c.selectionType;
}

TEST_F (ObjectSelectors, FilterAndCategoryButtonsListTheirObjectsAndMoveTheLight)
{
    KmpSelClass panel (*state);
    // Category 3 holds an object of each bank, 5 and 4100, so a category filter can be told apart
    // from a bank filter.
    storeObjects (*state->zt3.storeFor (keymapObjectType), { { 5, 3 }, { 6, 4 }, { 4100, 3 } });
    panel.showFor (0, 0, stripArea);

    // Reads the list anew at each call, so every check sees the rows after the latest button.
    auto listed = [&panel]
    {
        std::vector<int> ids;
        for (int row = 0; row < panel.list->rowCount(); ++row)
            ids.push_back (panel.list->idInRow (row));
        return ids;
    };

    auto& factory = buttonWithText (panel.filterList, "FACTORY");
    auto& category3 = buttonWithText (panel.filterList, "Cat 3");

    press (factory);
    EXPECT_EQ (listed(), (std::vector<int> { 5, 6 }));
    press (buttonWithText (panel.filterList, "USER"));
    EXPECT_EQ (listed(), (std::vector<int> { 4100 }));
    press (category3);
    // The category replaces the USER filter and is not combined with it: factory object 5 is back
    // in the list.
    EXPECT_EQ (listed(), (std::vector<int> { 5, 4100 }));
    EXPECT_TRUE (category3.lit);
    EXPECT_FALSE (factory.lit);
    press (buttonWithText (panel.filterList, "ALL"));
    EXPECT_EQ (listed(), (std::vector<int> { 5, 6, 4100 }));
    EXPECT_FALSE (category3.lit);
}

TEST_F (ObjectSelectors, KeypadTypesAndEnterChoosesAListedId)
{
    SngSelClass panel (*state);
    storeObjects (*state->zt3.storeFor (songObjectType), { { 12, 0 }, { 1234, 0 } });
    panel.showFor (0, 0, stripArea);
    // Showing the panel may leave words of its own, so they are delivered and dropped before the
    // keys are tried.
    flush (*panel.list);
    panel.queue.clearQuick();

    struct Case { const char* typed; const char* shown; };
    // A fifth digit is ignored, and so is a 0 with nothing before it, while the 0 in 10 counts.
    const Case cases[] = { { "1", "1" }, { "12", "12" }, { "123", "123" }, { "1234", "1234" }, { "12345", "1234" },
                           { "0", "" }, { "10", "10" } };

    for (auto& c : cases)
    {
        // Digits are added to what is already typed, so each case starts from an empty entry.
        press (buttonWithText (panel.keypadList, "Clear"));
        typeDigits (panel.keypadList, c.typed);
        // Without a digit typed the LCD is not in insert mode, and what it shows then is no typed
        // number; that counts as empty here.
        EXPECT_EQ (panel.lcd->insertMode ? panel.lcd->shownNumber() : juce::String(), c.shown) << c.typed;
    }

    press (buttonWithText (panel.keypadList, "Clear"));
    typeDigits (panel.keypadList, "1234");
    press (buttonWithText (panel.keypadList, "Enter"));
    flush (*panel.list);
    EXPECT_EQ (kindsAndValues (panel.queue), (std::vector<std::pair<int, int>> { { 14, 1234 }, { 7, 1234 } }));

    // An id no object has, and Clear then Enter: nothing chosen, every object listed.
    panel.queue.clearQuick();
    press (buttonWithText (panel.filterList, "FACTORY"));
    press (buttonWithText (panel.keypadList, "Clear"));
    typeDigits (panel.keypadList, "77");
    press (buttonWithText (panel.keypadList, "Enter"));
    press (buttonWithText (panel.keypadList, "Clear"));
    press (buttonWithText (panel.keypadList, "Enter"));
    flush (*panel.list);
    EXPECT_TRUE (panel.queue.isEmpty());
    EXPECT_EQ (panel.list->rowCount(), 2);

    // A typed id the filter hides is chosen all the same, with every object listed.
    press (buttonWithText (panel.filterList, "USER"));
    // Makes sure that the filter really hides song 12 before it is typed.
    ASSERT_EQ (panel.list->rowCount(), 0);
    typeDigits (panel.keypadList, "12");
    press (buttonWithText (panel.keypadList, "Enter"));
    flush (*panel.list);
    // Enter finds the song although no row held it: the list first goes back to every object, then
    // the row of 12 is highlighted (14) and chosen (7).
    EXPECT_EQ (kindsAndValues (panel.queue), (std::vector<std::pair<int, int>> { { 14, 12 }, { 7, 12 } }));
    EXPECT_EQ (panel.list->rowCount(), 2);
}

TEST_F (ObjectSelectors, OkQueuesExactlyTheCloseWord)
{
    PatInSelClass panel (*state);
    panel.showFor (0, 0, stripArea);

    press (*panel.okButton);
    // The word has 0x0D in its second highest byte and zeros elsewhere, so it carries no object
    // id. It does not come from the list, so the list needs no flush.
    EXPECT_EQ (panel.queue, (juce::Array<juce::uint64> { 0x000D000000000000ull }));
    press (*panel.okButton);
    // Each press adds a word; the panel does not empty the queue itself, that is left to whoever
    // reads it.
    EXPECT_EQ (panel.queue.size(), 2);
}

TEST_F (ObjectSelectors, KnobAndStepKeysStepOnlyToASelectedRow)
{
    PatShSelClass panel (*state);
    panel.showFor (2, 0, stripArea);
    flush (*panel.list);

    // An empty list: a step would choose the stale id of no row.
    panel.dataKnob->direction = 1;
    // Calls the knob's listeners before it returns, so the step is done by the next line. The
    // direction has to be set first, because the listener reads it.
    panel.dataKnob->sendSynchronousChangeMessage();
    press (*panel.stepUpButton);
    flush (*panel.list);
    EXPECT_TRUE (panel.queue.isEmpty());

    storeObjects (*state->zt3.storeFor (shiftPatternObjectType), { { 7, 0 }, { 9, 0 } });
    // The list is filled when the panel is shown, so the new objects need another show. It also
    // selects 7, and the word for that is dropped below.
    panel.showFor (2, 7, stripArea);
    flush (*panel.list);
    panel.queue.clearQuick();

    panel.dataKnob->direction = 1;
    panel.dataKnob->sendSynchronousChangeMessage();
    flush (*panel.list);
    // One step from 7 leads to the next row, 9, which is highlighted and then chosen.
    EXPECT_EQ (kindsAndValues (panel.queue), (std::vector<std::pair<int, int>> { { 14, 9 }, { 7, 9 } }));

    // At the end the step keeps the row and chooses it again.
    panel.queue.clearQuick();
    press (*panel.stepUpButton);
    flush (*panel.list);
    EXPECT_EQ (kindsAndValues (panel.queue), (std::vector<std::pair<int, int>> { { 7, 9 } }));
}

// The main window listens to the panel, not to its list: a row the user
// chooses reaches it as the panel's own broadcast, with the words in order.
TEST_F (ObjectSelectors, AChosenRowIsPassedOnToWhoeverListensToThePanel)
{
    // Counts the calls it gets, in the place of the window that would read the panel's queue.
    struct MainWindow  : public juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override   { ++told; }
        int told = 0;
    } mainWindow;

    storeObjects (*state->zt3.storeFor (shiftPatternObjectType), { { 7, 0 }, { 9, 0 } });
    PatShSelClass panel (*state);
    panel.addChangeListener (&mainWindow);
    panel.showFor (2, 7, stripArea);
    flush (*panel.list);
    flush (panel);
    panel.queue.clearQuick();
    mainWindow.told = 0;

    press (*panel.stepUpButton);
    // The order matters: delivering the list's message is what makes the panel queue the words and
    // broadcast in turn, so the panel's own message can be flushed only after that.
    flush (*panel.list);
    flush (panel);

    // Two words arrive with a single call, as change messages still waiting are merged into one. A
    // listener therefore has to read the whole queue each time.
    EXPECT_EQ (mainWindow.told, 1);
    EXPECT_EQ (kindsAndValues (panel.queue), (std::vector<std::pair<int, int>> { { 14, 9 }, { 7, 9 } }));
    panel.removeChangeListener (&mainWindow);
}

TEST_F (ObjectSelectors, ButtonsLandAtHomePlusOriginAfterRepeatedShowsAndAResize)
{
    PatVlSelClass panel (*state);
    panel.showFor (0, 0, stripArea);

    // The places after the first show, keyed by button. This relies on later shows moving the same
    // button objects and not building new ones.
    std::map<VuxBut*, juce::Point<int>> firstPlaces;
    for (auto* list : { &panel.filterList, &panel.keypadList })
        for (auto* b : *list)
            firstPlaces[b] = b->getPosition();

    panel.showFor (0, 0, stripArea);
    // At 1200 wide the origin is (1200 - 950) / 2 = 125, at 996 it is 23. If a show added its
    // origin to the present position and not to the home position, the buttons would end up
    // elsewhere.
    panel.ShowMe (16, 152, 1200, 700);
    panel.ShowMe (16, 152, 996, 558);

    const auto origin = juce::Point<int> ((996 - 950) / 2, 0);

    for (auto& [button, place] : firstPlaces)
    {
        EXPECT_EQ (button->getPosition(), place) << button->text;
        EXPECT_EQ (button->getPosition(), juce::Point<int> (button->homeX, button->homeY) + origin) << button->text;
    }

    // With an origin of 23 the knob stands at x = 677 and key "1" at 807.
    EXPECT_EQ (panel.dataKnob->getBounds(), juce::Rectangle<int> (origin.x + 654, 30, 120, 120));
    EXPECT_EQ (buttonWithText (panel.keypadList, "1").getBounds(), juce::Rectangle<int> (origin.x + 784, 28, 44, 34));
}

// Where the panel holds the layout, nothing scrolls and the list gives up rows
// to end inside it; where it does not, the content scrolls with the list at
// its full height, and OK stands beside the view. OK is inside the panel at
// every size.
TEST_F (ObjectSelectors, ListAndOkStayInReachAtEverySize)
{
    AlgSelClass panel (*state);
    panel.showFor (0, 0, stripArea);
    const auto& page = panel.scrolledArea;

    struct Case { int w, h; bool scrolls; int listHeight; };
    // 476 is the list's full height, which even 1201 x 920 does not exceed. At 996 wide a height
    // of 250 still holds the layout, with a list of 114, while 200 scrolls. At 600 wide even 300
    // scrolls, so too little width is enough to bring that about.
    const Case cases[] = { { 996, 558, false, 422 }, { 420, 120, true, 476 }, { 1201, 920, false, 476 },
                           { 600, 300, true, 156 }, { 996, 250, false, 114 }, { 996, 200, true, 476 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        panel.ShowMe (16, 152, c.w, c.h);
        const auto ok = panel.okButton->getBounds();
        EXPECT_TRUE (panel.getLocalBounds().contains (ok)) << ok.toString();
        EXPECT_EQ (page.scrolls(), c.scrolls);
        // Without scrolling OK lies over the page's area as part of the layout; with scrolling it
        // stands clear of the view, so the content cannot carry it away.
        EXPECT_EQ (page.getBounds().intersects (ok), ! c.scrolls) << ok.toString();
        EXPECT_EQ (panel.list->getHeight(), c.listHeight);
        // Measured against the content and not the view, since a scrolled list may reach far below
        // what is visible.
        EXPECT_LE (panel.list->getBottom(), page.content.getHeight() - SelectorLayout::closingMargin);
    }
}

//==============================================================================
namespace
{
    // Adds nothing to the transfer fixture; it gives the test below a suite name of its own.
    struct KeymapFromTheInstrument  : public TransferTesting::Fixture {};
}

TEST_F (KeymapFromTheInstrument, IsListedByTheKeymapSelector)
{
    // 4096 is the first id above the factory range, so the keymap arrives as a user object.
    server.putObject (keymapObjectType, 4096, "Stretched", TransferTesting::patternBytes (300, 3));

    openPanel (keymapObjectType);
    start ("4096", "4096");
    // The selector is built only after the transfer has ended, since it lists what the store holds
    // when it is shown.
    ASSERT_TRUE (runUntilEnded());

    KmpSelClass selector (*state);
    selector.showFor (0, 4096, stripArea);

    ASSERT_EQ (selector.list->rowCount(), 1);
    EXPECT_EQ (selector.list->idInRow (0), 4096);
    EXPECT_EQ (selector.list->selectedRow(), 0);
    // Trailing blanks are cut off before comparing, so padding of the stored name does not matter.
    EXPECT_EQ (state->zt3.storeFor (keymapObjectType)->GetObjName (4096).trimEnd(), "Stretched");
}
