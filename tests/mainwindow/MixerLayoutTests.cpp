// The mixer panel on its own: where it puts its parts, how it writes a
// program's number, name and icon, and what it ignores.

#include "MixerTestSupport.h"

using namespace mixertest;

namespace
{
    // A mixer is built straight on a processor, without editor, host or instrument, and its parts
    // are inspected after direct calls. Program_Changing and showParameter bring values to the
    // controls, while Action writes a clamped value to the row and shows it. Clicks travel the
    // other way, from a slot's own queue to the mixer's. The processor is declared before the
    // mixer that points to it, so it is destroyed after it.
    struct MixerPanel : public ::testing::Test
    {
        VareskAudioProcessor processor;
        ChMixerComp mixer { &processor };
        DATA_OPER& map = processor.cntrState.dataOper;
    };
}

TEST_F (MixerPanel, StripsAreCentredUnderAnEightyEightPixelHeader)
{
    struct Case { int width, offset; };
    // The offset is half of what the width has beyond 974, rounded down, and 0 below that: 975
    // gives 1 / 2 = 0, 976 gives 1 and 996 gives 22 / 2 = 11.
    const Case cases[] = { { 944, 0 }, { 972, 0 }, { 973, 0 }, { 974, 0 }, { 975, 0 }, { 976, 1 }, { 996, 11 }, { 1006, 16 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        mixer.SetPosition (16, 64, c.width, 646);

        EXPECT_EQ (mixer.horizontalOffset, c.offset);
        EXPECT_EQ (mixer.getBounds(), juce::Rectangle<int> (16, 64, c.width, 646));
        // A panel narrower than the strips scrolls them: the row is as wide as they are.
        EXPECT_EQ (mixer.header->getBounds(), juce::Rectangle<int> (c.offset, 0, juce::jmax (c.width, ChMixerComp::stripsWidth), 88));

        // Strips are 58 wide at a pitch of 61, so the last one ends 61 * 15 + 58 = 973 pixels from
        // the offset. Their height does not follow the panel: 88 + 582 = 670 runs past the bottom
        // of a panel 646 high, which cuts them off.
        for (int ch : { 0, 7, 15 })
            EXPECT_EQ (mixer.strips[ch]->getBounds(), juce::Rectangle<int> (c.offset + 61 * ch, 88, 58, 582));
    }

    // The program panel's form: the header row alone.
    mixer.placeHeaderRowOnly (16, 64, 996);
    EXPECT_EQ (mixer.getHeight(), 88);
    EXPECT_EQ (mixer.header->getBounds(), juce::Rectangle<int> (11, 0, 996, 88));
}

TEST_F (MixerPanel, StripsHoldTheirControlsAtTheirPlaces)
{
    struct Case { int slot; juce::Rectangle<int> bounds; int style, minimum, maximum; const char* caption; };
    // A control's slot is also the offset of its row within the channel's 16 rows, so the fader of
    // strip 2 shows row 2 * 16 + 10 = 42.
    const Case cases[] =
    {
        { 0,  { 2, 2, 54, 26 },     202, 0, 8192, "Insert" },
        { 1,  { 12, 40, 34, 14 },   203, 0, 1, "" },
        { 2,  { 36, 64, 14, 12 },   101, 0, 1, "" },
        { 3,  { 2, 82, 54, 26 },    202, 0, 8192, "Aux 1" },
        { 4,  { 2, 110, 54, 60 },   3, 0, 100, "" },
        { 5,  { 12, 170, 34, 11 },  203, 0, 1, "" },
        { 6,  { 2, 190, 54, 26 },   202, 0, 8192, "Aux 2" },
        { 7,  { 2, 218, 54, 60 },   3, 0, 120, "" },
        { 8,  { 12, 278, 34, 14 },  203, 0, 1, "" },
        { 9,  { 2, 294, 54, 76 },   3, -64, 64, "Pan" },
        { 10, { 14, 388, 42, 164 }, 4, -96, 24, "" },
    };

    for (int ch : { 0, 2, 15 })
    {
        auto& strip = *mixer.strips[ch];
        ASSERT_EQ (strip.controls.size(), (int) std::size (cases));
        EXPECT_EQ (strip.controlCount, 14);
        EXPECT_EQ (strip.meter->getBounds(), juce::Rectangle<int> (8, 406, 5, 109));
        EXPECT_EQ (strip.categoryLabel->getBounds(), juce::Rectangle<int> (0, 565, 58, 18));

        for (auto& c : cases)
        {
            SCOPED_TRACE (c.slot);
            auto& vc = control (mixer, ch, c.slot);
            EXPECT_EQ (vc.getBounds(), c.bounds);
            EXPECT_EQ (vc.style, c.style);
            EXPECT_EQ (vc.minValue, c.minimum);
            EXPECT_EQ (vc.maxValue, c.maximum);
            EXPECT_EQ (vc.caption, c.caption);
            // id, channel and objType are the fields by which the words given to Action name a
            // control: word (7, 10, 15, 2, v) is the fader of strip 2.
            EXPECT_EQ (vc.id, c.slot);
            EXPECT_EQ (vc.channel, ch);
            EXPECT_EQ (vc.objType, 15);
            EXPECT_FALSE (vc.hoverReports);
            EXPECT_TRUE (vc.isVisible());
            EXPECT_EQ (vc.listeners.size(), 1);
            EXPECT_EQ (vc.listeners[0], static_cast<VuxContListener*> (&mixer));
            const auto labels = c.style == 203 ? juce::StringArray ("PRG", "PRE", "POST") : juce::StringArray();
            EXPECT_EQ (vc.valueNames, labels);
        }
    }

    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ (mixer.header->slots[ch]->getBounds(), juce::Rectangle<int> (61 * ch, 18, 58, 70));
}

TEST (MixerNameSlot, ProgramNamesSplitIntoTwoLines)
{
    struct Case { const char* name; const char* line1; const char* line2; };
    // Names of up to nine characters, and names without a blank, stay on one line. Longer ones
    // break at the first blank, or at the second when the first word is as short as EP. The blank
    // at the break is dropped, while padding at the end stays.
    const Case cases[] =
    {
        { "Piano",                 "Piano",            "" },             // short
        { "Bright Pi",             "Bright Pi",        "" },             // nine characters stay whole
        { "GrandPianoBrightHall",  "GrandPianoBrightHall", "" },         // no blank
        { "Standard Grand",        "Standard",         "Grand" },
        { "Stage Piano Warm",      "Stage",            "Piano Warm" },   // first word of five
        { "EP 1 Classic Tine",     "EP 1",             "Classic Tine" }, // short first word: second blank
        { "EP Classical",          "EP",               "Classical" },    // short first word, no second blank
        { "Standard Grand      ",  "Standard",         "Grand      " },  // a padded name field
    };

    NameSlot slot (NameSlot::programSlot, 0);

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        slot.FilterText (c.name);
        EXPECT_EQ (slot.nameLine1, c.line1);
        EXPECT_EQ (slot.nameLine2, c.line2);
    }
}

