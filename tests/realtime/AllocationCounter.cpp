/*
 * Wraps glibc's own allocation entry points behind the C functions and the global operator new and
 * delete. Each allocating wrapper first calls count(), which raises the shared total only while
 * the calling thread's flag is set; CountingScope sets and clears that flag. Nothing here resets
 * the total, so a test zeroes it before opening a scope.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <new>

std::atomic<long> allocationsCounted { 0 };

#if ! VARESK_ALLOCATIONS_COUNTED

CountingScope::CountingScope()     {}
CountingScope::~CountingScope()    {}

#else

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
    // Starts false in each thread, so one launched inside a scope is not counted.
    thread_local bool countingThisThread = false;

    void count() noexcept
    {
        if (countingThisThread)
            ++allocationsCounted;
    }

    // Calls glibc directly, not the malloc below, so one new adds 1, not 2.
    void* allocateOrThrow (std::size_t size)
    {
        count();

        // A zero-byte malloc may return null, which would read as failure here, so 0 becomes 1.
        if (auto* p = __libc_malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }
}

CountingScope::CountingScope()     { countingThisThread = true; }
// Clears a flag, not a depth: the end of an inner scope also stops the outer one's counting.
CountingScope::~CountingScope()    { countingThisThread = false; }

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
        // Failure is reported by the return value, not through errno.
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

#endif
