// Single-byte edits of a channel's program: in place, within the program, and
// for an assignment only where the program's own layout puts one.

#include "BankTestSupport.h"

#include "ProgramTablesSupport.h"
#include "device/ProgramLayout.h"

namespace
{
    // A program of `layers` layers whose name table holds `blocks` entries of
    // 3 text bytes, then an assignment table declaring `declared` entries of
    // which `stored` are present; entry r holds bytes (r, 10 + r, 20 + r, 30 + r).
    juce::MemoryBlock programWithEntries (int layers, int blocks, int declared, int stored)
    {
        const std::vector<programtables::Named> names ((size_t) blocks, { 1, 0, "abc" });
        std::vector<programtables::Assignment> assignments;

        for (int r = 0; r < stored; ++r)
            assignments.push_back ({ r, 10 + r, 20 + r, 30 + r });

        // The header carries `declared` while only `stored` entries follow, which allows a table
        // that claims more entries than the program holds.
        return programtables::makeProgram (names, assignments, layers, declared);
    }
}

TEST (ProgramEditWrites, AssignmentBytesAreWrittenOnlyWhereTheLayoutPutsThem)
{
    struct Case
    {
        const char* what;
        int layers, blocks, declared, stored;
        int entry, byteInEntry;
        bool written;
    };

    // Only bytes 2 and 3 of an entry can be written. Three entries make a table of 4 + 3 x 4 = 16
    // bytes, which is treated as holding none; 0x8005 has its sign bit set and reads as negative.
    // With 6 declared and 5 stored, entry 5 is within the count but starts where the program ends.
    const Case cases[] =
    {
        { "value of the first entry",           1, 2, 5, 5,  0, 2, true },
        { "controller of the last entry",       3, 0, 5, 5,  4, 3, true },
        { "32-layer program",                   32, 1, 6, 6, 5, 2, true },
        { "entry at the count",                 1, 2, 5, 5,  5, 2, false },
        { "negative entry",                     1, 2, 5, 5, -1, 2, false },
        { "id byte",                            1, 2, 5, 5,  1, 1, false },
        { "sub-system byte",                    1, 2, 5, 5,  1, 0, false },
        { "byte past the entry",                1, 2, 5, 5,  1, 4, false },
        { "table of 19 bytes or less",          1, 2, 3, 3,  0, 2, false },
        { "entry past the program's end",       1, 2, 6, 5,  5, 2, false },
        { "negative count",                     1, 0, 0x8005, 5, 0, 2, false },
    };

    for (auto& c : cases)
    {
        const auto program = programWithEntries (c.layers, c.blocks, c.declared, c.stored);
        ObjProgramEditClass edit;
        edit.setProgramBlock (juce::MemoryBlock (program));

        // -2 is stored as its low byte, 0xFE.
        EXPECT_EQ (edit.setAssignmentByte (c.entry, c.byteInEntry, -2), c.written) << c.what;

        auto expected = program;
        // The offset is asked for only on accepted rows, so the copy is indexed only where the
        // layout has a writable byte.
        if (c.written)
            expected[(size_t) ProgramLayout::assignmentByte (BoundedBytes (program), c.entry, c.byteInEntry)] = (char) 0xFE;

        // Comparing the whole program also shows that a refused write changed nothing and an
        // accepted one touched a single byte.
        EXPECT_EQ (edit.getProgramBlock(), expected) << c.what;
    }
}

TEST (ProgramEditWrites, TheEntryByteOfAThirtyTwoLayerProgramFollowsItsTableAt10425)
{
    const auto program = programWithEntries (32, 2, 4, 4);
    ObjProgramEditClass edit;
    edit.setProgramBlock (juce::MemoryBlock (program));

    ASSERT_TRUE (edit.setAssignmentByte (2, 2, 99));

    // 10425, the name table's 4 + 2 x 11 bytes, the table header, two entries, byte 2.
    const auto written = 10425 + 4 + 22 + 4 + 8 + 2;
    // The sum is 10465, where entry 2 held 20 + 2 = 22 before the write.
    EXPECT_EQ ((int) (juce::uint8) edit.getProgramBlock()[written], 99);
    EXPECT_EQ (ProgramLayout::assignmentByte (BoundedBytes (program), 2, 2), written);
}

TEST (ProgramEditWrites, SingleBytesStayInsideTheProgram)
{
    ObjProgramEditClass edit;
    edit.setProgramBlock (filledBlock (10, 1));

    struct Case { juce::int64 offset; bool written; };
    // The offset is 64 bits wide: 1 << 40 has its low 32 bits clear, so narrowed to 32 bits it
    // would become offset 0 and be accepted. Offset 9 is the last of the ten bytes.
    const Case cases[] = { { 0, true }, { 9, true }, { 10, false }, { -1, false }, { 1LL << 40, false } };

    for (auto& c : cases)
        EXPECT_EQ (edit.setProgramByte (c.offset, 7), c.written) << c.offset;

    auto expected = filledBlock (10, 1);
    expected[0] = 7;
    expected[9] = 7;
    EXPECT_EQ (edit.getProgramBlock(), expected);

    ObjProgramEditClass empty;
    // With no program set, even offset 0 lies past the end.
    EXPECT_FALSE (empty.setProgramByte (0, 7));
    EXPECT_FALSE (empty.setAssignmentByte (0, 2, 7));
}
