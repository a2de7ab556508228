#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "widgets/PicturePrefetch.h"

class VareskAudioProcessor;
class MainComp;

//==============================================================================
/** A plain frame around the main window, with a resize corner and tooltips. */
class VareskAudioProcessorEditor  : public juce::AudioProcessorEditor,
                                    public juce::ChangeListener
{
public:
    explicit VareskAudioProcessorEditor (VareskAudioProcessor&);
    ~VareskAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    MainComp* mainComp = nullptr;
    juce::ResizableCornerComponent* resizeCorner = nullptr;
    juce::ComponentBoundsConstrainer sizeLimits;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;    // only where a component has a tooltip

    /** Whether root or a component inside it has a tooltip to show. */
    static bool hasTooltips (juce::Component& root);

private:
    VareskAudioProcessor& processor;

    // made before the window is built; the window takes what it decoded
    const std::unique_ptr<PicturePrefetch> firstViewPictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VareskAudioProcessorEditor)
};
