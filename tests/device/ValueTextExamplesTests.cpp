// Every worked example of the instrument's value texts, object names, mixer
// captions and controller names, as one table.

#include <gtest/gtest.h>

#include "device/ParDes.h"
#include "device/VinfoP_Class.h"
#include "device/ZT3Class.h"

#include <functional>
#include <string>

namespace
{
    // Gives sources of unlike shape one form, so that a single table and a single loop can serve
    // them: an instance method with a code, a static function with a lookup, a plain formatter and
    // a number all become a call from an int to a text.
    struct TextSource
    {
        // Goes into the failure message next to the value, so it has to say which function, and
        // where there is one which code, produced the text.
        std::string name;
        // Runs during the test, long after the helper that built it has returned, so whatever it
        // captures has to be held by value.
        std::function<juce::String (int)> text;
    };

    // Shares one codec among the display rows. They call it when their text is asked for, not
    // while the table is being built.
    const ZT3Class& codec()
    {
        // Constructed on the first call, which keeps it independent of the order in which
        // namespace-scope objects are initialised. Being const, it limits the rows to const
        // methods.
        static const ZT3Class instance;
        return instance;
    }

    // Binds a display code and leaves the value open, so rows with the same code differ only in
    // value and text: display (118) gives "OFF" for 0, "-6 dB" for 90 and "0 dB" for 96.
    TextSource display (int code)
    {
        return { "GetParDes (" + std::to_string (code) + ", v)",
                 [code] (int v) { return codec().GetParDes (code, v); } };
    }

    // Stands in for the bank stores: a few named objects, every other slot empty.
    juce::String storedName (int objectType, int id)
    {
        // The names are padded with blanks to 20 characters, and the expected texts keep that
        // padding. Changing the blanks here means changing the matching rows too.
        if (objectType == programObjectType && id == 12)  return "Concert Grand       ";
        if (objectType == arpeggiatorObjectType && id == 1)   return "Stored Arp          ";
        if (objectType == multiObjectType && id == 3)   return "Split Bass/Piano    ";
        return {};
    }

    // Passes storedName as the lookup, so these rows need no filled store. Code 2100 with id 12
    // expects the number before the name, 2101 the name alone. Code 2900 with id 1 expects "Edited
    // Arp" although the lookup has a name for arpeggiator 1, which 2901 does show.
    TextSource objectName (int code)
    {
        return { "objectNameText (" + std::to_string (code) + ", v)",
                 [code] (int v) { return ZT3Class::objectNameText (code, v, storedName); } };
    }

    // Here v is a start position, not a parameter value. From 0 the three bytes are 05, 'A' and
    // 'B', and the expected "AB" shows that the control byte leaves no character behind.
    TextSource byteString()
    {
        // 0x05 'A' 'B' 0x00 'C' read from position v for three bytes
        return { "getString ({05 'A' 'B' 00 'C'}, v, 3)", [] (int v)
        {
            // The 00 and 'C' lie past the three bytes read from position 0. With a length of 3,
            // positions 0 to 2 keep the whole read inside the block.
            const unsigned char bytes[] = { 0x05, 'A', 'B', 0x00, 'C' };
            return VinfoP_Class::getString (juce::MemoryBlock (bytes, sizeof (bytes)), v, 3);
        } };
    }

    // Turns the whole number of hertz into text so that it fits the table. These rows index the
    // frequency table directly: entry 59 is 440, the text SCE_25088_Frq gives for 57, two lower.
    TextSource frequency()
    {
        return { "frequencyHz (v)", [] (int v) { return juce::String (ParDes::frequencyHz (v)); } };
    }

   // The label is the bare function name without its class. The lambda captures nothing and turns
   // the result into a juce::String. The macro is undefined again right after the table.
   #define FORMATTER(cls, fn)  TextSource { #fn, [] (int v) { return cls::fn (v); } }

    // One row: the source is asked for the text of value, and the result must equal expected
    // exactly, blanks included.
    struct Example
    {
        TextSource source;
        int value;
        const char* expected;
    };

