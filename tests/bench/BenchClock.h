#pragma once

#include <chrono>

namespace bench
{
    using Clock = std::chrono::steady_clock;

    /** Seconds from start until now, for the benchmarks that time their own iterations. */
    inline double secondsSince (Clock::time_point start)
    {
        return std::chrono::duration<double> (Clock::now() - start).count();
    }
}
