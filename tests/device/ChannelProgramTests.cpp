// Making a program current on a channel: the channel's host parameters from
// the program's bytes, its virtual-parameter record and its controller lists.

#include "BankTestSupport.h"
#include "ProgramTablesSupport.h"
#include "controller/MidiCntrState.h"

#include <thread>

namespace
{
    using programtables::Named;
    using programtables::Assignment;

    constexpr int layerCount = 1;
    constexpr int tableStart = 250 + 318 * layerCount;

    void put16 (juce::MemoryBlock& block, int offset, int value)
    {
        block[offset] = (char) (value >> 8);
        block[offset + 1] = (char) value;
    }

    /** A one-layer program with a name table and an assignment table at
        their place, and the sections carried along after them. */
    juce::MemoryBlock programWithSections (const std::vector<Named>& names, const std::vector<Assignment>& assignments)
    {
        auto program = programtables::makeProgram (names, assignments, layerCount);
        program.append (juce::MemoryBlock (16, true).getData(), 16);
        return program;
    }

    const std::vector<Named> programNames
    {
        { 10, 7, "Cutoff Freq" }, { 15, 9, "Aux One Send" }, { 17, 200, "Insert Drive" }, { 18, 22, "Reverb Time" }
    };

    const std::vector<Assignment> programAssignments
    {
        { 1, 10, 64, 7 },      // Synth
        { 4, 11, 5, 0 },       // bank select, never listed
        { 2, 12, 6, 32 },      // bank select, never listed
        { 3, 13, 7, 7 },       // controller 7 again: listed once, under Synth
        { 0, 14, 8, 9 },       // Global: not listed, does not take 9
        { 2, 15, 9, 9 },       // Aux 1
        { 5, 16, 10, 20 },     // a layer insert: not listed
        { 4, 17, 11, 21 },     // Prg Insert
        { 3, 18, -3, 22 },     // Aux 2
        { 1, 19, 1, 0x80 },    // no controller
    };

    struct ChannelProgram : public ::testing::Test
    {
        ChannelProgram()
        {
            TestDataFolder::clear();
            state = std::make_unique<MidiCntrState>();
        }

        ~ChannelProgram() override
        {
            state.reset();
            TestDataFolder::clear();
        }

        void loadPrograms (const std::map<int, juce::MemoryBlock>& programs)
        {
            loadStore (state->zt3.programBank->store, programObjectType, programs);
        }

        int value (int channel, int slot) const          { return state->dataOper.values[DATA_OPER::channelRow (channel, slot)]; }
        int controllerIndex (int channel, int cc) const  { return 256 + channel * 128 + cc; }
        VinfoP_Class record (int channel) const          { return state->zt3.programEdits[channel]->getVpRecord(); }

        std::vector<std::vector<int>> lists (int channel) const
        {
            const auto held = state->vpHolder.getChannelLists (channel);
            std::vector<std::vector<int>> all;

            for (int list = 0; list < VP_HolderClass::numLists; ++list)
                all.emplace_back (held.controllers[list], held.controllers[list] + held.counts[list]);

            return all;
        }

        std::unique_ptr<MidiCntrState> state;
    };
}

//==============================================================================
TEST_F (ChannelProgram, HostParametersComeFromTheProgramsBytes)
{
    auto program = programWithSections (programNames, programAssignments);
    program[80] = (char) 0xE8;
    program[83] = (char) 0xC0;
    program[108] = 0x03;
    put16 (program, 109, 1);
    program[111] = 0x64;
    program[112] = (char) 0x85;
    put16 (program, 121, 2);
    put16 (program, 133, 0x0103);
    loadPrograms ({ { 300, program } });

    const int channel = 2;
    for (int slot : { 2, 12, 13 })
        state->Program_Param_Set (DATA_OPER::channelRow (channel, slot), 77);

    state->SetVSTPROG (300, channel);

    struct Case { int slot; int expected; };
    const Case cases[] =
    {
        { 0, 1 }, { 1, 1 }, { 3, 2 }, { 4, 100 }, { 5, 0 }, { 6, 0x0103 }, { 7, 5 }, { 8, 1 },
        { 9, 192 }, { 10, -24 }, { 11, 300 }, { 14, 2 }, { 15, 44 },
        { 2, 77 }, { 12, 77 }, { 13, 77 },   // not the program's
    };

    for (auto& c : cases)
        EXPECT_EQ (value (channel, c.slot), c.expected) << "slot " << c.slot;

    EXPECT_EQ (state->currentPrograms[channel], 300);
    EXPECT_EQ (state->zt3.programEdits[channel]->getProgramBlock(), program);
}

