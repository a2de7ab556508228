#pragma once

// A whole processor whose ports open on the emulated instrument at start-up,
// as a session that saved the instrument's ports would.

#include "controller/MidiInTestSupport.h"
#include "plugin/PluginProcessor.h"
#include "support/DeviceMessages.h"

namespace connected
{
    using midiin::Bytes;

    /** The edit sequence's seven control changes on one status byte. */
    inline std::vector<Bytes> editSequence (juce::uint8 status, std::array<juce::uint8, 5> address, int value)
    {
        std::vector<Bytes> messages;

        for (int i = 0; i < 5; ++i)
            messages.push_back ({ status, (juce::uint8) (110 + i), address[(size_t) i] });

        messages.push_back ({ status, 118, (juce::uint8) ((value + 8192) / 128) });
        messages.push_back ({ status, 119, (juce::uint8) ((value + 8192) % 128) });
        return messages;
    }

    /** Messages as hex lines, so a failure shows which message differs. */
    inline std::vector<std::string> hexLines (const std::vector<Bytes>& messages)
    {
        std::vector<std::string> lines;

        for (auto& m : messages)
            lines.push_back (juce::String::toHexString (m.data(), (int) m.size()).toStdString());

        return lines;
    }

    struct ConnectedProcessor : public ::testing::Test
    {
        ConnectedProcessor()
        {
            TestDataFolder::clear();
            EmulatorSession::saveEmulatorPortNames();
        }

        ~ConnectedProcessor() override
        {
            processor.reset();
            TestDataFolder::clear();
        }

        /** A fresh processor; whatever its start-up sent is forgotten. Edits
            leave without a send delay, so a stray one shows at once. */
        VareskAudioProcessor& open()
        {
            processor.reset();
            processor = std::make_unique<VareskAudioProcessor>();
            cntr().latencyMode = 404;
            handOver();
            EXPECT_TRUE (waitForOutputDelivered());
            instrument.clearReceived();
            return *processor;
        }

        MidiCntrState& cntr()    { return processor->cntrState; }

        /** Runs the message loop until the processor has handed every queued
            parameter change to the host. */
        bool handOver()
        {
            return messageloop::pumpUntil ([this] { return cntr().hostParamQueue.isEmpty(); });
        }

        bool waitForOutputDelivered()                       { return midiin::waitForOutputDelivered (instrument, cntr()); }
        std::vector<Bytes> receivedWithoutSentinel() const  { return midiin::receivedWithoutSentinel (instrument); }

        EmulatorSession session;
        EmulatedInstrument& instrument = *session.instrument;
        EmulatedDeviceState device { instrument };
        std::unique_ptr<VareskAudioProcessor> processor;
    };
}
