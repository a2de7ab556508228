#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    The instrument's global (master) data in four buffers, replaced whole when
    the instrument sends them.

    Threads: replaced on the MIDI input thread (the codec's master replies),
    read on the message thread and by the dispatcher; all under bytesLock.
*/
class ObjMasterClass  : public juce::Component,
                        public juce::ChangeBroadcaster
{
public:
    enum { numBuffers = 4, initialSize = 200 };

    ObjMasterClass();
    ~ObjMasterClass() override;

    /** Codec: replaces master buffer 0-3 and sends the change message with the
        buffer's change code (3, 2, 1, 4 for buffers 0, 1, 2, 3). */
    void replaceBuffer (int buffer, juce::MemoryBlock&& unpacked);
    juce::MemoryBlock getBuffer (int buffer) const;

    juce::MemoryBlock masterBuffer2;   // guarded by bytesLock, as are the members below
    juce::MemoryBlock masterBuffer1;
    juce::MemoryBlock masterBuffer0;
    juce::MemoryBlock masterBuffer3;
    int changeCode = 0;

    juce::CriticalSection bytesLock;

private:
    juce::MemoryBlock* bufferFor (int buffer);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjMasterClass)
};
