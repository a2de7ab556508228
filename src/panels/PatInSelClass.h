#pragma once

#include "panels/ObjSelPanel.h"

//==============================================================================
/** The selector of the instrument's intonation tables: the object selector design
    over that store (see ObjSelPanel). */
class PatInSelClass  : public ObjSelPanel
{
public:
    explicit PatInSelClass (MidiCntrState& state) : ObjSelPanel (state, ObjSelPanel::intonationTables) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatInSelClass)
};
