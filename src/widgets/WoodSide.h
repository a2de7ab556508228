#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** A wooden side strip of the editor window; the picture is stretched over
    the whole strip. Message thread only.
*/
class WoodSide  : public juce::Component
{
public:
    explicit WoodSide (bool rightSide);
    ~WoodSide() override;

    void paint (juce::Graphics&) override;

    bool rightSide;                     // kept for the owner; both sides draw alike
    juce::Image woodImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WoodSide)
};
