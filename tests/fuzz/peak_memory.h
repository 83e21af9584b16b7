// The process's peak resident memory, for tests that bound what a hostile
// file may cost.
#pragma once

#include <fstream>
#include <string>

// In megabytes, from /proc/self/status (VmHWM).
inline long PeakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    return 0;
}
