#pragma once

#include "panels/ObjSelPanel.h"

//==============================================================================
/** The selector of the instrument's songs: the object selector design
    over that store (see ObjSelPanel). */
class SngSelClass  : public ObjSelPanel
{
public:
    explicit SngSelClass (MidiCntrState& state) : ObjSelPanel (state, ObjSelPanel::songs) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SngSelClass)
};
