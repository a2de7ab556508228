// The mixer as a user sees it, written as PNG files into the build tree's
// gallery folder: the 1028 × 730 editor with sixteen different factory
// programs on the mixer, the header row alone as the program panel shows it,
// and the whole panel at its full height.

#include "MixerTestSupport.h"
#include "mainwindow/MainComp.h"
#include "plugin/PluginEditor.h"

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
            processor.PARAM_CHANGE (DATA_OPER::channelRow (ch, DATA_OPER::programSlot), ofCategory[3 * (ch / 10) + ch % 3]);
        }
    }
}

TEST (MixerGallery, SixteenFactoryProgramsAndTheHeaderRow)
{
    VareskAudioProcessor processor;
    processor.cntrState.globalMidiChannel = 3;
    processor.cntrState.splashShown = true;     // the pictures show the mixer, not the start-up splash
    chooseSixteenPrograms (processor);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    editor->setSize (1028, 730);
    auto& main = *dynamic_cast<VareskAudioProcessorEditor&> (*editor).mainComp;
    auto& mixer = *main.mixer;

    // Different programs on every channel: sixteen different slots.
    juce::StringArray names;
    for (auto* slot : mixer.header->slots)
        names.addIfNotAlreadyThere (slot->numberText + slot->nameLine1 + slot->nameLine2);
    EXPECT_EQ (names.size(), 16);

    for (int ch = 0; ch < 16; ++ch)
        mixer.showNote (ch, (ch * 37) % 128);

    EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (*editor), "mixer-with-keyboard.png").existsAsFile());
    main.SHOW_PANEL (105, false, 0, 0, 0);
    EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (*editor), "mixer.png").existsAsFile());

    // The strips' controls are drawn: a strip is not one flat colour.
    EXPECT_GT (WidgetTest::countInk (WidgetTest::render (*mixer.strips[2]), juce::Colour (0xff2a2a2a)), 2000);

    // The program panel's form: the header row alone.
    const auto work = main.workArea();
    mixer.placeHeaderRowOnly (work.getX(), work.getY(), work.getWidth());
    EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (*editor), "mixer-header-row.png").existsAsFile());

    // At 730 pixels the work area ends above the category labels; the whole panel shows them.
    mixer.SetPosition (0, 0, 996, 682);
    EXPECT_TRUE (WidgetTest::saveToGallery (WidgetTest::render (mixer), "mixer-whole-panel.png").existsAsFile());
}
