// Edges of the value texts: where each scale and list starts and stops, the
// printed precision of the fractional scales, and raw values or codes far
// outside anything the instrument sends.

#include <gtest/gtest.h>

#include "device/ParDes.h"
#include "device/ZT3Class.h"

#include <cmath>
#include <limits>
#include <utility>

namespace
{
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr int intMax = std::numeric_limits<int>::max();

    juce::String tenths (long long t)   // t / 10 with one digit after the point
    {
        return juce::String (t / 10) + "." + juce::String (t % 10);
    }

    juce::String withoutTrailingZero (long long t)   // t / 10, ".0" dropped
    {
        return t % 10 == 0 ? juce::String (t / 10) : tenths (t);
    }

    juce::String fixedFromInteger (long long units, int places)   // units / 10^places
    {
        const long long scale = places == 3 ? 1000 : 100;
        return juce::String (units / scale) + "." + juce::String (units % scale).paddedLeft ('0', places);
    }
}

//==============================================================================
// Expected texts from integer arithmetic: a formatter that prints a binary
// fraction with a long tail, or rounds a tie the wrong way, shows here.
TEST (ValueTextBounds, FractionalScalesPrintInTheirStatedPrecision)
{
    for (int v = 0; v <= 151; ++v)
    {
        juce::String expected;

        if (v >= 25 && v <= 34)       expected = fixedFromInteger (50 + 5 * (v - 25), 3);
        else if (v >= 35 && v <= 44)  expected = fixedFromInteger (10 + (v - 35), 2);
        else if (v >= 45 && v <= 59)  expected = fixedFromInteger (20 + 2 * (v - 45), 2);
        else if (v >= 60)             expected = fixedFromInteger (50 + 5 * (v - 60), 2);
        else                          continue;   // 0-24 come from the instrument's own list

        EXPECT_EQ (ParDes::SCE_EQWidth (v), expected) << "EQ width " << v;
    }

    for (int v = 0; v <= 99; ++v)
        EXPECT_EQ (ParDes::SCE_228ms (v), withoutTrailingZero (v) + " mS") << "short time " << v;

    for (int v = 0; v <= 84; ++v)
    {
        const long long t = v <= 39 ? 10 + v : (v <= 64 ? 50 + 2 * (v - 40) : 100 + 5 * (v - 65));
        EXPECT_EQ (ParDes::SCE_EQRatio (v), withoutTrailingZero (t) + ":1") << "ratio " << v;
    }

    for (int v = 0; v <= 20; ++v)
        EXPECT_EQ (ParDes::PEPPORTO (v), tenths (10 + 2 * v) + " Key/s") << "portamento " << v;

    for (int v = 21; v <= 22; ++v)
        EXPECT_EQ (ParDes::PEPPORTO (v), tenths (50 + 3 * (v - 20)) + " Key/s") << "portamento " << v;

    for (int v = -95; v <= 127; ++v)
    {
        const auto half = juce::String (std::abs (v) / 2) + (v % 2 != 0 ? ".5" : ".0");
        EXPECT_EQ (ParDes::FXF_Gain (v), (v < 0 ? "-" : "") + half + " dB") << "gain " << v;
    }
}

TEST (ValueTextBounds, FrequencyTableIsEqualTemperedFromNote10)
{
    for (int i = 1; i < ParDes::numFrequencies; ++i)
    {
        const auto hz = 440.0 * std::pow (2.0, (i + 10 - 69) / 12.0);
        EXPECT_EQ (ParDes::frequencyHz (i), (int) std::lround (hz)) << "entry " << i;
    }

    EXPECT_EQ (ParDes::frequencyHz (0), 14);
    EXPECT_EQ (ParDes::frequencyHz (-1), 0);
    EXPECT_EQ (ParDes::frequencyHz (ParDes::numFrequencies), 0);
}

//==============================================================================
// Each list formatter maps exactly its range: the first and last value land on
// the right entries, and the values just outside give the empty text.
TEST (ValueTextBounds, ListFormattersCoverExactlyTheirRange)
{
    struct Case
    {
        const char* name;
        ParDes::Formatter format;
        int first;
        const char* firstText;
        int last;
        const char* lastText;
        const char* belowText;    // the text of first - 1; last + 1 always gives the empty text
    };

    const Case cases[] =
    {
        { "SEP_Status",       ParDes::SEP_Status,       1, "Muted",              6,   "Solo",                "" },
        { "MSF_Destin",       ParDes::MSF_Destin,       1, "LOCAL",              7,   "USB_MIDI+MIDI+LOCAL", "" },
        { "SEP_BankMode",     ParDes::SEP_BankMode,     0, "---",                4,   "M3611",               "" },
        { "SEP_NoteMap",      ParDes::SEP_NoteMap,      0, "OFF",                12,  "Constant",            "" },
        { "SEP_VelCurve",     ParDes::SEP_VelCurve,     1, "Linear",             9,   "Rvrs Crossfade",      "" },
        { "SEP_RSyncType",    ParDes::SEP_RSyncType,    0, "-----",              10,  "Stop Wait",           "" },
        { "SEP_PadControl",   ParDes::SEP_PadControl,   0, "Switches",           32,  "CC Seq Zone 16",      "" },
        { "SEP_InputChannel", ParDes::SEP_InputChannel, 0, "None",               34,  "Any M",               "" },
        { "SEP_ArpSyncTo",    ParDes::SEP_ArpSyncTo,    0, "First Riff/Sng/Arp", 35,  "First Arp",           "" },
        { "SEP_FXChnRT",      ParDes::SEP_FXChnRT,      0, "PRG",                2,   "PRE",                 "" },
        { "SEP_RSyncZone",    ParDes::SEP_RSyncZone,    0, "First Available",    35,  "First Arp Avl",       "" },
        { "SEP_InpCh",        ParDes::SEP_InpCh,        1, "1 Local + MIDI",     34,  "Any MIDI",            "None" },
        { "SCE_228ms",        ParDes::SCE_228ms,        0, "0 mS",               255, "230 mS",              "" },
        { "SCE_3000ms",       ParDes::SCE_3000ms,       0, "0 mS",               255, "3000 mS",             "" },
        { "SCE_EQWidth",      ParDes::SCE_EQWidth,      0, "0.010",              151, "5.05",                "" },
        { "SCE_EQRatio",      ParDes::SCE_EQRatio,      0, "1:1",                89,  "INF",                 "" },
        { "PEP1VelTrk",       ParDes::PEP1VelTrk,       -118, "-5300 ct",        123, "7200 ct",             "-5200 ct" },
        { "PEPPORTO",         ParDes::PEPPORTO,         0, "1.0 Key/s",          127, "3000.0 Key/s",        "0.8 Key/s" }
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (c.format (c.first), juce::String (c.firstText)) << c.name;
        EXPECT_EQ (c.format (c.last), juce::String (c.lastText)) << c.name;
        EXPECT_EQ (c.format (c.first - 1), juce::String (c.belowText)) << c.name << " below its range";
        EXPECT_EQ (c.format (c.last + 1), juce::String()) << c.name << " above its range";
    }
}

