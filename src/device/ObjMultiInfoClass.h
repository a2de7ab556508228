#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/DataMBHolderClass.h"

//==============================================================================
/**
    The names of the instrument's multis, as its multi-info replies give them.
    The store has a slot for every multi id (an empty bank of its own format,
    made at construction), so received names are kept and the multi grid can
    show them. The store guards itself (it is written on the MIDI input thread).
*/
class ObjMultiInfoClass  : public juce::Component,
                           public juce::ChangeBroadcaster
{
public:
    ObjMultiInfoClass();
    ~ObjMultiInfoClass() override;

    /** Stores one multi name from a reply's unpacked data (the reply's bytes
        from D[11] on, unpacked): empty when bytes 8 and 9 are both 0, else the
        bytes from 10 up to the first byte below 20 or above 127. */
    void storeMultiName (int multi, const juce::MemoryBlock& unpacked);

    DataMBHolderClass store;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjMultiInfoClass)
};
