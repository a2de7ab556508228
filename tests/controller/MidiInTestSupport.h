#pragma once

#include <gtest/gtest.h>

#include "controller/DisplayWords.h"
#include "controller/HostMidiClock.h"
#include "controller/MidiCntrState.h"
#include "emulator/EmulatedDeviceState.h"
#include "emulator/EmulatedIdentity.h"
#include "emulator/EmulatedInstrument.h"
#include "support/Bytes.h"
#include "support/MessageLoop.h"
#include "support/TestDataFolder.h"

#include <atomic>
#include <functional>
#include <vector>

namespace midiin
{
    using ::Bytes;
    using Pair = std::pair<int, int>;

    inline juce::MidiMessage messageOf (const Bytes& bytes)
    {
        return juce::MidiMessage (bytes.data(), (int) bytes.size());
    }

    /** What the controller handed to the host and the editors, drained on the
        test's thread (the message thread, the queues' one consumer). */
    struct Drained
    {
        std::vector<juce::uint32> events;
        std::vector<Pair> displayed;      // parameter display words as (index, value)
        std::vector<Pair> hostPairs;      // hostParamQueue

        void takeFrom (MidiCntrState& state)
        {
            state.guiEventQueue.drain ([&] (juce::uint32 w) { events.push_back (w); });
            state.guiParamQueue.drain ([&] (juce::uint64 w)
            {
                displayed.push_back ({ DisplayWords::paramIndex (w), DisplayWords::paramValue (w) });
            });
            state.hostParamQueue.drain ([&] (const HostParamChange& c) { hostPairs.push_back ({ c.index, c.value }); });
        }

        void clear()    { events.clear(); displayed.clear(); hostPairs.clear(); }

        int count (juce::uint32 event) const
        {
            return (int) std::count (events.begin(), events.end(), event);
        }
    };

    /** Takes every event waiting for the host, as the audio thread does, and
        returns their raw bytes without the input sentinel's note. */
    inline std::vector<Bytes> takeHostMidi (MidiCntrState& state)
    {
        const juce::ScopedLock sl (state.stateLock);
        std::vector<Bytes> all;

        for (const auto event : state.hostMidiBuffer)
            if (Bytes (event.data, event.data + event.numBytes) != Bytes ({ 0x9F, 127, 1 }))
                all.emplace_back (event.data, event.data + event.numBytes);

        state.hostMidiBuffer.clear();
        return all;
    }

    /** Polls without running the message loop, so the message thread stays
        busy the whole time: whatever the MIDI input thread does must get done
        without it. */
    inline bool waitUntil (std::function<bool()> condition, int timeoutMs = messageloop::deadlineMs())
    {
        return messageloop::waitUntil (std::move (condition), timeoutMs);
    }

    /** The word the sentinel note (channel 16, note 127, velocity 1) puts in the event queue. */
    constexpr juce::uint32 sentinelEvent = DisplayWords::eventWord (DisplayWords::noteOnEvent, 15, 127, 1);

    /** Sends the sentinel note after what a test sent and waits until the
        input thread has shown it: everything sent before is handled. */
    inline bool waitForInputHandled (EmulatedInstrument& instrument, MidiCntrState& state, Drained& drained)
    {
        instrument.sendToPlugin (juce::MidiMessage::noteOn (16, 127, (juce::uint8) 1));

        const auto handled = waitUntil ([&]
        {
            drained.takeFrom (state);
            return drained.count (sentinelEvent) > 0;
        });

        drained.events.erase (std::remove (drained.events.begin(), drained.events.end(), sentinelEvent),
                              drained.events.end());
        return handled;
    }

    /** The note-off the output sentinel sends (channel 16, note 127). */
    inline const Bytes& outputSentinel()
    {
        static const Bytes sentinel { 0x8F, 127, 0 };
        return sentinel;
    }

    /** Sends the output sentinel after what a test sent and waits until the
        instrument has taken it: everything sent before has been delivered. */
    inline bool waitForOutputDelivered (EmulatedInstrument& instrument, MidiCntrState& state)
    {
        const auto sentinels = [&]
        {
            const auto all = instrument.getReceivedBytes();
            return std::count (all.begin(), all.end(), outputSentinel());
        };

        const auto before = sentinels();
        state.Send_NoteOff_Message (16, 127);
        return waitUntil ([&] { return sentinels() > before; });
    }

    /** Everything the instrument received since the last clear, without the
        output sentinel. */
    inline std::vector<Bytes> receivedWithoutSentinel (const EmulatedInstrument& instrument)
    {
        auto all = instrument.getReceivedBytes();
        all.erase (std::remove (all.begin(), all.end(), outputSentinel()), all.end());
        return all;
    }

    //==============================================================================
    /** The host messages' clock, moved only by the test while it lives: how
        long the input thread takes on a busy machine ages nothing. */
    struct HostClockByHand
    {
        HostClockByHand()           { nowMs = 1000; HostMidiClock::use (read); }
        ~HostClockByHand()          { HostMidiClock::use (nullptr); }

        void advance (juce::uint32 ms)  { nowMs += ms; }

    private:
        static juce::uint32 read()  { return nowMs.load(); }
        static inline std::atomic<juce::uint32> nowMs { 0 };
    };

    //==============================================================================
    /** A controller whose ports are open on the emulated instrument, which
        answers identity requests and takes edits and selections. */
    struct ConnectedController : public ::testing::Test
    {
        ConnectedController()
        {
            TestDataFolder::clear();
            EmulatorSession::saveEmulatorPortNames();
            state = std::make_unique<MidiCntrState>();
        }

        ~ConnectedController() override
        {
            state.reset();
            TestDataFolder::clear();
        }

        bool waitForInputHandled()
        {
            return midiin::waitForInputHandled (instrument, *state, drained);
        }

        bool waitForOutputDelivered()                       { return midiin::waitForOutputDelivered (instrument, *state); }
        std::vector<Bytes> receivedWithoutSentinel() const  { return midiin::receivedWithoutSentinel (instrument); }

        EmulatorSession session;
        EmulatedInstrument& instrument = *session.instrument;
        EmulatedIdentity identity { instrument };
        EmulatedDeviceState device { instrument };
        std::unique_ptr<MidiCntrState> state;
        Drained drained;
    };
}
