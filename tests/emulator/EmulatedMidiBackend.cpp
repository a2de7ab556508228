/*
 * Simulates the system's MIDI ports in memory, with threads and timing like those of real devices.
 * Messages for the plug-in go from an input port into the queue of each opened input, whose own
 * thread calls the plug-in's callback. Messages from the plug-in go through an opened output, at
 * once or when due, to the output port, which records them and calls the instrument's handler.
 * Ports are shared pointers, so an opened one lives on after its removal from the backend. The
 * backend, ports and opened ends have separate locks, and callbacks and delivery handlers run with
 * none of these held.
 */
#include "EmulatedMidiBackend.h"

#include "support/TestTime.h"

#include <deque>
#include <map>
#include <thread>

namespace
{
    template <typename PortPtr>
    juce::Array<juce::MidiDeviceInfo> infosOf (const std::vector<PortPtr>& ports)
    {
        juce::Array<juce::MidiDeviceInfo> infos;

        for (auto& port : ports)
            infos.add ({ port->name, port->identifier });

        return infos;
    }

    // Gives the first port of that name, or null. Names may repeat; identifiers tell such ports
    // apart.
    template <typename PortPtr>
    PortPtr findBy (const std::vector<PortPtr>& ports, const juce::String& name)
    {
        for (auto& port : ports)
            if (port->name == name)
                return port;

        return {};
    }

    template <typename PortPtr>
    PortPtr findById (const std::vector<PortPtr>& ports, const juce::String& identifier)
    {
        for (auto& port : ports)
            if (port->identifier == identifier)
                return port;

        return {};
    }
}

//==============================================================================
/** An opened input: its own thread calls the plug-in's callback. */
class EmulatedMidiBackend::OpenInput  : public MidiPortBackend::Input
{
public:
    OpenInput (std::shared_ptr<InputPort> p, juce::MidiInputCallback* cb)
        : port (std::move (p)), callback (cb)
    {
        // Started in the constructor body, when the mutex, condition, queue and quit flag that
        // run() uses already exist.
        worker = std::thread ([this] { run(); });

        const std::lock_guard<std::mutex> sl (port->lock);
        port->openInputs.push_back (this);
    }

    ~OpenInput() override
    {
        {
            // Leaving the port's list comes first: InputPort::post() holds this lock while it
            // calls the inputs, so once the entry is gone no further delivery can reach this
            // object.
            const std::lock_guard<std::mutex> sl (port->lock);
            auto& list = port->openInputs;
            list.erase (std::remove (list.begin(), list.end(), this), list.end());
        }

        {
            const std::lock_guard<std::mutex> sl (queueLock);
            // Set under the queue lock, so the worker cannot miss it between testing its condition
            // and going to sleep.
            quit = true;
        }

        queueChanged.notify_all();
        // Waits for a callback in progress to return, so this object must not be destroyed from
        // inside that callback. Deliveries still queued are dropped.
        worker.join();
    }

    // An input opens stopped. Until it is started post() drops deliveries, and the worker discards
    // queued ones that it reaches while stopped.
    void start() override    { started = true; }
    void stop() override     { started = false; }

    void post (std::function<void (juce::MidiInputCallback&)> delivery)
    {
        if (! started)
            return;

        {
            const std::lock_guard<std::mutex> sl (queueLock);
            queue.push_back (std::move (delivery));
        }

        queueChanged.notify_all();
    }

private:
    // Holds the queue lock except while waiting or delivering, so new deliveries can be queued
    // during a slow callback. One thread takes them from the front, which keeps their order.
    void run()
    {
        std::unique_lock<std::mutex> sl (queueLock);

        for (;;)
        {
            queueChanged.wait (sl, [this] { return quit || ! queue.empty(); });

            if (quit)
                return;

            auto delivery = std::move (queue.front());
            queue.pop_front();
            sl.unlock();

            // Tested again here because stop() may have been called after the delivery was queued.
            if (started && callback != nullptr)
                delivery (*callback);

            sl.lock();
        }
    }

