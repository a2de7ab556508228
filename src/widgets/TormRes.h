#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The controller panel's holder of the look filed under this name; the pictures filed under it (the list background and the logo) are loaded by their users. */
class TormRes  : public juce::Component
{
public:
    TormRes() = default;
    ~TormRes() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TormRes)
};
