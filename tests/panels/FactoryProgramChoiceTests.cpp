// Choosing any program of the factory bank shows that program: the front
// panel's controls and the virtual-parameter table's rows are its own,
// whatever program the channel played before.

#include "ProgramPanelFixture.h"
#include "device/BoundedBytes.h"
#include "device/ProgramLayout.h"
#include "panels/VinfoPclass.h"
#include "panels/vptGrid.h"

using namespace programpanel;

namespace
{
    constexpr int channel = 4;

    struct FactoryProgramChoice : public ProgramPanel
    {
        FactoryProgramChoice()
        {
            table = VinfoPclass::buildAsMainWindowShowsIt (cntr(), channel, 1028, 730);
            show (channel, 1);
        }

        ~FactoryProgramChoice() override
        {
            table.reset();
        }

        /** What the user sees of the channel's program. */
        struct Seen
        {
            std::vector<juce::String> controls;     // id, caption, face label and value of each shown control
            std::vector<juce::String> rows;         // every cell of the table, row by row

            bool operator== (const Seen& other) const   { return controls == other.controls && rows == other.rows; }
        };

        /** The program chosen on the channel after another one, as the program list chooses it. */
        Seen chooseAfter (int previous, int program)
        {
            cntr().SetVSTPROG (previous, channel);
            cntr().SetVSTPROG (program, channel);
            panel->DisplayMePrgSel (channel, program);

            Seen seen;
            EXPECT_GT (panel->activeCount, 0);
            for (auto* c : panel->controls)
                if (c->isVisible())
                    seen.controls.push_back (juce::String (c->id) + " " + c->caption + " " + c->faceLabel + " " + juce::String (c->value));

            for (int row = 0; row < vptGrid::numRows; ++row)
                for (int column = 0; column <= vptGrid::valueColumn; ++column)
                    seen.rows.push_back (table->grid->getCaption (row, column));

            return seen;
        }

        std::unique_ptr<VinfoPclass> table;
    };
}

// Program 1 offers 39 knobs and program 2 four: a program whose tables the
// channel does not take keeps either's, and shows differently after each.
TEST_F (FactoryProgramChoice, EveryFactoryProgramShowsItsOwnControlsAndRows)
{
    auto& bank = cntr().zt3.programBank->store;
    const auto programs = bank.PopulateBanks (4, 0);
    ASSERT_EQ (programs.size(), 1010);

    int failures = 0;

    for (auto program : programs)
    {
        SCOPED_TRACE (program);
        const int first = program == 1 ? 908 : 1, second = program == 2 ? 908 : 2;

        const auto afterFirst = chooseAfter (first, program);
        const bool sameAfterEither = afterFirst == chooseAfter (second, program);
        EXPECT_TRUE (sameAfterEither) << "the previous program's controls or rows stay";

        // Its own rows, at least four, each named.
        const auto block = cntr().zt3.programEdits[channel]->getProgramBlock();
        const BoundedBytes bytes (block);
        const int count = cntr().zt3.programEdits[channel]->get_Item_Count_VP();
        EXPECT_GE (count, 4);

        bool ownRows = true;
        for (int row = 0; row < juce::jmin (count, (int) vptGrid::numRows); ++row)
        {
            const auto id = table->grid->getCaption (row, vptGrid::entryIdColumn);
            ownRows = ownRows && id == juce::String (bytes.s8 (ProgramLayout::assignmentByte (bytes, row, 1)))
                              && table->grid->getCaption (row, vptGrid::nameColumn).isNotEmpty();
        }
        EXPECT_TRUE (ownRows) << "a row shows another program's entry or no name";

        // Every knob the program's lists place is named.
        const auto lists = cntr().vpHolder.getChannelLists (channel);
        bool captioned = true;
        for (int list = 0; list < VP_HolderClass::numLists; ++list)
            for (int entry = 0; entry < lists.counts[list]; ++entry)
                captioned = captioned && cntr().dataOper.getCaption (DATA_OPER::firstController + channel * 128
                                                                     + lists.controllers[list][entry]).isNotEmpty();
        EXPECT_TRUE (captioned) << "a control without a caption";

        failures += sameAfterEither && count >= 4 && ownRows && captioned ? 0 : 1;
    }

    EXPECT_EQ (failures, 0) << "factory programs shown with another program's controls or rows";
}
