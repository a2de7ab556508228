#include <gtest/gtest.h>

#include "controller/MIDI_PORTS_Control.h"
#include "support/MessageLoop.h"

#include <algorithm>
#include <mutex>
#include <thread>

// The port manager over the outputs the system's devices are opened as
// (MidiPortBackend::createScheduledOutput), with recording devices behind them.
namespace
{
    struct RecordingDevice
    {
        struct Delivery
        {
            std::vector<juce::uint8> bytes;
            double dueMs, atMs;
        };

        void receive (const juce::MidiMessage& m)
        {
            const auto at = juce::Time::getMillisecondCounterHiRes();
            const std::lock_guard<std::mutex> sl (lock);

            if (closed)
                ++sendsAfterClose;

            received.push_back ({ { m.getRawData(), m.getRawData() + m.getRawDataSize() }, m.getTimeStamp(), at });
        }

        std::vector<Delivery> waitFor (size_t n)
        {
            messageloop::waitUntil ([&]
            {
                const std::lock_guard<std::mutex> sl (lock);
                return received.size() >= n;
            });

            const std::lock_guard<std::mutex> sl (lock);
            return received;
        }

        std::mutex lock;
        std::vector<Delivery> received;     // guarded by lock
        bool closed = false;                // guarded by lock: set when the output's sink goes
        int sendsAfterClose = 0;            // guarded by lock
    };

    /** Marks the device closed when the output lets go of its sink. */
    struct SinkOwnership
    {
        explicit SinkOwnership (std::shared_ptr<RecordingDevice> d) : device (std::move (d)) {}

        ~SinkOwnership()
        {
            const std::lock_guard<std::mutex> sl (device->lock);
            device->closed = true;
        }

        std::shared_ptr<RecordingDevice> device;
    };

    struct RecordingBackend  : public MidiPortBackend
    {
        juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override     { return {}; }
        juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override    { return { juce::MidiDeviceInfo ("Rec A", "rec-a"), juce::MidiDeviceInfo ("Rec B", "rec-b") }; }

        std::unique_ptr<Input> openInput (const juce::String&, juce::MidiInputCallback*) override    { return {}; }

        std::unique_ptr<Output> openOutput (const juce::String&) override
        {
            auto device = std::make_shared<RecordingDevice>();
            opened.push_back (device);
            auto owner = std::make_shared<SinkOwnership> (device);
            return createScheduledOutput ([owner] (const juce::MidiMessage& m) { owner->device->receive (m); });
        }

        std::vector<std::shared_ptr<RecordingDevice>> opened;     // message thread
    };
}

//==============================================================================
TEST (OutputSchedulerPorts, ClockAndDeviceMessagesReachTheDeviceOnTimeThroughThePortManager)
{
    auto backend = std::make_shared<RecordingBackend>();
    MIDI_PORTS_Control ports (backend);
    ports.updateDeviceList (false);
    ports.openDevice (false, 0, nullptr);
    ASSERT_TRUE (ports.outputOpen);
    auto& device = *backend->opened.at (0);

    // The audio thread's clock: a block of three pulses at sample positions, sent
    // ahead of the device message.
    constexpr int aheadMs = 300;
    juce::MidiBuffer clocks;

    for (int pulse = 0; pulse < 3; ++pulse)
        clocks.addEvent (juce::MidiMessage::midiClock(), pulse * 960);

    const auto sentAt = juce::Time::getMillisecondCounterHiRes();
    std::thread audio ([&] { ports.Send_BUFFER_AFTER (clocks, aheadMs, 48000.0); });
    audio.join();

    // A long device message at once: it is due when sent, so it overtakes
    // every pulse not yet due. A busy machine may let pulses fall due before
    // it is sent; then they go out first. Either way the device gets all in
    // the order of their times, and nothing before its time.
    juce::MemoryBlock dump (30000);
    dump.fillWith (0x11);
    dump[0] = (char) 0xF0;
    dump[dump.getSize() - 1] = (char) 0xF7;
    ports.Send_SYSEX (dump);
    const auto dumpSentBy = juce::Time::getMillisecondCounterHiRes();

    const auto received = device.waitFor (4);
    ASSERT_EQ (received.size(), 4u);
    const auto dumpDelivery = std::find_if (received.begin(), received.end(), [&dump] (const RecordingDevice::Delivery& d)
    {
        return juce::MemoryBlock (d.bytes.data(), d.bytes.size()) == dump;
    });
    ASSERT_NE (dumpDelivery, received.end());
    EXPECT_LE (dumpDelivery->dueMs, dumpSentBy) << "the device message was not sent at once";
    std::vector<RecordingDevice::Delivery> pulses;

    for (auto d = received.begin(); d != received.end(); ++d)
    {
        EXPECT_GE (d->atMs, d->dueMs) << "a message went out before its time";

        // Due times count whole milliseconds for a message sent at once.
        if (d != received.begin())
            EXPECT_GE (d->dueMs, (d - 1)->dueMs - 1.0) << "out of time order";

        if (d == dumpDelivery)
            continue;

        EXPECT_EQ (d->bytes, std::vector<juce::uint8> { 0xF8 });
        pulses.push_back (*d);
    }

    for (size_t pulse = 0; pulse < pulses.size(); ++pulse)
    {
        EXPECT_NEAR (pulses[pulse].dueMs, pulses[0].dueMs + 20.0 * (double) pulse, 0.01);
        EXPECT_GE (pulses[pulse].dueMs, sentAt + aheadMs + 20.0 * (double) pulse);
    }
}

// Run under ThreadSanitizer too (VARESK_TSAN).
TEST (OutputSchedulerPorts, ClosingOrReplacingTheOutputWhileTheClockRunsEndsDeliveryFirst)
{
    auto backend = std::make_shared<RecordingBackend>();
    auto manager = std::make_unique<MIDI_PORTS_Control> (backend);
    auto& ports = *manager;
    ports.updateDeviceList (false);

    std::atomic<bool> quit { false };
    std::atomic<int> sends { 0 };

    ports.openDevice (false, 0, nullptr);

    std::thread audio ([&]
    {
        juce::MidiBuffer clocks;
        clocks.addEvent (juce::MidiMessage::midiClock(), 0);
        clocks.addEvent (juce::MidiMessage::midiClock(), 240);

        while (! quit)
        {
            ports.Send_BUFFER_AFTER (clocks, 1, 48000.0);
            ++sends;
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    for (int round = 0; round < 30; ++round)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (5));

        if (round % 3 == 2)
            ports.closeDevice (false, ports.outputIndex);
        else
            ports.openDevice (false, round % 2, nullptr);
    }

    quit = true;
    audio.join();
    manager.reset();     // also lets go of the output an entry may still hold

    EXPECT_GT (sends.load(), 50);
    ASSERT_GE (backend->opened.size(), 10u);

    size_t delivered = 0;

    for (auto& device : backend->opened)
    {
        const std::lock_guard<std::mutex> sl (device->lock);
        EXPECT_TRUE (device->closed);
        EXPECT_EQ (device->sendsAfterClose, 0);
        delivered += device->received.size();
    }

    EXPECT_GT (delivered, 0u);
}
