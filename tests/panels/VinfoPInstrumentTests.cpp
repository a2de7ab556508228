// The virtual-parameter table over the factory programs of a processor
// connected to the emulated instrument: edits reach the instrument as exact
// controller sequences and the channel's program as exact bytes.

#include "VinfoPTestSupport.h"
#include "plugin/ConnectedProcessor.h"

using namespace connected;
using namespace vinfop;

namespace
{
    // Channels count from 0 here, so every channel message of these tests starts with the status
    // byte 0xB0 + 2 = 0xB2.
    constexpr int instrumentChannel = 2;          // MIDI channel 3
    constexpr juce::uint8 controlChange = 0xB0 + instrumentChannel;

    // Puts the table over the state of the connected processor and lets a scripted menu answer its
    // clicks. A test opens the table on a program, makes edits with choose(), and compares the
    // bytes the instrument received with the bytes of the channel's program.
    struct VinfoPOnInstrument : public ConnectedProcessor
    {
        // The order matters: the processor must be open before a program can be set, and the table
        // is built once the channel has its program. The menu comes last because it is installed
        // on the finished table.
        void openTable (int program)
        {
            open();
            showProgram (program);
            table = VinfoPclass::buildAsMainWindowShowsIt (cntr(), instrumentChannel, 1028, 730);
            menu.installOn (*table);
        }

        ~VinfoPOnInstrument() override
        {
            // Members are destroyed in reverse order, so without this the menu would go before the
            // table it was installed on. The processor's state belongs to the base class and
            // outlives both.
            table.reset();
        }

        /** Makes a factory program current on the channel, as a program change does. */
        void showProgram (int program)
        {
            cntr().SetVSTPROG (program, instrumentChannel);
            // A failed ASSERT returns from this helper alone, not from the test that called it.
            ASSERT_EQ (cntr().currentPrograms[instrumentChannel], program);
        }

        /** Stores a hand-made program in an empty slot of the bank, for a program change to choose. */
        void storeProgram (int program, const juce::MemoryBlock& bytes)
        {
            // A program block begins with its 20 name bytes. The store takes name and content
            // separately, so the block is split here, and the check below confirms that the store
            // joins them again unchanged.
            cntr().zt3.programBank->store.SetItemWithName (program, juce::MemoryBlock (static_cast<const char*> (bytes.getData()) + 20,
                                                                                       bytes.getSize() - 20),
                                                           juce::MemoryBlock (bytes.getData(), 20));
            ASSERT_EQ (cntr().zt3.programBank->store.GetItem (program), bytes);
        }

        /** Five assignments that no name table names. */
        static juce::MemoryBlock programWithoutNames()
        {
            // The -1 in the second entry gives the table an assignment without a value, which it
            // shows as "---".
            return makeProgram ({}, { { 1, 101, 10, 40 }, { 1, 102, -1, 41 }, { 4, 103, 30, 42 }, { 2, 104, 40, 43 },
                                      { 3, 105, 50, 44 } });
        }

        static constexpr int handMadeProgram = 3000;    // an empty slot of the factory bank

        ObjProgramEditClass& edit()  { return *cntr().zt3.programEdits[instrumentChannel]; }
        vptGrid& grid()              { return *table->grid; }

        void scrollToEnd()           { wheel (grid(), -1.0f, 40); }

        /** Chooses a value for a cell through its menu; returns what reached the instrument. */
        std::vector<Bytes> choose (int row, int column, int value)
        {
            // Clearing first means the returned messages belong to this edit alone. The menu's
            // answer must be set before the click, since the click is what opens the menu. The
            // cell has to be in view, so tests scroll before choosing in row 38.
            instrument.clearReceived();
            menu.choice = value;
            clickCell (grid(), row, column);
            settle();
            EXPECT_TRUE (waitForOutputDelivered());
            return receivedWithoutSentinel();
        }

        std::unique_ptr<VinfoPclass> table;
        ScriptedMenu menu;
    };
}

