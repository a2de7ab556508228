/*
 * Stands in for the system's MIDI ports with one input that never calls back and one output that
 * only adds to the backend's counters. A Session installs the backend for the whole process and
 * puts the earlier one back when it ends.
 */
#include "QuietMidiBackend.h"
#include "library/FileMan.h"

namespace
{
    struct QuietInput  : public MidiPortBackend::Input
    {
        void start() override {}
        void stop() override {}
    };

    struct QuietOutput  : public MidiPortBackend::Output
    {
        explicit QuietOutput (QuietMidiBackend& b) : backend (b) {}

        void startBackgroundThread() override {}
        void sendMessageNow (const juce::MidiMessage&) override    { ++backend.eventsSent; }

        void sendBlockOfMessages (const juce::MidiBuffer& buffer, double, double) override
        {
            // Counts the events in the block, so a block of three adds 3 here and 1 to blocksSent.
            backend.eventsSent += buffer.getNumEvents();
            ++backend.blocksSent;
        }

        QuietMidiBackend& backend;
    };
}

QuietMidiBackend::Session::Session()
    : backend (std::make_shared<QuietMidiBackend>()),
      previous (MidiPortBackend::getProcessBackend())
{
    // The initialiser list has already read the previous backend; reading it after this call would
    // only give back the quiet one.
    MidiPortBackend::setProcessBackend (backend);
    writePortFile();
}

void QuietMidiBackend::Session::writePortFile()
{
    juce::MemoryOutputStream names;
    // Each name is followed by its own separator byte, 0x0F, 0x10, then 0x11.
    names << inputName << juce::String::charToString (0x0F)
          << outputName << juce::String::charToString (0x10)
          << "NONE" << juce::String::charToString (0x11);
    FileMan::writeWholeFile (FileMan().MidiPortsFile(), names.getMemoryBlock());
}

QuietMidiBackend::Session::~Session()
{
    MidiPortBackend::setProcessBackend (previous);
}

juce::Array<juce::MidiDeviceInfo> QuietMidiBackend::getAvailableInputs()
{
    return { juce::MidiDeviceInfo (inputName, "quiet-in") };
}

juce::Array<juce::MidiDeviceInfo> QuietMidiBackend::getAvailableOutputs()
{
    return { juce::MidiDeviceInfo (outputName, "quiet-out") };
}

std::unique_ptr<MidiPortBackend::Input> QuietMidiBackend::openInput (const juce::String&, juce::MidiInputCallback*)
{
    return std::make_unique<QuietInput>();
}

std::unique_ptr<MidiPortBackend::Output> QuietMidiBackend::openOutput (const juce::String&)
{
    // The output keeps a plain reference to this backend, which must outlive it.
    return std::make_unique<QuietOutput> (*this);
}
