#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The universal identity reply and the names of the instruments it can carry.

    Reply bytes, counted from F0: 1 = 7E, 3 = 06, 4 = 02 (the reply), 5 the
    manufacturer, 6 family low, 7 family high, 8 member low, 9 member high.

    The name comes from two tables, kept as data in DeviceIdentity.cpp: the
    first by member high for family high 0x40, the second by family low and
    member low, which wins when it knows the family. A reply that neither table
    names shows unknownDevice; a reply too short to carry a family keeps the
    name it had.

    Names are pre-built strings, so naming the instrument on the MIDI input
    thread copies a reference and never allocates.
*/
struct DeviceIdentity
{
    /** "Connected - Device Unknown". */
    static const juce::String& unknownDevice();

    /** True for an identity reply (7E, 06, sub-ID 02). An echoed identity
        request (sub-ID 01, as from a MIDI thru loop) is not a reply. */
    static bool isIdentityReply (const juce::uint8* message, int size) noexcept;

    /** The instrument's name for a reply of size bytes (F0 to F7 included);
        previousName when the reply is too short to carry the family. Reads
        only bytes that the reply holds. */
    static juce::String nameFromReply (const juce::uint8* message, int size,
                                       const juce::String& previousName);
};
