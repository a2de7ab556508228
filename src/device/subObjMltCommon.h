#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    The common part of the edited multi: its first 462 bytes.

    Threads: replaced when a multi is loaded (message thread) and patched by
    received common parts (MIDI input thread); both writers go through
    setCommonBytes / patchCommonBytes, readers hold bytesLock.
*/
class subObjMltCommon  : public juce::Component
{
public:
    subObjMltCommon() = default;
    ~subObjMltCommon() override = default;

    /** A value of the common part by parameter number; 0 for any other number
        and for bytes outside the common part. */
    int r_MULTI_PAR_VALUE_fx (int parameter) const;

    void setCommonBytes (juce::MemoryBlock&& bytes);

    /** Writes bytes at offset, only where they fall inside the common part. */
    void patchCommonBytes (int offset, const void* bytes, int numBytes);

    juce::MemoryBlock getCommonBytes() const;

    juce::MemoryBlock commonBytes;   // guarded by bytesLock
    juce::CriticalSection bytesLock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (subObjMltCommon)
};
