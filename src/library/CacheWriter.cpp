#include "CacheWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace
{
    /*  The thread runs while writes are waiting and ends when none is left;
        the next write starts another. The writer itself lives until the
        process ends or the plug-in is unloaded, and then waits for the last
        write and its thread. */
    class Writer
    {
    public:
        ~Writer()
        {
            finish();
            std::unique_lock<std::mutex> lock (mutex);

            if (thread.joinable())
                thread.join();
        }

        void later (std::function<void()> write)
        {
            std::unique_lock<std::mutex> lock (mutex);
            writes.push_back (std::move (write));

            if (running)
                return;

            // The thread that ran before has left its loop (running is false),
            // so joining it takes no time.
            if (thread.joinable())
                thread.join();

            running = true;
            thread = std::thread ([this] { run(); });
        }

        void finish()
        {
            std::unique_lock<std::mutex> lock (mutex);
            done.wait (lock, [this] { return writes.empty(); });
        }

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

        std::mutex mutex;
        std::condition_variable done;
        std::deque<std::function<void()>> writes;
        std::thread thread;
        bool running = false;
    };

    Writer& writer()
    {
        static Writer instance;
        return instance;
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
