#pragma once

#include "panels/ObjSelPanel.h"

//==============================================================================
/** The selector of the instrument's effect algorithms: the object selector design
    over that store (see ObjSelPanel). */
class AlgSelClass  : public ObjSelPanel
{
public:
    explicit AlgSelClass (MidiCntrState& state) : ObjSelPanel (state, ObjSelPanel::algorithms) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlgSelClass)
};
