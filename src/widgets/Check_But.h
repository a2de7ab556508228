#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The check box of the MIDI setup window: every press toggles `checked` and
    sends a change message; the owner reads `checked`, and also writes it to
    show a setting. Message thread only.
*/
class Check_But  : public juce::Component,
                   public juce::ChangeBroadcaster
{
public:
    Check_But();
    ~Check_But() override;

    /** From the owner's paint: the caption beside the box, when the box does not draw it itself. */
    void PrintOver (juce::Graphics& ownerGraphics);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    //==============================================================================
    bool checked = false;
    juce::uint32 captionColour = 0xff000000;
    float fontHeight = 14.0f;
    bool captionInside = false;
    juce::String caption;
    bool pressed = false;
    juce::Image imageOn, imageOff, imageDown;

private:
    void drawCaption (juce::Graphics& g, int x, int y) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Check_But)
};
