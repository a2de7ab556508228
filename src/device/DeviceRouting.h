#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    Where a complete SysEx message from the instrument goes: the routing rules
    of MidiCntrState::MIDIExclRec as one pure decision over the message bytes
    and the transfer state, so that every rule can be checked on its own.

    Positions: M[k] is byte k counted from F0; D[k] = M[k + 1] is byte k of the
    device message held without its F0 (D[4] the class, D[5] and D[6] an id,
    D[7] the part, D[8] the buffer, D[9] layer or zone, D[10] the operation).

    The decision reads only bytes the message holds. A message too short for a
    byte that a rule needs does not match that rule.
*/
struct DeviceRouting
{
    enum class Route
    {
        drop,               // matches no rule
        identityReply,      // universal identity reply: name the instrument, go on line
        transferMailbox,    // to the transfer engine's mailbox
        romProgramInfo,     // stored program's info (class 02, part 0x20, buffer 4)
        romSetupInfo,       // stored multi's info (class 0B, part 0x20, buffer 0x33)
        programBuffer,      // class 02 edit buffer of a part
        masterBuffer,       // class 04
        setupBuffer,        // class 0B edit buffer of the multi
        fxChainBuffer       // class 0D
    };

    struct Decision
    {
        Route route = Route::drop;

        /** After the route, bring the channels' program numbers in line with
            the master data (class 04, buffer 3). */
        bool updateMasterPrograms = false;

        int objectId = 0;   // D[5] * 128 + D[6], for the info routes
        int part = 0;       // D[7]
        int buffer = 0;     // D[8]
        int index = 0;      // D[9]: layer or zone
    };

    /** message: F0 ... F7 as collected, size bytes. transferBusy: a transfer
        window is open, so device messages belong to the transfer engine. */
    static Decision decide (const juce::uint8* message, int size, bool transferBusy) noexcept;
};
