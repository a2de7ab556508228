/*
 * Takes a block of zeroed memory in the constructor and gives it back in the destructor, through
 * mmap and munmap or, on other systems, calloc and free.
 */
#include "FreshPages.h"

#include <cstdlib>
#include <new>

#if defined (__linux__) || defined (__APPLE__) || defined (__FreeBSD__)
 #include <sys/mman.h>
 #define VARESK_FRESH_PAGES_MAPPED 1
#endif

namespace
{
    void* takePages (size_t bytes)
    {
       #if VARESK_FRESH_PAGES_MAPPED
        auto* memory = ::mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANON, -1, 0);
        // mmap reports failure as MAP_FAILED, not null; the constructor tests for null.
        return memory == MAP_FAILED ? nullptr : memory;
       #else
        return std::calloc (bytes, 1);
       #endif
    }
}

// mmap refuses a length of 0, so an empty request takes one byte.
FreshPages::FreshPages (size_t numBytes)
    : bytes (numBytes == 0 ? 1 : numBytes),
      block (takePages (bytes))
{
    if (block == nullptr)
        throw std::bad_alloc();
}

FreshPages::~FreshPages()
{
   #if VARESK_FRESH_PAGES_MAPPED
    ::munmap (block, bytes);
   #else
    std::free (block);
   #endif
}
