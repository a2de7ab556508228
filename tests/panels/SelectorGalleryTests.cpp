// The selector panels as a user sees them in the 1028 x 730 editor, written as
// PNG files into the build tree's gallery folder: the multi selector with a
// covered zone row, a selector of each layout and the effect-chain selector
// with its "Reverb" and its "Delay" filter.

#include "SelectorTestSupport.h"
#include "mainwindow/MainComp.h"
#include "panels/KmpSelClass.h"
#include "panels/SngSelClass.h"
#include "plugin/PluginEditor.h"
#include "plugin/PluginProcessor.h"

using namespace seltest;

namespace
{
    struct Gallery  : public ::testing::Test
    {
        Gallery()
        {
            TestDataFolder::clear();
            processor = std::make_unique<VareskAudioProcessor>();

            // The start-up splash would cover the panels in the pictures.
            processor->cntrState.splashShown = true;
            editor.reset (processor->createEditor());
            editor->setSize (1028, 730);
            main().SHOW_PANEL (105, false, 0, 0, 0);
            main().show_MIXER (false);
        }

        ~Gallery() override
        {
            editor.reset();
            processor.reset();
            TestDataFolder::clear();
        }

        MainComp& main()            { return *dynamic_cast<VareskAudioProcessorEditor&> (*editor).mainComp; }
        MidiCntrState& cntr()       { return processor->cntrState; }

        void save (juce::Component& panel, const juce::String& file)
        {
            main().addAndMakeVisible (panel);
            const auto picture = WidgetTest::render (*editor);
            EXPECT_TRUE (WidgetTest::saveToGallery (picture, file).existsAsFile());

            // The panel is drawn, not one flat colour.
            EXPECT_GT (WidgetTest::countInk (WidgetTest::render (panel), juce::Colour (0xff191919)), 3000) << file;
            main().removeChildComponent (&panel);
        }

        std::unique_ptr<VareskAudioProcessor> processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };
}

TEST_F (Gallery, MultiSelector)
{
    StpSelClass panel (cntr());
    panel.showFor (0, main().workArea());
    cntr().zt3.multiBank->LoadFromRomToEdit (1, cntr().zt3.editedMulti.get());

    // The fourth zone muted: its row is covered.
    auto& zone = *cntr().zt3.editedMulti->zones[3];
    auto bytes = zone.getZoneBytes();
    bytes[2] = 1;
    zone.SetZone (bytes);

    panel.showMulti (1);
    press (buttonWithText (panel.bankButtons, "ALL"));
    panel.list->SetIndex (60, false);   // far enough down that the thumb stands off the top
    ASSERT_GT (panel.list->thumbTop(), 0);
    save (panel, "multi-selector.png");
}

TEST_F (Gallery, ObjectSelectorsOfBothLayouts)
{
    for (auto type : { keymapObjectType, songObjectType })
        for (int id : { 1, 2, 3, 4096, 4097 })
        {
            juce::MemoryBlock bytes (100, true);
            const auto name = (type == keymapObjectType ? juce::String ("Keymap ") : juce::String ("Song ")) + juce::String (id);
            juce::MemoryBlock nameBytes (20, true);
            nameBytes.copyFrom (name.toRawUTF8(), 0, (size_t) name.length());
            cntr().zt3.storeFor (type)->SetItemWithName (id, bytes, nameBytes);
        }

    KmpSelClass keymaps (cntr());
    keymaps.showFor (0, 3, main().workArea (true));
    save (keymaps, "keymap-selector.png");

    SngSelClass songs (cntr());
    songs.showFor (0, 4096, main().workArea (true));
    typeDigits (songs.keypadList, "40");
    save (songs, "song-selector.png");
}

TEST_F (Gallery, EffectChainSelector)
{
    struct Filter { const char* label; const char* file; };
    const Filter filters[] = { { "Reverb", "effect-chain-selector.png" }, { "Delay", "effect-chain-selector-delay.png" } };

    for (auto& f : filters)
    {
        FxcSelClass panel (cntr());
        panel.showFor (6, 2, 3, main().workArea());
        press (buttonWithText (panel.categoryButtons, f.label));
        EXPECT_GT (panel.list->ids().size(), 15) << f.label << ": the filter fills the list";
        panel.list->SetIndex (2, false);
        save (panel, f.file);
    }
}
