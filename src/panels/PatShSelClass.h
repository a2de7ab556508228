#pragma once

#include "panels/ObjSelPanel.h"

//==============================================================================
/** The selector of the instrument's arpeggiator shift patterns: the object selector design
    over that store (see ObjSelPanel). */
class PatShSelClass  : public ObjSelPanel
{
public:
    explicit PatShSelClass (MidiCntrState& state) : ObjSelPanel (state, ObjSelPanel::shiftPatterns) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatShSelClass)
};
