#pragma once

// How much memory this process holds, for the benchmarks' figures.

#include <fstream>
#include <string>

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
