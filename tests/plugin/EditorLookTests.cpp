// What an instance costs while no editor is open: the editor's look (the
// embedded typefaces, the shared pictures and the panel textures) is built by
// the first editor, not by the processor, and what an opening composes is
// kept for the next one.

#include <gtest/gtest.h>

#include "mainwindow/ChMixerComp.h"
#include "mainwindow/MainComp.h"
#include "plugin/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "support/MessageLoop.h"
#include "support/TestTime.h"
#include "widgets/KeyBrd.h"
#include "widgets/PictureList.h"

#include <thread>

namespace
{
    /** Whether any embedded picture is decoded in the framework's image cache. */
    juce::StringArray decodedPictures()
    {
        juce::StringArray names;

        for (auto& e : PictureList::all())
            if (juce::ImageCache::getFromHashCode ((juce::int64) (juce::pointer_sized_int) e.data).isValid())
                names.add (e.name);

        return names;
    }

    bool applicationLookInstalled()
    {
        return dynamic_cast<QV6_LookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr;
    }

    /** What a host does with an instance whose editor it never opens: playback,
        every parameter's name and text, its state saved and restored. */
    void driveAsAHostWithoutEditor (VareskAudioProcessor& processor)
    {
        processor.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> audio (2, 256);
        juce::MidiBuffer midi;
        audio.clear();
        processor.processBlock (audio, midi);

        for (int i = 0; i < DATA_OPER::numParameters; ++i)
        {
            processor.getParameters()[i]->getName (128);
            processor.getParameters()[i]->getCurrentValueAsText();
        }

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        processor.setStateInformation (state.getData(), (int) state.getSize());
        processor.releaseResources();
        pumpMessages (60);
    }

    VareskAudioProcessorEditor& frameOf (juce::AudioProcessorEditor& editor)
    {
        return dynamic_cast<VareskAudioProcessorEditor&> (editor);
    }
}

TEST (EditorLook, IsBuiltByTheFirstEditorAndNeverByAnInstanceAlone)
{
    juce::ImageCache::releaseUnusedImages();
    ASSERT_TRUE (decodedPictures().isEmpty()) << decodedPictures().joinIntoString (", ");
    ASSERT_FALSE (applicationLookInstalled());

    {
        VareskAudioProcessor processor;
        driveAsAHostWithoutEditor (processor);

        EXPECT_FALSE (processor.cntrState.vuxResor.isBuilt());
        EXPECT_FALSE (processor.cntrState.feelAndLook.isBuilt());
        EXPECT_TRUE (decodedPictures().isEmpty()) << decodedPictures().joinIntoString (", ");
        EXPECT_FALSE (applicationLookInstalled()) << "the embedded typefaces were loaded";

        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
            EXPECT_TRUE (processor.cntrState.vuxResor.isBuilt());
            EXPECT_TRUE (processor.cntrState.feelAndLook.isBuilt());
            EXPECT_TRUE (applicationLookInstalled());
            EXPECT_TRUE (decodedPictures().contains ("FeelAndLook_qv6_color_panel"));
        }

        // Kept for the instance's next editor.
        EXPECT_TRUE (processor.cntrState.feelAndLook.isBuilt());
        EXPECT_TRUE (applicationLookInstalled());
    }

    // The last holder gone, the framework's own look is back.
    EXPECT_FALSE (applicationLookInstalled());
}

