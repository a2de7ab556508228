#pragma once

#include "emulator/EmulatedMidiBackend.h"
#include "support/MessageLoop.h"

#include <set>

//==============================================================================
/**
    The instrument at the other end of the plug-in's ports.

    It offers two devices to the plug-in: inputPortName (the instrument's MIDI
    out, which the plug-in opens as its input) and outputPortName (its MIDI in).
    Everything the plug-in sends is kept with its times; complete SysEx
    messages also go to the SysEx handlers, on the delivering thread, where an
    answer can be sent back at once.
*/
class EmulatedInstrument
{
public:
    static constexpr const char* inputPortName = "QV6 Emulator In";
    static constexpr const char* outputPortName = "QV6 Emulator Out";

    using SentMessage = EmulatedMidiBackend::SentMessage;

    /** Called for each complete SysEx message from the plug-in (F0 ... F7). */
    using SysexHandler = std::function<void (EmulatedInstrument&, const juce::uint8* data, int size)>;

    explicit EmulatedInstrument (EmulatedMidiBackend& backend);
    ~EmulatedInstrument();

    //==============================================================================
    /** What the plug-in has sent, in delivery order. */
    std::vector<SentMessage> getReceived() const;
    void clearReceived();
    /** Waits off the message loop; a short timeout only for checking that nothing comes. */
    bool waitForReceived (size_t count, int timeoutMs = messageloop::deadlineMs()) const;

    /** Only the received messages whose raw bytes begin with these. */
    std::vector<SentMessage> getReceivedStartingWith (std::initializer_list<juce::uint8> prefix) const;

    /** Replaces every handler with this one. */
    void setSysexHandler (SysexHandler handler);

    /** Adds one more handler: each behaviour of the instrument (identity,
        edits, object service...) attaches its own, and every handler sees
        every message, in the order they were added. */
    void addSysexHandler (SysexHandler handler);

    /** Called for every message from the plug-in, SysEx or not, on the
        delivering thread (edits arrive as control changes). */
    using MessageHandler = std::function<void (EmulatedInstrument&, const juce::MidiMessage&)>;
    void addMessageHandler (MessageHandler handler);

    /** The raw bytes of every received message, in delivery order. */
    std::vector<std::vector<juce::uint8>> getReceivedBytes() const;

    /** The notes sounding after what has been received so far: (channel 1-16,
        note) of each note-on that no note-off on its channel, nor an all-notes-off
        there, has ended since. */
    std::set<std::pair<int, int>> getSoundingNotes() const;

    //==============================================================================
    /** To the plug-in's input, delivered on the input's own thread. */
    void sendToPlugin (const juce::MidiMessage& message);
    void sendSysexToPluginInPieces (const juce::uint8* data, int size, int pieceSize);

    std::shared_ptr<EmulatedMidiBackend::InputPort> toPlugin;      // the plug-in's input
    std::shared_ptr<EmulatedMidiBackend::OutputPort> fromPlugin;   // the plug-in's output

private:
    void handleDelivered (const SentMessage& sent);

    mutable std::mutex handlerLock;
    std::vector<SysexHandler> sysexHandlers;
    std::vector<MessageHandler> messageHandlers;

    JUCE_DECLARE_NON_COPYABLE (EmulatedInstrument)
};

//==============================================================================
/**
    A fresh emulated MIDI system with one instrument, installed for the process
    while it lives (the previous backend comes back afterwards). Build it before
    the processor, so that the processor's ports open on it at start-up.
*/
struct EmulatorSession
{
    EmulatorSession();
    ~EmulatorSession();

    /** Writes the port file naming these ports, as a previous session would. */
    static void savePortNames (const juce::String& inputName, const juce::String& outputName);

    /** Writes the port file naming the instrument's two ports. */
    static void saveEmulatorPortNames();

    std::shared_ptr<EmulatedMidiBackend> backend;
    std::unique_ptr<EmulatedInstrument> instrument;

private:
    std::shared_ptr<MidiPortBackend> previous;
};
