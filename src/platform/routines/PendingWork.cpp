/*
 * Polls the shared count every 200 microseconds; with no work left it returns true even past the
 * deadline.
 */
#include "platform/routines/PendingWork.h"

#include <thread>

namespace platform {

bool PendingWork::AwaitNone(std::chrono::steady_clock::time_point deadline) {
    while (Any()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace platform
