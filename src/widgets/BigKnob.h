#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The endless data dial of the selector panels. The picture does not turn;
    dragging around the centre (or the mouse wheel) picks one of 36 positions,
    and every change of position sends a change message. Owners step their
    list once per message by `direction`. Message thread only.
*/
class BigKnob  : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    BigKnob();
    ~BigKnob() override;

    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    /** The drag angle in degrees, clockwise from straight below the centre (50, 50). */
    static float angleAt (int x, int y);

    //==============================================================================
    int direction = 0;
    int position = 0;
    int maxPosition = 35;
    int lastPosition = 0;
    float positionsPerTurn = 35.0f;
    int angle = 0;
    juce::Image knobImage;

private:
    void moveTo (int newPosition);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BigKnob)
};
