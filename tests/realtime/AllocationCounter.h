#pragma once

#include <atomic>

//==============================================================================
// Counts every heap allocation made on a thread while it is inside a
// CountingScope: operator new and, because the framework's containers
// (MidiBuffer, Array, HeapBlock) take their storage from malloc and realloc, the
// C allocation functions too. The real-time executable replaces them for the
// whole process (AllocationCounter.cpp), so it holds nothing but real-time
// checks. Linux and glibc only.

extern std::atomic<long> allocationsCounted;

struct CountingScope
{
    CountingScope();
    ~CountingScope();
};
