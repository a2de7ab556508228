/*
 * Attaches two handlers to the emulated instrument and keeps what the plug-in's messages amount
 * to: finished edits, plain control changes, selections and stored objects. Controllers build up
 * in a per-part slot until 119 closes an edit, while SysEx either selects or copies an edit buffer
 * into the stored list. Both handlers and the getters work on one shared record under its mutex,
 * and the getters return copies. A test has to fill an edit buffer before the write request
 * arrives, because the bytes are copied at that moment.
 */
#include "EmulatedDeviceState.h"

#include "support/DeviceMessages.h"

#include <mutex>

namespace
{
    // The size test comes first, so the header, the class at d[5] and the closing F7 can be read
    // without running past the data. The byte at d[4] is not compared.
    bool isDeviceMessage (const juce::uint8* d, int size)
    {
        return size >= 7 && d[0] == 0xF0 && d[1] == 0x07 && d[2] == 0x46 && d[3] == 0x08 && d[size - 1] == 0xF7;
    }
}

//==============================================================================
struct EmulatedDeviceState::Shared
{
    struct PartEdit { std::array<int, 5> address {}; int high = 0; };

    mutable std::mutex lock;
    std::array<PartEdit, 16> pending;
    std::vector<Edit> edits;
    std::vector<ControlChange> controlChanges;
    std::array<int, 16> programs;
    int multi = -1;
    std::array<std::vector<juce::uint8>, 16> partEditBuffers;
    std::vector<juce::uint8> multiEditBuffer;
    std::vector<StoredObject> stored;

    // Program 0 is a valid selection, so -1 marks a part that has had none.
    Shared()    { programs.fill (-1); }

    // Address and high value stay in the part's slot after an edit, so a further 119 alone records
    // another edit with the same address and high value. With 118 at 64 and 119 at 5 the value is
    // 64 * 128 + 5 - 8192 = 5.
    void controller (int part, int number, int value)
    {
        const std::lock_guard<std::mutex> sl (lock);
        auto& edit = pending[(size_t) part];

        if (number >= 110 && number <= 114)
            edit.address[(size_t) (number - 110)] = value;
        else if (number == 118)
            edit.high = value;
        else if (number == 119)
            edits.push_back ({ part, edit.address, edit.high * 128 + value - 8192 });
        else
            controlChanges.push_back ({ part, number, value });
    }

    void sysex (const juce::uint8* d, int size)
    {
        if (! isDeviceMessage (d, size))
            return;

        const std::lock_guard<std::mutex> sl (lock);
        const auto messageClass = d[5];

        // The exact sizes count the six bytes up to the class, the body and F7: three body bytes
        // make 10, two make 9. The part is checked against 16 because it indexes the arrays.
        if (messageClass == programSelectClass && size == 10 && d[6] < 16)
            programs[d[6]] = d[7] * 128 + d[8];
        else if (messageClass == multiSelectClass && size == 9)
            multi = d[6] * 128 + d[7];
        else if ((messageClass == programObjectClass || messageClass == multiObjectClass)
                 && size == objectWriteSize && d[11] == writeOperation && d[8] < 16)
            storeObject (d);
    }

    // Runs with the lock already held by sysex(), so it must not lock again: std::mutex is not
    // recursive. The fixed offsets rely on the size and part checks made there.
    void storeObject (const juce::uint8* d)
    {
        StoredObject object;
        object.objectClass = d[5];
        object.id = d[6] * 128 + d[7];
        object.part = d[8];
        object.name = juce::String ((const char*) d + writtenNameStart, writtenNameLength);
        object.data = object.objectClass == programObjectClass ? partEditBuffers[(size_t) object.part] : multiEditBuffer;

        // A write under an id replaces what was stored there.
        stored.erase (std::remove_if (stored.begin(), stored.end(), [&] (const StoredObject& o)
                                      { return o.objectClass == object.objectClass && o.id == object.id; }),
                      stored.end());
        // A rewritten object goes to the back, so the list runs in order of last write.
        stored.push_back (std::move (object));
    }
};

//==============================================================================
EmulatedDeviceState::EmulatedDeviceState (EmulatedInstrument& instrumentToUse)
    : shared (std::make_shared<Shared>()), instrument (instrumentToUse)
{
    // The handlers own a share of the state instead of pointing at this object, so they stay valid
    // if it is destroyed before the instrument. JUCE channels count from 1, parts from 0.
    instrument.addMessageHandler ([s = shared] (EmulatedInstrument&, const juce::MidiMessage& message)
    {
        if (message.isController())
            s->controller (message.getChannel() - 1, message.getControllerNumber(), message.getControllerValue());
    });

    instrument.addSysexHandler ([s = shared] (EmulatedInstrument&, const juce::uint8* data, int size)
    {
        s->sysex (data, size);
    });
}

std::vector<EmulatedDeviceState::Edit> EmulatedDeviceState::getEdits() const
{
    const std::lock_guard<std::mutex> sl (shared->lock);
    return shared->edits;
}

std::vector<EmulatedDeviceState::ControlChange> EmulatedDeviceState::getControlChanges() const
{
    const std::lock_guard<std::mutex> sl (shared->lock);
    return shared->controlChanges;
}

std::vector<EmulatedDeviceState::StoredObject> EmulatedDeviceState::getStoredObjects() const
{
    const std::lock_guard<std::mutex> sl (shared->lock);
    return shared->stored;
}

int EmulatedDeviceState::getProgram (int part) const
{
    const std::lock_guard<std::mutex> sl (shared->lock);
    // A part outside 0-15 reads as -1, the same as a part with no selection.
    return juce::isPositiveAndBelow (part, 16) ? shared->programs[(size_t) part] : -1;
}

int EmulatedDeviceState::getMulti() const
{
    const std::lock_guard<std::mutex> sl (shared->lock);
    return shared->multi;
}

void EmulatedDeviceState::setPartEditBuffer (int part, std::vector<juce::uint8> bytes)
{
    const std::lock_guard<std::mutex> sl (shared->lock);

    if (juce::isPositiveAndBelow (part, 16))
        shared->partEditBuffers[(size_t) part] = std::move (bytes);
}

void EmulatedDeviceState::setMultiEditBuffer (std::vector<juce::uint8> bytes)
{
    const std::lock_guard<std::mutex> sl (shared->lock);
    shared->multiEditBuffer = std::move (bytes);
}

void EmulatedDeviceState::pushDeviceMessage (juce::uint8 messageClass, const std::vector<juce::uint8>& body, int pieceSize)
{
    const auto message = deviceMessage (messageClass, body);

    if (pieceSize > 0)
        instrument.sendSysexToPluginInPieces (message.data(), (int) message.size(), pieceSize);
    else
        instrument.sendToPlugin (juce::MidiMessage (message.data(), (int) message.size()));
}
