#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The octave strip above the keys: a miniature of all 127 notes on which a
    click or a drag chooses the note the pad's first key plays (a C from 0 to
    72). The chosen five octaves show light, the rest darkened. Every choice
    sends a change message; the owner reads `octave`. Message thread only.
*/
class OctaveKeyClass  : public juce::Component,
                        public juce::ChangeBroadcaster
{
public:
    /** stripScale is 0.7 times the keyboard's scale. */
    explicit OctaveKeyClass (float stripScale);
    ~OctaveKeyClass() override;

    /** The base note a pointer at x chooses. */
    static int baseNoteAt (int x, float stripScale);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void resized() override {}
    void paint (juce::Graphics&) override;

    //==============================================================================
    float scale;
    int baseNote = 36;          // the note of key 0: 0, 12, ... 72
    int octave = 3;             // baseNote / 12
    juce::Image picture;        // 269x18, 25 pixels per octave

private:
    void chooseAt (int x);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctaveKeyClass)
};
