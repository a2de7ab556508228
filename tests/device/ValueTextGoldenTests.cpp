// The text of every display code over its range of values, compared with the
// reviewed listing in golden/value-texts.txt, so that any change to a rule or
// a formatter shows as a changed line.
//
// To regenerate after an intended change: run this test with
// VARESK_KEEP_TEST_FILES=1, read the changed lines, then copy the listing it
// names into golden/value-texts.txt.

#include <gtest/gtest.h>

#include "device/ZT3Class.h"
#include "support/TestDataFolder.h"

#include <algorithm>

namespace
{
    struct Window
    {
        int firstCode, lastCode;
        int low, high;
    };

    // Every code gets -3..3 (enough for the rules that go by sign); these codes
    // get the range over which their scale or list changes, and a little beyond.
    const Window windows[] =
    {
        { 103, 103, -2, 129 },   { 104, 104, -126, 125 }, { 105, 105, -3, 183 },  { 106, 106, -2, 129 },
        { 107, 107, -65, 65 },   { 108, 109, -97, 25 },   { 118, 119, -2, 122 },  { 126, 126, -2, 122 },
        { 130, 131, -2, 5 },     { 132, 132, -2, 130 },   { 204, 204, -126, 125 }, { 209, 214, -3, 183 },
        { 243, 243, -3, 183 },   { 249, 249, -3, 183 },   { 252, 252, -3, 183 },  { 254, 254, -126, 125 },
        { 259, 259, -126, 125 }, { 303, 307, -2, 257 },   { 308, 308, -2, 153 },  { 309, 309, -23, 130 },
        { 310, 310, -2, 91 },    { 311, 311, -130, 129 }, { 317, 317, -1, 4 },    { 318, 319, -3, 183 },
        { 324, 324, -2, 16 },    { 327, 329, -1, 9 },     { 332, 332, -1, 14 },   { 336, 336, -1, 11 },
        { 337, 337, -3, 183 },   { 339, 340, -3, 11 },    { 344, 344, -1, 3 },    { 355, 355, -1, 37 },
        { 357, 357, -1, 12 },    { 363, 363, -2, 130 },   { 371, 373, -1, 4 },    { 375, 375, -1, 4 },
        { 376, 376, -1, 36 },    { 377, 377, -3, 11 },    { 378, 384, -3, 4 },    { 381, 381, -3, 258 },
        { 386, 386, -1, 34 },    { 388, 388, -1, 36 },    { 400, 400, -1, 4 },    { 501, 502, -1, 11 },
        { 505, 506, -2, 8 },     { 511, 511, -1, 25 },    { 513, 513, -2, 9 },    { 515, 515, 17, 22 },
        { 516, 516, -1, 12 },    { 518, 518, -2, 130 },   { 519, 520, -1, 37 },   { 744, 744, -1, 33 },
        { 777, 777, -14, 130 },  { 779, 779, -2, 2 }
    };

    // Codes outside 100-599 that the listing shows: the edges of the plain
    // numbers, the general codes and their neighbours, the object names.
    const int otherCodes[] =
    {
        -5, 0, 99, 600, 743, 744, 745, 776, 777, 778, 779, 780, 781, 782, 783, 784, 785, 1000, 2000,
        2001, 2099, 2100, 2101, 2102, 2103, 2104, 2105, 2200, 2201, 2300, 2301, 2400, 2401, 2500, 2501,
        2600, 2601, 2700, 2701, 2800, 2801, 2900, 2901, 2902, 3000
    };

    void valueRange (int code, int& low, int& high)
    {
        low = -3;
        high = 3;

        for (auto& w : windows)
        {
            if (code >= w.firstCode && code <= w.lastCode)
            {
                low = std::min (low, w.low);
                high = std::max (high, w.high);
            }
        }
    }

    // Object names come from the bank stores; the listing shows the rules
    // around them with a name that tells the store and the id.
    juce::String textOf (const ZT3Class& codec, int code, int value)
    {
        if (code < 2001)
            return codec.GetParDes (code, value);

        return ZT3Class::objectNameText (code, value, [] (int objectType, int id)
        {
            return "<" + juce::String (objectType) + ":" + juce::String (id) + ">";
        });
    }

    juce::String listing()
    {
        const ZT3Class codec;
        juce::StringArray codes;

        for (int code = 100; code <= 599; ++code)
            codes.add (juce::String (code));

        for (auto code : otherCodes)
            codes.addIfNotAlreadyThere (juce::String (code));

        juce::String text ("# display code <tab> value <tab> \"text\"\n");

        for (auto& codeText : codes)
        {
            const int code = codeText.getIntValue();
            int low, high;
            valueRange (code, low, high);

            for (int v = low; v <= high; ++v)
                text << code << "\t" << v << "\t\"" << textOf (codec, code, v) << "\"\n";
        }

        return text;
    }
}

TEST (ValueTextGolden, EveryCodeOverItsRangeMatchesTheReviewedListing)
{
    const auto golden = juce::File (VARESK_TESTS_SOURCE_DIR).getChildFile ("device/golden/value-texts.txt");
    const auto actual = listing();

    const auto written = TestDataFolder::root().getChildFile ("value-texts.txt");
    ASSERT_TRUE (written.replaceWithText (actual, false, false, "\n"));

    ASSERT_TRUE (golden.existsAsFile()) << "no listing at " << golden.getFullPathName()
                                        << "; this run's listing is " << written.getFullPathName();

    juce::StringArray expectedLines, actualLines;
    expectedLines.addLines (golden.loadFileAsString());
    actualLines.addLines (actual);

    int differences = 0;

    for (int i = 0; i < std::max (expectedLines.size(), actualLines.size()) && differences < 20; ++i)
    {
        if (expectedLines[i] != actualLines[i])
        {
            ++differences;
            ADD_FAILURE() << "line " << i + 1 << ": expected " << expectedLines[i] << "\n   got      " << actualLines[i];
        }
    }

    EXPECT_EQ (expectedLines.size(), actualLines.size());

    if (differences > 0)
        std::cout << "this run's listing: " << written.getFullPathName() << "\n";
}
