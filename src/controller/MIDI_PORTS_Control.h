#pragma once

#include <juce_events/juce_events.h>

#include "controller/MidiDeviceListEntry.h"
#include "device/DeviceEdit.h"
#include "device/NeverEarlyTimer.h"

#include <atomic>

//==============================================================================
/**
    The port manager: lists the MIDI devices, holds the instrument's open input
    and output, and sends to the output.

    Threads:
    - listing, opening, closing and refreshing run on the message thread;
    - the senders run on the message thread, the host's parameter thread and the
      audio thread. They reach the output only through activeOutput, under
      sendLock, which the message thread takes just to publish a new device
      (never while a device is being deleted), so a send can never reach a
      device that is being closed or replaced, and no sender waits for more
      than a pointer swap or another sender's enqueue;
    - the program-change debounce bytes and its timer are guarded by
      debounceLock, held by every party for a few byte operations only; the
      timer callback runs on the message thread.
*/
class MIDI_PORTS_Control  : public NeverEarlyTimer
{
public:
    /** Uses the process's port backend (MidiPortBackend::getProcessBackend). */
    MIDI_PORTS_Control();
    explicit MIDI_PORTS_Control (std::shared_ptr<MidiPortBackend> backendToUse);
    ~MIDI_PORTS_Control() override;

    //==============================================================================
    // Message thread: the device lists.

    /** Brings inputDevices or outputDevices up to date with the system's list,
        keeping the entry (and open device) of every device still listed. */
    void updateDeviceList (bool isInput);

    /** Closes the device of entry index; an index outside the list does nothing. */
    void closeDevice (bool isInput, int index);

    void Make_Input_Devices();
    void Make_Output_Devices();

    /** The work of MidiCntrState::open_Device: opens entry index of the list,
        an input with the given callback. */
    void openDevice (bool isInput, int index, juce::MidiInputCallback* callback);

    /** Names of the devices the system lists now, in its order. */
    juce::StringArray getAvailableNames (bool isInput) const;

    //==============================================================================
    // Any thread: sending. Nothing is sent while outputOpen is false.

    /** At once: start time the millisecond counter, 1000 positions per second. */
    void SEND_MIDI (const juce::MidiBuffer& buffer);

    /** Start time the high-resolution millisecond counter plus delayMs; the
        buffer's positions are read at positionsPerSecond. */
    void Send_BUFFER_AFTER (const juce::MidiBuffer& buffer, int delayMs, double positionsPerSecond);

    /** One complete message (F0 ... F7), sent at once. */
    void Send_SYSEX (const juce::MemoryBlock& message);

    /** A device message: payload begins with the class byte; the header
        F0 07 46 08 deviceId and the closing F7 are added here. */
    void SEND_TMX_SYSEX (const juce::MemoryBlock& payload);

    /** The program change (class 0x20) with its 100 ms debounce. */
    void send_Program_Change (juce::uint8 channel, juce::uint8 bank, juce::uint8 program);

    /** Message thread: the end of the debounce. */
    void whenDue() override;

    //==============================================================================
    // Any thread, never allocating: what a host parameter change sends from the
    // host's thread, which may be the audio thread. The events are copied into
    // reservedBlock, whose storage is reserved at construction, under sendLock,
    // which the send holds anyway.

    /** Longest message the reserved path takes; longer ones are sent through a
        buffer of their own (a message thread's object transfers). */
    static constexpr int maxReservedMessageBytes = 64;

    /** The control changes of an edit's triples (DeviceEdit::addControlChanges)
        at once, as SEND_MIDI (delayMs < 1), or delayMs later, as Send_BUFFER_AFTER. */
    void sendEdit (const DeviceEdit::Triples& triples, int delayMs, double positionsPerSecond);

    /** One complete message (a channel message, or F0 ... F7), sent at once. */
    void sendMessageBytes (const juce::uint8* message, int numBytes);

    /** SEND_TMX_SYSEX for a payload of payloadSize bytes (the class byte first). */
    void SEND_TMX_SYSEX (const juce::uint8* payload, int payloadSize);

    //==============================================================================
    static constexpr int debounceMs = 100;

    //==============================================================================
    std::atomic<int> outputIndex { -1 };
    std::atomic<int> inputIndex { -1 };
    juce::ReferenceCountedArray<MidiDeviceListEntry> inputDevices;     // message thread
    juce::ReferenceCountedArray<MidiDeviceListEntry> outputDevices;    // message thread; replaced under sendLock
    juce::StringArray inputNames;
    juce::StringArray outputNames;
    std::atomic<bool> inputOpen { false };
    std::atomic<bool> outputOpen { false };
    int deviceId = 0;

    // Indexed by MIDI channel 0-15; guarded by debounceLock.
    juce::uint8 channelBank[16] {};
    juce::uint8 channelProgram[16] {};
    juce::uint8 programPending[16] {};

private:
    juce::Array<juce::MidiDeviceInfo> listDevices (bool isInput) const;
    juce::ReferenceCountedArray<MidiDeviceListEntry>& devicesFor (bool isInput) noexcept;

    /** Under sendLock: points activeOutput at the device of the entry at
        outputIndex while outputOpen, else at nothing. */
    void publishActiveOutputLocked();
    void setOutputState (bool isOpen, int index);
    std::unique_ptr<MidiPortBackend::Output> takeOutputDevice (MidiDeviceListEntry& entry);

    /** When a block starts and how its positions are read: at once on the
        millisecond counter in milliseconds, or delayMs later on the
        high-resolution counter at positionsPerSecond. */
    struct SendTiming
    {
        double startMs, positionsPerSecond;

        static SendTiming now();
        static SendTiming after (int delayMs, double positionsPerSecond);
    };

    /** The one path to the output: nothing goes out while it is closed, for an
        empty block or for a rate that is not positive. */
    void sendBlock (const juce::MidiBuffer& buffer, SendTiming timing);

    /** Under sendLock: clears reservedBlock, lets addEvents fill it and sends it. */
    template <typename AddEvents>
    void sendReserved (AddEvents&& addEvents, SendTiming timing);
    void sendProgramChangeMessage (int channel, int bank, int program);
    void restartDebounceLocked();

    std::shared_ptr<MidiPortBackend> backend;

    juce::CriticalSection sendLock;
    MidiPortBackend::Output* activeOutput = nullptr;    // guarded by sendLock
    juce::MidiBuffer reservedBlock;                     // guarded by sendLock

    juce::CriticalSection debounceLock;
    bool debounceRunning = false;                       // guarded by debounceLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_PORTS_Control)
};
