#include "CacheWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <exception>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <unistd.h>
#endif

namespace
{
    int thisProcess() noexcept
    {
       #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
        return (int) ::getpid();
       #else
        return 0;
       #endif
    }

    std::thread startThread (std::function<void()> run)
    {
        return std::thread (std::move (run));
    }

    /*  The thread runs while writes are waiting and ends when none is left;
        the next write starts another.

        A forked child inherits the queue, and the lock as some thread of the
        parent held it, but none of the parent's threads: it touches neither,
        and makes its own writes on the thread that asks for them. */
    class Writer
    {
    public:
        void later (std::function<void()> write)
        {
            if (isForkedCopy())
                return write();

            std::unique_lock<std::mutex> lock (mutex);
            writes.push_back (std::move (write));

            if (running)
                return;

            // The thread that ran before has left its loop (running is false),
            // so joining it takes no time.
            if (thread.joinable())
                thread.join();

            running = true;

            try
            {
                thread = threadStart ([this] { run(); });
                return;
            }
            catch (const std::exception&) {}

            // No thread: this one makes the waiting writes, which keeps the
            // queue and the running flag as a thread would have left them.
            lock.unlock();
            run();
        }

        void finish()
        {
            if (isForkedCopy())
                return;

            std::unique_lock<std::mutex> lock (mutex);
            done.wait (lock, [this] { return writes.empty(); });
        }

        /** At the end of the process or the plug-in's unloading: the last
            write lands, and its thread is gone before the code it runs. */
        void end()
        {
            finish();
            std::unique_lock<std::mutex> lock (mutex);

            if (thread.joinable())
                thread.join();
        }

        CacheWriter::ThreadStart replaceThreadStart (CacheWriter::ThreadStart start)
        {
            finish();
            std::unique_lock<std::mutex> lock (mutex);
            return std::exchange (threadStart, std::move (start));
        }

        bool isForkedCopy() const noexcept     { return thisProcess() != owner; }

    private:
        void run()
        {
            std::unique_lock<std::mutex> lock (mutex);

            while (! writes.empty())
            {
                // Taken off the queue only once made: finish() waits for it.
                auto write = std::move (writes.front());
                lock.unlock();
                write();
                lock.lock();
                writes.pop_front();
            }

            running = false;
            done.notify_all();
        }

        const int owner = thisProcess();
        std::mutex mutex;
        std::condition_variable done;
        std::deque<std::function<void()>> writes;
        std::thread thread;
        bool running = false;
        CacheWriter::ThreadStart threadStart = startThread;
    };

    /*  The writer is never destroyed in a forked child, whose copy of the
        thread handle names no thread of its own (destroying it would end the
        process); the process that made it waits for its writes at the end
        and then deletes it. */
    struct ProcessWriter
    {
        ~ProcessWriter()
        {
            if (writer->isForkedCopy())
                return;

            writer->end();
            delete writer;
        }

        Writer* const writer = new Writer();
    };

    Writer& writer()
    {
        static ProcessWriter instance;
        return *instance.writer;
    }
}

void CacheWriter::later (std::function<void()> write)
{
    writer().later (std::move (write));
}

void CacheWriter::finish()
{
    writer().finish();
}

CacheWriter::ThreadStart CacheWriter::setThreadStartForTests (ThreadStart start)
{
    return writer().replaceThreadStart (std::move (start));
}
