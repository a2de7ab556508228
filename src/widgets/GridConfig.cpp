/*
 * Builds the object lists from one table of layouts. Each make function constructs a list, and
 * configure then applies the owner's row of the table: columns, row height, fonts, scroll bar,
 * colours and, where given, the size. The program list has no fixed height, so its panel places it
 * afterwards with one of the place functions, in whole rows.
 */
#include "GridConfig.h"

namespace GridConfig
{
    namespace
    {
        // One row per Owner, values in the order of Layout's fields. The fixed heights are whole
        // rows: 476 is 14 rows of 34 and 612 is 18. A change of row height should keep that in
        // step.
        const Layout layouts[] =
        {
            { Owner::selectorPanel, false, { 50, 180, 0, 0 }, 0, 34, 14, 15, 11, 242, 274, 476 },
            { Owner::programList,   true,  { 40, 232, 0, 0 }, 2, 58, 14, 15, 11, 290, 320, 0 },
            { Owner::writeDialog,   false, { 50, 180, 0, 0 }, 2, 34, 14, 15, 11, 242, 274, 612 },
            { Owner::multiList,     true,  { 40, 160, 0, 0 }, 2, 58, 14, 15, 11, 290, 0, 0 },
        };

        constexpr int programListX = 10, programListY = 22, programListMargin = 30;

        // Arguments go to the list's constructor, and the list is configured before anyone else
        // sees it. List must be a VuxGrid or derive from it, as configure takes one.
        template <typename List, typename... Args>
        std::unique_ptr<List> make (Owner owner, Args&&... args)
        {
            auto list = std::make_unique<List> (std::forward<Args> (args)...);
            configure (*list, owner);
            return list;
        }
    }

    const Layout& layoutOf (Owner owner)
    {
        for (auto& layout : layouts)
            if (layout.owner == owner)
                return layout;

        // A value without a row gets the selector panel's layout, so the returned reference is
        // valid in any case.
        return layouts[0];
    }

    void applyListColours (VuxGrid& list)
    {
        // Read as ARGB, 0 is fully transparent, and the selected row is a grey at about 13% (0x22
        // is 34 of 255).
        list.rowFillColour = 0;
        list.selectedRowFillColour = 0x22606060;
        list.numberColour = 0xffaaaaaa;
        list.nameColour = 0xffcccccc;
        list.categoryColour = 0xffbbbbbb;
        list.selectedNumberColour = 0xffeeeeee;
        list.selectedNameColour = 0xffffffff;
        list.selectedCategoryColour = 0xffffffff;
    }

    void configure (VuxGrid& list, Owner owner)
    {
        const auto& layout = layoutOf (owner);

        list.Initialize (juce::Array<int> (layout.widths, (int) std::size (layout.widths)));

        // Initialize receives all four widths, the trailing zeros included, so the count has to be
        // set after it.
        if (layout.columnCount > 0)
            list.columnCount = layout.columnCount;

        list.rowHeight = layout.rowHeight;
        list.numberFontHeight = layout.numberFontHeight;
        list.nameFontHeight = layout.nameFontHeight;
        list.categoryFontHeight = layout.categoryFontHeight;
        list.scrollbarX = layout.scrollbarX;
        applyListColours (list);

        // Both sides must be given: the program list, 320 x 0, is left unsized here.
        if (layout.width > 0 && layout.height > 0)
            list.setSize (layout.width, layout.height);
    }

    std::unique_ptr<VuxGrid> makeSelectorList (DataMBHolderClass& store)
    {
        // The look is passed to the constructor, since configure does not apply lcdLook.
        return make<VuxGrid> (Owner::selectorPanel, store, layoutOf (Owner::selectorPanel).lcdLook);
    }

    std::unique_ptr<VuxGrid> makeProgramList (DataMBHolderClass& programStore)
    {
        return make<VuxGrid> (Owner::programList, programStore, layoutOf (Owner::programList).lcdLook);
    }

    std::unique_ptr<VuxGrid> makeWriteDialogList (DataMBHolderClass& store)
    {
        return make<VuxGrid> (Owner::writeDialog, store, layoutOf (Owner::writeDialog).lcdLook);
    }

    std::unique_ptr<VuxGrid_Mlt> makeMultiList (MidiCntrState& state)
    {
        return make<VuxGrid_Mlt> (Owner::multiList, state);
    }

    // The list may reach to 8 pixels (30 - 22) above the panel's bottom. For a height of 500 that
    // is 492: 470 / 58 gives 8 rows, 464 high, ending at 486.
    void placeProgramList (VuxGrid& list, int panelHeight)
    {
        // Every height, however low: a list that kept the bounds of a taller
        // panel would run on under EXIT and past the panel.
        placeProgramListAbove (list, panelHeight - (programListMargin - programListY));
    }

    juce::Rectangle<int> programListRow()
    {
        const auto& layout = layoutOf (Owner::programList);
        return { programListX, programListY, layout.width, layout.rowHeight };
    }

    void placeProgramListAbove (VuxGrid& list, int bottom)
    {
        const auto& layout = layoutOf (Owner::programList);
        // The division drops a partial row: bottom = 150 leaves 128, so 2 rows, 116 high. A bottom
        // above the list's top gives 0 rows instead of a negative height.
        const int rows = juce::jmax (0, bottom - programListY) / layout.rowHeight;
        list.setBounds (programListX, programListY, layout.width, rows * layout.rowHeight);
    }

    std::unique_ptr<LCD_Comp> makeSelectorLcd()
    {
        return std::make_unique<LCD_Comp> (-1, 212, 104);
    }
}
