#pragma once

#include "controller/MidiPortBackend.h"

#include <atomic>

//==============================================================================
/**
    One input and one output that do nothing but count: the output's block
    send neither allocates nor waits, so timing and allocation tests measure
    the plug-in's own work rather than a delivery queue.
*/
class QuietMidiBackend  : public MidiPortBackend
{
public:
    static constexpr const char* inputName = "Quiet In";
    static constexpr const char* outputName = "Quiet Out";

    /** Installs a quiet backend for the process and writes the port file that
        names its ports; the previous backend comes back on destruction. */
    struct Session
    {
        Session();
        ~Session();

        /** The port file naming the quiet ports (the data folder may have been
            cleared since the session began). */
        static void writePortFile();

        std::shared_ptr<QuietMidiBackend> backend;

    private:
        std::shared_ptr<MidiPortBackend> previous;
    };

    std::atomic<long> eventsSent { 0 }, blocksSent { 0 };

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<Input> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    std::unique_ptr<Output> openOutput (const juce::String& identifier) override;
};
