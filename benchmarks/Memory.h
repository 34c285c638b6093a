// What the process holds, in mebibytes, from the kernel's own account of it.
#pragma once

#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>

#include <malloc.h>
#include <unistd.h>

// Resident now, once the allocator has given back to the system what it holds free.
inline double ResidentMebibytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Of the resident memory now, what no file backs (the heaps, the stacks and the driver's buffers), once the allocator
// has given back what it holds free; the rest is mapped files, such as the fonts.
inline double AnonymousMebibytes() {
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("RssAnon:")) return std::stod(line.substr(8)) / 1024;
    }
    return 0;
}

// What the objects of C++ that are alive take, as the benchmarks' own operator new counts it.
extern std::atomic<std::int64_t> gLiveBytes;
inline double LiveObjectMebibytes() { return static_cast<double>(gLiveBytes.load()) / (1 << 20); }

// How many times this thread has called the benchmarks' own operator new so far.
std::size_t ThreadAllocations();

// The high-water mark of resident memory, over the whole process so far.
inline double PeakResidentMebibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}
