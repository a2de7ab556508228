// The sending side of the port manager: buffers at once or after a delay,
// SysEx, and the program change with its debounce.

#include "MIDI_PORTS_Control.h"
#include "device/DeviceMessage.h"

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
    if (message.isEmpty() || ! outputOpen)
        return;

    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage (message.getData(), (int) message.getSize()), 0);
    SEND_MIDI (buffer);
}

void MIDI_PORTS_Control::SEND_TMX_SYSEX (const juce::MemoryBlock& payload)
{
    Send_SYSEX (DeviceMessage::frameWithHeader (payload, deviceId));
}

//==============================================================================
void MIDI_PORTS_Control::sendProgramChangeMessage (int channel, int bank, int program)
{
    const juce::uint8 payload[] { 0x20, (juce::uint8) channel, (juce::uint8) bank, (juce::uint8) program };
    SEND_TMX_SYSEX (juce::MemoryBlock (payload, sizeof (payload)));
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

        // A change on another thread may have restarted the debounce after this
        // callback was already on its way: wait out the rest.
        const auto remaining = debounceDueMs - juce::Time::getMillisecondCounterHiRes();

        if (remaining >= 1.0)
        {
            startTimer ((int) remaining);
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
