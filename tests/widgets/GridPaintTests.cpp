/*
 * Checks what the grid lists show: the picture tile for a category, the texts read from stored
 * bytes, the layout each owner gets, and names shortened before the scroll bar. Several tests
 * build program payloads by hand, load them into a store and attach a list, then ask it for a text
 * or render it and compare pixels. A list refers to its store instead of holding the data, so
 * stores are declared first and outlive the lists. Tests that paint or select rows call Populate
 * beforehand, since it fills the rows.
 */
#include "GridTestSupport.h"

#include "controller/MidiCntrState.h"
#include "widgets/GridConfig.h"
#include "widgets/RowText.h"
#include "widgets/PictureList.h"
#include "widgets/VuxGrid_Mlt.h"

//==============================================================================
TEST (GridPaint, CategoryTilesComeFromTheirColumnAndSubTypeRow)
{
    struct Case { int category, subType; int x, y; };   // x < 0: no tile
    // Tiles are 100 x 50, so { 13, 2 } at x 1300, y 50 is column 13, row 1. Neither number follows
    // from the input by multiplication: category 9 uses column 13 too, and sub-type 4 means row 3
    // for category 1 but row 0 for category 2.
    const Case cases[] = {
        { 0, 3,     0,   0 },
        { 1, 1,   100,   0 },   // sub-type 1 stays in row 0
        { 1, 4,   100, 150 },
        { 2, 3,   200, 150 },
        { 2, 4,   200,   0 },
        { 3, 2,   300,  50 },
        { 5, 4,   900,   0 },   // categories 5-10 sit in other columns
        { 6, 0,  1000,   0 },
        { 7, 0,  1700,   0 },
        { 8, 0,   700,   0 },
        { 9, 0,  1300,   0 },
        { 10, 2, 1600,   0 },
        { 13, 2, 1300,  50 },
        { 17, 1, 1700,  50 },
        { 20, 0, 2000,   0 },
        // from the instrument, outside the sheet: nothing
        { 21, 0,   -1,  -1 },   // only 8 px of a 21st column exist
        { 40, 0,   -1,  -1 },
        { -1, 0,   -1,  -1 },
        { -128, 2, -1,  -1 },
        { 25, 9,   -1,  -1 },
        { 21, -125, -1, -1 },   // would land on a tile of column 20
    };

    for (auto& c : cases)
    {
        const auto area = VuxGrid::categoryTileArea (c.category, c.subType);

        if (c.x < 0)
            EXPECT_TRUE (area.isEmpty()) << c.category << "/" << c.subType;
        else
            EXPECT_EQ (area, juce::Rectangle<int> (c.x, c.y, 100, 50)) << c.category << "/" << c.subType;
    }
}

// The LCD look over programs whose category bytes lie outside the sheet must
// leave the row strip untouched where the picture would go.
TEST (GridPaint, CategoriesOutsideTheSheetDrawNoPicture)
{
    FeelAndLook look;
    struct Row { int category, subType; bool drawsTile; };
    const Row rows[] = { { 1, 0, true }, { 40, 0, false }, { 21, 0, false }, { -3, 1, false }, { 21, -125, false }, { 4, 3, true } };

    std::map<int, juce::MemoryBlock> payloads;
    for (int i = 0; i < (int) std::size (rows); ++i)
        payloads[i + 1] = GridTest::programPayload ("Row", rows[i].category, rows[i].subType);

    DataMBHolderClass store;
    loadStore (store, programObjectType, payloads);
    auto grid = GridConfig::makeProgramList (store);
    // Six rows of 58 put the whole list in view, so nothing is scrolled and row i, holding slot id
    // i + 1, starts at y 58 * i.
    grid->setSize (320, 58 * (int) std::size (rows));
    grid->Populate (4, 0);
    const auto image = WidgetTest::render (*grid);

    juce::Image strip (juce::Image::ARGB, 290, 58, true);
    {
        juce::Graphics g (strip);
        g.fillAll (juce::Colours::black);
        g.drawImageAt (grid->rowImage, 0, 0);
    }

    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        // The picture's corner lies at (50, 5) within its row. For row 1 the scan below starts at
        // y 58 + 7 = 65 in the render and at y 7 in the strip.
        const int top = 58 * i, tileX = 40 + 10, tileY = 14 - 9;
        int differing = 0;

        for (int y = tileY + 2; y < tileY + 23; ++y)
            for (int x = tileX + 2; x < tileX + 48; ++x)
                if (image.getPixelAt (x, top + y) != strip.getPixelAt (x, y))
                    ++differing;

        // The scan covers 21 lines of 46 pixels, 966 in all. A picture must change more than 100
        // of them, which allows for parts that match the strip, while a single changed pixel fails
        // a row that must stay bare.
        if (rows[i].drawsTile)
            EXPECT_GT (differing, 100) << "row " << i;
        else
            EXPECT_EQ (differing, 0) << "row " << i;
    }
}

