#pragma once

#include "controller/MidiPortBackend.h"

//==============================================================================
/**
    One MIDI device the system offers, with the device opened on it (if any).

    Entries are shared between the port manager's lists: a refresh keeps the
    entry (and its open device) of every device still present. The device closes
    when the last reference to its entry goes.
*/
class MidiDeviceListEntry  : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MidiDeviceListEntry>;

    explicit MidiDeviceListEntry (const juce::MidiDeviceInfo& info);
    ~MidiDeviceListEntry() override;

    bool matches (const juce::MidiDeviceInfo& info) const noexcept;

    juce::String name;
    juce::String identifier;
    std::unique_ptr<MidiPortBackend::Input> inputDevice;      // for an entry of the input list
    std::unique_ptr<MidiPortBackend::Output> outputDevice;    // for an entry of the output list

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiDeviceListEntry)
};
