/*
 * Builds complete bank records for the factory presets and for an empty slot. Both start from a
 * list of parameter values holding one program per channel, add a few settings of their own and
 * pass it with a name to makeRecord, which lays out the bytes.
 */
#include "Factory_Presets_QV6.h"
#include "PlugBank.h"

namespace
{
    struct PresetTable
    {
        const char* name;
        int programs[16];       // channels 0-15
    };

    const PresetTable presets[Factory_Presets_QV6::numPresets] =
    {
        { "Starters",  { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 } },
        { "Meat",      { 30, 739, 1951, 175, 397, 610, 515, 1077, 128, 706, 4, 277, 101, 777, 988, 115 } },
        { "Potatoes",  { 148, 48, 1235, 1175, 130, 19, 108, 116, 145, 110, 253, 1513, 771, 1555, 33, 189 } },
        { "Synths",    { 3, 528, 756, 777, 835, 926, 1082, 1319, 1322, 1435, 1430, 1501, 1616, 1651, 1658, 606 } },
        { "Slow Pads", { 1, 10, 287, 1247, 1268, 1275, 1749, 412, 580, 623, 651, 1243, 1276, 1748, 1280, 606 } }
    };

    // Bytes past the interpreted fields that every shipped record carries; the
    // plug-in keeps them through every pack without reading them.
    struct CarriedByte { int offset; juce::uint8 value; };

    constexpr CarriedByte carriedBytes[] =
    {
        { 69, 0x40 }, { 78, 0x6F }, { 79, 0x22 }, { 80, 0x65 }, { 82, 0x1F }, { 84, 0x14 },
        { 191, 0x7F }, { 194, 0x40 }, { 207, 0x02 }, { 210, 0x2D }, { 212, 0x31 }
    };

    constexpr int multiNumberIndex = 2304, playingModeIndex = 2305;
    constexpr int aux2OverrideIndex = 2309, aux2ModIndex = 2311;

    juce::MemoryBlock makeRecord (const juce::String& name, const juce::Array<int>& values)
    {
        juce::MemoryBlock record (PlugBank::patchSize, true);
        auto* bytes = static_cast<juce::uint8*> (record.getData());

        // The block starts zeroed and these bytes go in first, so the name and values written
        // afterwards win wherever they touch the same byte.
        for (const auto& carried : carriedBytes)
            bytes[carried.offset] = carried.value;

        PlugBank::writeName (bytes, name);
        PlugBank::writeValues (bytes, values);
        return record;
    }

    juce::Array<int> valuesWithPrograms (const int (&programs)[16])
    {
        juce::Array<int> values;
        // The list needs its full length before any set call: juce::Array::set appends when the
        // index is past the end, which would put a value in the wrong row. The highest index used
        // here is 2311, the last of the 2312.
        values.insertMultiple (0, 0, 2312);

        for (int channel = 0; channel < 16; ++channel)
            values.set (DATA_OPER::channelRow (channel, DATA_OPER::programSlot), programs[channel]);

        return values;
    }
}

//==============================================================================
juce::MemoryBlock Factory_Presets_QV6::getPresetRecord (int preset)
{
    // A preset number outside the table gives the empty patch, so the caller still gets a full
    // record.
    if (! juce::isPositiveAndBelow (preset, numPresets))
        return getEmptyPatch();

    auto values = valuesWithPrograms (presets[preset].programs);
    values.set (multiNumberIndex, 1);
    values.set (playingModeIndex, 1);
    return makeRecord (presets[preset].name, values);
}

juce::MemoryBlock Factory_Presets_QV6::getEmptyPatch()
{
    // The same bytes every time, and every new bank takes 59 of them: made once.
    static const auto record = []
    {
        static constexpr int firstPrograms[16] { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };
        // Every channel gets program 1. Multi number and playing mode stay 0 here, whereas the
        // presets set both to 1.
        auto values = valuesWithPrograms (firstPrograms);

        // Bytes 63 = 0x7F (aux 2 override 32512) and 66 = 0x40.
        values.set (aux2OverrideIndex, 0x7F00);
        values.set (aux2ModIndex, 0x40);
        return makeRecord (juce::String::repeatedString ("-", PlugBank::nameLength), values);
    }();

    // Returned by value, so each caller gets its own copy and can change it without touching the
    // shared record.
    return record;
}
