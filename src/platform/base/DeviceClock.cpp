/*
 * Answers from the replacement source if one is set, otherwise from the system's UTC time shifted
 * by the local zone's offset.
 */
#include "platform/base/DeviceClock.h"

#include <ctime>
#include <mutex>

namespace platform::DeviceClock {
namespace {

std::mutex gLock;
[[clang::no_destroy]] std::function<std::int64_t()> gSource;

}  // namespace

std::int64_t Ticks() {
    const std::scoped_lock lock(gLock);
    // The source runs with gLock held, and the mutex is not recursive, so a source must not call
    // Ticks or SetSource.
    if (gSource) return gSource();
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return kUnixEpochTicks + (now.tv_sec + local.tm_gmtoff) * kTicksPerSecond + now.tv_nsec / 100;
}

void SetSource(std::function<std::int64_t()> source) {
    const std::scoped_lock lock(gLock);
    gSource = std::move(source);
}

}  // namespace platform::DeviceClock