//==============================================================================
TEST_F (VinfoPOnInstrument, FactoryProgramOneEditsOfRow38)
{
    openTable (1);
    ASSERT_EQ (edit().get_Item_Count_VP(), 39);
    scrollToEnd();

    // The field number is what the instrument is sent, and the byte in the entry lies one further
    // on: value is field 1 in byte 2, controller is field 2 in byte 3. A value may be -1, for
    // none, while a controller starts at 1.
    struct Case { int column; int value; int field; int minimum; int byteInEntry; std::string shown; };
    const Case cases[] =
    {
        { vptGrid::valueColumn,      64, 1, -1, 2, "64" },
        { vptGrid::controllerColumn, 21, 2,  1, 3, "# 21" },
    };

    for (auto& c : cases)
    {
        const auto sent = choose (38, c.column, c.value);

        EXPECT_EQ (menu.minimum, c.minimum);
        EXPECT_EQ (menu.maximum, 127);
        // The address carries the field at both ends and the row as its fourth number, so the
        // controller edit of row 38 is addressed as 2, 0, 9, 38, 2, with 21 as its value.
        EXPECT_EQ (hexLines (sent), hexLines (editSequence (controlChange, { (juce::uint8) c.field, 0, 9, 38, (juce::uint8) c.field }, c.value)));
        EXPECT_EQ (assignmentByte (cntr(), instrumentChannel, 38, c.byteInEntry), c.value);
        EXPECT_EQ (grid().getCaption (38, c.column).toStdString(), c.shown);
    }

    // Value 64 travels as 0x40 0x40.
    EXPECT_EQ (editSequence (controlChange, { 1, 0, 9, 38, 1 }, 64)[5], (Bytes { controlChange, 118, 0x40 }));
    EXPECT_EQ (editSequence (controlChange, { 1, 0, 9, 38, 1 }, 64)[6], (Bytes { controlChange, 119, 0x40 }));
}

TEST_F (VinfoPOnInstrument, OnlyTheBoundBytesOfTheProgramChange)
{
    openTable (1);
    // A copy taken before the edit, to compare with byte by byte. The position of the written byte
    // is worked out from it too.
    const auto before = edit().getProgramBlock();
    const BoundedBytes bytes (before);

    choose (5, vptGrid::valueColumn, 100);

    const auto after = edit().getProgramBlock();
    // Equal sizes make one index valid in both blocks in the loop below.
    ASSERT_EQ (after.getSize(), before.getSize());

    const auto written = ProgramLayout::assignmentByte (bytes, 5, 2);
    for (size_t i = 0; i < before.getSize(); ++i)
    {
        if ((juce::int64) i != written)
        {
            // ASSERT ends the test at the first stray byte instead of reporting each one.
            ASSERT_EQ (after[i], before[i]) << "byte " << i;
        }
    }

    EXPECT_EQ ((juce::uint8) after[(size_t) written], 100);
}

TEST_F (VinfoPOnInstrument, NoWriteAfterTheChannelChangedToAProgramWithFewerEntries)
{
    // The edit of row 38 binds the value control to that row. The binding stays when the channel
    // then changes to a program of five entries, where row 38 no longer exists.
    openTable (1);
    scrollToEnd();
    choose (38, vptGrid::valueColumn, 10);

    storeProgram (handMadeProgram, programWithoutNames());
    showProgram (handMadeProgram);
    ASSERT_LT (edit().get_Item_Count_VP(), 39);
    const auto before = edit().getProgramBlock();

    // The still bound control reports a new value: the row is past the count now.
    table->valueControl->setValue (20, false, false);
    // Lets a late change arrive before the comparison, which would otherwise pass without having
    // tested anything.
    settle();

    EXPECT_EQ (edit().getProgramBlock(), before);
}

TEST_F (VinfoPOnInstrument, AThirtyTwoLayerProgramEditsTheByteItsRowShows)
{
    openTable (908);
    const auto program = edit().getProgramBlock();
    ASSERT_EQ (BoundedBytes (program).u8 (60), 32);

    const int count = edit().get_Item_Count_VP();
    ASSERT_GT (count, 0);
    // Takes the last entry but stays within the first fifteen rows, as the table is not scrolled
    // here: 39 entries would give row 14, and 5 entries row 4.
    const int row = juce::jmin (count, 15) - 1;

    const int original = assignmentByte (cntr(), instrumentChannel, row, 2);
    // Differs from the stored value, so that a missing write cannot pass unnoticed.
    const int value = original == 77 ? 78 : 77;
    choose (row, vptGrid::valueColumn, value);

    EXPECT_EQ (assignmentByte (cntr(), instrumentChannel, row, 2), value);
    EXPECT_EQ (grid().getCaption (row, vptGrid::valueColumn), juce::String (value));

    // The byte lies in the table that starts at 10425, not one further on.
    const auto edited = edit().getProgramBlock();
    EXPECT_EQ ((juce::uint8) edited[(size_t) ProgramLayout::assignmentByte (BoundedBytes (program), row, 2)], value);
}