TEST (ValueTextBounds, ControllerNameListsFallBackByRange)
{
    struct Case { ParDes::Formatter format; int value; const char* expected; };

    const Case cases[] =
    {
        { ParDes::SEP_ModDest, -1, "NONE" },         { ParDes::SEP_ModDest, -2, "MIDI -2" },
        { ParDes::SEP_ModDest, 3, "MIDI 3" },        { ParDes::SEP_ModDest, 127, "Mono OFF" },
        { ParDes::SEP_ModDest, 163, "Unused" },      { ParDes::SEP_ModDest, 181, "ChIntKey" },
        { ParDes::SEP_ModDest, 182, "" },            { ParDes::SEP_ModDest, intMin, "MIDI -2147483648" },
        { ParDes::PEPModControl, -1, "OFF" },        { ParDes::PEPModControl, 0, "OFF" },
        { ParDes::PEPModControl, 38, "MIDI 38" },    { ParDes::PEPModControl, 127, "ON" },
        { ParDes::PEPModControl, 132, "GHiKey" },    { ParDes::PEPModControl, 133, "" },
        { ParDes::PEPModControl, 251, "" },          { ParDes::PEPModControl, 252, "Roll Off" },
        { ParDes::PEPModControl, 255, "Soft Pd+ MW" }, { ParDes::PEPModControl, 256, "" }
    };

    for (auto& c : cases)
        EXPECT_EQ (c.format (c.value), juce::String (c.expected)) << "value " << c.value;
}

//==============================================================================
// Raw values come from the instrument's bytes and the host; none of them may
// overflow a computation or read outside a table.
TEST (ValueTextBounds, ExtremeValuesAndUnknownCodesGiveDefinedTexts)
{
    const ZT3Class codec;

    struct Case { int code; int value; const char* expected; };

    const Case cases[] =
    {
        { intMin, intMin, "-2147483648" },          // below 100: the plain number
        { -7, 3, "3" },
        { 107, intMin, "L: 2147483648" },           // negating the lowest int
        { 324, intMax, "Channel 2147483648" },      // adding one to the highest
        { 744, intMax, "Bank 2147483648" },
        { 118, intMin, "-2147483744 dB" },
        { 131, intMin, "Switch" },
        { 387, intMin, "-2147483649 dB" },
        { 132, intMax, "G 178956969" },
        { 777, intMin, "-178956971" },              // no letter for a negative remainder
        { 777, -12, "C-2" },
        { 501, 10, "" },                            // value-text ranges end where they end
        { 501, -1, "" },
        { 511, 24, "" },
        { 317, 3, "" },
        { 380, -3, "BPM" },
        { 600, 1, "" },                             // codes that no rule names
        { 1999, 1, "" },
        { 2000, 0, "" },
        { intMax, 0, "NONE" },                      // every code from 2001 is an object name
        { intMax, 5, "" }
    };

    for (auto& c : cases)
        EXPECT_EQ (codec.GetParDes (c.code, c.value), juce::String (c.expected))
            << "code " << c.code << " value " << c.value;

    // Sweeps every formatter and every code with the values that break naive code.
    const int probes[] = { intMin, intMin + 1, -1001, -1000, -130, -13, -12, -1, 0, 1, 11, 12,
                           127, 128, 255, 256, 8192, intMax - 1, intMax };

    for (int code = -2; code <= 3000; ++code)
        for (auto v : probes)
            (void) codec.GetParDes (code, v);

    for (auto v : probes)
    {
        (void) ParDes::PEP1VelTrk (v);
        (void) ParDes::SCE_3000ms (v);
        (void) ParDes::SCE_25088_Frq (v);
        (void) ParDes::KeyListCol (v);
    }

    // The value-text table answers every index, with the empty text outside it.
    const std::pair<int, const char*> entries[] =
    {
        { intMin, "" }, { -1, "" }, { 0, "C " }, { 11, "B " }, { 12, "Auto" }, { 136, "Any M" },
        { 191, "First Riff/Sng/Arp" }, { 276, "MissNotes9" }, { 277, "" }, { intMax, "" }
    };

    for (auto& [index, text] : entries)
        EXPECT_EQ (ParDes::valueText (index), juce::String (text)) << "entry " << index;
}
