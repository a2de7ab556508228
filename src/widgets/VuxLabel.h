#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** A text label that can also show a picture or a filled, outlined box, and
    that sends a change message when clicked inside its border. The owner sets
    the public members; message thread only.
*/
class VuxLabel  : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    VuxLabel();
    ~VuxLabel() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    //==============================================================================
    int labelStyle = 0;                 // -1 picture, 0 text only, 1 filled box, 2 filled and outlined box
    juce::Image picture;
    float fontHeight = 12.0f;
    juce::uint32 textColour = 0xffffffff;
    juce::String fontName;              // empty: the framework's default typeface
    juce::String text;
    int justification = juce::Justification::centred;
    int fontStyle = juce::Font::plain;
    juce::uint32 fillColour = 0, outlineColour = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuxLabel)
};
