#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "panels/courtain.h"
#include "widgets/TmxCont.h"
#include "widgets/ZoneKeyClass.h"

class MidiCntrState;
class ObjMultiClass;

//==============================================================================
/**
    The zone rows of the multi selector: the first five zones of the multi
    being edited, each as its program, low key, key-range strip and high key.
    A change the user makes in a row goes straight to the instrument as a
    parameter edit of that zone (the controls send it themselves); the rows
    keep the low key at or below the high key on screen. A zone that is not
    active is darkened under a cover that takes its clicks.

    Message thread only.
*/
class ZonesArray  : public juce::Component,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster
{
public:
    explicit ZonesArray (MidiCntrState& state);
    ~ZonesArray() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void resized() override {}

    /** Shows the zones of the edited multi (after its zones were worked out):
        the row count, each shown row's values, which rows have controls and
        which are covered. Nothing is sent. */
    void showZones (ObjMultiClass& multi);

    /** Gives a row's strip its keys, kept within 0-127 and low <= high. */
    void setStripKeys (int row, int low, int high);

    static constexpr int numRows = 5;
    static constexpr int activeStatus = 2;
    static constexpr int rowPitch = 28;

    /** The top of row r's controls. */
    static int rowY (int row) noexcept       { return 11 + rowPitch * row; }

    //==============================================================================
    MidiCntrState& cntrState;
    int rowCount = 1;
    juce::OwnedArray<courtain> covers;
    juce::OwnedArray<TmxCont> lowKeys, highKeys, programs, statuses;
    juce::OwnedArray<ZoneKeyClass> strips;

private:
    void buildRow (int row);
    void placeCover (int row);
    void keepRangeInOrder (int row, bool lowMoved);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZonesArray)
};
