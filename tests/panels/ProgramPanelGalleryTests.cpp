// The program panel as it looks in a 1028 x 730 editor: an organ program, a
// synthesizer program, and the list with a category lit and digits typed.
// Written as PNG files into gallery/ beside the test executable.

#include "ProgramPanelFixture.h"

using namespace programpanel;

namespace
{
    using ProgramPanelGallery = ProgramPanel;

    /** The panel where the editor puts it, over the editor's own colour. */
    juce::File saveInEditor (MidiCntrState& state, PrgSelClass& panel, const juce::String& fileName)
    {
        juce::Image sheet (juce::Image::ARGB, 1028, 730, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (state.feelAndLook.mainPanelColour));
        g.drawImageAt (WidgetTest::render (panel), panelArea.getX(), panelArea.getY());
        return WidgetTest::saveToGallery (sheet, fileName);
    }
}

TEST_F (ProgramPanelGallery, OrganSynthesizerAndList)
{
    struct Case { int program; const char* file; };
    const Case cases[] = { { organProgram, "program-organ.png" }, { synthProgram, "program-synth.png" } };

    for (auto& c : cases)
    {
        cntr().SetVSTPROG (c.program, 3);
        show (3, c.program);
        EXPECT_TRUE (saveInEditor (cntr(), *panel, c.file).existsAsFile());
    }

    pressLcd();
    for (auto* b : panel->programList->categoryButtons)
        if (b->text == "ORGAN")
            press (*b);
    type ({ 1, 4 });
    EXPECT_TRUE (saveInEditor (cntr(), *panel, "program-list.png").existsAsFile());
}

TEST_F (ProgramPanelGallery, ListAfterTyping52)
{
    cntr().SetVSTPROG (synthProgram, 3);
    show (3, synthProgram);
    pressLcd();
    type ({ 5, 2, ProgPanel::enterId });

    auto& list = *panel->programList->list;
    ASSERT_EQ (list.idInRow (list.firstVisibleRow()), 52);
    EXPECT_GT (list.thumbTop(), 0);
    EXPECT_TRUE (saveInEditor (cntr(), *panel, "program-list-52.png").existsAsFile());
}