TEST_F (ChannelProgram, ControllerListsFromTheProgramsAssignments)
{
    loadPrograms ({ { 5, programWithSections (programNames, programAssignments) } });
    const int channel = 4;
    const int unassigned[] = { 0, 32, 20 };
    std::map<int, juce::String> captionsBefore;

    for (int cc : unassigned)
        captionsBefore[cc] = state->dataOper.getCaption (controllerIndex (channel, cc));

    state->SetVSTPROG (5, channel);

    // Synth, Prg Insert, Aux 1, Aux 2.
    EXPECT_EQ (lists (channel), (std::vector<std::vector<int>> { { 7 }, { 21 }, { 9 }, { 22 } }));

    struct Case { int controller; const char* caption; int value; };
    const Case cases[] =
    {
        { 7, "Cutoff Freq", 64 }, { 9, "Aux One Send", 9 }, { 21, "Insert Drive", 11 }, { 22, "Reverb Time", -3 },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (state->dataOper.getCaption (controllerIndex (channel, c.controller)), c.caption);
        EXPECT_EQ (state->dataOper.values[controllerIndex (channel, c.controller)], c.value);
    }

    // Controllers the program does not list keep the captions they had.
    for (int cc : unassigned)
        EXPECT_EQ (state->dataOper.getCaption (controllerIndex (channel, cc)), captionsBefore[cc]) << cc;

    const auto parsed = record (channel);
    const auto& names = parsed.nameLists[VinfoP_Class::programNames];
    EXPECT_EQ (names.count, 4);
    EXPECT_EQ (names.controllers[2], -1);   // 200: none
    EXPECT_EQ (names.names.size(), 39);
    EXPECT_EQ (parsed.assignmentCount, (int) programAssignments.size());

    // Other channels keep their lists.
    EXPECT_EQ (lists (channel + 1), lists (channel + 2));
}

TEST_F (ChannelProgram, ChoosingTheCurrentProgramAgainChangesNothing)
{
    loadPrograms ({ { 5, programWithSections (programNames, programAssignments) } });
    state->SetVSTPROG (5, 1);
    state->dataOper.setCaption (controllerIndex (1, 7), "renamed");
    state->Program_Param_Set (DATA_OPER::channelRow (1, 10), 55);

    state->SetVSTPROG (5, 1);

    EXPECT_EQ (state->dataOper.getCaption (controllerIndex (1, 7)), "renamed");
    EXPECT_EQ (value (1, 10), 55);

    // Neither do program numbers below 1 nor channels that do not exist.
    for (auto [program, channel] : { std::pair { 0, 1 }, { -4, 1 }, { 5, 16 }, { 5, -1 } })
        state->SetVSTPROG (program, channel);

    EXPECT_EQ (state->currentPrograms[1], 5);
    EXPECT_EQ (state->currentPrograms.size(), 16);
}

TEST_F (ChannelProgram, AProgramWithoutNameTableKeepsThePreviousAssignments)
{
    auto bare = programWithSections ({}, {});
    loadPrograms ({ { 5, programWithSections (programNames, programAssignments) }, { 6, bare } });

    state->SetVSTPROG (5, 0);
    const auto before = lists (0);
    state->SetVSTPROG (6, 0);

    EXPECT_EQ (state->zt3.programEdits[0]->getProgramBlock(), bare);
    EXPECT_EQ (lists (0), before);
    EXPECT_EQ (record (0).assignmentCount, (int) programAssignments.size());
    EXPECT_EQ (record (0).nameLists[VinfoP_Class::programNames].names[0], "Cutoff Freq");
}

