// The instrument's input port: every message it sends arrives here on the
// MIDI input thread. Channel messages go to the host, to host automation and
// to the displays (MidiCntrState_MIDI_Process.cpp); SysEx is collected from
// F0 to F7 and handed whole, once, to the device message dispatcher.
//
// Nothing here waits for the message thread: the display and host queues are
// lock-free, and stateLock is held only for a few array operations. The
// collection and hostMidiBuffer work in storage reserved at construction.

#include "MidiCntrState.h"
#include "HostMidiClock.h"

#include <atomic>

namespace
{
    enum : juce::uint8
    {
        sysexStart    = 0xF0,
        sysexEnd      = 0xF7,
        timingClock   = 0xF8,
        firstRealTime = 0xF8
    };

    constexpr int allNotesOff = 123;

    /** Messages from the instrument wait this long for the host at most. */
    constexpr juce::int64 hostMidiKeepMs = 500;


    const juce::uint8 identityRequest[] { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };

    bool isStatusByte (juce::uint8 byte) noexcept    { return byte >= 0x80; }
    bool isRealTime (juce::uint8 byte) noexcept      { return byte >= firstRealTime; }

    /** A channel voice message (80-EF) that holds all its data bytes. */
    bool isWholeChannelMessage (const juce::uint8* raw, int size) noexcept
    {
        if (size < 1 || raw[0] < 0x80 || raw[0] >= sysexStart)
            return false;

        const auto kind = raw[0] & 0xF0;
        return size >= (kind == 0xC0 || kind == 0xD0 ? 2 : 3);
    }

    /** Drops every event older than threshold without allocating: the events
        kept are copied into spare (reserved like the buffer) and the two are
        swapped. Events sit in time order, so the first one tells whether
        there is anything to drop. */
    void dropEventsBefore (juce::MidiBuffer& buffer, juce::MidiBuffer& spare, juce::int64 threshold)
    {
        if (buffer.isEmpty() || buffer.getFirstEventTime() >= threshold)
            return;

        spare.clear();

        for (const auto event : buffer)
            if (event.samplePosition >= threshold)
                spare.addEvent (event.data, event.numBytes, event.samplePosition);

        buffer.swapWith (spare);
    }

    //==============================================================================
    /**
        Collects SysEx into the controller's sysexAccumulator.

        A message normally arrives whole (F0 ... F7), but a driver may deliver
        it in pieces: the pieces that follow the F0 carry only data bytes and
        end with F7. Real-time bytes (F8-FF) may sit between any two bytes
        without belonging to the message, so they are skipped; any other
        status byte ends the unfinished message, which is dropped, as MIDI
        defines. A message longer than maxSysexSize is dropped whole: its
        remaining pieces find no collection open and are dropped too.
    */
    struct SysexCollector
    {
        MidiCntrState& state;
        juce::Array<juce::uint8>& collected;

        explicit SysexCollector (MidiCntrState& s)  : state (s), collected (s.sysexAccumulator) {}

        bool isOpen() const noexcept    { return ! collected.isEmpty(); }
        void abandon() noexcept         { collected.clearQuick(); }

        /** A message beginning with F0: a new collection, which replaces an unfinished one. */
        void start (const juce::uint8* bytes, int size)
        {
            abandon();
            add (bytes, size);
        }

        /** A piece of the message being collected; dropped when none is open. */
        void continueWith (const juce::uint8* bytes, int size)
        {
            if (isOpen())
                add (bytes, size);
        }

        void add (const juce::uint8* bytes, int size)
        {
            for (int i = 0; i < size; ++i)
            {
                const auto byte = bytes[i];

                if (isRealTime (byte))
                    continue;

                if (byte == sysexStart)
                {
                    abandon();
                    collected.add (byte);
                    continue;
                }

                if (! isOpen())
                    return;

                if (collected.size() >= MidiCntrState::maxSysexSize)
                {
                    abandon();
                    return;
                }

                if (byte == sysexEnd)
                {
                    collected.add (byte);
                    handOver();
                    return;
                }

                if (isStatusByte (byte))
                {
                    abandon();
                    return;
                }

                collected.add (byte);
            }
        }

