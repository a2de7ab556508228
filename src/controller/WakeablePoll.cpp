#include "WakeablePoll.h"

#include <mutex>

#if JUCE_LINUX || JUCE_BSD
 #include <sys/eventfd.h>
 #include <unistd.h>
#endif

#if JUCE_LINUX || JUCE_BSD
namespace
{
    /*  The framework keeps its watched descriptors in a list it guards, but
        then tells its own listeners (in a plug-in, the wrapper that hands the
        descriptors to the host's run loop) without a lock. A host may make or
        destroy instances on several threads at once, so every poll changes
        the watched set under this one lock. */
    std::mutex& watchedSetLock()
    {
        static std::mutex lock;
        return lock;
    }
}
#endif

WakeablePoll::WakeablePoll (int period, std::function<bool()> lookForWork)
    : periodMs (period),
      look (std::move (lookForWork))
{
   #if JUCE_LINUX || JUCE_BSD
    // The framework watches descriptors only once its message loop exists;
    // without one the poll never sleeps.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        wakeEvent = eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC);

    if (wakeEvent >= 0)
    {
        const std::lock_guard<std::mutex> held (watchedSetLock());
        juce::LinuxEventLoop::registerFdCallback (wakeEvent, [this] (int) { woken(); });
        watched = true;
    }
   #endif

    startTimer (periodMs);
}

WakeablePoll::~WakeablePoll()
{
    stop();

   #if JUCE_LINUX || JUCE_BSD
    if (wakeEvent >= 0)
        close (wakeEvent);
   #endif
}

void WakeablePoll::stop()
{
    stopped = true;
    stopTimer();

   #if JUCE_LINUX || JUCE_BSD
    if (watched)
    {
        const std::lock_guard<std::mutex> held (watchedSetLock());
        juce::LinuxEventLoop::unregisterFdCallback (wakeEvent);
    }
   #endif

    watched = false;
}

void WakeablePoll::raised() noexcept
{
    // Only the thread that finds the poll asleep wakes it: one write per
    // quiet spell, however many threads raise work meanwhile.
    if (! sleeping.exchange (false))
        return;

   #if JUCE_LINUX || JUCE_BSD
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write (wakeEvent, &one, sizeof (one));
   #endif
}

void WakeablePoll::resume()
{
    sleeping = false;

    if (! stopped && ! isTimerRunning())
        startTimer (periodMs);
}

void WakeablePoll::woken()
{
   #if JUCE_LINUX || JUCE_BSD
    uint64_t count = 0;
    [[maybe_unused]] const auto read = ::read (wakeEvent, &count, sizeof (count));
   #endif

    resume();
    look();
}

void WakeablePoll::timerCallback()
{
    if (! look())
        fallAsleep();
}

void WakeablePoll::fallAsleep()
{
    if (! watched)
        return;

    stopTimer();
    sleeping = true;

    // Work raised after the look above but before the poll was asleep found
    // it awake and woke nothing: look once more now that raised() will wake it.
    if (look())
        resume();
}