TEST (GridPaint, InfoLineIsTheFirstMarkedEntryWithinThePayload)
{
    using GridTest::programPayload;
    struct Case { const char* what; juce::MemoryBlock payload; const char* line; };
    // With 32 layers the name table starts at 10425, one byte before the 250 + 318 * 32 = 10426
    // that the formula for other layer counts would give. A count of 101 gives "***" although the
    // first entry is marked. With 60 claimed and one present, the 16 zero bytes behind the entry
    // read as two empty, unmarked entries before the payload ends. '@' and 0x01 become spaces, but
    // 0x7f stays; the literal is split so that C is not read as a hex digit of \x01.
    const Case cases[] = {
        { "marked entry after others", programPayload ("P", 1, 0, { { 0x10, "Cutoff" }, { 0x80, "Warm Grand" }, { 0x80, "Second" } }), "Warm Grand" },
        { "no marked entry",           programPayload ("P", 1, 0, { { 0x10, "Cutoff" } }), "-" },
        { "no entries",                programPayload ("P", 1, 0), "-" },
        { "32 layers",                 programPayload ("P", 1, 0, { { 0x80, "Layered" } }, 32), "Layered" },
        { "control bytes and @",       programPayload ("P", 1, 0, { { 0x80, "A@B\x01" "C\x7f" } }), "A B C\x7f" },
        { "count above 100",           programPayload ("P", 1, 0, { { 0x80, "X" } }, 1, 101), "***" },
        { "count of 100 is read",      programPayload ("P", 1, 0, { { 0x80, "X" } }, 1, 100), "X" },
        { "count beyond the entries",  programPayload ("P", 1, 0, { { 0x10, "A" } }, 1, 60), "-" },
        { "empty payload",             juce::MemoryBlock(), "-" },
    };

    for (auto& c : cases)
        EXPECT_EQ (VuxGrid::programInfoLine (c.payload), juce::String (c.line)) << c.what;

    // an entry whose text runs past the end of the payload ends the search
    auto cut = programPayload ("P", 1, 0, { { 0x80, "Long text here" } });
    // Takes off the 16 filler bytes and 5 of the 14 text bytes. The entry's header still claims
    // 14, but only "Long text" is left.
    cut.setSize (cut.getSize() - 16 - 5);
    EXPECT_EQ (VuxGrid::programInfoLine (cut), "-");
}

TEST (GridPaint, CategoryTextOnlyForProgramsLongEnoughToHaveOne)
{
    std::map<int, juce::MemoryBlock> payloads;
    payloads[1] = GridTest::programPayload ("Clav", 3, 0);
    // The category is byte 30 of a payload, so a block of 23 bytes ends before it.
    payloads[2] = filledBlock (23);
    DataMBHolderClass programs, multis;
    loadStore (programs, programObjectType, payloads);
    loadStore (multis, multiObjectType, payloads);

    VuxGrid programList (programs, true), multiList (multis, true);
    EXPECT_EQ (programList.categoryText (1), "CLAV");
    EXPECT_EQ (programList.categoryText (2), "");       // 23 bytes stored
    EXPECT_EQ (programList.categoryText (3), "");       // empty slot
    EXPECT_EQ (multiList.categoryText (1), "");
}

