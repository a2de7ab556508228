#pragma once

#include <juce_graphics/juce_graphics.h>

//==============================================================================
/** Where a program's category picture lies in the category tile sheets.

    Both sheets hold one column per category and one row per sub-type. A tile
    index is column · 128 + row; most categories sit in the column of their own
    number, six are placed elsewhere. The object lists and the LCD display
    share the columns but pick the sub-type row of categories above 10
    differently.

    The category and sub-type bytes come from the instrument's data and are
    signed; a pair that names no whole tile of the sheet gives an empty area,
    and the caller then draws nothing.
*/
namespace CategoryTiles
{
    enum class SubTypeRule
    {
        none,               // always row 0
        minusOneFor2To4,    // sub-types 2-4 give rows 1-3
        sameFor1To3,        // sub-types 1-3 give rows 1-3
        oneFor2,            // sub-type 2 gives row 1
        oneFor1,            // sub-type 1 gives row 1
        same                // the sub-type is the row
    };

    struct Column
    {
        int base;           // tile index of row 0; ownColumn: 128 · category
        SubTypeRule rule;
    };

    constexpr int ownColumn = -1;
    constexpr int rowsPerColumn = 128;

    /** The object lists, by category 0-21; the last row serves every category above. */
    inline constexpr Column listColumns[] =
    {
        { 0,         SubTypeRule::none },               // 0
        { 128,       SubTypeRule::minusOneFor2To4 },    // 1
        { 256,       SubTypeRule::sameFor1To3 },        // 2
        { 384,       SubTypeRule::oneFor2 },            // 3
        { 512,       SubTypeRule::minusOneFor2To4 },    // 4
        { 1152,      SubTypeRule::none },               // 5
        { 1280,      SubTypeRule::none },               // 6
        { 2176,      SubTypeRule::none },               // 7
        { 896,       SubTypeRule::none },               // 8
        { 1664,      SubTypeRule::none },               // 9
        { 2048,      SubTypeRule::none },               // 10
        { ownColumn, SubTypeRule::none },               // 11
        { ownColumn, SubTypeRule::none },               // 12
        { ownColumn, SubTypeRule::oneFor2 },            // 13
        { ownColumn, SubTypeRule::oneFor2 },            // 14
        { ownColumn, SubTypeRule::none },               // 15
        { ownColumn, SubTypeRule::none },               // 16
        { ownColumn, SubTypeRule::oneFor1 },            // 17
        { ownColumn, SubTypeRule::none },               // 18
        { ownColumn, SubTypeRule::none },               // 19
        { ownColumn, SubTypeRule::none },               // 20
        { ownColumn, SubTypeRule::same },               // 21 and above
    };

    inline int subTypeRow (SubTypeRule rule, int subType)
    {
        switch (rule)
        {
            case SubTypeRule::minusOneFor2To4:  return subType >= 2 && subType <= 4 ? subType - 1 : 0;
            case SubTypeRule::sameFor1To3:      return subType >= 1 && subType <= 3 ? subType : 0;
            case SubTypeRule::oneFor2:          return subType == 2 ? 1 : 0;
            case SubTypeRule::oneFor1:          return subType == 1 ? 1 : 0;
            case SubTypeRule::same:             return subType;
            case SubTypeRule::none:
            default:                            return 0;
        }
    }

    /** The column of a category in the object lists. */
    inline Column listColumn (int category)
    {
        return listColumns[juce::jlimit (0, (int) std::size (listColumns) - 1, category)];
    }

    /** The column of a category in the LCD display: as in the lists up to
        category 10; above it the sub-type is always the row. */
    inline Column lcdColumn (int category)
    {
        return category <= 10 ? listColumn (category) : Column { ownColumn, SubTypeRule::same };
    }

    /** The source rectangle of a category's tile in a sheet of the given size,
        or an empty rectangle when the category or sub-type names no whole tile
        of it (a negative row would otherwise land in the previous column's tiles).
    */
    inline juce::Rectangle<int> tileArea (Column column, int category, int subType,
                                          juce::Rectangle<int> sheetBounds, int tileWidth, int tileHeight)
    {
        if (category < 0)
            return {};

        const int base = column.base == ownColumn ? rowsPerColumn * category : column.base;
        const int row = subTypeRow (column.rule, subType);

        if (row < 0 || row >= rowsPerColumn)
            return {};

        const int index = base + row;
        const juce::Rectangle<int> area ((index / rowsPerColumn) * tileWidth, (index % rowsPerColumn) * tileHeight,
                                         tileWidth, tileHeight);

        return sheetBounds.contains (area) ? area : juce::Rectangle<int>();
    }
}
