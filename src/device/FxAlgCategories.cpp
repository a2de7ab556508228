/*
 * Sorts effect algorithms into the selector's categories in two steps: a number leads to a
 * four-character type code, and the code to one or more categories. buildTable spreads the number
 * ranges into a flat table, typeCodeOf reads a code back from it, and codeIsInCategory looks that
 * code up in the category rows. Algorithm 105, for example, has the code "DlyR", which belongs to
 * both "Reverb" and "Delay". The functions keep no state; the caller holds the table and passes it
 * in.
 */
#include "FxAlgCategories.h"

namespace FxAlgCategories
{
    namespace
    {
        // Algorithm numbers and their type codes, by the instrument's list.
        struct AlgorithmRange
        {
            // Both ends are included. The code must be exactly four characters, padded with
            // blanks, because buildTable copies four bytes whatever the text's length.
            int first, last;
            const char* code;
        };

        // The ranges ascend and do not overlap; with an overlap the later row would win. Numbers
        // must stay within 0 to 1500, the room the table has. Numbers in the gaps, such as 16 to
        // 49, have no code.
        const AlgorithmRange algorithmRanges[] =
        {
        {   1,   2, "Rvrb" },
        {   3,   3, "GRvb" },
        {   4,  15, "Rvrb" },
        {  50,  52, "RvCm" },
        {  53,  55, "Vocl" },
        {  56,  56, "RvCm" },
        { 100, 103, "Lvrb" },
        { 104, 104, "GLvb" },
        { 105, 106, "DlyR" },
        { 150, 156, "Dly " },
        { 170, 174, "Dly " },
        { 190, 192, "Dly " },
        { 200, 203, "Chor" },
        { 225, 227, "Flng" },
        { 250, 251, "Phsr" },
        { 253, 259, "Phsr" },
        { 270, 272, "Trem" },
        { 275, 278, "Pan " },
        { 280, 282, "Ster" },
        { 284, 284, "Filt" },
        { 285, 285, "Guit" },
        { 290, 296, "HX9 " },
        { 297, 297, "Roto" },
        { 298, 298, "HX9a" },
        { 299, 299, "HX9b" },
        { 300, 305, "Dist" },
        { 306, 307, "Shpr" },
        { 308, 308, "QntA" },
        { 309, 309, "QntF" },
        { 310, 316, "Guit" },
        { 317, 317, "DstC" },
        { 318, 318, "DstF" },
        { 319, 319, "DstC" },
        { 320, 320, "DstF" },
        { 321, 321, "FShp" },
        { 322, 322, "ShpR" },
        { 323, 323, "Dist" },
        { 327, 327, "Guit" },
        { 330, 337, "Cmpr" },
        { 340, 340, "Expd" },
        { 341, 342, "CmpX" },
        { 343, 344, "Gate" },
        { 345, 345, "Cmpr" },
        { 347, 348, "Cmpr" },
        { 350, 354, "EQ  " },
        { 360, 368, "Filt" },
        { 370, 371, "Enhc" },
        { 372, 373, "Stim" },
        { 374, 375, "Expd" },
        { 380, 380, "RMod" },
        { 381, 382, "Pchr" },
        { 383, 383, "PchR" },
        { 384, 384, "FPch" },
        { 385, 386, "Freq" },
        { 387, 387, "PLFO" },
        { 388, 389, "Mod " },
        { 390, 390, "Kaos" },
        { 392, 396, "Snth" },
        { 400, 402, "CDly" },
        { 403, 403, "CDRv" },
        { 404, 404, "CRvb" },
        { 405, 407, "CDly" },
        { 408, 408, "CDRv" },
        { 409, 412, "PchC" },
        { 420, 422, "CDly" },
        { 423, 423, "CDRv" },
        { 425, 427, "CDly" },
        { 428, 428, "CDRv" },
        { 429, 430, "PchC" },
        { 450, 452, "FDly" },
        { 453, 453, "FDRv" },
        { 454, 454, "FRvb" },
        { 455, 457, "FDly" },
        { 458, 458, "FDRv" },
        { 459, 461, "PchF" },
        { 470, 472, "FDly" },
        { 473, 473, "FDRv" },
        { 475, 477, "FDly" },
        { 478, 478, "FDRv" },
        { 479, 480, "PchF" },
        { 498, 499, "Util" },
        { 500, 502, "TDst" },
        { 580, 580, "HX9a" },
        { 600, 600, "Reso" },
        };

