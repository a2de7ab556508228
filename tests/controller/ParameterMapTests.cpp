/*
 * Pins down the parameter table, in which one flat index selects a row and parallel arrays hold
 * that row's kind, group, channel, range, display code and value. The first tests compare chosen
 * rows with literal expectations, push every value of every row through normalise and denormalise,
 * and then feed those two with input outside the range. The last two go through MidiCntrState,
 * which holds such a table as dataOper, to check captions, bounds-checked storing and the packed
 * words queued for the GUI. Each test builds its own table or state.
 */
#include <gtest/gtest.h>

#include "controller/DisplayWords.h"
#include "controller/MidiCntrState.h"

#include <limits>
#include <memory>
#include <vector>

namespace
{
    // The map is about 200 kB: keep it off the test thread's stack.
    std::unique_ptr<DATA_OPER> makeMap()     { return std::make_unique<DATA_OPER>(); }
}

TEST (ParameterMap, RowsOfEveryGroup)
{
    struct Case
    {
        int index, kind, group, subIndex, channel, minimum, maximum, displayCode, initial;
        const char* caption;
    };

    // The first 256 rows are numbered 16 * channel + subIndex, so 16 * 2 + 10 = 42 is channel 2,
    // subIndex 10. The controller rows start at 256 with 128 to a channel, which puts the last at
    // 256 + 128 * 15 + 127 = 2303. Group 26 follows the same pattern from 2346 up to 4393.
    const Case cases[] =
    {
        { 0,            12, 15,   0,  0,   0,  8192, 2200,    0, "216" },
        { 16 * 2 + 10,   1, 15,  10,  2, -96,    24,  108,    0, "210" },
        { 16 * 1 + 11,   2, 15,  11,  1,   1,  8191, 2100,    0, "211" },
        { 16 * 1 + 14,  20, 15,  14,  1,   0,    63,  744,    0, "215" },
        { 16 * 15 + 15, 21, 15,  15, 15,   0,   127, 2102,    0, "217" },
        { 256,          18, 17,   0,  0,   0,   127,    0,    0, "" },
        { 256 + 32,     18, 17,  32,  0,   0,   127,    0,    0, "" },
        { 2303,         18, 17, 127, 15,   0,   127,    0,    0, "" },
        { DATA_OPER::multiNumberIndex, 3, 19,   0,  0,   1,  8191, 2800,    1, "410" },
        { DATA_OPER::modeIndex, 5, 19,   1,  0,   1,     2,  400,    1, "400" },
        { 2309,          7, 19,   5,  0,   1,  2048, 2200,    1, "405" },
        { DATA_OPER::multiHighIndex, 22, 19,   8,  0,   0,    63,  744,    1, "409" },
        { DATA_OPER::multiLowIndex, 23, 19,   9,  0,   0,   127, 2800,    1, "408" },
        { 2314 + 15,    24, 24,   0, 15,   0, 16383,    0, 8192, "" },
        { 2330 + 2,     25, 25,   0,  2,   0,   127,    0,    0, "" },
        { 2346 + 60,    26, 26,  60,  0,   0,   127,    0,    0, "" },
        { 4393,         26, 26, 127, 15,   0,   127,    0,    0, "" },
    };

    const auto map = makeMap();
    EXPECT_EQ (map->values.size(), 4394);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        EXPECT_EQ (map->sendKind[c.index], c.kind);
        EXPECT_EQ (map->parameterGroup[c.index], c.group);
        EXPECT_EQ (map->subIndex[c.index], c.subIndex);
        EXPECT_EQ (map->channel[c.index], c.channel);
        EXPECT_EQ (map->minimum[c.index], c.minimum);
        EXPECT_EQ (map->maximum[c.index], c.maximum);
        EXPECT_EQ (map->displayCode[c.index], c.displayCode);
        EXPECT_EQ (map->values[c.index], c.initial);
        EXPECT_EQ (map->getCaption (c.index), c.caption);
    }

    EXPECT_EQ (map->controller[256 + 128 + 74], 74);

    // Beyond the last row: nothing is read, nothing is written.
    EXPECT_EQ (map->values[4394], 0);
    map->values.set (4394, 5);
    EXPECT_EQ (map->values[4394], 0);
    EXPECT_EQ (map->getCaption (5000), "");
}

