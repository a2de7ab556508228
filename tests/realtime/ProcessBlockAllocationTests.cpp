// Counts every heap allocation made on the thread that runs the processing
// block: operator new and, because the framework's containers (MidiBuffer,
// Array, HeapBlock) take their storage from malloc and realloc, the C
// allocation functions too. This executable replaces them for the whole
// process, so it holds nothing but real-time checks. Linux and glibc only.

#include <gtest/gtest.h>

#include "support/ProcessBlockWorkload.h"

#include <atomic>
#include <new>
#include <thread>

extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
}

namespace
{
    thread_local bool countingThisThread = false;
    std::atomic<long> allocationsCounted { 0 };

    void count() noexcept
    {
        if (countingThisThread)
            ++allocationsCounted;
    }

    void* allocateOrThrow (std::size_t size)
    {
        count();

        if (auto* p = __libc_malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    struct CountingScope
    {
        CountingScope()     { countingThisThread = true; }
        ~CountingScope()    { countingThisThread = false; }
    };
}

extern "C"
{
    void* malloc (size_t size)                  { count(); return __libc_malloc (size); }
    void* calloc (size_t n, size_t size)        { count(); return __libc_calloc (n, size); }
    void* realloc (void* p, size_t size)        { count(); return __libc_realloc (p, size); }
    void* memalign (size_t a, size_t size)      { count(); return __libc_memalign (a, size); }
    void* aligned_alloc (size_t a, size_t size) { count(); return __libc_memalign (a, size); }
    void free (void* p)                         { __libc_free (p); }

    int posix_memalign (void** out, size_t a, size_t size)
    {
        count();
        *out = __libc_memalign (a, size);
        return *out != nullptr ? 0 : ENOMEM;
    }
}

void* operator new (std::size_t size)                                   { return allocateOrThrow (size); }
void* operator new[] (std::size_t size)                                 { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept   { count(); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { count(); return __libc_malloc (size == 0 ? 1 : size); }
void operator delete (void* p) noexcept                                 { __libc_free (p); }
void operator delete[] (void* p) noexcept                               { __libc_free (p); }
void operator delete (void* p, std::size_t) noexcept                    { __libc_free (p); }
void operator delete[] (void* p, std::size_t) noexcept                  { __libc_free (p); }

//==============================================================================
TEST (RealTime, ProcessingAllocatesNothingAfterTheFirstBlock)
{
    for (int blockSize : { 64, 512 })
    {
        ProcessBlockWorkload load (48000.0, blockSize);
        auto& backend = *load.midi.backend;

        load.prepareNextBlock();
        load.process();

        allocationsCounted = 0;
        long hostEventsOut = 0;
        const auto blocks = 48000 * 20 / blockSize;     // 20 s of song: two and a half loop passes

        for (int block = 0; block < blocks; ++block)
        {
            load.prepareNextBlock();
            {
                CountingScope counting;
                load.process();
            }
            hostEventsOut += load.hostMidi.getNumEvents();
        }

        EXPECT_EQ (allocationsCounted.load(), 0) << blockSize;

        // The load was real: clocks went out and the instrument's messages reached the host.
        EXPECT_GT (backend.eventsSent.load(), 20 * 48) << blockSize;
        EXPECT_EQ (hostEventsOut, 4L * blocks) << blockSize;
    }
}

TEST (RealTime, TheCounterSeesEveryKindOfAllocation)
{
    allocationsCounted = 0;
    {
        CountingScope counting;
        auto* object = new juce::MemoryBlock (100);     // operator new, then malloc for the bytes
        delete object;

        juce::MidiBuffer buffer;
        buffer.addEvent (juce::MidiMessage::midiClock(), 0);
    }
    EXPECT_EQ (allocationsCounted.load(), 3);

    // Other threads are not counted.
    std::thread ([] { delete new int (1); }).join();
    EXPECT_EQ (allocationsCounted.load(), 3);
}
