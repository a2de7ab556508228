/*
 * Turns raw parameter values into the text the instrument shows for them. The data sits in
 * constant tables: text lists addressed by position, numeric scales made of linear segments, lists
 * of named values, and rules that pair display codes and value ranges with an action. A formatter
 * picks its table and hands the value to segmentText, findName, byRules or entryOfRange;
 * Let_Arp_Label also passes a display code, through findRule and then applyRule. Searches run from
 * the top and the first match wins, so row order matters where ranges overlap. A value that no row
 * covers gives an empty string unless its formatter has a fallback.
 */
#include "ParDes.h"

using namespace ValueRules;

namespace
{
    //==============================================================================
    // The instrument's value-text table. Several display codes and formatters
    // address it by index, so the entries keep their positions; 137-190 are
    // parameter captions that no value text uses and stay empty here.
    const char* const valueTexts[ParDes::numValueTexts] =
    {
        /*   0 */ "C ", "C# ", "D ", "D# ", "E ", "F ", "F# ", "G ", "G# ", "A ", "A# ", "B ",
        /*  12 */ "Auto", "A", "B",
        /*  15 */ "Muted", "Active", "", "", "Solo + Muted", "Solo",
        /*  21 */ "LOCAL", "MIDI", "MIDI+LOCAL", "USB_MIDI", "USB_MIDI+LOCAL", "USB_MIDI MIDI", "USB_MIDI+MIDI+LOCAL",
        /*  28 */ "---", "Ctl 0", "Ctl 32", "Ctl 0/32", "M3611",
        /*  33 */ "OFF", "Linear", "1 of 2", "2 of 2", "1 of 3", "2 of 3", "3 of 3",
                  "1 of 4", "2 of 4", "3 of 4", "4 of 4", "Inverse", "Constant",
        /*  46 */ "Linear", "Compress", "Expand", "Crossfade", "Bump",
                  "Rvrs Linear", "Rvrs Expand", "Rvrs Compress", "Rvrs Crossfade",
        /*  55 */ "-----", "Down Beat", "Any Beat", "DownBeat Wait", "Any Beat Wait", "Start",
                  "Loop", "Stop", "Start Wait", "Loop Wait", "Stop Wait",
        /*  66 */ "SEQUENCE", "MULTI", "EXTERNAL",
        /*  69 */ "Switches",
        /*  70 */ "Arp Zone 1", "Arp Zone 2", "Arp Zone 3", "Arp Zone 4", "Arp Zone 5", "Arp Zone 6", "Arp Zone 7",
                  "Arp Zone 8", "Arp Zone 9", "Arp Zone 10", "Arp Zone 11", "Arp Zone 12", "Arp Zone 13", "Arp Zone 14",
        /*  84 */ "", "Arp Zone 16",
        /*  86 */ "CC Seq Zone 1", "CC Seq Zone 2", "CC Seq Zone 3", "CC Seq Zone 4", "CC Seq Zone 5", "CC Seq Zone 6",
                  "CC Seq Zone 7", "CC Seq Zone 8", "CC Seq Zone 9", "CC Seq Zone 10", "CC Seq Zone 11", "CC Seq Zone 12",
                  "CC Seq Zone 13", "CC Seq Zone 14", "CC Seq Zone 15", "CC Seq Zone 16",
        /* 102 */ "None",
        /* 103 */ "1 L+M", "2 L+M", "3 L+M", "4 L+M", "5 L+M", "6 L+M", "7 L+M", "8 L+M", "9 L+M", "10 L+M",
                  "11 L+M", "12 L+M", "13 L+M", "14 L+M",
        /* 117 */ "", "16 L+M",
        /* 119 */ "1 M", "2 M", "3 M", "4 M", "5 M", "6 M", "7 M", "8 M", "9 M", "10 M", "11 M", "12 M", "13 M",
                  "14 M", "15 M", "16 M",
        /* 135 */ "Any L+M", "Any M",
        /* 137 */ "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                  "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                  "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
        /* 191 */ "First Riff/Sng/Arp",
        /* 192 */ "Riff Zone 1", "Riff Zone 2", "Riff Zone 3", "Riff Zone 4",
        /* 196 */ "(Riff Zone 5)", "(Riff Zone 6)", "(Riff Zone 7)", "(Riff Zone 8)", "(Riff Zone 9)", "(Riff Zone 10)",
                  "(Riff Zone 11)", "(Riff Zone 12)", "(Riff Zone 13)", "(Riff Zone 14)", "(Riff Zone 15)", "(Riff Zone 16)",
        /* 208 */ "Main Song",
        /* 209 */ "Arp Zone 1", "Arp Zone 2", "Arp Zone 3", "Arp Zone 4",
        /* 213 */ "(Arp Zone 5)", "(Arp Zone 6)", "(Arp Zone 7)", "(Arp Zone 8)", "(Arp Zone 9)", "(Arp Zone 10)",
                  "(Arp Zone 11)", "(Arp Zone 12)", "(Arp Zone 13)", "(Arp Zone 14)", "(Arp Zone 15)", "(Arp Zone 16)",
        /* 225 */ "First Riff", "First Arp",
        /* 227 */ "Keys", "Overplay", "Arpeg", "Add", "Auto", "Pedals", "AutoHold", "1NoteAuto", "1NoteAutoLow", "1NoteAutoHi",
        /* 237 */ "Played", "Upwards", "Downwards", "UpDown", "UpDown Repeat", "Random", "Shuffle", "Walking", "Simultaneous",
        /* 246 */ "Stop", "Reset", "Unipolar", "Bipolar", "Float Reset", "Float Unipolar", "Float Bipolar",
        /* 253 */ "First", "Played", "Last", "Aftertouch", "MIDI 109", "Fixed", "Pattern",
                  "Human1", "Human2", "Human3", "Human4", "Chimp1", "Chimp2", "Chimp3", "Chimp4",
                  "MissNotes1", "MissNotes2", "MissNotes3", "MissNotes4", "MissNotes5", "MissNotes6",
                  "MissNotes7", "MissNotes8", "MissNotes9"
    };

