#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

//==============================================================================
/**
    The one place where the port manager meets the system's MIDI devices.

    In the plug-in this lists and opens the framework's juce::MidiInput and
    juce::MidiOutput devices; an output's timed sends go through a
    MidiOutputScheduler of its own rather than the framework's block send. A different backend can be installed for the whole
    process before any controller state is built (the test programs install an
    in-process instrument this way); every port manager takes the backend that is
    installed at its construction and keeps it alive for its own lifetime.
*/
class MidiPortBackend
{
public:
    virtual ~MidiPortBackend() = default;

    //==============================================================================
    /** An open input. Its callback runs on the device's own thread once started. */
    class Input
    {
    public:
        virtual ~Input() = default;
        virtual void start() = 0;
        virtual void stop() = 0;
    };

    /** An open output. Both send operations may be called from any thread;
        deleting it ends delivery, and nothing reaches the device afterwards. */
    class Output
    {
    public:
        virtual ~Output() = default;

        virtual void startBackgroundThread() = 0;

        /** Delivers at once, on the calling thread, which may wait for a delivery
            in progress: not for the audio thread. */
        virtual void sendMessageNow (const juce::MidiMessage& message) = 0;

        /** Queues every event for the output's own thread, which delivers each at
            startMs + position * 1000 / positionsPerSecond on the millisecond counter,
            in time order across blocks. The audio thread sends its clock through
            this: it must neither wait for that thread nor allocate for short
            messages, and drops what it has no room for. */
        virtual void sendBlockOfMessages (const juce::MidiBuffer& buffer,
                                          double startMs, double positionsPerSecond) = 0;
    };

    //==============================================================================
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableInputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() = 0;

    /** Returns null when the device cannot be opened. */
    virtual std::unique_ptr<Input> openInput (const juce::String& identifier,
                                              juce::MidiInputCallback* callback) = 0;
    virtual std::unique_ptr<Output> openOutput (const juce::String& identifier) = 0;

    //==============================================================================
    /** The backend new port managers use: the installed one, else the framework's. */
    static std::shared_ptr<MidiPortBackend> getProcessBackend();

    /** Message thread, before the controller state is built. Null restores the
        framework's devices. Port managers built earlier keep their backend. */
    static void setProcessBackend (std::shared_ptr<MidiPortBackend> newBackend);

    static std::shared_ptr<MidiPortBackend> createFrameworkBackend();

    /** The output the framework's devices are opened as: a MidiOutputScheduler
        that passes each event to sink, on its own thread, when it is due. The
        sink is destroyed only after delivery has ended. */
    static std::unique_ptr<Output> createScheduledOutput (std::function<void (const juce::MidiMessage&)> sink);
};