    std::shared_ptr<InputPort> port;
    juce::MidiInputCallback* callback;
    std::atomic<bool> started { false };

    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<std::function<void (juce::MidiInputCallback&)>> queue;
    bool quit = false;
    std::thread worker;
};

//==============================================================================
/** An opened output: delivers each queued event on its own thread when it is due. */
class EmulatedMidiBackend::OpenOutput  : public MidiPortBackend::Output
{
public:
    explicit OpenOutput (std::shared_ptr<OutputPort> p) : port (std::move (p))
    {
        ++port->numOpen;
    }

    ~OpenOutput() override
    {
        // Set before the worker is stopped, so sends from here on are refused and counted.
        // Messages not yet due are dropped, but a delivery under way is finished by the join.
        closing = true;

        {
            const std::lock_guard<std::mutex> sl (queueLock);
            quit = true;
        }

        queueChanged.notify_all();

        // There is no thread to join if startBackgroundThread() was never called.
        if (worker.joinable())
            worker.join();

        --port->numOpen;
    }

    // Blocks are queued without this thread but not delivered until it runs. A second call does
    // nothing; assigning over a running std::thread would end the process.
    void startBackgroundThread() override
    {
        if (! worker.joinable())
            worker = std::thread ([this] { run(); });
    }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        if (refuseWhileClosing())
            return;

        // Both steps run on the caller's thread, so this message can overtake queued ones that are
        // not yet due.
        port->handOver (message);
        port->deliver (message, nowMs());
    }

    void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond) override
    {
        if (refuseWhileClosing())
            return;

        // The whole block is handed over before any of it is queued, so the hand-over handler has
        // seen all its events before the worker can deliver the first.
        for (const auto event : buffer)
            port->handOver (event.getMessage());

        {
            const std::lock_guard<std::mutex> sl (queueLock);

            // Positions become milliseconds after the start: with startMs 1000 and 48000 positions
            // per second, position 480 is due at 1010. The rate must be above 0.
            for (const auto event : buffer)
                pending.emplace (startMs + event.samplePosition * 1000.0 / positionsPerSecond, event.getMessage());
        }

        queueChanged.notify_all();
    }

private:
    bool refuseWhileClosing()
    {
        if (! closing)
            return false;

        ++port->sendsAfterClose;
        return true;
    }

    // Delivers the earliest pending message once it is due. Every wake-up goes back to the top of
    // the loop, so a spurious wake does no harm and a newly queued earlier message is taken first.
    void run()
    {
        std::unique_lock<std::mutex> sl (queueLock);

        while (! quit)
        {
            if (pending.empty())
            {
                queueChanged.wait (sl);
                continue;
            }

            const auto first = pending.begin();
            const auto wait = first->first - nowMs();

            if (wait > 0.0)
            {
                // Milliseconds become whole microseconds, 2.5 giving 2500. A new block or the
                // destructor cuts the wait short.
                queueChanged.wait_for (sl, std::chrono::microseconds ((juce::int64) (wait * 1000.0)));
                continue;
            }

            // Copied out before the erase, which invalidates the iterator. The lock is then
            // released so that senders can queue more while the instrument's handler runs.
            const auto dueMs = first->first;
            const auto message = first->second;
            pending.erase (first);

            sl.unlock();
            port->deliver (message, dueMs);
            sl.lock();
        }
    }

    std::shared_ptr<OutputPort> port;
    std::atomic<bool> closing { false };

    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::multimap<double, juce::MidiMessage> pending;     // equal times keep their order
    bool quit = false;
    std::thread worker;
};

//==============================================================================
EmulatedMidiBackend::InputPort::InputPort (juce::String n, juce::String id)
    : name (std::move (n)), identifier (std::move (id))
{
}

