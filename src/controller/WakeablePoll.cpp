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

/*  The message loop takes a copy of every callback whose descriptor is ready
    before it calls the first of them, and one of those (the message queue's)
    may grant the message lock to a thread that then destroys the poll: the
    loop's copy still calls the wake afterwards. So the callback holds this
    rather than the poll; the poll detaches itself before it goes, and the
    event descriptor stays open until the last copy of the callback is gone.
*/
struct WakeablePoll::Wake
{
    explicit Wake (int fd) noexcept  : event (fd) {}
    ~Wake()                          { close (event); }

    /** Message thread, from the loop: the poll's wake, if it is still there. */
    void woken()
    {
        const std::lock_guard<std::mutex> held (lock);

        if (poll != nullptr)
            poll->woken();
    }

    void attach (WakeablePoll* p)
    {
        const std::lock_guard<std::mutex> held (lock);
        poll = p;
    }

    const int event;

    // Guards poll: the message thread holds it while a wake runs the poll, the
    // thread that stops the poll (any) takes it to detach it, so a wake that
    // is running ends before the poll goes.
    std::mutex lock;
    WakeablePoll* poll = nullptr;
};
#else
struct WakeablePoll::Wake {};
#endif

WakeablePoll::WakeablePoll (int period, std::function<bool()> lookForWork)
    : periodMs (period),
      look (std::move (lookForWork))
{
   #if JUCE_LINUX || JUCE_BSD
    // The framework watches descriptors only once its message loop exists;
    // without one the poll never sleeps.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
    {
        const int event = eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC);

        if (event >= 0)
            wake = std::make_shared<Wake> (event);
    }

    if (wake != nullptr)
    {
        wake->attach (this);
        const std::lock_guard<std::mutex> held (watchedSetLock());
        juce::LinuxEventLoop::registerFdCallback (wake->event, [w = wake] (int) { w->woken(); });
        watched = true;
    }
   #endif

    startTimer (periodMs);
}

WakeablePoll::~WakeablePoll()
{
    stop();
}

void WakeablePoll::stop()
{
   #if JUCE_LINUX || JUCE_BSD
    if (wake != nullptr)
        wake->attach (nullptr);
   #endif

    stopped = true;
    stopTimer();

   #if JUCE_LINUX || JUCE_BSD
    if (watched.exchange (false))
    {
        const std::lock_guard<std::mutex> held (watchedSetLock());
        juce::LinuxEventLoop::unregisterFdCallback (wake->event);
    }
   #endif
}

void WakeablePoll::raised() noexcept
{
    // Only the thread that finds the poll asleep wakes it: one write per
    // quiet spell, however many threads raise work meanwhile.
    if (! sleeping.exchange (false))
        return;

   #if JUCE_LINUX || JUCE_BSD
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write (wake->event, &one, sizeof (one));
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
    [[maybe_unused]] const auto read = ::read (wake->event, &count, sizeof (count));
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
