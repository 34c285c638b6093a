/*
 * Waits that list themselves in the event bus's tables and are polled through IsDone. A raise sets
 * their state under the tables' lock, so reads take that lock too. Each wait shares ownership of
 * the tables and can therefore withdraw even after the bus is gone.
 */
#include "foundation/events/NotifyWait.h"

#include "foundation/events/NotifyTables.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/Numbers.h"

namespace QZ::Game {

namespace DeviceClock = platform::DeviceClock;

NotifyWait::NotifyWait(std::string_view key) : mTables(NotifyManager::Current().mTables) {
    NotifyManager::Current().RegNotifyWait(key, *this);
}

NotifyWait::~NotifyWait() {
    const std::scoped_lock lock(mTables->Lock);
    // The wait doesn't store its name, so every list is searched.
    for (auto& [key, waits] : mTables->Waits) std::erase(waits, this);
    std::erase_if(mTables->Waits, [](const auto& entry) { return entry.second.empty(); });
}

bool NotifyWait::Keep() const {
    const std::scoped_lock lock(mTables->Lock);
    return mKeep;
}

NotifyParams NotifyWait::Params() const {
    const std::scoped_lock lock(mTables->Lock);
    return mParams;
}

NotifyWaitWithTime::NotifyWaitWithTime(std::string_view key, float sec)
    : NotifyWait(key),
      mTick(DeviceClock::Ticks()),
      mTickWait(platform::ToLong(sec * static_cast<float>(DeviceClock::kTicksPerSecond))) {}

bool NotifyWaitWithTime::IsDone() {
    // The raise is checked before the clock, so a wait that was released in time isn't marked as
    // timed out by a late poll.
    if (!Keep()) return true;
    if (DeviceClock::Ticks() - mTick > mTickWait) IsTimeOut = true;
    return IsTimeOut;
}

}  // namespace QZ::Game
