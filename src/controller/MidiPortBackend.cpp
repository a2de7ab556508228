#include "MidiPortBackend.h"
#include "MidiOutputScheduler.h"

#include <mutex>

namespace
{
    class FrameworkInput  : public MidiPortBackend::Input
    {
    public:
        explicit FrameworkInput (std::unique_ptr<juce::MidiInput> d) : device (std::move (d)) {}
        ~FrameworkInput() override    { device->stop(); }

        void start() override          { device->start(); }
        void stop() override           { device->stop(); }

    private:
        std::unique_ptr<juce::MidiInput> device;
    };

    /** The system's output behind our own delivery queue: the framework's block
        send allocates and locks on the calling thread, which the audio thread's
        clock must not. The device is only ever sent to from the scheduler's sink,
        one message at a time (the framework's own send is not safe to call from
        two threads at once). */
    class FrameworkOutput  : public MidiPortBackend::Output
    {
    public:
        explicit FrameworkOutput (std::unique_ptr<juce::MidiOutput> d)
            : device (std::move (d)),
              scheduler ([this] (const juce::MidiMessage& m) { device->sendMessageNow (m); })
        {
        }

        // Delivery ends before the device goes.
        ~FrameworkOutput() override    { scheduler.stop(); }

        void startBackgroundThread() override                        { scheduler.start(); }
        void sendMessageNow (const juce::MidiMessage& m) override    { scheduler.sendNow (m); }

        void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond) override
        {
            scheduler.schedule (buffer, startMs, positionsPerSecond);
        }

    private:
        std::unique_ptr<juce::MidiOutput> device;
        MidiOutputScheduler scheduler;      // after the device: destroyed first
    };

    class FrameworkBackend  : public MidiPortBackend
    {
    public:
        juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override    { return juce::MidiInput::getAvailableDevices(); }
        juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override   { return juce::MidiOutput::getAvailableDevices(); }

        std::unique_ptr<Input> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override
        {
            if (auto device = juce::MidiInput::openDevice (identifier, callback))
                return std::make_unique<FrameworkInput> (std::move (device));

            return {};
        }

        std::unique_ptr<Output> openOutput (const juce::String& identifier) override
        {
            if (auto device = juce::MidiOutput::openDevice (identifier))
                return std::make_unique<FrameworkOutput> (std::move (device));

            return {};
        }
    };

    std::mutex installLock;
    std::shared_ptr<MidiPortBackend> installedBackend;
}

std::shared_ptr<MidiPortBackend> MidiPortBackend::createFrameworkBackend()
{
    return std::make_shared<FrameworkBackend>();
}

std::shared_ptr<MidiPortBackend> MidiPortBackend::getProcessBackend()
{
    const std::lock_guard<std::mutex> sl (installLock);

    if (installedBackend == nullptr)
        installedBackend = createFrameworkBackend();

    return installedBackend;
}

void MidiPortBackend::setProcessBackend (std::shared_ptr<MidiPortBackend> newBackend)
{
    const std::lock_guard<std::mutex> sl (installLock);
    installedBackend = std::move (newBackend);
}
