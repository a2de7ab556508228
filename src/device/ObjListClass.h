#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/DataMBHolderClass.h"
#include "device/ObjectTypeCode.h"

//==============================================================================
/**
    A list of one further object type (keymaps, arpeggiators, patterns, ...).

    There is no factory bank or cache file for these types; the store gets an
    empty bank of its own format at construction, so every object that the
    instrument sends is kept and the selector panels list it.
*/
class ObjListClass  : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    explicit ObjListClass (int objectType)   { store.loadEmptyBank (objectType); }
    ~ObjListClass() override                 { deleteAllChildren(); }

    DataMBHolderClass store;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjListClass)
};

struct ObjKeyMapClass    : ObjListClass { ObjKeyMapClass()    : ObjListClass (keymapObjectType) {} };
struct ObjArpClass       : ObjListClass { ObjArpClass()       : ObjListClass (arpeggiatorObjectType) {} };
struct ObjPatIntClass    : ObjListClass { ObjPatIntClass()    : ObjListClass (intonationTableObjectType) {} };
struct ObjPatShiftClass  : ObjListClass { ObjPatShiftClass()  : ObjListClass (shiftPatternObjectType) {} };
struct ObjPatVelClass    : ObjListClass { ObjPatVelClass()    : ObjListClass (velocityPatternObjectType) {} };
struct ObjAlgClass       : ObjListClass { ObjAlgClass()       : ObjListClass (algorithmObjectType) {} };
struct ObjSampleClass    : ObjListClass { ObjSampleClass()    : ObjListClass (sampleObjectType) {} };
struct ObjSongClass      : ObjListClass { ObjSongClass()      : ObjListClass (songObjectType) {} };
