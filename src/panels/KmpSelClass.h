#pragma once

#include "panels/ObjSelPanel.h"

//==============================================================================
/** The selector of the instrument's keymaps: the object selector design
    over that store (see ObjSelPanel). */
class KmpSelClass  : public ObjSelPanel
{
public:
    explicit KmpSelClass (MidiCntrState& state) : ObjSelPanel (state, ObjSelPanel::keymaps) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KmpSelClass)
};
