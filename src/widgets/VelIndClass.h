#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

//==============================================================================
/** The keyboard's velocity indicator, which is also its velocity slider: a
    drag that starts on the bar sets the controller state's keyboard velocity
    from the pointer's height. Values of 5 or less make the keys take their
    velocity from where they are clicked. Message thread only.
*/
class VelIndClass  : public juce::Component
{
public:
    explicit VelIndClass (MidiCntrState* state);
    ~VelIndClass() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** The text under the caption: the velocity, or "KBD" at 4 and below. */
    juce::String valueText() const;

    //==============================================================================
    MidiCntrState* state;
    juce::Rectangle<int> layoutBounds { 15, 32, 70, 120 };   // where the main window puts it
    float scale = 1.0f;
    bool dragging = false;
    int shownVelocity = 0;      // 0-127
    juce::Image label;          // 27x13, the plate behind the value

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelIndClass)
};