TEST (EditorLook, AFirstOpeningDecodesOnlyThePicturesItShows)
{
    juce::ImageCache::releaseUnusedImages();
    VareskAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto& window = *frameOf (*editor).mainComp;

    // the first opening: the splash over the mixer, the keyboard hidden
    ASSERT_NE (window.aboutBox, nullptr);
    ASSERT_FALSE (window.keyboard->isVisible());
    editor->createComponentSnapshot (editor->getLocalBounds());

    const auto shown = decodedPictures();
    for (auto* name : { "AboutPanel_m77_1024x768", "VuxResor_m77_knob_108", "LCD_Cat_sm_lcd_catSm" })
        EXPECT_TRUE (shown.contains (name)) << name;

    // the keyboard's pictures and the Controls page's
    for (auto* name : { "WheelCnt_modWheelfilmstrip", "KeyBrd_pianoFrame", "VuxResor_keyWhiteUp", "VuxResor_kontrol_240" })
        EXPECT_FALSE (shown.contains (name)) << name << " was decoded but not shown";

    // shown later, decoded then
    window.keyboard->setVisible (true);
    editor->createComponentSnapshot (editor->getLocalBounds());
    for (auto* name : { "WheelCnt_modWheelfilmstrip", "KeyBrd_pianoFrame", "VuxResor_keyWhiteUp" })
        EXPECT_TRUE (decodedPictures().contains (name)) << name;
}

TEST (EditorLook, TheMixerBackdropIsComposedOnceForEveryLaterEditor)
{
    VareskAudioProcessor first, second;
    std::unique_ptr<juce::AudioProcessorEditor> editor (first.createEditor());
    auto* mixer = frameOf (*editor).mainComp->mixer;
    ASSERT_NE (mixer, nullptr);
    const auto composed = mixer->strips[3]->background;
    ASSERT_TRUE (composed.isValid());

    // Another window size, a reopened editor, another instance's editor: the
    // same picture, not a new composition.
    editor->setSize (700, 500);
    editor.reset();

    for (auto* processor : { &first, &second })
    {
        std::unique_ptr<juce::AudioProcessorEditor> reopened (processor->createEditor());
        auto* again = frameOf (*reopened).mainComp->mixer;
        ASSERT_NE (again, nullptr);
        EXPECT_EQ (again->strips[3]->background.getPixelData(), composed.getPixelData());
    }

    // What the strips show is what was composed: the brushed panel, not a
    // cleared picture.
    EXPECT_EQ (composed.getPixelAt (20, 212).getAlpha(), 0xff);
}

TEST (EditorLook, ATooltipWindowOnlyWhereTooltipsExist)
{
    VareskAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_FALSE (VareskAudioProcessorEditor::hasTooltips (*editor));
    EXPECT_EQ (frameOf (*editor).tooltipWindow, nullptr);

    struct Tipped  : public juce::Component, public juce::SettableTooltipClient {};
    juce::Component outer, middle;
    Tipped inner;
    outer.addChildComponent (middle);
    middle.addChildComponent (inner);
    EXPECT_FALSE (VareskAudioProcessorEditor::hasTooltips (outer));
    inner.setTooltip ("Level");
    EXPECT_TRUE (VareskAudioProcessorEditor::hasTooltips (outer));
}

TEST (EditorLook, WithoutAnEditorTheHostHandOverKeepsItsPaceAndTheDisplayWaits)
{
    VareskAudioProcessor processor;
    auto& state = processor.cntrState;
    const int level = DATA_OPER::channelRow (2, 10);
    pumpMessages (60);

    // The instrument's change arrives on the MIDI input thread.
    std::thread input ([&state, level] { state.PARAM_A_CHANGE (level, -20, true); });
    input.join();

    // A loaded machine may hold the message thread past a few polls: what
    // counts is that the poll ran, not when.
    EXPECT_TRUE (messageloop::pumpUntil ([&] { return state.hostParamQueue.isEmpty(); })) << "the host was not told";
    EXPECT_EQ (processor.getParameters()[level]->getValue(), state.dataOper.normalise (level, -20));
    EXPECT_TRUE (state.displayPending.load()) << "the display part ran with no editor open";
    EXPECT_FALSE (state.guiParamQueue.isEmpty());

    // An editor that opens later is told, and shows it.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_TRUE (messageloop::pumpUntil ([&] { return ! state.displayPending.load(); })) << "the open editor was not told";
    EXPECT_TRUE (state.guiParamQueue.isEmpty());
}
