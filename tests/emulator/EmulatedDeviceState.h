#pragma once

#include "emulator/EmulatedInstrument.h"

#include <array>

//==============================================================================
/**
    What the emulated instrument does with the plug-in's edits and selections,
    and the device messages it sends on its own.

    - Edits: each part (MIDI channel) collects the edit sequence's controllers
      110-114 (address) and 118 (value high); controller 119 (value low)
      completes one edit, recorded with value high * 128 + low - 8192. Every
      other controller is recorded as a plain control change.
    - Program selection (device class 20: part, bank, program) makes
      bank * 128 + program the part's program; multi select (class 11: high,
      low) makes high * 128 + low the multi.
    - Object write request (class 02 or 0B: id high, id low, part, 00 00 11,
      16 name characters, 00 00): stores a copy of the part's edit buffer
      (class 02) or of the multi's edit buffer (class 0B) under the id with
      the name. The edit buffers are whatever the test put there; the
      instrument keeps nothing else about its objects.
*/
class EmulatedDeviceState
{
public:
    explicit EmulatedDeviceState (EmulatedInstrument& instrument);

    struct Edit
    {
        int part = 0;
        std::array<int, 5> address {};
        int value = 0;

        bool operator== (const Edit& other) const
        {
            return part == other.part && address == other.address && value == other.value;
        }
    };

    struct ControlChange
    {
        int part = 0, controller = 0, value = 0;

        bool operator== (const ControlChange& other) const
        {
            return part == other.part && controller == other.controller && value == other.value;
        }
    };

    struct StoredObject
    {
        int objectClass = 0, id = 0, part = 0;
        juce::String name;
        std::vector<juce::uint8> data;
    };

    std::vector<Edit> getEdits() const;
    std::vector<ControlChange> getControlChanges() const;
    std::vector<StoredObject> getStoredObjects() const;

    /** A part's program (-1 before any selection) and the multi (-1 likewise). */
    int getProgram (int part) const;
    int getMulti() const;

    void setPartEditBuffer (int part, std::vector<juce::uint8> bytes);
    void setMultiEditBuffer (std::vector<juce::uint8> bytes);

    /** Sends the plug-in a device message F0 07 46 08 00, class, body, F7;
        with pieceSize above 0 split the way a driver splits long SysEx. */
    void pushDeviceMessage (juce::uint8 messageClass, const std::vector<juce::uint8>& body, int pieceSize = 0);

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
    EmulatedInstrument& instrument;
};
