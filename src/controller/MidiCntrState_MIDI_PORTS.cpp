// Opening the instrument's ports: at start-up from the saved names, and when the
// user chooses a port.

#include "MidiCntrState.h"
#include "controller/MIDI_PORTS_Control.h"

namespace
{
    constexpr int shortestPortName = 3;

    /** Position of the device bearing exactly this name, or -1. "NONE" marks a
        port left unchosen and is never looked up, even if a device bears it. */
    int findSavedPort (const juce::String& savedName, const juce::StringArray& available)
    {
        if (savedName.length() < shortestPortName || savedName == MidiCntrState::noPortName)
            return -1;

        return available.indexOf (savedName, false);
    }
}

void MidiCntrState::open_Device (bool isInput, int index)
{
    if (midiPorts != nullptr)
        midiPorts->openDevice (isInput, index, this);
}

void MidiCntrState::reopenSavedPorts()
{
    ReadWritePorts (0);

    const auto input = findSavedPort (portNames[0], midiPorts->getAvailableNames (true));

    if (midiPorts->inputIndex >= 0)
        midiPorts->closeDevice (true, midiPorts->inputIndex);

    if (input >= 0)
    {
        midiPorts->updateDeviceList (true);
        open_Device (true, input);
    }

    const auto output = findSavedPort (portNames[1], midiPorts->getAvailableNames (false));

    if (output >= 0)
    {
        midiPorts->updateDeviceList (false);
        open_Device (false, output);
    }
}

void MidiCntrState::choosePort (bool isInput, int choice)
{
    const auto available = midiPorts->getAvailableNames (isInput);
    portNames.set (isInput ? 0 : 1, choice > 0 ? available[choice - 1] : juce::String (noPortName));

    // The port in use is closed first in either direction: messages must stop
    // going to a port the user has just deselected, and a replaced output
    // must not stay open beside the new one.
    const int openIndex = isInput ? midiPorts->inputIndex : midiPorts->outputIndex;

    if (openIndex >= 0)
        midiPorts->closeDevice (isInput, openIndex);

    if (choice > 0)
    {
        midiPorts->updateDeviceList (isInput);
        open_Device (isInput, choice - 1);
    }
}

void MidiCntrState::choosePortNamed (bool isInput, const juce::String& name)
{
    if (name.isEmpty())
        return;

    if (name == noPortName)
    {
        choosePort (isInput, 0);
        return;
    }

    const auto position = midiPorts->getAvailableNames (isInput).indexOf (name);

    if (position >= 0)
    {
        choosePort (isInput, position + 1);
        return;
    }

    // The device went away after its list was shown: the device that took its
    // place in the list is not the one the user chose.
    portNames.set (isInput ? 0 : 1, name);
    const int openIndex = isInput ? midiPorts->inputIndex : midiPorts->outputIndex;

    if (openIndex >= 0)
        midiPorts->closeDevice (isInput, openIndex);
}
