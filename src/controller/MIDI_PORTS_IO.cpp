// The sending side of the port manager: buffers at once or after a delay,
// SysEx, and the program change with its debounce.

#include "MIDI_PORTS_Control.h"
#include "device/DeviceMessage.h"

#include <cmath>

namespace
{
    /** Payloads framed on the stack: the program change and the multi select
        have four and three bytes. */
    constexpr int maxStackPayload = MIDI_PORTS_Control::maxReservedMessageBytes - DeviceMessage::headerSize - 1;
}

//==============================================================================
void MIDI_PORTS_Control::sendBlock (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond)
{
    if (! outputOpen || buffer.isEmpty() || ! (positionsPerSecond > 0.0))
        return;

    // The output's block send only queues the events for its own thread, so
    // the lock is held for an enqueue, never for the driver.
    const juce::ScopedLock sl (sendLock);

    if (activeOutput != nullptr)
        activeOutput->sendBlockOfMessages (buffer, startMs, positionsPerSecond);
}

void MIDI_PORTS_Control::SEND_MIDI (const juce::MidiBuffer& buffer)
{
    sendBlock (buffer, (double) juce::Time::getMillisecondCounter(), 1000.0);
}

void MIDI_PORTS_Control::Send_BUFFER_AFTER (const juce::MidiBuffer& buffer, int delayMs, double positionsPerSecond)
{
    sendBlock (buffer, juce::Time::getMillisecondCounterHiRes() + delayMs, positionsPerSecond);
}

void MIDI_PORTS_Control::Send_SYSEX (const juce::MemoryBlock& message)
{
    sendMessageBytes (static_cast<const juce::uint8*> (message.getData()), (int) message.getSize());
}

void MIDI_PORTS_Control::SEND_TMX_SYSEX (const juce::MemoryBlock& payload)
{
    SEND_TMX_SYSEX (static_cast<const juce::uint8*> (payload.getData()), (int) payload.getSize());
}

void MIDI_PORTS_Control::SEND_TMX_SYSEX (const juce::uint8* payload, int payloadSize)
{
    if (payloadSize < 0)
        return;

    if (payloadSize > maxStackPayload)
    {
        Send_SYSEX (DeviceMessage::frame (payload, (size_t) payloadSize, deviceId, DeviceMessage::End::append));
        return;
    }

    juce::uint8 message[maxReservedMessageBytes];
    sendMessageBytes (message, (int) DeviceMessage::frameInto (message, payload, (size_t) payloadSize, deviceId,
                                                               DeviceMessage::End::append));
}

//==============================================================================
template <typename AddEvents>
void MIDI_PORTS_Control::sendReserved (AddEvents&& addEvents, double startMs, double positionsPerSecond)
{
    if (! outputOpen || ! (positionsPerSecond > 0.0))
        return;

    const juce::ScopedLock sl (sendLock);

    if (activeOutput == nullptr)
        return;

    reservedBlock.clear();
    addEvents (reservedBlock);

    if (! reservedBlock.isEmpty())
        activeOutput->sendBlockOfMessages (reservedBlock, startMs, positionsPerSecond);
}

void MIDI_PORTS_Control::sendEdit (const DeviceEdit::Triples& triples, int delayMs, double positionsPerSecond)
{
    if (triples.size() < 3)
        return;

    const auto addEdit = [&triples] (juce::MidiBuffer& block)
    {
        DeviceEdit::addControlChanges (triples.begin(), triples.size(), block);
    };

    // The same timing as SEND_MIDI and Send_BUFFER_AFTER.
    if (delayMs < 1)
        sendReserved (addEdit, (double) juce::Time::getMillisecondCounter(), 1000.0);
    else
        sendReserved (addEdit, juce::Time::getMillisecondCounterHiRes() + delayMs, positionsPerSecond);
}

void MIDI_PORTS_Control::sendMessageBytes (const juce::uint8* message, int numBytes)
{
    if (numBytes <= 0 || ! outputOpen)
        return;

    if (numBytes > maxReservedMessageBytes)
    {
        juce::MidiBuffer buffer;
        buffer.addEvent (message, numBytes, 0);
        SEND_MIDI (buffer);
        return;
    }

    // The buffer reads as many bytes as the status byte calls for, even past
    // a message cut short; the copy holds them.
    juce::uint8 copy[maxReservedMessageBytes] {};
    std::memcpy (copy, message, (size_t) numBytes);

    sendReserved ([&copy, numBytes] (juce::MidiBuffer& block) { block.addEvent (copy, numBytes, 0); },
                  (double) juce::Time::getMillisecondCounter(), 1000.0);
}

//==============================================================================
void MIDI_PORTS_Control::sendProgramChangeMessage (int channel, int bank, int program)
{
    const juce::uint8 payload[] { DeviceMessage::programChangeClass, (juce::uint8) channel,
                                  (juce::uint8) bank, (juce::uint8) program };
    SEND_TMX_SYSEX (payload, (int) sizeof (payload));
}

void MIDI_PORTS_Control::restartDebounceLocked()
{
    debounceRunning = true;
    debounceDueMs = juce::Time::getMillisecondCounterHiRes() + debounceMs;
    startTimer (debounceMs);
}

void MIDI_PORTS_Control::send_Program_Change (juce::uint8 channel, juce::uint8 bank, juce::uint8 program)
{
    if (channel > 15)
        return;

    bool sendNow = true;

    {
        const juce::ScopedLock sl (debounceLock);
        channelBank[channel] = bank;
        channelProgram[channel] = program;

        if (programPending[channel] != 0)
        {
            // A second change on a marked channel goes out and starts the
            // debounce; while it runs, changes only push its end further out.
            sendNow = ! debounceRunning;
            restartDebounceLocked();
        }

        programPending[channel] = 1;
    }

    if (sendNow)
        sendProgramChangeMessage (channel, bank, program);
}

void MIDI_PORTS_Control::timerCallback()
{
    struct Change { int channel, bank, program; };
    Change due[16];
    int numDue = 0;

    {
        const juce::ScopedLock sl (debounceLock);

        if (! debounceRunning)
        {
            stopTimer();
            return;
        }

        // The shared timer thread may call a restarted timer up to one of its
        // ticks early, and a change on another thread may have restarted the
        // debounce after this callback was already on its way: either way,
        // wait out the rest, rounded up so the changes never go before their time.
        const auto remaining = debounceDueMs - juce::Time::getMillisecondCounterHiRes();

        if (remaining > 0.0)
        {
            startTimer (juce::jmax (1, (int) std::ceil (remaining)));
            return;
        }

        stopTimer();
        debounceRunning = false;

        for (int c = 0; c < 16; ++c)
        {
            if (programPending[c] != 0)
            {
                due[numDue++] = { c, channelBank[c], channelProgram[c] };
                programPending[c] = 0;
            }
        }
    }

    for (int i = 0; i < numDue; ++i)
        sendProgramChangeMessage (due[i].channel, due[i].bank, due[i].program);
}
