#include "MidiPortBackend.h"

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

    class FrameworkOutput  : public MidiPortBackend::Output
    {
    public:
        explicit FrameworkOutput (std::unique_ptr<juce::MidiOutput> d) : device (std::move (d)) {}

        void startBackgroundThread() override                        { device->startBackgroundThread(); }
        void sendMessageNow (const juce::MidiMessage& m) override    { device->sendMessageNow (m); }

        void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond) override
        {
            device->sendBlockOfMessages (buffer, startMs, positionsPerSecond);
        }

    private:
        std::unique_ptr<juce::MidiOutput> device;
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