//==============================================================================
TEST (GridMulti, ListsTheMultiBankAndAlwaysReportsSelectItem)
{
    TestDataFolder::clear();
    MidiCntrState state;
    auto list = GridConfig::makeMultiList (state);
    list->selectionType = multiObjectType;
    list->setSize (290, 58 * 6);
    list->Populate (4, 0);

    EXPECT_EQ (&list->bank, &state.zt3.multiBank->store);
    // Comparing with the bank's own answer to the same query keeps the test independent of the
    // number of multis. The assertion that follows guards the use of row 2 below.
    EXPECT_EQ (list->rowCount(), state.zt3.multiBank->store.PopulateBanks (4, 0).size());
    ASSERT_GT (list->rowCount(), 3);
    EXPECT_EQ (list->selectedRow(), -1);
    EXPECT_EQ (list->columnCount, 2);

    // Notification is not asked for, yet kind 7 follows kind 14; a program list given the same
    // false queues only 14.
    list->SelectItem (list->idInRow (2), false);
    EXPECT_EQ (GridTest::kinds (list->eventQueue), std::vector<int> ({ 14, 7 }));
    EXPECT_EQ (SelectionMessage::value (list->eventQueue.getLast()), list->idInRow (2));
}

TEST (GridMulti, InfoLineShowsTheStoredNameBytes)
{
    ObjMultiInfoClass info;
    auto store = [&] (int multi, const std::vector<juce::uint8>& name)
    {
        info.store.SetItemWithName (multi, {}, juce::MemoryBlock (name.data(), name.size()));
    };

    store (3, { 'L', 'i', 'v', 'e', '@', 'S', 'e', 't' });
    // Bytes 0 and 0xc1 are dropped, so five bytes give three characters. programInfoLine differs:
    // there the control byte 0x01 becomes a space.
    store (4, { 'A', 0, 'B', 0xc1, 'C' });

    EXPECT_EQ (VuxGrid_Mlt::multiInfoLine (info.store, 3), "Live Set");
    EXPECT_EQ (VuxGrid_Mlt::multiInfoLine (info.store, 4), "ABC");
    EXPECT_EQ (VuxGrid_Mlt::multiInfoLine (info.store, 5), "");        // nothing received
    EXPECT_EQ (VuxGrid_Mlt::multiInfoLine (info.store, 9000), "");     // no such slot
}

