// The sending side of the port manager: buffers at once or after a delay,
// SysEx, and the program change with its debounce.

#include "MIDI_PORTS_Control.h"
#include "device/DeviceMessage.h"

namespace
{
    /** Payloads framed on the stack: the program change and the multi select
        have four and three bytes. */
    constexpr int maxStackPayload = MIDI_PORTS_Control::maxReservedMessageBytes - DeviceMessage::headerSize - 1;
}

//==============================================================================
MIDI_PORTS_Control::SendTiming MIDI_PORTS_Control::SendTiming::now()
{
    return { (double) juce::Time::getMillisecondCounter(), 1000.0 };
}

MIDI_PORTS_Control::SendTiming MIDI_PORTS_Control::SendTiming::after (int delayMs, double positionsPerSecond)
{
    return { juce::Time::getMillisecondCounterHiRes() + delayMs, positionsPerSecond };
}

void MIDI_PORTS_Control::sendBlock (const juce::MidiBuffer& buffer, SendTiming timing)
{
    if (! outputOpen || buffer.isEmpty() || ! (timing.positionsPerSecond > 0.0))
        return;

    // The output's block send only queues the events for its own thread, so
    // the lock is held for an enqueue, never for the driver.
    const juce::ScopedLock sl (sendLock);

    if (activeOutput != nullptr)
        activeOutput->sendBlockOfMessages (buffer, timing.startMs, timing.positionsPerSecond);
}

void MIDI_PORTS_Control::SEND_MIDI (const juce::MidiBuffer& buffer)
{
    sendBlock (buffer, SendTiming::now());
}

void MIDI_PORTS_Control::Send_BUFFER_AFTER (const juce::MidiBuffer& buffer, int delayMs, double positionsPerSecond)
{
    sendBlock (buffer, SendTiming::after (delayMs, positionsPerSecond));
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
void MIDI_PORTS_Control::sendReserved (AddEvents&& addEvents, SendTiming timing)
{
    // sendLock is recursive: the block is filled and sent under one hold.
    const juce::ScopedLock sl (sendLock);
    reservedBlock.clear();
    addEvents (reservedBlock);
    sendBlock (reservedBlock, timing);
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
    sendReserved (addEdit, delayMs < 1 ? SendTiming::now() : SendTiming::after (delayMs, positionsPerSecond));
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
                  SendTiming::now());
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
    startOneShot (debounceMs);
}

void MIDI_PORTS_Control::send_Program_Change (juce::uint8 channel, juce::uint8 bank, juce::uint8 program)
{
    if (channel > 15)
        return;

    bool sendNow = true, startsDebounce = false;

    {
        const juce::ScopedLock sl (debounceLock);
        channelBank[channel] = bank;
        channelProgram[channel] = program;

        if (programPending[channel] != 0)
        {
            // A second change on a marked channel goes out and starts the
            // debounce; while it runs, changes only push its end further out.
            sendNow = ! debounceRunning;
            startsDebounce = sendNow;

            if (sendNow)
                debounceRunning = true;
            else
                restartDebounceLocked();
        }

        programPending[channel] = 1;
    }

    if (! sendNow)
        return;

    sendProgramChangeMessage (channel, bank, program);

    // The wait starts once the change is on its way, so the resend never
    // follows it sooner than the debounce, however long the send took.
    if (startsDebounce)
    {
        const juce::ScopedLock sl (debounceLock);
        restartDebounceLocked();
    }
}

void MIDI_PORTS_Control::whenDue()
{
    struct Change { int channel, bank, program; };
    Change due[16];
    int numDue = 0;

    {
        const juce::ScopedLock sl (debounceLock);

        // A change on another thread may have restarted the debounce after
        // this call was already on its way: the changes never go before their time.
        if (! debounceRunning || waitOutIfEarly())
            return;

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