    // Equal-tempered frequencies of MIDI notes 10-139 in whole hertz (A 440 at
    // index 59). The instrument shows 14 for the lowest entry, not 15.
    const int frequencies[ParDes::numFrequencies] =
    {
        14, 15, 16, 17, 18, 19, 21, 22, 23, 24,
        26, 28, 29, 31, 33, 35, 37, 39, 41, 44,
        46, 49, 52, 55, 58, 62, 65, 69, 73, 78,
        82, 87, 92, 98, 104, 110, 117, 123, 131, 139,
        147, 156, 165, 175, 185, 196, 208, 220, 233, 247,
        262, 277, 294, 311, 330, 349, 370, 392, 415, 440,
        466, 494, 523, 554, 587, 622, 659, 698, 740, 784,
        831, 880, 932, 988, 1047, 1109, 1175, 1245, 1319, 1397,
        1480, 1568, 1661, 1760, 1865, 1976, 2093, 2217, 2349, 2489,
        2637, 2794, 2960, 3136, 3322, 3520, 3729, 3951, 4186, 4435,
        4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902,
        8372, 8870, 9397, 9956, 10548, 11175, 11840, 12544, 13290, 14080,
        14917, 15804, 16744, 17740, 18795, 19912, 21096, 22351, 23680, 25088
    };

    //==============================================================================
    // Segment-wise scales: over values low..high the shown number is
    // base + step * (v - origin), computed in double precision.
    struct Segment
    {
        // Both ends belong to the segment.
        int low, high;
        // The base is the number shown where v equals origin, which may lie outside the segment.
        // The portamento row for 32 to 47 has base -21 and origin 0, so 32 shows 11.0; the row
        // from 87 has base 280, step 20 and origin 87, so 90 shows 340.0.
        double base, step;
        int origin;
        int places;      // digits after the point; wholeNumber or shortNumber
    };

    constexpr int wholeNumber = 0;
    // Negative so that it cannot be mistaken for a real count of digits.
    constexpr int shortNumber = -1;   // at most six significant digits, no trailing zeros

    // Returns the first segment that holds v, or null when v falls outside them all. A wide
    // catch-all row therefore has to stand below the narrower ones, as in gainSegments.
    template <size_t n>
    const Segment* findSegment (const Segment (&segments)[n], int v) noexcept
    {
        for (auto& s : segments)
            if (s.low <= v && v <= s.high)
                return &s;

        return nullptr;
    }

    double evaluate (const Segment& s, int v) noexcept
    {
        // Both integers become doubles before the subtraction, so a value near the limits of int
        // cannot overflow.
        return s.base + s.step * ((double) v - (double) s.origin);
    }

    juce::String printNumber (double number, int places)
    {
        // The cast drops any fraction, which loses nothing here because the rows marked
        // wholeNumber have whole bases and steps. 64 bits leave room for the step of 500 times any
        // int.
        if (places == wholeNumber)
            return juce::String ((juce::int64) number);

        if (places == shortNumber)
            return juce::String (number);    // general notation, six significant digits

        return juce::String (number, places);
    }

    // The suffix is added only when a segment matched, so an uncovered value shows nothing at all
    // and not a bare unit.
    template <size_t n>
    juce::String segmentText (const Segment (&segments)[n], int v, const char* suffix)
    {
        if (auto* s = findSegment (segments, v))
            return printNumber (evaluate (*s, v), s->places) + suffix;

        return {};
    }

    //==============================================================================
    struct Named
    {
        int value;
        const char* text;
    };

    // Null means that the value has no name, which lets each caller choose its own fallback: a
    // MIDI number, a numeric scale or an index.
    template <size_t n>
    const char* findName (const Named (&names)[n], int v) noexcept
    {
        for (auto& entry : names)
            if (entry.value == v)
                return entry.text;

        return nullptr;
    }