// Holding the port lock keeps every listed input alive during the loop, since its destructor needs
// the same lock to leave the list. Each input gets its own copy of the delivery.
void EmulatedMidiBackend::InputPort::post (std::function<void (juce::MidiInputCallback&)> delivery)
{
    const std::lock_guard<std::mutex> sl (lock);

    for (auto* input : openInputs)
        input->post (delivery);
}

void EmulatedMidiBackend::InputPort::send (const juce::MidiMessage& message)
{
    // The message is captured by value because the delivery runs later on another thread. The time
    // stamp is taken then, in seconds: a counter of 2500 gives 2.5.
    post ([message] (juce::MidiInputCallback& callback)
    {
        auto stamped = message;
        stamped.setTimeStamp (juce::Time::getMillisecondCounter() * 0.001);
        callback.handleIncomingMidiMessage (nullptr, stamped);
    });
}

void EmulatedMidiBackend::InputPort::sendSysexInPieces (const juce::uint8* data, int size, int pieceSize)
{
    std::vector<juce::uint8> bytes (data, data + size);
    // A step of 0 would keep the loop below from ending.
    pieceSize = juce::jmax (1, pieceSize);

    post ([bytes, pieceSize] (juce::MidiInputCallback& callback)
    {
        const auto total = (int) bytes.size();

        // Each partial call passes all bytes so far, not just the new piece: 10 bytes in pieces of
        // 4 give calls with 4 and 8, then the complete message. All calls belong to one delivery,
        // so nothing else comes between them on that input.
        for (int soFar = pieceSize; soFar < total; soFar += pieceSize)
            callback.handlePartialSysexMessage (nullptr, bytes.data(), soFar,
                                                juce::Time::getMillisecondCounter() * 0.001);

        callback.handleIncomingMidiMessage (nullptr, juce::MidiMessage (bytes.data(), total,
                                                                        juce::Time::getMillisecondCounter() * 0.001));
    });
}

int EmulatedMidiBackend::InputPort::getNumOpen() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return (int) openInputs.size();
}

//==============================================================================
EmulatedMidiBackend::OutputPort::OutputPort (juce::String n, juce::String id)
    : name (std::move (n)), identifier (std::move (id))
{
}

void EmulatedMidiBackend::OutputPort::setDeliveryHandler (std::function<void (const SentMessage&)> handler)
{
    const std::lock_guard<std::mutex> sl (lock);
    deliveryHandler = std::move (handler);
}

void EmulatedMidiBackend::OutputPort::setHandOverHandler (std::function<void (const juce::MidiMessage&)> handler)
{
    const std::lock_guard<std::mutex> sl (lock);
    handOverHandler = std::move (handler);
}

// Called under the port's lock: the handlers only look, they never send.
void EmulatedMidiBackend::OutputPort::handOver (const juce::MidiMessage& message)
{
    const std::lock_guard<std::mutex> sl (lock);

    if (handOverHandler)
        handOverHandler (message);
}

// Records the message with its due time and the actual time, then calls the handler without the
// lock, so the handler can read the port or send an answer.
void EmulatedMidiBackend::OutputPort::deliver (const juce::MidiMessage& message, double dueMs)
{
    SentMessage entry { message, dueMs, nowMs() };
    std::function<void (const SentMessage&)> handler;

    {
        const std::lock_guard<std::mutex> sl (lock);
        sent.push_back (entry);
        // A count, not a flag, because the output's worker and a thread in sendMessageNow() can be
        // delivering at the same time.
        ++inHandler;
        handler = deliveryHandler;
    }

    if (handler)
        handler (entry);

    // A waiting test wakes only once the instrument has acted on the message.
    {
        const std::lock_guard<std::mutex> sl (lock);
        --inHandler;
    }

    sentChanged.notify_all();
}

std::vector<EmulatedMidiBackend::SentMessage> EmulatedMidiBackend::OutputPort::getSent() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return sent;
}