//==============================================================================
TEST (GridConfig, OwnersGetTheirColumnsRowsAndSizes)
{
    DataMBHolderClass store;
    FeelAndLook look;

    struct Case { const char* what; std::unique_ptr<VuxGrid> list; bool lcd; int columns, widthOfColumn1, rowHeight, scrollbarX, w, h; };
    // The fixed heights are whole rows, 476 = 14 * 34 and 612 = 18 * 34. The program list has no
    // size until placeProgramList gives it one, hence 0 and 0.
    Case cases[] = {
        { "selector panel", GridConfig::makeSelectorList (store),    false, 4, 180, 34, 242, 274, 476 },
        { "program list",   GridConfig::makeProgramList (store),     true,  2, 232, 58, 290, 0,   0 },
        { "write dialog",   GridConfig::makeWriteDialogList (store), false, 2, 180, 34, 242, 274, 612 },
    };

    for (auto& c : cases)
    {
        auto& list = *c.list;
        EXPECT_EQ (list.lcdLook, c.lcd) << c.what;
        EXPECT_EQ (list.columnCount, c.columns) << c.what;
        EXPECT_EQ (list.columnWidths.size(), 4) << c.what;
        EXPECT_EQ (list.columnWidths[1], c.widthOfColumn1) << c.what;
        EXPECT_EQ (list.rowHeight, c.rowHeight) << c.what;
        EXPECT_EQ (list.scrollbarX, c.scrollbarX) << c.what;
        EXPECT_EQ (list.getWidth(), c.w) << c.what;
        EXPECT_EQ (list.getHeight(), c.h) << c.what;
        EXPECT_EQ (list.selectedRowFillColour, 0x22606060u) << c.what;
        EXPECT_EQ (list.numberFontHeight + list.nameFontHeight + list.categoryFontHeight, 14 + 15 + 11) << c.what;
        EXPECT_EQ (list.selectedRow(), -1) << c.what;
    }

    auto& programList = *cases[1].list;
    GridConfig::placeProgramList (programList, 500);
    EXPECT_EQ (programList.getBounds(), juce::Rectangle<int> (10, 22, 320, 464));   // 8 rows of 58

    // A low panel holds the rows that fit, down to none: the list never keeps
    // the rows of a taller panel.
    GridConfig::placeProgramList (programList, 145);
    // Two rows would end at 22 + 116 = 138, still inside 145, yet one is expected: the placement
    // keeps some space free below the list.
    EXPECT_EQ (programList.getBounds(), juce::Rectangle<int> (10, 22, 320, 58));
    GridConfig::placeProgramList (programList, 66);
    EXPECT_EQ (programList.getBounds(), juce::Rectangle<int> (10, 22, 320, 0));

    auto lcd = GridConfig::makeSelectorLcd();
    EXPECT_EQ (lcd->lcdType, -1);
    EXPECT_EQ (lcd->getBounds(), juce::Rectangle<int> (0, 0, 216, 48));
}

//==============================================================================
// A name too long for its row ends with an ellipsis before the scroll bar,
// in both looks, instead of running on under it.
TEST (GridNames, ANameThatDoesNotFitEndsWithAnEllipsis)
{
    FeelAndLook look;
    const juce::String longName ("WWWWWWWWWWWWWWWWWWWW");

    struct Case { const char* what; bool lcd; int w, nameX; };
    const Case cases[] = { { "plain look", false, 274, 50 + 6 }, { "LCD look", true, 320, 40 + 66 } };

    for (auto& c : cases)
    {
        // The same row with the long name and with a short one: past the
        // texts' end nothing of the name may show.
        juce::Image rows[2];

        for (int k = 0; k < 2; ++k)
        {
            std::map<int, juce::MemoryBlock> payloads;
            payloads[1] = GridTest::programPayload (k == 0 ? longName.toStdString() : "W", 0, 0);
            DataMBHolderClass store;
            loadStore (store, programObjectType, payloads);

            auto list = c.lcd ? GridConfig::makeProgramList (store) : GridConfig::makeSelectorList (store);
            list->setSize (c.w, 58);
            list->Populate (4, 0);
            rows[k] = WidgetTest::render (*list);

            const auto font = juce::Font ("Arial", (float) list->nameFontHeight, juce::Font::plain);
            // The name may run from nameX to 8 pixels before the scroll bar: 242 - 8 - 56 = 178
            // pixels in the plain look, 290 - 8 - 106 = 176 in the LCD look.
            const auto shown = RowText::shownText (font, store.GetObjName (1), list->scrollbarX - 8 - c.nameX);
            EXPECT_EQ (shown.endsWith ("..."), k == 0) << c.what << ": " << shown;
        }

        // The lists no longer exist here, so the limit is taken from the layout: x 234 for the
        // plain look and x 282 for the LCD look.
        const int textEnd = GridConfig::layoutOf (c.lcd ? GridConfig::Owner::programList : GridConfig::Owner::selectorPanel).scrollbarX - 8;
        int differing = 0;

        // The two renders differ only in the name, so everything from the limit to the right edge,
        // scroll bar included, must match.
        for (int y = 0; y < 34; ++y)
            for (int x = textEnd; x < c.w; ++x)
                differing += rows[0].getPixelAt (x, y) != rows[1].getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0) << c.what;
    }
}
