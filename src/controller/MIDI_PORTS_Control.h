#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** The port manager: lists the MIDI devices, opens the instrument's input and output and sends to the output. */
class MIDI_PORTS_Control
{
public:
    MIDI_PORTS_Control() = default;
    ~MIDI_PORTS_Control() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_PORTS_Control)
};
