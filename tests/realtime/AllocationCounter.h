#pragma once

#include <atomic>

//==============================================================================
// Counts every heap allocation made on a thread while it is inside a
// CountingScope: operator new and, because the framework's containers
// (MidiBuffer, Array, HeapBlock) take their storage from malloc and realloc, the
// C allocation functions too. The real-time executable replaces them for the
// whole process (AllocationCounter.cpp), so it holds nothing but real-time
// checks. Linux and glibc only.
//
// The sanitizers bring allocators of their own that must see every allocation:
// in a sanitizer build nothing is replaced and nothing is counted, and the tests
// that rely on the count skip themselves.

#if defined (__SANITIZE_THREAD__) || defined (__SANITIZE_ADDRESS__)
 #define VARESK_ALLOCATIONS_COUNTED 0
#elif defined (__has_feature)
 #if __has_feature (thread_sanitizer) || __has_feature (address_sanitizer)
  #define VARESK_ALLOCATIONS_COUNTED 0
 #endif
#endif

#ifndef VARESK_ALLOCATIONS_COUNTED
 #define VARESK_ALLOCATIONS_COUNTED 1
#endif

/** Put first in a test that needs the count. */
#define SKIP_UNLESS_ALLOCATIONS_COUNTED() \
    if (! VARESK_ALLOCATIONS_COUNTED) GTEST_SKIP() << "allocations are not counted in a sanitizer build"

extern std::atomic<long> allocationsCounted;

struct CountingScope
{
    CountingScope();
    ~CountingScope();
};