// Every value of every row survives value → normalised → value.
TEST (ParameterMap, NormalisationRoundTripsEveryValueOfEveryRow)
{
    const auto map = makeMap();
    long checked = 0;

    for (int index = 0; index < DATA_OPER::numParameters; ++index)
    {
        for (int v = map->minimum[index]; v <= map->maximum[index]; ++v)
        {
            const auto n = map->normalise (index, v);
            // An ASSERT ends the test at the first bad value; an EXPECT could print hundreds of
            // thousands of failures.
            ASSERT_GE (n, 0.0f);
            ASSERT_LE (n, 1.0f);
            ASSERT_EQ (map->denormalise (index, n), v) << "row " << index;
            ++checked;
        }
    }

    // The 16 pitch wheel rows alone hold 16 * 16384 = 262144 values, so a count no higher than
    // that means ranges were empty or cut short and the loop proved little.
    EXPECT_GT (checked, 16L * 16384);
}

TEST (ParameterMap, NormalisationHoldsHostInputToTheRange)
{
    const auto map = makeMap();
    const int level = 42;   // −96 .. 24

    EXPECT_EQ (map->denormalise (level, -0.5f), -96);
    EXPECT_EQ (map->denormalise (level, 7.0f), 24);
    // NaN compares false with every number, so a clamp made of plain comparisons can let it
    // through; the minimum is the result required here.
    EXPECT_EQ (map->denormalise (level, std::numeric_limits<float>::quiet_NaN()), -96);
    EXPECT_EQ (map->normalise (level, 500), 1.0f);
    EXPECT_EQ (map->normalise (level, -500), 0.0f);

    // A tie goes to the even neighbour: half of a span of 1 rounds down.
    EXPECT_EQ (map->denormalise (12, 0.5f), 0);            // solo, 0 .. 1
    // The rounding acts on the offset from the minimum: 0.5 * 1 goes to 0, and 1 + 0 = 1. Rounding
    // the whole value 1.5 to even would give 2.
    EXPECT_EQ (map->denormalise (DATA_OPER::modeIndex, 0.5f), 1);          // mode, 1 .. 2
}

TEST (ParameterMap, CaptionsAndCaptionDescriptions)
{
    MidiCntrState state;

    struct Case { int index; const char* caption; };
    // Notes are captioned counting from 1, so note 60 reads 61, while controller 74 keeps its
    // number.
    const Case cases[] =
    {
        { 10,         "Level" },
        { 16 + 5,     "AUX 1 Out" },
        { 16 + 4,     "Aux 1 Level" },
        { 0,          "RFU" },
        { 256 + 74,   "MIDI 74" },
        { DATA_OPER::modeIndex, "Playing Mode" },
        { DATA_OPER::multiHighIndex, "Multi Bank No" },
        { 2314,       "Pitch Wheel" },
        { 2346 + 60,  "AfterTch. Nt 61" },
        { 4394,       "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (state.GetCapDescription (c.index), c.caption) << c.index;

    // A program's virtual parameter names its controller row.
    state.dataOper.setCaption (256 + 128 + 74, "Cutoff");
    EXPECT_EQ (state.GetCapDescription (256 + 128 + 74), "Cutoff");

    // These take a caption code, not a row index. An unknown code gives "Index n" for the mixer
    // but an empty string for the globals.
    EXPECT_EQ (DATA_OPER::mixerCaption (203), "AUX 1 FXC");
    EXPECT_EQ (DATA_OPER::mixerCaption (214), "Index 214");
    EXPECT_EQ (DATA_OPER::globalCaption (401), "Multi");
    EXPECT_EQ (DATA_OPER::globalCaption (411), "");
}

TEST (ParameterMap, StoringAndDisplayWords)
{
    using namespace DisplayWords;

    MidiCntrState state;

    state.Program_Param_Set (27, 300);
    state.Program_Param_Set (-1, 5);
    state.Program_Param_Set (4394, 5);
    EXPECT_EQ (state.dataOper.values[27], 300);
    // Row 4393 is the last one, so this would show a write to 4394 that had been clamped instead
    // of ignored.
    EXPECT_EQ (state.dataOper.values[4393], 0);

    // A 14-bit data2 runs into the data1 byte.
    state.Internal_Update_MIDI_controls (0xE0, 3, 0, 16383);
    state.Internal_Update_MIDI_controls (0x90, 0, 60, 100);

    std::vector<juce::uint32> words;
    state.guiEventQueue.drain ([&] (juce::uint32 w) { words.push_back (w); });
    // The exact match also shows that the Program_Param_Set calls above queued nothing.
    EXPECT_EQ (words, (std::vector<juce::uint32> { eventWord (pitchBendEvent, 3, 0, 16383), eventWord (noteOnEvent, 0, 0x3C, 0x64) }));
}
