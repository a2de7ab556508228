#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The common part of a channel's program: a broadcaster without data of its own. */
class SubObjProgramCommClass  : public juce::Component,
                                public juce::ChangeBroadcaster
{
public:
    SubObjProgramCommClass() = default;
    ~SubObjProgramCommClass() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SubObjProgramCommClass)
};