    // For tables that depend on the value alone. Their rows accept any display code, so the 0
    // passed here is just a filler; a table with rows for particular codes must go through
    // findRule with the real code.
    template <size_t n>
    juce::String byRules (const ParDes::ValueRule (&rules)[n], int v)
    {
        if (auto* rule = ParDes::findRule (rules, n, 0, v))
            return ParDes::applyRule (*rule, 0, v);

        return {};
    }

    /** Maps the values low..high in order onto consecutive value-text entries. */
    juce::String entryOfRange (int v, int low, int high, int firstEntry)
    {
        // The range is checked here because an index past this group would still be a valid entry
        // of the shared table and would show a text of the next group.
        if (v < low || v > high)
            return {};

        // SEP_Status maps 1 to 6 onto the entries from 15, so 6 becomes 15 + 5 = 20, which is
        // Solo.
        return ParDes::valueText (firstEntry + (v - low));
    }

    juce::String midiControllerText (int v)
    {
        return "MIDI " + juce::String (v);
    }

    //==============================================================================
    const Segment portamentoSegments[] =
    {
        { lowest, 20,   1.0,    0.2,   0, 1 },
        { 21,     22,   5.0,    0.3,  20, 1 },
        { 23,     31,   6.0,    0.5,  23, 1 },
        { 32,     47,   -21.0,  1.0,   0, 1 },
        { 48,     59,   26.0,   2.0,  47, 1 },
        { 60,     61,   53.0,   3.0,  60, 1 },
        { 62,     70,   60.0,   5.0,  62, 1 },
        { 71,     86,   100.0,  10.0, 70, 1 },
        { 87,     98,   280.0,  20.0, 87, 1 },
        { 99,     100,  530.0,  30.0, 99, 1 },
        { 101,    109,  600.0,  50.0, 101, 1 },
        { 110,    125,  1100.0, 100.0, 110, 1 },
        { 126,    127,  2800.0, 200.0, 126, 1 }
    };

    // Cents of the velocity tracking; the two halves are not mirror images.
    const Segment velocityTrackSegments[] =
    {
        { lowest, -119, 54300.0, 500.0, 0, wholeNumber },
        { -118,   -118, -5300.0, 0.0,   0, wholeNumber },
        { -117,   -77,  6700.0,  100.0, 0, wholeNumber },
        { -76,    -65,  2850.0,  50.0,  0, wholeNumber },
        { -64,    -55,  900.0,   20.0,  0, wholeNumber },
        { -54,    -45,  350.0,   10.0,  0, wholeNumber },
        { -44,    -35,  125.0,   5.0,   0, wholeNumber },
        { -34,    -20,  20.0,    2.0,   0, wholeNumber },
        { -19,    19,   0.0,     1.0,   0, wholeNumber },
        { 20,     34,   -18.0,   2.0,   0, wholeNumber },
        { 35,     45,   -120.0,  5.0,   0, wholeNumber },
        { 46,     55,   -350.0,  10.0,  0, wholeNumber },
        { 56,     65,   -900.0,  20.0,  0, wholeNumber },
        { 66,     77,   -2850.0, 50.0,  0, wholeNumber },
        { 78,     117,  -6700.0, 100.0, 0, wholeNumber },
        { 118,    118,  5300.0,  0.0,   0, wholeNumber },
        { 119,    121,  -54000.0, 500.0, 0, wholeNumber },
        { 122,    122,  6700.0,  0.0,   0, wholeNumber },
        { 123,    123,  7200.0,  0.0,   0, wholeNumber }
    };

    // The steps widen from 0.1 to 1 to 2 and the rows join up: 99 gives 9.9, 100 gives 10, 189
    // gives 99 and 190 gives 100.
    const Segment shortTimeSegments[] =
    {
        { 0,   99,  0.0,    0.1, 0, shortNumber },
        { 100, 189, -90.0,  1.0, 0, shortNumber },
        { 190, 255, -280.0, 2.0, 0, shortNumber }
    };

    // The scale steps back once, from 144 at 102 to 140 at 103, as the instrument shows it.
    const Segment longTimeSegments[] =
    {
        { 0,   59,  0.0,      1.0,   0, wholeNumber },
        { 60,  102, -60.0,    2.0,   0, wholeNumber },
        { 103, 174, -375.0,   5.0,   0, wholeNumber },
        { 175, 224, -1250.0,  10.0,  0, wholeNumber },
        { 225, 244, -10250.0, 50.0,  0, wholeNumber },
        { 245, 255, -22500.0, 100.0, 0, wholeNumber }
    };

