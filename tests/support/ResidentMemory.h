#pragma once

// How much memory this process holds and how many fresh pages a thread has
// taken, for the benchmarks' figures and the tests of what a step costs.

#include <fstream>
#include <string>
#include <sys/resource.h>

/** Resident memory of this process in MB (0 where the system does not say). */
inline double residentMegabytes()
{
    std::ifstream status ("/proc/self/status");
    std::string line;

    while (std::getline (status, line))
        if (line.rfind ("VmRSS:", 0) == 0)
            return std::stod (line.substr (6)) / 1024.0;

    return 0.0;
}

/** The page faults the calling thread has taken so far (each one the system
    putting a page in memory: mapping it, or giving it fresh). */
inline long threadPageFaults()
{
    rusage usage {};
   #ifdef RUSAGE_THREAD
    getrusage (RUSAGE_THREAD, &usage);
   #else
    getrusage (RUSAGE_SELF, &usage);
   #endif
    return (long) usage.ru_minflt;
}
