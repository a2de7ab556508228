#pragma once

// A fuzz target's check: a broken promise stops the run where the fuzzer
// and the sanitizers see it.

#include <cstdlib>

inline void check (bool condition)
{
    if (! condition)
        std::abort();
}
