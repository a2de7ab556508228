// The virtual-parameter table as the main window shows it, written as PNG
// files into gallery/ beside the test executable for a look.

#include "VinfoPTestSupport.h"

// Draws program 1's table twice, at the top with a cell selected and then scrolled to its end.
// Both pictures are rendered before the checks, so the checks and the saved files look at the same
// images.
TEST (VinfoPGallery, FactoryProgramOneAtTheTopAndAtTheEnd)
{
    TestDataFolder::clear();
    auto state = std::make_unique<MidiCntrState>();
    state->SetVSTPROG (1, 0);

    auto table = VinfoPclass::buildAsMainWindowShowsIt (*state, 0, 1028, 730);
    auto& grid = *table->grid;

    vinfop::clickCell (grid, 2, vptGrid::subSystemColumn);   // a highlighted row, nothing bound
    const auto top = WidgetTest::render (*table);

    // A notch moves the table by one row, so forty notches are more than the program's 39
    // assignments need and leave the table at its end.
    vinfop::wheel (grid, -1.0f, 40);
    const auto end = WidgetTest::render (*table);

    EXPECT_EQ (top.getWidth(), 996);
    EXPECT_EQ (top.getHeight(), 646);
    EXPECT_GT (WidgetTest::countInk (top, juce::Colour (0xff2a2a2a)), 10000);
    // Rows count from 0, so 38 is the last of the 39 assignments.
    EXPECT_NE (grid.getCaption (38, vptGrid::entryIdColumn), "");

    EXPECT_TRUE (WidgetTest::saveToGallery (top, "vinfop_program1_top.png").existsAsFile());
    EXPECT_TRUE (WidgetTest::saveToGallery (end, "vinfop_program1_end.png").existsAsFile());

    // The table was built over the state, so it has to go first.
    table.reset();
    state.reset();
    TestDataFolder::clear();
}

TEST (VinfoPGallery, AnOrganProgramNamesItsDrawbarsAndSwitches)
{
    TestDataFolder::clear();
    auto state = std::make_unique<MidiCntrState>();
    constexpr int organProgram = 14;
    state->SetVSTPROG (organProgram, 0);

    auto table = VinfoPclass::buildAsMainWindowShowsIt (*state, 0, 1028, 730);
    auto& grid = *table->grid;
    juce::StringArray shown;

    for (int row = 0; row < 39; ++row)
        shown.add (grid.getCaption (row, vptGrid::nameColumn));

    // Joining the names lets one search cover all 39 rows, and a failure prints the whole list.
    EXPECT_TRUE (shown.joinIntoString ("|").contains ("Drawbar ")) << shown.joinIntoString ("|");
    EXPECT_TRUE (shown.joinIntoString ("|").contains ("Perc ")) << shown.joinIntoString ("|");
    EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (*table), "vinfop_organ_program.png").existsAsFile());

    table.reset();
    state.reset();
    TestDataFolder::clear();
}
