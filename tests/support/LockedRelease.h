#pragma once

// A host that releases an instance off the message thread, as JUCE's VST3
// wrapper on Linux does it: the releasing thread destroys the instance under a
// MessageManagerLock, which the message thread grants from inside its loop,
// in the message queue's callback. The loop takes a copy of every callback
// whose descriptor is ready before it calls the first, so a wake event that
// was ready beside the lock's message is called after the instance is gone.

#include "support/MessageLoop.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
 #include <poll.h>
#endif

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace lockedrelease
{
   #if JUCE_LINUX || JUCE_BSD
    /** Whether any of these descriptors has something to read (without reading it). */
    inline bool anyReadable (const std::vector<int>& fds)
    {
        std::vector<pollfd> polled;

        for (auto fd : fds)
            polled.push_back ({ fd, POLLIN, 0 });

        return ! polled.empty() && ::poll (polled.data(), (nfds_t) polled.size(), 0) > 0;
    }

    /** The descriptors the message loop watches now. */
    inline std::vector<int> watchedFds()   { return juce::LinuxEventLoopInternal::getRegisteredFds(); }
   #endif

    /** Message thread (the test's own): a worker thread makes an instance with
        make(), waits while the message loop runs until asleep(instance) holds,
        then raises work with raise(instance), which is due to wake the
        instance's poll, and destroys the instance under a MessageManagerLock.
        The message loop is held still until both the wake and the lock's
        message are waiting, so that one round of the loop takes both, then
        runs until the worker is done. Returns false if a step never came. */
    template <typename Instance, typename Make, typename Asleep, typename Raise>
    bool releaseOnAWorker (Make make, Asleep asleep, Raise raise)
    {
       #if JUCE_LINUX || JUCE_BSD
        // The message queue's descriptor is watched before any instance is made.
        const auto queueFds = watchedFds();
       #endif

        std::atomic<Instance*> made { nullptr };
        std::atomic<bool> raiseNow { false }, raised { false }, released { false };

        std::thread host ([&]
        {
            std::unique_ptr<Instance> instance (make());
            made = instance.get();

            messageloop::waitUntil ([&] { return raiseNow.load(); });
            raise (*instance);
            raised = true;

            const juce::MessageManagerLock held;
            instance.reset();
            released = true;
        });

        const bool slept = messageloop::pumpUntil ([&] { auto* i = made.load(); return i != nullptr && asleep (*i); });

        // From here the loop runs no more until the wake and the lock's
        // message are both waiting.
        raiseNow = true;

       #if JUCE_LINUX || JUCE_BSD
        const bool waiting = messageloop::waitUntil ([&] { return raised.load() && anyReadable (queueFds); });
       #else
        const bool waiting = messageloop::waitUntil ([&] { return raised.load(); });
       #endif

        const bool done = messageloop::pumpUntil ([&] { return released.load(); });
        host.join();
        return slept && waiting && done;
    }
}