    // Written out because the steps between these widths are uneven. The position is the raw
    // value, 0 to 24, and SCE_EQWidth takes its limit from the length of this list, so the list
    // must end just where eqWidthSegments begins.
    const char* const eqWidthSmallValues[] =
    {
        "0.010", "0.010", "0.011", "0.013", "0.014", "0.015", "0.015", "0.016", "0.018", "0.019",
        "0.020", "0.021", "0.024", "0.025", "0.028", "0.030", "0.031", "0.034", "0.035", "0.038",
        "0.040", "0.041", "0.044", "0.045", "0.048"
    };

    // Continues the list above from 25: 25 gives 0.050, 35 gives 0.10, 45 gives 0.20, 60 gives
    // 0.50 and the last value, 151, gives 5.05.
    const Segment eqWidthSegments[] =
    {
        { 25, 34,  0.05, 0.005, 25, 3 },
        { 35, 44,  0.1,  0.01,  35, 2 },
        { 45, 59,  0.2,  0.02,  45, 2 },
        { 60, 151, 0.5,  0.05,  60, 2 }
    };

    // 39 gives 4.9, 40 gives 5, 64 gives 9.8 and 65 gives 10. The short form drops the trailing
    // zero, so 40 reads 5:1.
    const Segment eqRatioSegments[] =
    {
        { 0,  39, 1.0,  0.1, 0,  shortNumber },
        { 40, 64, 5.0,  0.2, 40, shortNumber },
        { 65, 84, 10.0, 0.5, 65, shortNumber }
    };

    // Fixed texts for the top of the scale, which climbs too unevenly for a segment. They take
    // over at 85, right after the last segment ends at 84.
    const Named eqRatioTop[] =
    {
        { 85, "20.0:1" }, { 86, "30.0:1" }, { 87, "50.0:1" }, { 88, "100.0:1" }, { 89, "INF" }
    };

    // The first row must stay first, since the second covers its values as well. Both give -48.0
    // at -96; below that each step counts a full 1 dB, so -100 shows -52.0, while above it a step
    // is 0.5 dB.
    const Segment gainSegments[] =
    {
        { -127,   -96,     48.0, 1.0, 0, 1 },
        { lowest, highest, 0.0,  0.5, 0, 1 }
    };

    //==============================================================================
    const Named controllerDestinations[] =
    {
        { -1, "NONE" }, { 0, "Bank" }, { 1, "Mod Wheel" }, { 2, "Breath" }, { 4, "Foot" }, { 5, "Port Time" },
        { 6, "Data" }, { 7, "Volume" }, { 8, "Balance" }, { 10, "Pan" }, { 11, "Expression" },
        { 16, "Control A" }, { 17, "Control B" }, { 18, "Control C" }, { 19, "Control D" }, { 32, "Bank MSB" },
        { 64, "Sustain" }, { 65, "MIDI 65" }, { 66, "Sostenut" }, { 67, "Soft Ped" }, { 68, "Legato Sw" },
        { 69, "Freeze" }, { 80, "MIDI 80" }, { 81, "MIDI 81" }, { 82, "MIDI 82" }, { 83, "MIDI 83" },
        { 84, "Portamento" }, { 91, "GM Reverb" }, { 93, "GM Chorus" }, { 96, "Data Incr" }, { 97, "Data Decr" },
        { 98, "NRegParL" }, { 99, "NRegParM" }, { 100, "RegParL" }, { 101, "RegParM" }, { 120, "Sound OFF" },
        { 121, "Rst Cntrs" }, { 122, "Local" }, { 123, "Notes OFF" }, { 124, "Poly" }, { 125, "Omni" },
        { 126, "Mono ON" }, { 127, "Mono OFF" }, { 128, "Pitch" }, { 129, "Pitch Rev" }, { 130, "Pitch Up" },
        { 131, "Pitch Down" }, { 132, "Pressure" }, { 133, "Tempo" }, { 134, "Key Num" }, { 135, "Key Vel" },
        { 136, "Prog Incr" }, { 137, "Prog Decr" }, { 138, "Prog Goto" }, { 139, "Multi Incr" },
        { 140, "Multi Decr" }, { 141, "Multi GoTo" }, { 142, "Start" }, { 143, "Stop" }, { 144, "Continue" },
        { 145, "Transp Up" }, { 146, "Transp Down" }, { 147, "Arp ON" }, { 148, "Unused" }, { 149, "Mute Zn" },
        { 150, "Arp Order" }, { 151, "Arp Beats" }, { 152, "Arp Shift" }, { 153, "Arp Limit" },
        { 154, "Arp Lmt Op" }, { 155, "Arp Vel" }, { 156, "Arp Dur" }, { 157, "Latch" }, { 158, "Latch 2" },
        { 159, "Arp Gliss" }, { 160, "Sus Latch" }, { 161, "Panic" }, { 162, "Solo Zone" }, { 163, "Unused" },
        { 164, "Unused" }, { 165, "Unused" }, { 166, "Unused" }, { 167, "Unused" }, { 168, "Tap Tempo" },
        { 169, "HX9 Mutes" }, { 170, "-Arp Shift" }, { 171, "Shift Patt" }, { 172, "Shift Bank" },
        { 173, "Vel Patt" }, { 174, "Vel Bank" }, { 175, "Vel Fixed" }, { 176, "Shift Key Num" },
        { 177, "Shift Key" }, { 178, "Shift Key Num+Vel" }, { 179, "Favorites" }, { 180, "ChInt" },
        { 181, "ChIntKey" }
    };

