#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** One layer of a channel's program as the instrument last sent it.
    Guarded by the owning edit object's bytesLock. */
class SubObjLayerClass  : public juce::Component
{
public:
    SubObjLayerClass() = default;
    ~SubObjLayerClass() override = default;

    juce::MemoryBlock layerBytes;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SubObjLayerClass)
};