void EmulatedMidiBackend::OutputPort::clearSent()
{
    const std::lock_guard<std::mutex> sl (lock);
    sent.clear();
}

bool EmulatedMidiBackend::OutputPort::waitForSent (size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> sl (lock);
    // False means the time ran out. The count covers messages since the last clearSent(), and even
    // a count of 0 waits for running handlers to return.
    return sentChanged.wait_for (sl, std::chrono::milliseconds (timeoutMs), [&] { return sent.size() >= count && inHandler == 0; });
}

//==============================================================================
juce::String EmulatedMidiBackend::nextIdentifier (const char* kind)
{
    // Called with the backend's lock held. The counter moves on for each port, so one removed and
    // added again under its old name gets a new identifier.
    return "emulated-" + juce::String (kind) + "-" + juce::String (++identifierCounter);
}

std::shared_ptr<EmulatedMidiBackend::InputPort> EmulatedMidiBackend::addInput (const juce::String& name)
{
    const std::lock_guard<std::mutex> sl (lock);
    inputs.push_back (std::make_shared<InputPort> (name, nextIdentifier ("in")));
    return inputs.back();
}

std::shared_ptr<EmulatedMidiBackend::OutputPort> EmulatedMidiBackend::addOutput (const juce::String& name)
{
    const std::lock_guard<std::mutex> sl (lock);
    outputs.push_back (std::make_shared<OutputPort> (name, nextIdentifier ("out")));
    return outputs.back();
}

void EmulatedMidiBackend::removeInput (const juce::String& name)
{
    const std::lock_guard<std::mutex> sl (lock);
    // Removes every input with that name from the device list. An input already opened holds its
    // port and goes on working.
    inputs.erase (std::remove_if (inputs.begin(), inputs.end(), [&] (auto& p) { return p->name == name; }), inputs.end());
}

void EmulatedMidiBackend::removeOutput (const juce::String& name)
{
    const std::lock_guard<std::mutex> sl (lock);
    outputs.erase (std::remove_if (outputs.begin(), outputs.end(), [&] (auto& p) { return p->name == name; }), outputs.end());
}

std::shared_ptr<EmulatedMidiBackend::InputPort> EmulatedMidiBackend::findInput (const juce::String& name) const
{
    const std::lock_guard<std::mutex> sl (lock);
    return findBy (inputs, name);
}

std::shared_ptr<EmulatedMidiBackend::OutputPort> EmulatedMidiBackend::findOutput (const juce::String& name) const
{
    const std::lock_guard<std::mutex> sl (lock);
    return findBy (outputs, name);
}

juce::Array<juce::MidiDeviceInfo> EmulatedMidiBackend::getAvailableInputs()
{
    const std::lock_guard<std::mutex> sl (lock);
    return infosOf (inputs);
}

juce::Array<juce::MidiDeviceInfo> EmulatedMidiBackend::getAvailableOutputs()
{
    const std::lock_guard<std::mutex> sl (lock);
    return infosOf (outputs);
}

std::unique_ptr<MidiPortBackend::Input> EmulatedMidiBackend::openInput (const juce::String& identifier,
                                                                        juce::MidiInputCallback* callback)
{
    // The backend's lock covers only the search, so it is free again while OpenInput starts its
    // thread and takes the port's lock. An unknown identifier gives null.
    std::shared_ptr<InputPort> port;

    {
        const std::lock_guard<std::mutex> sl (lock);
        port = findById (inputs, identifier);
    }

    if (port == nullptr)
        return {};

    return std::make_unique<OpenInput> (std::move (port), callback);
}

std::unique_ptr<MidiPortBackend::Output> EmulatedMidiBackend::openOutput (const juce::String& identifier)
{
    std::shared_ptr<OutputPort> port;

    {
        const std::lock_guard<std::mutex> sl (lock);
        port = findById (outputs, identifier);
    }

    if (port == nullptr)
        return {};

    return std::make_unique<OpenOutput> (std::move (port));
}
