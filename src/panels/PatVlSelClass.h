#pragma once

#include "panels/ObjSelPanel.h"

//==============================================================================
/** The selector of the instrument's arpeggiator velocity patterns: the object selector design
    over that store (see ObjSelPanel). */
class PatVlSelClass  : public ObjSelPanel
{
public:
    explicit PatVlSelClass (MidiCntrState& state) : ObjSelPanel (state, ObjSelPanel::velocityPatterns) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatVlSelClass)
};