TEST_F (VinfoPOnInstrument, AProgramWithoutNamesAfterProgramOneShowsItsOwnEntries)
{
    openTable (1);
    // Program 1 must name this row, or the empty names expected at the end would not show that its
    // names were dropped.
    const auto nameOfRowZero = grid().getCaption (0, vptGrid::nameColumn);
    EXPECT_NE (nameOfRowZero, "");

    storeProgram (handMadeProgram, programWithoutNames());
    showProgram (handMadeProgram);
    const auto program = edit().getProgramBlock();
    const BoundedBytes bytes (program);
    const int count = edit().get_Item_Count_VP();
    ASSERT_EQ (count, 5);

    // Runs over all rows of the grid, not just the five entries, so that rows left over from
    // program 1 would show up.
    for (int row = 0; row < vptGrid::numRows; ++row)
    {
        // Bytes are read as signed, so a stored 0xFF is -1 and counts as no value.
        const auto entry = [&] (int b) { return bytes.s8 (ProgramLayout::assignmentByte (bytes, row, b)); };
        const bool shown = row < count;

        // Row 1, for example, is expected to read "102", "# 41" and "---", and row 5 and those
        // after it to be empty.
        EXPECT_EQ (grid().getCaption (row, vptGrid::entryIdColumn), shown ? juce::String (entry (1)) : "") << row;
        EXPECT_EQ (grid().getCaption (row, vptGrid::controllerColumn), shown ? "# " + juce::String (entry (3)) : "") << row;
        EXPECT_EQ (grid().getCaption (row, vptGrid::valueColumn),
                   shown ? (entry (2) < 0 ? "---" : juce::String (entry (2))) : "") << row;

        // The program names nothing: program 1's names are not shown for it.
        EXPECT_EQ (grid().getCaption (row, vptGrid::nameColumn), "") << row;
    }
}

//==============================================================================
TEST_F (VinfoPOnInstrument, ExitAsksToCloseWithTheChannelsProgram)
{
    openTable (1);
    const int parameter = DATA_OPER::channelRow (instrumentChannel, DATA_OPER::programSlot);

    // Program 0 means no program and is reported as 1; the other numbers pass through unchanged,
    // even 8191, an empty slot.
    struct Case { int program; int reported; };
    const Case cases[] = { { 0, 1 }, { 1, 1 }, { 908, 908 }, { 8191, 8191 } };

    for (auto& c : cases)
    {
        // Written straight into the parameter table without a program change, since the exit
        // button reports the number found there.
        cntr().dataOper.values.set (parameter, c.program);
        auto* exit = table->buttons[2];
        exit->mouseDown (WidgetTest::mouseAt (*exit, { 10.0f, 10.0f }));
        exit->mouseUp (WidgetTest::mouseAt (*exit, { 10.0f, 10.0f }));

        // One word per click: 13 from bit 48, 11 from bit 20, the channel from bit 16 and the
        // program below it. Program 908 on channel 2 gives 0x2038C in the low 20 bits.
        EXPECT_EQ (takeWords (*table), std::vector<juce::uint64> { (13ull << 48) | (11ull << 20)
                                                                   | ((juce::uint64) instrumentChannel << 16)
                                                                   | (juce::uint64) c.reported }) << c.program;
    }
}

TEST_F (VinfoPOnInstrument, ParkedAndShownAgainTheTableKeepsItsState)
{
    openTable (1);
    wheel (grid(), -1.0f, 5);
    // With nothing chosen, the click still selects the cell and binds the value control, but edits
    // nothing.
    menu.choice = ZT3Class::noMenuChoice;
    clickCell (grid(), 8, vptGrid::controllerColumn);
    settle();
    takeWords (*table);

    table->park();
    EXPECT_FALSE (table->isVisible());
    EXPECT_FALSE (table->shown);
    // Parking moves the table far outside the window and shrinks it, so showFor() has to be given
    // its area again.
    EXPECT_EQ (table->getBounds(), juce::Rectangle<int> (-4000, -3000, 50, 50));

    table->showFor (instrumentChannel, VinfoPclass::areaInMainWindow (1028, 730));
    EXPECT_TRUE (table->isVisible());
    EXPECT_TRUE (table->shown);
    EXPECT_EQ (grid().scrollPosition, 5);
    EXPECT_EQ (grid().firstVisibleRow, 5);
    EXPECT_EQ (grid().selectedRow, 8);
    EXPECT_EQ (grid().selectedColumn, (int) vptGrid::controllerColumn);
    // The control's binding is the row and the field number, here row 8 and field 2 for the
    // controller column.
    EXPECT_EQ (table->valueControl->tpn113, 8);
    EXPECT_EQ (table->valueControl->tpn114, 2);

    // The binding still edits the same entry.
    instrument.clearReceived();
    // Set on the control itself, without a new click, so the edit can reach row 8 only through the
    // binding kept while parked.
    table->valueControl->setValue (33, false, false);
    settle();
    ASSERT_TRUE (waitForOutputDelivered());
    EXPECT_EQ (hexLines (receivedWithoutSentinel()), hexLines (editSequence (controlChange, { 2, 0, 9, 8, 2 }, 33)));
    EXPECT_EQ (assignmentByte (cntr(), instrumentChannel, 8, 3), 33);
}
