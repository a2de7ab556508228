#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The words of the controller state's two display queues, packed by the
    producers on any thread and unpacked by the editor on the message thread.

    guiEventQueue (32 bits): status in bits 31–24, channel 0–15 in bits 23–16,
    data in bits 15–0. The status is a MIDI status (the message is shown) or
    one of the instrument's and the editor's own events below.

    guiParamQueue (64 bits): 1 in bits 63–48, the parameter index in bits
    47–32, the value's low 16 bits in bits 15–0. The editor reads values
    0x8002–0xFFFF as value − 65536 and 0–0x8001 as they are.
*/
namespace DisplayWords
{
    /** The statuses of event words. */
    enum DisplayEvent
    {
        onLineEvent      = 3,       // the instrument answered the identity request
        offLineEvent     = 4,       // the identity request went out unanswered so far
        refreshEvent     = 11,      // the mode, the multi and the programs changed together
        noteOffEvent     = 0x80,
        noteOnEvent      = 0x90,    // velocity in data bits 6–0
        controllerEvent  = 0xB0,    // controller in data bits 14–8, value in 6–0
        pitchBendEvent   = 0xE0     // the 14-bit bend value
    };

    /** (status << 24 | channel << 16 | data1 << 8) + data2: data2 is added, so
        a 14-bit value given as data2 runs into the data1 byte. */
    constexpr juce::uint32 eventWord (int status, int channel = 0, int data1 = 0, int data2 = 0) noexcept
    {
        return (((juce::uint32) status << 24) | ((juce::uint32) channel << 16) | ((juce::uint32) data1 << 8))
               + (juce::uint32) data2;
    }

    constexpr int eventStatus (juce::uint32 word) noexcept      { return (int) (word >> 24); }
    constexpr int eventChannel (juce::uint32 word) noexcept     { return (int) ((word >> 16) & 0xFF); }
    constexpr int eventData (juce::uint32 word) noexcept        { return (int) (word & 0xFFFF); }

    constexpr juce::uint64 paramMarker = 1;

    /** A parameter's display word: index and value each cut to 16 bits. */
    constexpr juce::uint64 paramWord (int index, int value) noexcept
    {
        return (paramMarker << 48) | ((juce::uint64) (juce::uint16) index << 32) | (juce::uint64) (juce::uint16) value;
    }

    constexpr bool isParamWord (juce::uint64 word) noexcept     { return (word >> 48) == paramMarker; }
    constexpr int paramIndex (juce::uint64 word) noexcept       { return (int) ((word >> 32) & 0xFFFF); }

    /** The value of a parameter word, read as signed (see above). */
    constexpr int paramValue (juce::uint64 word) noexcept
    {
        const int value = (int) (word & 0xFFFF);
        return value >= 0x8002 ? value - 65536 : value;
    }
}