    // Many rows sit on both sides of a change of rule. FXF_Gain counts half decibels down to -95,
    // "-47.5 dB", then whole ones: -96 is "-48.0 dB" and -127, 31 steps on, "-79.0 dB". Spacing
    // matters as well: value 0 is "C -1" under code 132 but "C-1" under 777. When adding a row at
    // such an edge, add its neighbour too.
    const Example examples[] =
    {
        // Display codes of the parameter map and the panels
        { display (108), -12,   "-12 dB" },
        { display (118), 0,     "OFF" },
        { display (118), 96,    "0 dB" },
        { display (118), 90,    "-6 dB" },
        { display (118), 120,   "24 dB" },
        { display (107), -64,   "L: 64" },
        { display (107), 64,    "R: 64" },
        { display (107), 0,     "< 0 >" },
        { display (132), 0,     "C -1" },
        { display (132), 12,    "C 0" },
        { display (132), 60,    "C 4" },
        { display (132), 61,    "C# 4" },
        { display (132), -1,    "None" },
        { display (777), 0,     "C-1" },
        { display (112), 5,     "5" },
        { display (117), 0,     "" },
        { display (117), 77,    "" },
        { display (117), -5,    "" },
        { display (744), 0,     "Bank 1" },
        { display (324), 15,    "Channel 16" },
        { display (130), 15,    "Channel 15" },
        { display (320), 0,     "Zone Mutes " },
        { display (400), 0,     "NONE" },
        { display (400), 1,     "PROGRAM" },
        { display (400), 2,     "MULTI" },
        { display (778), 0,     "OFF" },
        { display (778), 1,     "ON" },
        { display (782), 50,    "50%" },
        { display (516), 5,     ".05" },
        { display (516), 50,    ".50" },
        { display (2000), 1,    "" },
        { display (2001), 1,    "" },
        { display (2001), 0,    "NONE" },

        // Formatters
        { FORMATTER (ParDes, PEPPORTO), 0,      "1.0 Key/s" },
        { FORMATTER (ParDes, PEPPORTO), 21,     "5.3 Key/s" },
        { FORMATTER (ParDes, PEPPORTO), 32,     "11.0 Key/s" },
        { FORMATTER (ParDes, PEPPORTO), 127,    "3000.0 Key/s" },
        { FORMATTER (ParDes, PEP1VelTrk), -124, "-7700 ct" },
        { FORMATTER (ParDes, PEP1VelTrk), -123, "-7200 ct" },
        { FORMATTER (ParDes, PEP1VelTrk), -119, "-5200 ct" },
        { FORMATTER (ParDes, PEP1VelTrk), 119,  "5500 ct" },
        { FORMATTER (ParDes, PEP1VelTrk), -20,  "-20 ct" },
        { FORMATTER (ParDes, PEP1VelTrk), 20,   "22 ct" },
        { FORMATTER (ParDes, PEP1VelTrk), 124,  "" },
        { FORMATTER (ParDes, SCE_228ms), 0,     "0 mS" },
        { FORMATTER (ParDes, SCE_228ms), 3,     "0.3 mS" },
        { FORMATTER (ParDes, SCE_228ms), 5,     "0.5 mS" },
        { FORMATTER (ParDes, SCE_228ms), 7,     "0.7 mS" },
        { FORMATTER (ParDes, SCE_228ms), 10,    "1 mS" },
        { FORMATTER (ParDes, SCE_228ms), 99,    "9.9 mS" },
        { FORMATTER (ParDes, SCE_3000ms), 102,  "144 mS" },
        { FORMATTER (ParDes, SCE_3000ms), 103,  "140 mS" },
        { FORMATTER (ParDes, SCE_EQWidth), 0,   "0.010" },
        { FORMATTER (ParDes, SCE_EQWidth), 24,  "0.048" },
        { FORMATTER (ParDes, SCE_EQWidth), 25,  "0.050" },
        { FORMATTER (ParDes, SCE_EQWidth), 34,  "0.095" },
        { FORMATTER (ParDes, SCE_EQWidth), 35,  "0.10" },
        { FORMATTER (ParDes, SCE_EQWidth), 44,  "0.19" },
        { FORMATTER (ParDes, SCE_EQWidth), 45,  "0.20" },
        { FORMATTER (ParDes, SCE_EQWidth), 59,  "0.48" },
        { FORMATTER (ParDes, SCE_EQWidth), 60,  "0.50" },
        { FORMATTER (ParDes, SCE_EQWidth), 151, "5.05" },
        { FORMATTER (ParDes, SCE_25088_Frq), -2,  "14 Hz" },
        { FORMATTER (ParDes, SCE_25088_Frq), 57,  "440 Hz" },
        { FORMATTER (ParDes, SCE_25088_Frq), 127, "25088 Hz" },
        { FORMATTER (ParDes, SCE_25088_Frq), -3,  "8 Hz" },
        { FORMATTER (ParDes, SCE_25088_Frq), -21, "0 Hz" },
        { FORMATTER (ParDes, SCE_EQRatio), 0,   "1:1" },
        { FORMATTER (ParDes, SCE_EQRatio), 1,   "1.1:1" },
        { FORMATTER (ParDes, SCE_EQRatio), 3,   "1.3:1" },
        { FORMATTER (ParDes, SCE_EQRatio), 40,  "5:1" },
        { FORMATTER (ParDes, SCE_EQRatio), 65,  "10:1" },
        { FORMATTER (ParDes, SCE_EQRatio), 66,  "10.5:1" },
        { FORMATTER (ParDes, FXF_Gain), -127,   "-79.0 dB" },
        { FORMATTER (ParDes, FXF_Gain), -96,    "-48.0 dB" },
        { FORMATTER (ParDes, FXF_Gain), -95,    "-47.5 dB" },
        { FORMATTER (ParDes, FXF_Gain), 0,      "0.0 dB" },
        { FORMATTER (ParDes, FXF_Gain), 48,     "24.0 dB" },
        { FORMATTER (ParDes, SEP_PadControl), 15,   "" },
        { FORMATTER (ParDes, SEP_PadControl), 16,   "Arp Zone 16" },
        { FORMATTER (ParDes, SEP_InputChannel), 15, "" },
        { FORMATTER (ParDes, SEP_InputChannel), 16, "16 L+M" },
        { FORMATTER (ParDes, KeyListCol), 0,    "C-1" },
        { FORMATTER (ParDes, KeyListCol), 60,   "C4" },
        { FORMATTER (ParDes, KeyListCol), 69,   "A4" },
        { FORMATTER (ParDes, KeyListCol), 127,  "G9" },

        // The frequency table's telling rows
        { frequency(), 0,   "14" },
        { frequency(), 1,   "15" },
        { frequency(), 2,   "16" },
        { frequency(), 59,  "440" },
        { frequency(), 62,  "523" },
        { frequency(), 129, "25088" },

        // Object names
        { objectName (2100), 0,  "NONE" },
        { objectName (2104), 0,  "Current Program" },
        { objectName (2100), 12, "12 Concert Grand       " },
        { objectName (2101), 12, "Concert Grand       " },
        { objectName (2900), 1,  "Edited Arp" },
        { objectName (2901), 1,  "Stored Arp          " },
        { objectName (2800), 3,  "3 Split Bass/Piano    " },

        // Mixer captions
        { FORMATTER (ParDes, Captions_MIX), 214, "Index 214" },
        { FORMATTER (ParDes, Captions_MIX), -3,  "Index -3" },
        { FORMATTER (ParDes, Captions_MIX), 203, "AUX 1 FXC" },
        { FORMATTER (ParDes, Captions_MIX), 210, "Level" },

        // Virtual-parameter texts
        { byteString(), 0, "AB" },
        { FORMATTER (VinfoP_Class, Description_Control_ZT4), 0,   "CONTROLLER #0" },
        { FORMATTER (VinfoP_Class, Description_Control_ZT4), 7,   "CONTROLLER #7" },
        { FORMATTER (VinfoP_Class, Description_Control_ZT4), 128, "Description" },
        { FORMATTER (VinfoP_Class, Description_Control_ZT4), 129, "CC# 129" },
        { FORMATTER (VinfoP_Class, Description_Control_ZT4), 200, "CC# 200" },
        { FORMATTER (VinfoP_Class, Description_Control_ZT4), -1,  "NONE" }
    };

   #undef FORMATTER
}

TEST (ValueTextExamples, EveryWorkedExampleGivesItsText)
{
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row,
    // identified by its source name and value.
    for (auto& example : examples)
        EXPECT_EQ (example.source.text (example.value), juce::String (example.expected))
            << example.source.name << " with v = " << example.value;
}
