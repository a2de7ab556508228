#pragma once

#include <gtest/gtest.h>

#include "controller/MidiCntrState.h"
#include "emulator/EmulatedInstrument.h"
#include "support/Bytes.h"
#include "support/TestDataFolder.h"
#include "WidgetTestHelpers.h"

//==============================================================================
/** A controller state whose output is open on the emulated instrument, for the
    keyboard tests that follow notes all the way to the instrument.
*/
struct KeyboardInstrumentTest  : public ::testing::Test
{
    KeyboardInstrumentTest()
    {
        TestDataFolder::clear();
        EmulatorSession::saveEmulatorPortNames();
        state = std::make_unique<MidiCntrState>();
    }

    ~KeyboardInstrumentTest() override
    {
        state.reset();
        TestDataFolder::clear();
    }

    /** What the instrument received once `count` messages have arrived; fails
        the test when they do not, and also when more arrive shortly after.
    */
    std::vector<Bytes> receivedExactly (size_t count)
    {
        EXPECT_TRUE (instrument.waitForReceived (count)) << "expected " << count << " messages";
        EXPECT_FALSE (instrument.waitForReceived (count + 1, 60)) << "more than " << count << " messages";
        auto bytes = instrument.getReceivedBytes();
        instrument.clearReceived();
        return bytes;
    }

    static Bytes noteOn (int channel, int note, int velocity)   { return { (juce::uint8) (0x8F + channel), (juce::uint8) note, (juce::uint8) velocity }; }
    static Bytes noteOff (int channel, int note)                { return { (juce::uint8) (0x7F + channel), (juce::uint8) note, 0 }; }

    EmulatorSession session;
    EmulatedInstrument& instrument = *session.instrument;
    std::unique_ptr<MidiCntrState> state;
};
