#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The clock the instrument's messages for the host are stamped and aged by
    (MidiCntrState::SendH_Message): the millisecond counter, unless a test has
    put a clock of its own in its place to move time by hand.

    Reading it is one atomic load and a call: the MIDI input thread never
    allocates or waits for it.
*/
namespace HostMidiClock
{
    using Source = juce::uint32 (*)();

    /** Milliseconds on the clock in use. Any thread. */
    juce::uint32 now() noexcept;

    /** Puts a clock in place of the millisecond counter; nullptr gives the
        counter back. Only while no input is arriving (a test's set-up and
        tear-down). */
    void use (Source source) noexcept;
}