        /** The whole message, F0 to F7, to the dispatcher, which reads it in
            place (a copy would allocate on this thread) and keeps nothing of
            it; the reserved storage stays with the collection. */
        void handOver()
        {
            state.MIDIExclRec (collected);
            abandon();
        }
    };

    //==============================================================================
    bool isForwardedToHost (int kind, int data1) noexcept
    {
        return kind == 0x80 || kind == 0x90 || kind == 0xC0
            || (kind == 0xB0 && (data1 == 1 || data1 == 32));
    }

    /** Pitch bend, pressure and aftertouch become host automation. */
    void queueAutomation (MidiCntrState& state, int kind, int channel, int data1, int data2)
    {
        switch (kind)
        {
            case 0xE0:  state.setAutoParChange (DATA_OPER::firstPitchBend + channel, data1 | (data2 << 7)); break;
            case 0xD0:  state.setAutoParChange (DATA_OPER::firstPressure + channel, data1); break;
            case 0xA0:  state.setAutoParChange (DATA_OPER::firstAfterTouch + channel * 128 + data1, data2); break;
            default:    break;
        }
    }
}

//==============================================================================
void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const auto* raw = message.getRawData();
    const auto size = message.getRawDataSize();

    if (size < 1 || raw[0] == timingClock)
        return;

    SysexCollector collector (*this);

    if (! isWholeChannelMessage (raw, size))
    {
        if (raw[0] == sysexStart)
            collector.start (raw, size);
        else
            collector.continueWith (raw, size);

        return;
    }

    // A channel message is a status byte: it ends a SysEx message still open.
    collector.abandon();

    const auto kind = raw[0] & 0xF0;
    const auto channel = raw[0] & 0x0F;
    const auto data1 = raw[1] & 0x7F;
    const auto data2 = size > 2 ? raw[2] & 0x7F : 0;

    if (isForwardedToHost (kind, data1))
        SendH_Message (message);

    queueAutomation (*this, kind, channel, data1, data2);

    switch (kind)
    {
        case 0x80:
        case 0x90:
            process_MIDI_NOTES (message);
            break;

        case 0xE0:
            process_MIDI_PITCHBEND (message);
            break;

        case 0xC0:
            receiveProgramChange (channel, data1);
            break;

        case 0xB0:
            if (data1 == allNotesOff)
                process_MIDI_NOTES (message);
            else
                receiveController (channel, data1, data2);
            break;

        default:
            break;
    }
}

void MidiCntrState::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double)
{
    // The framework reports a SysEx message still arriving and delivers it
    // again, whole, through handleIncomingMidiMessage. A new message has begun,
    // so a collection left unfinished can never complete: drop it, never hand
    // it on.
    SysexCollector (*this).abandon();
}

//==============================================================================
namespace HostMidiClock
{
    static std::atomic<Source> source { nullptr };

    juce::uint32 now() noexcept
    {
        const auto clock = source.load (std::memory_order_acquire);
        return clock != nullptr ? clock() : juce::Time::getMillisecondCounter();
    }

    void use (Source newSource) noexcept
    {
        source.store (newSource, std::memory_order_release);
    }
}

//==============================================================================
void MidiCntrState::SendH_Message (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (stateLock);

    const auto now = (int) HostMidiClock::now();
    hostMidiBuffer.addEvent (message, now);
    dropEventsBefore (hostMidiBuffer, hostMidiSpare, (juce::int64) now - hostMidiKeepMs);
}

//==============================================================================
void MidiCntrState::getPOLL()
{
    Update_GUI_32_as (DisplayWords::eventWord (DisplayWords::offLineEvent));
    sendSysexToPort (juce::MemoryBlock (identityRequest, sizeof (identityRequest)));
}