TEST_F (ChannelProgram, ChangingAChainBringsItsNamesAndRebuildsTheLists)
{
    loadPrograms ({ { 5, programWithSections (programNames, programAssignments) } });
    state->SetVSTPROG (5, 3);
    const auto before = lists (3);

    // Factory chain 1 has a name table of one entry; an id without a chain leaves the list alone.
    state->SetVSTFXC (1, DATA_OPER::insertChain, 3);
    state->SetVSTFXC (9000, DATA_OPER::aux1Chain, 3);

    const auto parsed = record (3);
    const auto& insert = parsed.nameLists[VinfoP_Class::insertChainNames];
    EXPECT_EQ (insert.count, 1);
    EXPECT_TRUE (insert.names[0].isNotEmpty());
    EXPECT_TRUE (insert.names[1].isEmpty());
    EXPECT_EQ (lists (3), before);

    // A kind that is not a chain does nothing.
    state->SetVSTFXC (1, DATA_OPER::controllerValue, 3);
    EXPECT_EQ (lists (3), before);
}

TEST_F (ChannelProgram, TheNameTableParseStaysInsideTheCopiedTable)
{
    // The table is measured with the low bytes of its count and of each name
    // length; here the high bytes are set too (258 entries, a name of 259).
    auto program = programWithSections ({ { 10, 7, "Cutoff Freq" }, { 15, 9, "abc" } }, programAssignments);
    program[tableStart + 2] = 0x01;
    const int secondEntry = tableStart + 4 + 8 + 11;
    program[secondEntry + 6] = 0x01;
    loadPrograms ({ { 5, program } });

    state->SetVSTPROG (5, 6);

    const auto names = record (6).nameLists[VinfoP_Class::programNames];
    EXPECT_EQ (names.count, 2);
    EXPECT_EQ (names.names[0], "Cutoff Freq");
    EXPECT_EQ (names.names[1], "abc");     // not the assignment table behind it
    EXPECT_TRUE (names.names[2].isEmpty());
    EXPECT_EQ (lists (6)[0], std::vector<int> { 7 });
}

TEST_F (ChannelProgram, FactoryProgramOneOnEveryChannel)
{
    for (int channel = 0; channel < 16; ++channel)
    {
        state->SetVSTPROG (1, channel);
        EXPECT_EQ (state->currentPrograms[channel], 1);
        EXPECT_EQ (value (channel, 11), 1);
    }

    // 16 named parameters and 39 assignments.
    const auto parsed = record (0);
    EXPECT_EQ (parsed.nameLists[VinfoP_Class::programNames].count, 16);
    EXPECT_EQ (parsed.assignmentCount, 39);

    const auto held = state->vpHolder.getChannelLists (0);
    EXPECT_GT (held.counts[0] + held.counts[1] + held.counts[2] + held.counts[3], 0);
    EXPECT_EQ (lists (0), lists (15));
}

TEST_F (ChannelProgram, ReadersSeeWholeRecordsWhileProgramsChangeOnAnotherThread)
{
    auto other = programWithSections ({ { 10, 7, "Other Name One" }, { 15, 9, "Other Name Two" } }, programAssignments);
    loadPrograms ({ { 5, programWithSections (programNames, programAssignments) }, { 6, other } });

    state->SetVSTPROG (6, 0);
    std::atomic<bool> done { false };

    // The MIDI input thread: program changes from the instrument.
    std::thread input ([&]
    {
        for (int i = 0; i < 300; ++i)
            state->SetVSTPROG (5 + (i & 1), 0);

        done = true;
    });

    const juce::StringArray expected { "Cutoff Freq", "Other Name One" };
    int reads = 0;

    // The host and the message thread read captions, records and lists meanwhile.
    while (! done || reads == 0)
    {
        EXPECT_TRUE (expected.contains (state->GetCapDescription (controllerIndex (0, 7))));

        const auto parsed = record (0);
        const auto& names = parsed.nameLists[VinfoP_Class::programNames];
        EXPECT_TRUE (names.count == 2 || names.count == 4);
        EXPECT_TRUE (expected.contains (names.names[0]));

        const auto held = state->vpHolder.getChannelLists (0);
        EXPECT_EQ (held.counts[0], 1);
        EXPECT_EQ (held.controllers[0][0], 7);
        ++reads;
    }

    input.join();
}