TEST (MixerNameSlot, CategoryBytesChooseTheIconCell)
{
    struct Case { int category, subCategory, column, row; };
    // The column is not simply the category: 5 goes to column 9, 7 to 17 and 8 to 7. Nor is the
    // row simply the sub-category less one: 1/3 gives row 2, but 2/3 gives row 3 and 1/5 gives row
    // 0.
    const Case cases[] =
    {
        { 0, 3, 0, 0 },   { 1, 1, 1, 0 },   { 1, 3, 1, 2 },  { 1, 5, 1, 0 },  { 2, 3, 2, 3 },  { 2, 4, 2, 0 },
        { 3, 2, 3, 1 },   { 4, 4, 4, 3 },   { 5, 3, 9, 0 },  { 6, 0, 10, 0 }, { 7, 2, 17, 0 }, { 8, 1, 7, 0 },
        { 9, 4, 13, 0 },  { 10, 2, 16, 0 }, { 13, 2, 13, 1 }, { 14, 1, 14, 0 }, { 17, 1, 17, 1 }, { 20, 3, 20, 0 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.category) + "/" + juce::String (c.subCategory));
        EXPECT_EQ (NameSlot::iconArea (c.category, c.subCategory), juce::Rectangle<int> (100 * c.column, 50 * c.row, 100, 50));
    }

    // Beyond the sheet's 21 columns and 5 rows nothing is drawn, and a byte
    // that was negative on the instrument lands there too.
    for (auto pair : { std::pair<int, int> { 21, 0 }, { 30, 2 }, { 240, 0 }, { 22, 5 } })
        EXPECT_TRUE (NameSlot::iconArea (pair.first, pair.second).isEmpty());
}

TEST_F (MixerPanel, ProgramNumbersHaveAtLeastFourDigits)
{
    struct Case { int program; const char* text; };
    const Case cases[] = { { 7, "0007" }, { 123, "0123" }, { 4096, "4096" }, { 12345, "12345" } };

    for (auto& c : cases)
    {
        // The row tells the channel, here 5 * 16 plus the program slot, and the number written is
        // the one passed in. Padding only lengthens, so 12345 keeps its five digits.
        mixer.Program_Changing (DATA_OPER::channelRow (5, DATA_OPER::programSlot), c.program);
        EXPECT_EQ (mixer.header->slots[5]->numberText, c.text);
    }
}

