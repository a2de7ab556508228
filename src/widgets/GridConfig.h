#pragma once

#include <memory>

#include "widgets/LCD_Comp.h"
#include "widgets/VuxGrid.h"
#include "widgets/VuxGrid_Mlt.h"

//==============================================================================
/** How the panels build and configure their object lists and small LCDs, in
    one place, so that every selector panel, the program list, the write
    dialog and the multi selector get the same look.
*/
namespace GridConfig
{
    enum class Owner
    {
        selectorPanel,   // the object selector panels: plain look
        programList,     // the program panel's list: LCD look
        writeDialog,     // the write dialog: plain look
        multiList        // the multi selector's VuxGrid_Mlt: LCD look
    };

    struct Layout
    {
        Owner owner;
        bool lcdLook;
        int widths[4];           // handed to Initialize
        int columnCount;         // set after Initialize; 0 keeps one column per width
        int rowHeight;
        int numberFontHeight, nameFontHeight, categoryFontHeight;
        int scrollbarX;
        int width, height;       // 0 x 0: the panel sizes the list
    };

    /** The configuration of an owner's list. */
    const Layout& layoutOf (Owner owner);

    /** The colours every list uses. */
    void applyListColours (VuxGrid& list);

    /** Initialize, columns, row height, fonts, scroll bar, colours and size of an owner's list. */
    void configure (VuxGrid& list, Owner owner);

    std::unique_ptr<VuxGrid> makeSelectorList (DataMBHolderClass& store);
    std::unique_ptr<VuxGrid> makeProgramList (DataMBHolderClass& programStore);
    std::unique_ptr<VuxGrid> makeWriteDialogList (DataMBHolderClass& store);
    std::unique_ptr<VuxGrid_Mlt> makeMultiList (MidiCntrState& state);

    /** The program list's bounds in its panel: rows of 58 below a 22-px band,
        as many as fit the panel's height less 30 (none in a panel lower
        than 88 px). */
    void placeProgramList (VuxGrid& list, int panelHeight);

    /** The program list's bounds with the whole rows that end at `bottom` or
        above: for a panel too low for the list and EXIT one above the other. */
    void placeProgramListAbove (VuxGrid& list, int bottom);

    /** The program list's place with one row: the least of it a panel holds. */
    juce::Rectangle<int> programListRow();

    /** The small LCD of the object selector panels. */
    std::unique_ptr<LCD_Comp> makeSelectorLcd();
}
