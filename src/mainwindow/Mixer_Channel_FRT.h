#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "mainwindow/NameSlot.h"
#include "widgets/SelectionMessage.h"
#include "widgets/VuxCont.h"
#include "widgets/VuxContListener.h"
#include "widgets/Vu_Meter.h"

class VareskAudioProcessor;

//==============================================================================
/** One channel strip of the mixer, 58 × 582: the eleven controls of the
    channel's parameters (slots 0-10, control index = slot), a note meter and
    the category label of the channel's program.

    The strip paints its own picture of the backdrop's region under it and
    one caption; its controls keep their own copy of the part under them, so
    a value change repaints one control only. The picture is composed and
    those copies are cut once per process, and shared by every strip of that
    channel in every editor. The controls report to the mixer panel, not to
    the strip. Message thread only.
*/
class Mixer_Channel  : public juce::Component,
                       public VuxContListener,
                       public juce::ChangeBroadcaster
{
public:
    /** Builds the strip of a channel over its own picture of the backdrop's
        region under it. */
    Mixer_Channel (VareskAudioProcessor* processor, int channel, const juce::Image& backdropRegion);
    ~Mixer_Channel() override;

    void paint (juce::Graphics&) override;
    void resized() override {}
    void Value_SC_Changed (VuxCont*, juce::uint64 eventWord) override;

    /** A note played on the channel: a velocity at least the meter's level
        lights the meter to it and (re)starts its decay. */
    void showNote (int velocity);

    /** The control of a slot, or nullptr for a slot without one. */
    VuxCont* controlFor (int slot) const     { return controls[slot]; }

    //==============================================================================
    VareskAudioProcessor* processor;
    WidgetEventQueue widgetEvents;
    int channelIndex;
    juce::OwnedArray<VuxCont> controls;
    std::unique_ptr<Vu_Meter> meter;
    std::unique_ptr<NameSlot> categoryLabel;

    /** The slots the strip answers for (0-13); only 0-10 have a control, so
        every walk over the controls is bounded by controls.size(). */
    int controlCount = stripSlotCount;
    juce::Image background;

    static constexpr int stripSlotCount = 14;
    static constexpr int stripWidth = 58, stripHeight = 582;
    static constexpr int meterDecayMs = 60;

private:
    void addControls();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mixer_Channel)
};