TEST_F (MixerPanel, ProgramChangingShowsTheChannelsEditObject)
{
    // A name with bytes that are no characters, and a block long enough for the category bytes.
    juce::MemoryBlock program (40, true);
    // Exactly 20 bytes, the length of the name field. The 0xC8 byte does not reach the shown name,
    // while 0x01 does, and the first blank still parts Bright from Pad.
    program.copyFrom ("Bright\xC8 Pad\x01Str     ", 0, 20);
    // Bytes 30 and 31 hold the category and sub-category.
    program[30] = 5;
    program[31] = 2;
    processor.cntrState.zt3.programEdits[3]->setProgramBlock (std::move (program));
    // Written straight to the map, so the strip can show these values only if Program_Changing
    // reads the channel's rows itself.
    map.values.set (DATA_OPER::channelRow (3, 10), -12);
    map.values.set (DATA_OPER::channelRow (3, 9), 20);

    // 77 supplies only the number; name and category come from the block set above, whatever the
    // bank holds under 77.
    mixer.Program_Changing (DATA_OPER::channelRow (3, DATA_OPER::programSlot), 77);

    auto& slot = *mixer.header->slots[3];
    EXPECT_EQ (slot.numberText, "0077");
    EXPECT_EQ (slot.nameLine1, "Bright");
    EXPECT_EQ (slot.nameLine2, "Pad\x01Str     ");
    EXPECT_EQ (slot.category, 5);
    EXPECT_EQ (slot.subCategory, 2);
    EXPECT_EQ (mixer.strips[3]->categoryLabel->categoryText, "STR/PADS");
    EXPECT_EQ (control (mixer, 3, 10).value, -12);
    EXPECT_EQ (control (mixer, 3, 10).valueText, "-12 dB");
    EXPECT_EQ (control (mixer, 3, 9).valueText, "R: 20");

    // Blocks too short for the category bytes show category 0.
    for (size_t size : { (size_t) 0, (size_t) 12, (size_t) 30, (size_t) 31 })
    {
        SCOPED_TRACE ((int) size);
        juce::MemoryBlock shortBlock (size, true);
        if (size > 0)
            shortBlock.fillWith ('A');
        // 31 bytes is the edge case: byte 30 exists and gives category 2, byte 31 does not, so the
        // sub-category falls back to 0. At 30 bytes or fewer both do.
        if (size == 31)
            shortBlock[30] = 2;
        processor.cntrState.zt3.programEdits[3]->setProgramBlock (std::move (shortBlock));

        mixer.Program_Changing (DATA_OPER::channelRow (3, DATA_OPER::programSlot), 9);
        EXPECT_EQ (slot.category, size == 31 ? 2 : 0);
        EXPECT_EQ (slot.subCategory, 0);
        // The name takes at most 20 bytes: 12 letters from a block of 12, but 20 from a block of
        // 30.
        EXPECT_EQ (slot.nameLine1 + slot.nameLine2, juce::String::repeatedString ("A", juce::jmin (20, (int) size)));
    }
}

TEST_F (MixerPanel, WordsAndRowsOutsideTheMixerChangeNothing)
{
    showAll (mixer, processor);
    const auto before = shownState (mixer);
    const auto valuesBefore = [this] { std::vector<int> v; for (int i = 0; i < 256; ++i) v.push_back (map.values[i]); return v; }();

    // Rows outside 0-255, rows of other groups, slots without a control.
    for (int row : { -1, 256, 256 + 10, DATA_OPER::multiNumberIndex, DATA_OPER::modeIndex, 4393, 4394, 100000 })
    {
        mixer.Parameter_Changing (row, 5);
        mixer.Program_Changing (row, 5);
        mixer.showParameter (row, 5);
    }

    for (int row : { 12, 13, 14, 15, DATA_OPER::channelRow (2, DATA_OPER::programLowSlot) })
        mixer.showParameter (row, 1);

    // Action: slots of 16 and more would alias another channel's rows; other
    // kinds, and words not to be applied, do nothing.
    const juce::uint64 ignored[] =
    {
        word (1, 16, 15, 2, 5),  word (7, 26, 15, 1, 1),  word (1, 0xFFFF, 15, 0, 3),
        word (1, 11, 15, 2, 300), word (1, 12, 15, 2, 1),  word (1, 15, 15, 2, 3),
        word (2, 10, 15, 2, 5),  word (6, 2, 15, 2, 1),   word (12, 0, 0, 2, 0),
    };

    // Slot 16 on channel 2 would compute row 2 * 16 + 16 = 48, the insert slot of channel 3, and
    // slot 26 on channel 1 would compute row 42, the level of channel 2.
    for (auto w : ignored)
        mixer.Action (w, true);

    mixer.Action (word (1, 10, 15, 2, 5), false);
    mixer.Action (word (7, 1, 15, 2, 1), false);

    EXPECT_EQ (shownState (mixer), before);

    for (int i = 0; i < 256; ++i)
        EXPECT_EQ (map.values[i], valuesBefore[(size_t) i]) << i;

    EXPECT_TRUE (mixer.widgetEvents.isEmpty());
}

