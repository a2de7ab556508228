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

    /** An output behind our own delivery queue. For the system's devices the sink
        owns the juce::MidiOutput and sends to it: the framework's block send
        allocates and locks on the calling thread, which the audio thread's clock
        must not, and its sendMessageNow is not safe from two threads at once. */
    class ScheduledOutput  : public MidiPortBackend::Output
    {
    public:
        explicit ScheduledOutput (MidiOutputScheduler::Sink sink) : scheduler (std::move (sink)) {}

        void startBackgroundThread() override                        { scheduler.start(); }
        void sendMessageNow (const juce::MidiMessage& m) override    { scheduler.sendNow (m); }

        void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond) override
        {
            scheduler.schedule (buffer, startMs, positionsPerSecond);
        }

    private:
        // Its destructor ends delivery before the sink, and with it the device, goes.
        MidiOutputScheduler scheduler;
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
            if (std::shared_ptr<juce::MidiOutput> device = juce::MidiOutput::openDevice (identifier))
                return createScheduledOutput ([device] (const juce::MidiMessage& m) { device->sendMessageNow (m); });

            return {};
        }
    };

    std::mutex installLock;
    std::shared_ptr<MidiPortBackend> installedBackend;
}

std::unique_ptr<MidiPortBackend::Output> MidiPortBackend::createScheduledOutput (std::function<void (const juce::MidiMessage&)> sink)
{
    return std::make_unique<ScheduledOutput> (std::move (sink));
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
