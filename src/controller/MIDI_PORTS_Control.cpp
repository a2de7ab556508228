/*
 * Keeps one list of MIDI inputs and one of outputs, and opens and closes the ports in them through
 * a backend. updateDeviceList rebuilds a list from what the backend reports, and openDevice and
 * closeDevice then work on positions in that list. A raw pointer, activeOutput, is derived from
 * the output list, outputIndex and outputOpen. It is recomputed under sendLock whenever one of
 * these changes here, so it has to be cleared or moved on before the device behind it is deleted.
 */
#include "MIDI_PORTS_Control.h"

MIDI_PORTS_Control::MIDI_PORTS_Control()
    : MIDI_PORTS_Control (MidiPortBackend::getProcessBackend())
{
}

MIDI_PORTS_Control::MIDI_PORTS_Control (std::shared_ptr<MidiPortBackend> backendToUse)
    : backend (std::move (backendToUse))
{
    jassert (backend != nullptr);

    // An edit's eight control changes, or one short message, with their
    // event headers, never grow it.
    reservedBlock.ensureSize (256);
}

// The timer is stopped first, then the ports are closed while their entries still exist, and the
// lists go last, once activeOutput is null.
MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    {
        const juce::ScopedLock sl (debounceLock);
        stopTimer();
        debounceRunning = false;
    }

    if (inputIndex >= 0)
        closeDevice (true, inputIndex);

    if (outputIndex >= 0)
        closeDevice (false, outputIndex);

    setOutputState (false, -1);

    // Releasing the lists closes any device still held by an entry.
    inputDevices.clear();
    outputDevices.clear();
    inputNames.clear();
    outputNames.clear();
}

//==============================================================================
juce::Array<juce::MidiDeviceInfo> MIDI_PORTS_Control::listDevices (bool isInput) const
{
    return isInput ? backend->getAvailableInputs() : backend->getAvailableOutputs();
}

juce::ReferenceCountedArray<MidiDeviceListEntry>& MIDI_PORTS_Control::devicesFor (bool isInput) noexcept
{
    return isInput ? inputDevices : outputDevices;
}

juce::StringArray MIDI_PORTS_Control::getAvailableNames (bool isInput) const
{
    juce::StringArray names;

    for (auto& info : listDevices (isInput))
        names.add (info.name);

    return names;
}

void MIDI_PORTS_Control::Make_Input_Devices()     { inputNames = getAvailableNames (true); }
void MIDI_PORTS_Control::Make_Output_Devices()    { outputNames = getAvailableNames (false); }

//==============================================================================
void MIDI_PORTS_Control::publishActiveOutputLocked()
{
    // The caller holds sendLock. The pointer stays null when the output is closed, when
    // outputIndex is outside the list (-1 included) or when the entry has no device.
    activeOutput = nullptr;

    if (outputOpen)
        if (auto* entry = outputDevices[outputIndex].get())
            activeOutput = entry->outputDevice.get();
}

void MIDI_PORTS_Control::setOutputState (bool isOpen, int index)
{
    const juce::ScopedLock sl (sendLock);
    outputIndex = index;
    outputOpen = isOpen;
    publishActiveOutputLocked();
}

std::unique_ptr<MidiPortBackend::Output> MIDI_PORTS_Control::takeOutputDevice (MidiDeviceListEntry& entry)
{
    // Detached under the lock; the caller deletes it after the lock is released,
    // so a sender is never kept waiting while the device's thread winds down.
    const juce::ScopedLock sl (sendLock);
    auto device = std::move (entry.outputDevice);
    publishActiveOutputLocked();
    return device;
}

//==============================================================================
void MIDI_PORTS_Control::updateDeviceList (bool isInput)
{
    const auto available = listDevices (isInput);
    auto& current = devicesFor (isInput);

    bool unchanged = available.size() == current.size();

    // Entries are compared position by position, so a mere change of order also counts as a
    // change.
    for (int i = 0; unchanged && i < available.size(); ++i)
        unchanged = current.getUnchecked (i)->matches (available.getReference (i));

    if (unchanged)
        return;

    juce::ReferenceCountedArray<MidiDeviceListEntry> refreshed;

    for (auto& info : available)
    {
        MidiDeviceListEntry::Ptr entry;

        // A known port keeps its entry, and with it any open device. With A and B listed and A, B,
        // C reported, A and B are reused and C gets a new, closed entry.
        for (auto* existing : current)
            if (existing->matches (info))
                entry = existing;

        refreshed.add (entry != nullptr ? entry : MidiDeviceListEntry::Ptr (new MidiDeviceListEntry (info)));
    }

    {
        // Swap and republish share one lock, so activeOutput points into the new list before the
        // old entries can be destroyed.
        const juce::ScopedLock sl (sendLock);
        current.swapWith (refreshed);
        publishActiveOutputLocked();
    }

    // 'refreshed' now holds the old list: entries no longer listed close their
    // devices here, outside the lock.
}

void MIDI_PORTS_Control::closeDevice (bool isInput, int index)
{
    auto* entry = devicesFor (isInput)[index].get();

    if (entry == nullptr)
        return;

    if (isInput)
    {
        if (entry->inputDevice != nullptr)
        {
            entry->inputDevice->stop();
            entry->inputDevice.reset();

            // inputIndex is kept; just the open flag drops.
            if (index == inputIndex)
                inputOpen = false;
        }

        return;
    }

    if (entry->outputDevice != nullptr)
    {
        // Marked closed before the device is taken out, with the index kept.
        if (index == outputIndex)
            setOutputState (false, outputIndex);

        takeOutputDevice (*entry).reset();
    }
}

void MIDI_PORTS_Control::openDevice (bool isInput, int index, juce::MidiInputCallback* callback)
{
    if (isInput)
    {
        // Reset up front, so that every early return below leaves no port selected.
        inputIndex = -1;
        inputOpen = false;
        Make_Input_Devices();
    }
    else
    {
        Make_Output_Devices();
        setOutputState (false, -1);
    }

    // An index outside the list gives null here and nothing is opened.
    MidiDeviceListEntry::Ptr entry = devicesFor (isInput)[index];

    if (entry == nullptr)
        return;

    if (isInput)
    {
        auto device = entry->identifier.isEmpty() ? nullptr : backend->openInput (entry->identifier, callback);
        auto* opened = device.get();
        // The entry owns the device before start() lets input arrive; a failed open leaves the
        // entry empty.
        entry->inputDevice = std::move (device);

        if (opened != nullptr)
        {
            opened->start();
            inputIndex = index;
            inputOpen = true;
        }

        return;
    }

    auto device = entry->identifier.isEmpty() ? nullptr : backend->openOutput (entry->identifier);
    auto* opened = device.get();
    // The entry's earlier device goes even when the new one failed to open.
    takeOutputDevice (*entry).reset();

    if (opened == nullptr)
        return;

    opened->startBackgroundThread();

    {
        // outputOpen is still false here, so storing the device does not publish it.
        // setOutputState does that last, when the background thread has already been started.
        const juce::ScopedLock sl (sendLock);
        entry->outputDevice = std::move (device);
    }

    setOutputState (true, index);
}
