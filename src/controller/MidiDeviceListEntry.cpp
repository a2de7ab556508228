/*
 * Keeps a copy of a device's name and identifier, and matches a device only when both are equal.
 */
#include "MidiDeviceListEntry.h"

MidiDeviceListEntry::MidiDeviceListEntry (const juce::MidiDeviceInfo& info)
    : name (info.name), identifier (info.identifier)
{
}

MidiDeviceListEntry::~MidiDeviceListEntry()
{
    outputDevice.reset();
    inputDevice.reset();
}

bool MidiDeviceListEntry::matches (const juce::MidiDeviceInfo& info) const noexcept
{
    return name == info.name && identifier == info.identifier;
}
