#pragma once

#include "controller/MidiPortBackend.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

//==============================================================================
/**
    In-process MIDI ports in place of the system's devices.

    Inputs deliver to the plug-in's callback on a thread of their own, as a
    real input does. Outputs keep every message the plug-in sends with the time
    it was due and the time it was delivered; a block is delivered on the
    output's own thread at start + position * 1000 / positions-per-second ms.
*/
class EmulatedMidiBackend  : public MidiPortBackend
{
public:
    struct SentMessage
    {
        juce::MidiMessage message;
        double dueMs = 0.0;          // millisecond counter the sender asked for
        double deliveredMs = 0.0;    // millisecond counter at delivery
    };

    class OpenInput;
    class OpenOutput;

    //==============================================================================
    /** A device the plug-in can open as its input. */
    class InputPort
    {
    public:
        InputPort (juce::String nameToUse, juce::String identifierToUse);

        const juce::String name, identifier;

        /** Any thread. Reaches every open, started input of this port on its thread;
            dropped while none is (like a cable into a closed port). */
        void send (const juce::MidiMessage& message);

        /** A SysEx message in pieces, as a driver splits a long one: the callback
            gets handlePartialSysexMessage with the bytes so far for each piece but
            the last, then the whole message. */
        void sendSysexInPieces (const juce::uint8* data, int size, int pieceSize);

        int getNumOpen() const;

    private:
        friend class OpenInput;
        void post (std::function<void (juce::MidiInputCallback&)> delivery);

        mutable std::mutex lock;
        std::vector<OpenInput*> openInputs;
    };

    //==============================================================================
    /** A device the plug-in can open as its output: the instrument's MIDI in. */
    class OutputPort
    {
    public:
        OutputPort (juce::String nameToUse, juce::String identifierToUse);

        const juce::String name, identifier;

        /** Called on the delivering thread for every message, after it is logged. */
        void setDeliveryHandler (std::function<void (const SentMessage&)> handler);

        /** Called on the sending thread for every message the plug-in hands to
            an output of this port, before it is queued: what the plug-in's
            state is at the moment a message leaves it. */
        void setHandOverHandler (std::function<void (const juce::MidiMessage&)> handler);

        std::vector<SentMessage> getSent() const;
        void clearSent();

        /** Waits until at least count messages have been delivered. */
        bool waitForSent (size_t count, int timeoutMs) const;

        /** Sends that reached an output of this port while it was being closed. */
        int getSendsAfterClose() const noexcept    { return sendsAfterClose.load(); }
        int getNumOpen() const noexcept            { return numOpen.load(); }

    private:
        friend class OpenOutput;
        void deliver (const juce::MidiMessage& message, double dueMs);
        void handOver (const juce::MidiMessage& message);

        mutable std::mutex lock;
        mutable std::condition_variable sentChanged;
        int inHandler = 0;              // messages recorded but still being acted on
        std::vector<SentMessage> sent;
        std::function<void (const SentMessage&)> deliveryHandler;
        std::function<void (const juce::MidiMessage&)> handOverHandler;
        std::atomic<int> sendsAfterClose { 0 }, numOpen { 0 };
    };

    //==============================================================================
    EmulatedMidiBackend() = default;

    /** Plugs a device in; it appears at the end of the system's list. */
    std::shared_ptr<InputPort> addInput (const juce::String& name);
    std::shared_ptr<OutputPort> addOutput (const juce::String& name);

    /** Unplugs the devices of that name; devices already open stay usable. */
    void removeInput (const juce::String& name);
    void removeOutput (const juce::String& name);

    std::shared_ptr<InputPort> findInput (const juce::String& name) const;
    std::shared_ptr<OutputPort> findOutput (const juce::String& name) const;

    //==============================================================================
    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<Input> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    std::unique_ptr<Output> openOutput (const juce::String& identifier) override;

private:
    juce::String nextIdentifier (const char* kind);

    mutable std::mutex lock;
    std::vector<std::shared_ptr<InputPort>> inputs;
    std::vector<std::shared_ptr<OutputPort>> outputs;
    int identifierCounter = 0;
};