    // Not interchangeable with controllerDestinations, although many entries agree: 32 is Bank MSB
    // there and Chan St here, and 96 is Data Incr there and Note St here.
    const Named modulationSources[] =
    {
        { -1, "OFF" }, { 0, "OFF" }, { 1, "Mod Wheel" }, { 2, "Breath" }, { 4, "Foot" }, { 5, "Port Time" },
        { 6, "Data" }, { 7, "Volume" }, { 8, "Balance" }, { 10, "Pan" }, { 11, "Expression" },
        { 16, "Control A" }, { 17, "Control B" }, { 18, "Control C" }, { 19, "Control D" }, { 32, "Chan St" },
        { 33, "MPress" }, { 34, "BMPRESS" }, { 35, "PWheel" }, { 36, "Bi-Mw1" }, { 37, "AbsPw1" },
        { 43, "Vol Ctl" }, { 44, "Bal Ctl" }, { 45, "Pan Ctl" }, { 46, "Chan Cnt" }, { 47, "A Clk4" },
        { 48, "~AClk4" }, { 49, "BClk4" }, { 50, "~BCkl4" }, { 51, "A CLk2" }, { 52, "~A Ckl2" }, { 53, "BCkl2" },
        { 54, "~BCkl2" }, { 55, "Tempo" }, { 56, "AClock" }, { 57, "~A Clk" }, { 58, "BClock" }, { 59, "~ Bckl" },
        { 60, "GPhase1" }, { 61, "GPhase2" }, { 62, "GRand1" }, { 63, "GRand2" }, { 64, "Sustain" },
        { 65, "Port Sw" }, { 66, "Sos Ped" }, { 67, "Soft Ped" }, { 68, "Legato Sw" }, { 69, "Frez Pd" },
        { 80, "Control E" }, { 81, "Control F" }, { 82, "Control G" }, { 83, "Control H" }, { 91, "FX Depth" },
        { 96, "Note St" }, { 97, "Key St" }, { 98, "Key Num" }, { 99, "BKeyNum" }, { 100, "Attvel" },
        { 101, "InvAVel" }, { 102, "PPress" }, { 103, "BPPress" }, { 104, "RelVel" }, { 105, "B-AVel" },
        { 106, "VTrig1" }, { 107, "VTrig2" }, { 108, "RandV1" }, { 109, "RandV2" }, { 110, "ASR1" },
        { 111, "ASR2" }, { 112, "FUN1" }, { 113, "FUN2" }, { 114, "LFO1" }, { 115, "LFO1PH" }, { 116, "LFO2" },
        { 117, "Data+MP" }, { 118, "FUN 3" }, { 119, "FUN 4" }, { 120, "AMPENV" }, { 121, "ENV2" },
        { 122, "ENV3" }, { 123, "Loop St" }, { 124, "PB Rate" }, { 125, "Atk State" }, { 126, "Rel Stat" },
        { 127, "ON" }, { 128, "-ON" }, { 129, "GKeyNum" }, { 130, "GAttVel" }, { 131, "GLowKey" },
        { 132, "GHiKey" }, { 252, "Roll Off" }, { 253, "MPrs+MW" }, { 254, "Slider 9 + Sw 9" },
        { 255, "Soft Pd+ MW" }
    };

