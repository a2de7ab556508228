// The mixer as a user sees it, written as PNG files into the build tree's
// gallery folder: the whole panel in a 1028 × 730 editor with sixteen
// different factory programs, and the header row alone as the program panel
// shows it.

#include "MixerTestSupport.h"

using namespace mixertest;

namespace
{
    /** Sixteen factory programs of every category, one per channel. */
    void chooseSixteenPrograms (VareskAudioProcessor& processor)
    {
        auto& store = processor.cntrState.zt3.programBank->store;

        for (int ch = 0; ch < 16; ++ch)
        {
            const auto ofCategory = store.PopulateBanks (2, 1 + ch % 10);
            ASSERT_GT (ofCategory.size(), 2);
            processor.PARAM_CHANGE (ch * 16 + 11, ofCategory[3 * (ch / 10) + ch % 3]);
        }
    }

    juce::Image editorSized (ChMixerComp& mixer, juce::Rectangle<int> panelBounds)
    {
        juce::Image editor (juce::Image::ARGB, 1028, 730, true);
        juce::Graphics g (editor);
        g.fillAll (juce::Colour (0xff10181e));
        g.drawImageAt (WidgetTest::render (mixer), panelBounds.getX(), panelBounds.getY());
        return editor;
    }
}

TEST (MixerGallery, SixteenFactoryProgramsAndTheHeaderRow)
{
    VareskAudioProcessor processor;
    processor.cntrState.globalMidiChannel = 3;
    chooseSixteenPrograms (processor);

    ChMixerComp mixer (&processor);
    const juce::Rectangle<int> work (16, 64, 996, 646);
    mixer.SetPosition (work.getX(), work.getY(), work.getWidth(), work.getHeight());
    showAll (mixer, processor);

    // Different programs on every channel: sixteen different name lines.
    juce::StringArray names;
    for (auto* slot : mixer.header->slots)
        names.addIfNotAlreadyThere (slot->numberText + slot->nameLine1 + slot->nameLine2);
    EXPECT_EQ (names.size(), 16);

    for (int ch = 0; ch < 16; ++ch)
        mixer.showNote (ch, (ch * 37) % 128);

    const auto whole = editorSized (mixer, work);
    EXPECT_TRUE (WidgetTest::saveToGallery (whole, "mixer.png").existsAsFile());

    // The strips' controls are drawn: the panel is not one flat colour under the header.
    EXPECT_GT (WidgetTest::countInk (WidgetTest::render (*mixer.strips[2]), juce::Colour (0xff2a2a2a)), 2000);

    // At 730 pixels the work area ends above the category labels; the whole panel shows them.
    mixer.SetPosition (0, 0, 996, 682);
    EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (mixer), "mixer-whole-panel.png").existsAsFile());

    mixer.SetPosition (work.getX(), work.getY(), work.getWidth(), 88);
    EXPECT_TRUE (WidgetTest::saveToGallery (editorSized (mixer, work), "mixer-header-row.png").existsAsFile());
}
