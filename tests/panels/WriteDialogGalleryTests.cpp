// The write dialog as it looks over a 1028 x 730 editor: a program ready to
// be written, and the same with the rename prompt open. Written as PNG files
// into gallery/ beside the test executable.

#include "WriteDialogFixture.h"

using namespace writedialog;

namespace
{
    using WriteDialogGallery = WriteDialog;

    juce::File saveOverEditor (MidiCntrState& state, WriteSnd& shown, const juce::String& fileName)
    {
        juce::Image sheet (juce::Image::ARGB, mainWidth, mainHeight, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (state.feelAndLook.mainPanelColour));
        g.drawImageAt (WidgetTest::render (shown), 0, 0);
        return WidgetTest::saveToGallery (sheet, fileName);
    }
}

TEST_F (WriteDialogGallery, ProgramAndRenamePrompt)
{
    auto& shown = build (WriteSnd::programSelection, 2, 5);
    deliverListWords();
    EXPECT_TRUE (saveOverEditor (cntr(), shown, "write-dialog.png").existsAsFile());

    pressDialogButton (button (WriteSnd::renameId));
    ASSERT_TRUE (shown.promptShown);
    EXPECT_TRUE (saveOverEditor (cntr(), shown, "write-dialog-rename.png").existsAsFile());
}
