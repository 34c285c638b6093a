// Marks work under way on another thread, such as a call or a load, for as long as the token lives.
// Scripted play holds virtual time still meanwhile, so that its outcome does not depend on the machine's speed.
#pragma once

#include <atomic>
#include <chrono>

namespace platform {

class PendingWork {
public:
    PendingWork() { ++sCount; }
    PendingWork(const PendingWork&) : PendingWork() {}
    PendingWork& operator=(const PendingWork&) = default;
    ~PendingWork() { --sCount; }

    static bool Any() { return sCount > 0; }
    // Waits until no work is under way, but not past the deadline: false if some still was then.
    static bool AwaitNone(std::chrono::steady_clock::time_point deadline);

private:
    static inline std::atomic<int> sCount = 0;
};

}  // namespace platform
