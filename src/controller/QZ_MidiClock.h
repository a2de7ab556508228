#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** Turns the host transport into MIDI clock, song position, continue and stop for the instrument. */
class QZ_MidiClock
{
public:
    QZ_MidiClock() = default;
    ~QZ_MidiClock() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QZ_MidiClock)
};