    // Without the trailing spaces of the first twelve value texts, because KeyListCol puts the
    // octave directly behind the letter.
    const char* const noteLetters[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    //==============================================================================
    const ParDes::ValueRule effectChainRouting[] =
    {
        { anyValue(), only (0), says ("PRG") },
        { anyValue(), only (1), says ("POST") },
        { anyValue(), only (2), says ("PRE") }
    };

    // The offset of -17 makes the second group count from 1 again: 18 shows Arp 1 and 33 shows Arp
    // 16.
    const ParDes::ValueRule riffSyncZones[] =
    {
        { anyValue(), only (0),          says ("First Available") },
        { anyValue(), between (1, 16),   decimal ("Riff ") },
        { anyValue(), only (17),         says ("Main Seq.") },
        { anyValue(), between (18, 33),  decimal ("Arp ", -17) },
        { anyValue(), only (34),         says ("First Riff Avl") },
        { anyValue(), only (35),         says ("First Arp Avl") }
    };

    // The row for -1 must come first, since the second accepts every value. The other tracks are
    // stored from 0 and shown from 1, so 0 reads 1.
    const ParDes::ValueRule sourceTracks[] =
    {
        { anyValue(), only (-1),  says ("ALL") },
        { anyValue(), anyValue(), decimal ("", 1) }
    };

    // The same channel appears in two groups, 16 apart: 4 shows 4 Local + MIDI, and 20 shows 20 -
    // 16 = 4 MIDI. Values above 34 match no row.
    const ParDes::ValueRule inputChannels[] =
    {
        { anyValue(), below (1),        says ("None") },
        { anyValue(), between (1, 16),  decimalWith (" Local + MIDI") },
        { anyValue(), between (17, 32), decimal ("", -16, " MIDI") },
        { anyValue(), only (33),        says ("Any Local + MIDI") },
        { anyValue(), only (34),        says ("Any MIDI") }
    };

    //==============================================================================
    // Arpeggiator parameters, display codes 500-599.
    const ParDes::ValueRule arpeggiatorRules[] =
    {
        { only (500), only (0),          says ("OFF") },
        { only (500), anyValue(),        says ("ON") },
        { only (501), between (0, 9),    entries (227) },
        { only (502), between (0, 8),    entries (237) },
        { only (503), anyValue(),        decimal() },
        { only (504), anyValue(),        decimal ("1/") },
        { only (505), only (-1),         says ("Off") },
        { only (505), only (0),          says ("Classic") },
        { only (505), only (1),          says ("Step Sequencer") },
        { only (506), between (0, 6),    entries (246) },
        { only (507), only (0),          says ("Fixed") },
        { only (507), anyValue(),        says ("Pattern") },
        { only (508), only (0),          says ("Alg") },
        { only (508), only (1),          says ("Pattern") },
        { only (509), anyValue(),        decimalWith ("%") },
        { only (510), anyValue(),        decimal() },
        { only (511), between (0, 23),   entries (253) },
        { only (512), anyValue(),        decimalWith (" ST") },
        { only (513), between (-1, 0),   says ("NONE") },
        { only (513), only (1),          says ("Long-Short") },
        { only (513), only (2),          says ("Long-2Short") },
        { only (513), only (3),          says ("Long-3Short") },
        { only (513), only (4),          says ("6 Short") },
        { only (513), only (5),          says ("8 Short") },
        { only (513), only (6),          says ("12 Short") },
        { only (513), only (7),          says ("16 Short") },
        { only (513), anyValue(),        decimal() },
        { only (514), anyValue(),        decimal() },
        { only (515), below (20),        says ("System") },
        { only (515), anyValue(),        decimalWith (" bpm") },
        { only (516), below (10),        decimal (".0") },
        { only (516), anyValue(),        decimal (".") },
        { only (517), anyValue(),        decimal() },
        { only (518), negative(),        says ("NONE") },
        { only (518), anyValue(),        calls (ParDes::KeyListCol) },
        { only (519), only (0),          says ("NONE") },
        { only (519), only (1),          says ("Down Beat") },
        { only (519), only (2),          says ("Any Beat") },
        { between (519, 520), anyValue(), calls (ParDes::SEP_ArpSyncTo) },
        { between (521, 599), anyValue(), decimal() }
    };

    //==============================================================================
    const Named mixerCaptions[] =
    {
        { 200, "Insert" }, { 201, "Insert Out" }, { 202, "FX Alloc" }, { 203, "AUX 1 FXC" },
        { 204, "Aux 1 Level" }, { 205, "AUX 1 Out" }, { 206, "AUX 2 FXC" }, { 207, "Aux 2 Level" },
        { 208, "AUX 2 Out" }, { 209, "Pan" }, { 210, "Level" }, { 211, "Program" }, { 212, "Solo" },
        { 213, "Mute" }, { 215, "Program Bank" }, { 216, "RFU" }, { 217, "Program No." }
    };
}

//==============================================================================
const ParDes::ValueRule* ParDes::findRule (const ValueRule* rules, size_t numRules, int displayCode, int value) noexcept
{
    // Code and value must both match, and the first row that fits wins, so exact values stand
    // above the catch-all of their code. For code 513, value 2 finds Long-2Short, while 9 passes
    // the named rows and prints as a number.
    for (size_t i = 0; i < numRules; ++i)
        if (rules[i].codes.contains (displayCode) && rules[i].values.contains (value))
            return rules + i;

    // Reached when a code has no catch-all: code 505 names just -1, 0 and 1, so a value of 7 ends
    // here. The pointer returned above points into the caller's table and is good for as long as
    // that table is.
    return nullptr;
}

// Expects a rule that findRule has already matched to this value; the ranges are not checked again
// here.
juce::String ParDes::applyRule (const ValueRule& rule, int displayCode, int value)
{
    const auto& a = rule.action;

    switch (a.kind)
    {
        case ValueAction::fixedText:
            return a.text;

        // Prints sign * value + offset between the prefix and the suffix. For code 516 the prefix
        // supplies the leading zero: 5 uses the row below 10 and reads .05, while 25 reads .25.
        case ValueAction::number:
            // 64-bit so that no raw value overflows when it is shifted or negated
            return juce::String (a.text) + juce::String ((juce::int64) a.sign * value + a.offset) + a.suffix;

        case ValueAction::tableEntry:
            // Counts from the low end of the rule's value range, so an entries row needs a range
            // with a definite start. Code 511 covers 0 to 23 from entry 253: value 5 gives entry
            // 258, Fixed.
            return valueText (a.firstEntry + (int) ((juce::int64) value - rule.values.low));

        case ValueAction::formatter:
            return a.format != nullptr ? a.format (value) : juce::String();

        // Passes the display code along too, for formatters whose text depends on both.
        case ValueAction::codeFormatter:
            return a.formatWithCode != nullptr ? a.formatWithCode (displayCode, value) : juce::String();

        // No name is looked up here, so a rule of this kind gives an empty string.
        case ValueAction::objectName:
            break;
    }

    return {};
}

//==============================================================================
juce::String ParDes::valueText (int index)
{
    // An index outside the table gives an empty string, so rules and formatters can pass a
    // computed index without checking it against the table first.
    if (index < 0 || index >= numValueTexts)
        return {};

    return valueTexts[index];
}

int ParDes::frequencyHz (int index) noexcept
{
    // An index outside the table gives 0, which is not a frequency in the table.
    if (index < 0 || index >= numFrequencies)
        return 0;

    return frequencies[index];
}

//==============================================================================
juce::String ParDes::KeyListCol (int keyNumber)
{
    // Key 69 has remainder 9 and octave count 5, which gives A4; key 60 gives C4.
    const int remainder = keyNumber % 12;    // truncating: negative for negative keys
    const int octaves = keyNumber / 12;

    // A negative remainder would read before the start of the letters, so such keys show the
    // octave alone: -1 has remainder -1 and reads -1.
    juce::String text (remainder >= 0 ? noteLetters[remainder] : "");

    // Keys below 12 lie in the negative octaves, and the minus sign is written by hand before 1 -
    // octaves. Key 0 gives C-1, and key -12, with an octave count of -1, gives C-2.
    if (keyNumber < 12)
        return text + "-" + juce::String (1 - (juce::int64) octaves);

    // From key 12 on, the octave shown is one less than the count of twelves, so 12 reads C0.
    return text + juce::String (octaves - 1);
}

juce::String ParDes::PEPPORTO (int value)
{
    // 25 falls in the row from 23 and gives 6.0 + 0.5 * 2 = 7.0 Key/s. The scale tops out at 127
    // with 3000.0, and higher values give an empty string.
    return segmentText (portamentoSegments, value, " Key/s");
}

juce::String ParDes::PEP1VelTrk (int value)
{
    // Up to the last row, 123, the sign matters beyond a simple mirror: 40 gives -120 + 200 = 80
    // ct, but -40 gives 125 - 200 = -75 ct.
    return segmentText (velocityTrackSegments, value, " ct");
}

juce::String ParDes::SEP_ModDest (int value)
{
    if (auto* name = findName (controllerDestinations, value))
        return name;

    // Unnamed values up to 127 still show as a controller number, so 3 reads MIDI 3. The names run
    // without a gap from 128 to 181, so an empty result means a value above 181.
    return value <= 127 ? midiControllerText (value) : juce::String();
}

juce::String ParDes::PEPModControl (int value)
{
    if (auto* name = findName (modulationSources, value))
        return name;

    // The same fallback as in SEP_ModDest, but the names above 127 have a gap here: 133 to 251
    // give an empty string, and 252 to 255 are named again.
    return value <= 127 ? midiControllerText (value) : juce::String();
}

juce::String ParDes::SEP_FXChnRT (int value)
{
    // Values other than 0, 1 and 2 match no row and give an empty string.
    return byRules (effectChainRouting, value);
}

juce::String ParDes::SCE_228ms (int value)
{
    // Runs from 0 to 255; the top value gives 2 * 255 - 280 = 230 mS.
    return segmentText (shortTimeSegments, value, " mS");
}

juce::String ParDes::SCE_3000ms (int value)
{
    // Coarser steps let the same 0 to 255 reach much further than in SCE_228ms: 175 gives 1750 -
    // 1250 = 500 mS and 255 gives 25500 - 22500 = 3000 mS.
    return segmentText (longTimeSegments, value, " mS");
}

juce::String ParDes::SCE_EQWidth (int value)
{
    // Negative values have to be refused before the value serves as an array index.
    if (value >= 0 && value < (int) juce::numElementsInArray (eqWidthSmallValues))
        return eqWidthSmallValues[value];

    if (auto* s = findSegment (eqWidthSegments, value))
    {
        // The instrument computes the width in single precision.
        const auto width = (float) evaluate (*s, value);
        return juce::String ((double) width, s->places);
    }

    return {};
}

juce::String ParDes::SCE_25088_Frq (int value)
{
    // Values below the start of the frequency table share one fixed text, down to -20.
    if (value >= -20 && value <= -3)
        return "8 Hz";

    // Adding 2 maps -2 to 127 onto the table's indices 0 to 129: -2 shows 14 Hz, 57 reaches index
    // 59 and shows 440 Hz, and 127 shows 25088 Hz.
    if (value >= -2 && value <= 127)
        return juce::String (frequencyHz (value + 2)) + " Hz";

    // Values outside both ranges get a visible text here, where the segment formatters give an
    // empty string.
    return "0 Hz";
}

juce::String ParDes::SCE_EQRatio (int value)
{
    if (auto* top = findName (eqRatioTop, value))
        return top;

    // Takes the values that have no fixed text. Those below 0 or above 89 match no segment either
    // and give an empty string.
    return segmentText (eqRatioSegments, value, ":1");
}

juce::String ParDes::FXF_Gain (int value)
{
    // Must be tested before the segments, because the second gain row accepts this value too and
    // would print -64.0 dB.
    if (value == -128)
        return "OFF";

    // 13 gives 6.5 dB, and the lowest numeric setting, -127, gives 48 - 127 = -79.0 dB.
    return segmentText (gainSegments, value, " dB");
}

//==============================================================================
juce::String ParDes::SEP_Status (int value)        { return entryOfRange (value, 1, 6, 15); }
// Counts from 1, so 3 gives entry 21 + 2 = 23, MIDI+LOCAL, and 0 gives an empty string.
juce::String ParDes::MSF_Destin (int value)        { return entryOfRange (value, 1, 7, 21); }
juce::String ParDes::SEP_BankMode (int value)      { return entryOfRange (value, 0, 4, 28); }
juce::String ParDes::SEP_NoteMap (int value)       { return entryOfRange (value, 0, 12, 33); }
// Also counts from 1: 1 is entry 46, Linear, and 9 is entry 54, Rvrs Crossfade.
juce::String ParDes::SEP_VelCurve (int value)      { return entryOfRange (value, 1, 9, 46); }
juce::String ParDes::SEP_RSyncType (int value)     { return entryOfRange (value, 0, 10, 55); }
// Spans three groups of the table: 0 is Switches, 1 to 16 fall on the arpeggiator zones and 17 to
// 32 on the CC Seq zones, so 17 gives entry 86.
juce::String ParDes::SEP_PadControl (int value)    { return entryOfRange (value, 0, 32, 69); }
// Covers the same 0 to 34 as SEP_InpCh in a shorter wording: 5 reads 5 L+M here and 5 Local + MIDI
// there.
juce::String ParDes::SEP_InputChannel (int value)  { return entryOfRange (value, 0, 34, 102); }
juce::String ParDes::SEP_ArpSyncTo (int value)     { return entryOfRange (value, 0, 35, 191); }

// Takes the same 0 to 35 as SEP_ArpSyncTo but words it differently: 34 is First Riff Avl here and
// First Riff there.
juce::String ParDes::SEP_RSyncZone (int value)     { return byRules (riffSyncZones, value); }
juce::String ParDes::SEP_RSrcTrack (int value)     { return byRules (sourceTracks, value); }
juce::String ParDes::SEP_InpCh (int value)         { return byRules (inputChannels, value); }

juce::String ParDes::Let_Arp_Label (int displayCode, int value)
{
    // Code 519 shows why the order counts: 0, 1 and 2 have texts of their own, and a higher value
    // such as 5 falls to the row shared with 520, where SEP_ArpSyncTo gives (Riff Zone 5).
    if (auto* rule = findRule (arpeggiatorRules, juce::numElementsInArray (arpeggiatorRules), displayCode, value))
        return applyRule (*rule, displayCode, value);

    // Display codes outside 500 to 599 always end here, as do values without a row.
    return {};
}

//==============================================================================
juce::String ParDes::Captions_MIX (int captionCode)
{
    if (auto* caption = findName (mixerCaptions, captionCode))
        return caption;

    // A code without a caption stays recognisable by its number: 214 reads Index 214.
    return "Index " + juce::String (captionCode);
}

// The caller owns the result. JUCE components refer to a look-and-feel without owning it, so it
// must outlive its use by the menus that take these colours.
std::unique_ptr<juce::LookAndFeel_V2> ParDes::setLAF()
{
    auto look = std::make_unique<juce::LookAndFeel_V2>();
    // The colours are ARGB with full opacity: white text on black, and a grey bar behind the
    // highlighted item, whose text stays white.
    look->setColour (juce::PopupMenu::backgroundColourId,            juce::Colour (0xff000000));
    look->setColour (juce::PopupMenu::textColourId,                  juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::headerTextColourId,            juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff808080));
    look->setColour (juce::PopupMenu::highlightedTextColourId,       juce::Colour (0xffffffff));
    return look;
}
