// Names of a channel's virtual parameters: name-table text, the name of an
// assignment's parameter, and the names of the instrument's controls.

#include <gtest/gtest.h>

#include "device/VinfoP_Class.h"

#include <limits>
#include <vector>

namespace
{
    void fillList (VinfoP_Class::NameList& list, std::vector<int> ids, std::vector<const char*> names)
    {
        for (size_t i = 0; i < ids.size(); ++i)
            list.parameterIds.set ((int) i, ids[i]);

        for (size_t i = 0; i < names.size(); ++i)
            list.names.set ((int) i, names[i]);

        list.count = (int) ids.size();
    }

    // A program whose parameter 7 is also named by its insert chain.
    struct ValueTextChannelRecord  : public ::testing::Test
    {
        ValueTextChannelRecord()
        {
            fillList (record.nameLists[VinfoP_Class::programNames],     { 5, 7 },  { "Cutoff", "Reso" });
            fillList (record.nameLists[VinfoP_Class::insertChainNames], { 7, 9 },  { "Drive", "Mix" });
            fillList (record.nameLists[VinfoP_Class::aux2ChainNames],   { 11 },    { "Room" });

            const int assigned[] = { 7, 9, 42, 11 };

            for (int i = 0; i < 4; ++i)
                record.assignmentIds.set (i, assigned[i]);

            record.assignmentCount = 4;
        }

        VinfoP_Class record;
    };
}

TEST_F (ValueTextChannelRecord, AssignmentIsNamedByTheFirstListThatHoldsItsParameter)
{
    EXPECT_EQ (record.Description_Info (0), "Reso");    // program before insert chain
    EXPECT_EQ (record.Description_Info (1), "Mix");
    EXPECT_EQ (record.Description_Info (2), "");        // no list names parameter 42
    EXPECT_EQ (record.Description_Info (3), "Room");

    // Only a list's first `count` entries belong to it.
    record.nameLists[VinfoP_Class::programNames].count = 1;
    EXPECT_EQ (record.Description_Info (0), "Drive");

    record.assignmentCount = 0;
    EXPECT_EQ (record.Description_Info (1), "");
}

TEST_F (ValueTextChannelRecord, IndexOutsideTheAssignmentsAsksForParameterZero)
{
    EXPECT_EQ (record.Description_Info (1000), "");
    EXPECT_EQ (record.Description_Info (-1), "");

    // A list whose count runs past its stored ids holds id 0 there; its name is
    // the name at that position, when the list has one.
    auto& aux1 = record.nameLists[VinfoP_Class::aux1ChainNames];
    aux1.parameterIds.clearQuick();
    aux1.parameterIds.add (3);
    aux1.names.set (1, "Past the ids");
    aux1.count = 65535;

    EXPECT_EQ (record.Description_Info (1000), "Past the ids");
    EXPECT_EQ (record.Description_Info (-7), "Past the ids");

    aux1.names.clear();
    EXPECT_EQ (record.Description_Info (1000), "");
}

TEST (ValueTextVirtualParameter, NewRecordHasEmptyListsOf39Rows)
{
    const VinfoP_Class record;

    for (auto& list : record.nameLists)
    {
        EXPECT_EQ (list.count, 0);
        EXPECT_EQ (list.parameterIds.size(), 39);
        EXPECT_EQ (list.controllers.size(), 39);
        EXPECT_EQ (list.names.size(), 39);
    }

    EXPECT_EQ (record.assignmentIds.size(), 39);
    EXPECT_EQ (record.assignmentCount, 0);
    EXPECT_EQ (record.workBlock.getSize(), 100u);
}

TEST (ValueTextVirtualParameter, NameTextSkipsALeadingLengthByteAndNonTextBytes)
{
    struct Case
    {
        std::vector<unsigned char> bytes;
        int position, length;
        const char* expected;
    };

    const Case cases[] =
    {
        { { 0x05, 'A', 'B', 0x00, 'C' }, 0, 3,  "AB" },
        { { 0x05, 'A', 'B', 0x00, 'C' }, 0, 4,  "ABC" },
        { { 'N', 'a', 'm', 'e' },        0, 4,  "Name" },       // 'N' is text: not stepped over
        { { 0x0e, 'X' },                 0, 1,  "X" },          // 14 is below 15
        { { 0x0f, 'X' },                 0, 2,  "\x0fX" },      // 15 is not, and is a character
        { { 0x80, 'X', 'Y' },            0, 2,  "XY" },         // 0x80 reads as negative
        { { 'a', 0xc3, 0xa9, 0x7f, 'b' }, 0, 5, "a\x7f" "b" },  // bytes 128-255 dropped
        { { 0x02, 'L', 'o', 'n', 'g' },  0, 40, "Long" },       // stops at the end of the block
        { { 0x02, 'L', 'o' },            1, 2,  "Lo" },
        { { 'A', 'B' },                  0, 0,  "" },
        { { 'A', 'B' },                  0, -3, "" },
        { { 'A', 'B' },                  2, 1,  "" },           // position at the end
        { { 'A', 'B' },                  -1, 2, "" },
        { {},                            0, 5,  "" }
    };

    for (auto& c : cases)
    {
        const juce::MemoryBlock block (c.bytes.data(), c.bytes.size());
        EXPECT_EQ (VinfoP_Class::getString (block, c.position, c.length), juce::String (c.expected))
            << "position " << c.position << " length " << c.length;
    }
}

TEST (ValueTextVirtualParameter, ControllersAreNamedByTheInstrumentsControls)
{
    struct Case { int number; const char* expected; };

    const Case cases[] =
    {
        { 1, "MOD WHEEL" }, { 12, "KNOB 6" }, { 29, "VARIATION" }, { 66, "SW.PEDAL 1b/2a" },
        { 73, "KNOB 2" }, { 94, "SWITCH 15" }, { 3, "CONTROLLER #3" }, { 127, "CONTROLLER #127" },
        { 128, "Description" }, { 129, "CC# 129" }, { -1, "NONE" }, { std::numeric_limits<int>::min(), "NONE" }
    };

    for (auto& c : cases)
        EXPECT_EQ (VinfoP_Class::Description_Control_ZT4 (c.number), juce::String (c.expected)) << c.number;
}
