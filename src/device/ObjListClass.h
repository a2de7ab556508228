#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/DataMBHolderClass.h"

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

struct ObjKeyMapClass    : ObjListClass { ObjKeyMapClass()    : ObjListClass (133) {} };
struct ObjArpClass       : ObjListClass { ObjArpClass()       : ObjListClass (168) {} };
struct ObjPatIntClass    : ObjListClass { ObjPatIntClass()    : ObjListClass (103) {} };
struct ObjPatShiftClass  : ObjListClass { ObjPatShiftClass()  : ObjListClass (163) {} };
struct ObjPatVelClass    : ObjListClass { ObjPatVelClass()    : ObjListClass (164) {} };
struct ObjAlgClass       : ObjListClass { ObjAlgClass()       : ObjListClass (149) {} };
struct ObjSampleClass    : ObjListClass { ObjSampleClass()    : ObjListClass (158) {} };
struct ObjSongClass      : ObjListClass { ObjSongClass()      : ObjListClass (112) {} };