TEST_F (MixerPanel, ActionClampsToTheRowsRange)
{
    struct Case { juce::uint64 word; int row, value; };
    // Row 42 is channel 2, slot 10, with the range -96 to 24, so 500 becomes 24 and -500 becomes
    // -96; kinds 1 and 7 are clamped alike.
    const Case cases[] =
    {
        { word (7, 10, 15, 2, 500),   42, 24 },
        { word (1, 10, 15, 2, -500),  42, -96 },
        { word (1, 9, 15, 4, 70),     73, 64 },
        { word (7, 3, 15, 6, 4097),   99, 4097 },    // a user chain, within the parameter's range
        { word (7, 0, 15, 6, 9000),   96, 8192 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.row);
        mixer.Action (c.word, true);
        EXPECT_EQ (map.values[c.row], c.value);
        EXPECT_EQ (control (mixer, c.row / 16, c.row % 16).value, c.value);
    }

    EXPECT_TRUE (mixer.widgetEvents.isEmpty());
}

TEST_F (MixerPanel, ClicksOnProgramSlotsQueueOneWordOnRelease)
{
    auto& slot = *mixer.header->slots[2];

    slot.mouseDown (WidgetTest::mouseAt (slot, { 10.0f, 10.0f }));
    EXPECT_TRUE (slot.pressed);
    slot.dispatchPendingMessages();
    EXPECT_TRUE (mixer.widgetEvents.isEmpty());

    slot.mouseUp (WidgetTest::mouseAt (slot, { 10.0f, 10.0f }));
    EXPECT_FALSE (slot.pressed);

    // The release puts the word in the slot's own queue; dispatching its change message moves the
    // word to the mixer's queue, and the mixer then broadcasts in turn. The counter must therefore
    // exist before the dispatch.
    WidgetTest::ChangeCounter panelBroadcasts (mixer);
    slot.dispatchPendingMessages();
    panelBroadcasts.flush();

    EXPECT_EQ (mixer.widgetEvents, (WidgetEventQueue { word (12, 0, 11, 2, 0) }));
    EXPECT_TRUE (slot.widgetEvents.isEmpty());
    EXPECT_EQ (panelBroadcasts.count, 1);

    // A category label has no listener: its click leaves nothing behind.
    mixer.widgetEvents.clear();
    auto& label = *mixer.strips[2]->categoryLabel;
    click (label);
    label.dispatchPendingMessages();
    EXPECT_TRUE (mixer.widgetEvents.isEmpty());
    EXPECT_TRUE (label.widgetEvents.isEmpty());
}

TEST_F (MixerPanel, MetersFollowLouderNotesOnly)
{
    auto& meter = *mixer.strips[4]->meter;

    mixer.showNote (4, 0);
    EXPECT_TRUE (meter.isTimerRunning()) << "velocity 0 at level 0 still restarts the decay";
    EXPECT_EQ (meter.getTimerInterval(), 60);

    mixer.showNote (4, 100);
    EXPECT_EQ (meter.level, 100);

    // Stopping the timer by hand makes a restart visible: a quieter note must leave it stopped,
    // while an equally loud one starts it again and keeps the level at 100.
    meter.stopTimer();
    mixer.showNote (4, 50);
    EXPECT_EQ (meter.level, 100);
    EXPECT_FALSE (meter.isTimerRunning());

    mixer.showNote (4, 100);
    EXPECT_TRUE (meter.isTimerRunning());

    for (int channel : { -1, 16, 300 })
        mixer.showNote (channel, 127);

    for (auto* strip : mixer.strips)
        EXPECT_EQ (strip->meter->level, strip->channelIndex == 4 ? 100 : 0);
}

TEST (MixerFactoryPrograms, EveryFactoryProgramShowsMixerValuesInsideTheirRanges)
{
    VareskAudioProcessor processor;
    auto& state = processor.cntrState;
    const auto& map = state.dataOper;

    const auto factory = state.zt3.programBank->store.PopulateBanks (1, 0);
    // Without this, an empty list would let the loop pass with nothing checked.
    ASSERT_GT (factory.size(), 1000);

    for (auto id : factory)
    {
        // Loading into channel 0 makes row and slot number the same, since its rows start at 0.
        state.SetVSTPROG (id, 0);

        for (int slot = 0; slot <= 10; ++slot)
        {
            const auto v = map.values[slot];
            ASSERT_TRUE (v >= map.minimum[slot] && v <= map.maximum[slot]) << "program " << id << " slot " << slot << ": " << v;
        }
    }
}