        // Which type codes put a chain into which category; a code in two
        // rows puts it into both. "Echo" and "Drums" have no code.
        struct CategoryRow
        {
            const char* label;
            // Slots a row does not fill are null, and codeIsInCategory skips them. "Reverb" uses
            // all ten, so another code there needs a larger array.
            const char* codes[10];
        };

        // A row's position is its category index, which ObjFXChainClass also uses as bit number
        // and list index. Moving a row therefore renumbers the category everywhere.
        const CategoryRow categoryRows[numCategories] =
        {
            { "Reverb",     { "Rvrb", "CRvb", "CDRv", "GRvb", "DlyR", "RMod", "Lvrb", "FRvb", "RvCm", "FDRv" } },
            { "Chorus",     { "CRvb", "CDRv", "Chor", "CDly", "PchC", "Pchr", "DstC" } },
            { "Flanger",    { "Flng", "FRvb", "PchF", "FDRv", "FShp" } },
            { "Phaser",     { "Phsr", "PLFO" } },
            { "Tremolo",    { "Trem" } },
            { "Panner",     { "Pan ", "Ster" } },
            { "Organ",      { "HX9a", "HX9b", "HX9 " } },
            { "Delay",      { "Dly ", "DlyR", "FDly", "CDly" } },
            { "Echo",       {} },
            { "Distortion", { "Dist", "DstC", "Kaos" } },
            { "Compressor", { "Cmpr", "CmpX", "RvCm" } },
            { "Enhancer",   { "Enhc" } },
            { "Filter",     { "Filt" } },
            { "Drums",      {} },
            { "Pitcher",    { "Freq", "PchC", "Pchr" } },
            { "Guitar",     { "GLvb", "Guit" } },
            { "EQ",         { "EQ  " } },
        };

        // Relies on "EQ" being the last row, since unknown labels fall back to this index.
        constexpr int otherLabelsCategory = numCategories - 1;
    }

    juce::MemoryBlock buildTable()
    {
        juce::MemoryBlock table ((size_t) tableSize);
        table.fillWith (' ');

        // Algorithm 100 fills bytes 400 to 403. Whatever no range covers keeps the blanks written
        // above.
        for (auto& range : algorithmRanges)
            for (int n = range.first; n <= range.last; ++n)
                table.copyFrom (range.code, n * codeLength, codeLength);

        return table;
    }

    juce::String typeCodeOf (const juce::MemoryBlock& table, int algorithm)
    {
        const auto start = (size_t) algorithm * codeLength;

        // The sign is tested first because a negative number has already wrapped to a huge start.
        // In a full table 1500 ends exactly at byte 6004 and passes, while 1501 gives blanks.
        if (algorithm < 0 || start + codeLength > table.getSize())
            return juce::String::repeatedString (" ", codeLength);

        // The length is given explicitly because the codes stand back to back with no terminator
        // between them.
        return juce::String (static_cast<const char*> (table.getData()) + start, (size_t) codeLength);
    }

    int categoryOfLabel (const juce::String& label)
    {
        // The match is exact, case included: "Chorus" gives 1, "chorus" gives 16.
        for (int i = 0; i < numCategories; ++i)
            if (label == categoryRows[i].label)
                return i;

        return otherLabelsCategory;
    }

    juce::String labelOf (int category)
    {
        // An index out of range is clamped, so -1 reads as "Reverb" and 40 as "EQ";
        // codeIsInCategory answers false for such an index instead.
        return categoryRows[juce::jlimit (0, numCategories - 1, category)].label;
    }

    bool codeIsInCategory (const juce::String& typeCode, int category)
    {
        if (! juce::isPositiveAndBelow (category, numCategories))
            return false;

        // Trailing blanks count in the comparison: "Dly " matches the "Delay" row, "Dly" would
        // not.
        for (auto* code : categoryRows[category].codes)
            if (code != nullptr && typeCode == code)
                return true;

        return false;
    }
}
