#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "mainwindow/NameSlot.h"

class VareskAudioProcessor;

//==============================================================================
/** The mixer's header row, 88 pixels high: a caption "Chn. n" and a program
    slot for each of the 16 channels; the current MIDI channel's caption is
    highlighted whenever the row is painted. Message thread only.
*/
class MixButt  : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    explicit MixButt (VareskAudioProcessor* processor);
    ~MixButt() override;

    void paint (juce::Graphics&) override;
    void resized() override {}

    /** Where program slot i lies in the row. */
    static juce::Rectangle<int> slotBounds (int channel)     { return { 61 * channel, 18, 58, 70 }; }

    VareskAudioProcessor* processor;
    juce::OwnedArray<NameSlot> slots;
    int storedX = 0, storedWidth = 944, storedHeight = 88;

    static constexpr int rowHeight = 88;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixButt)
};
