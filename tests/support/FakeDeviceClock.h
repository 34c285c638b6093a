// Holds the device's clock still while it lives, until a test moves it.
#pragma once

#include <atomic>

#include "foundation/util/DateTime.h"
#include "platform/base/DeviceClock.h"

class FakeDeviceClock {
public:
    explicit FakeDeviceClock(QZBase::DateTime now = {2024, 3, 7, 9, 5, 3}) : mTicks(now.Ticks()) {
        platform::DeviceClock::SetSource([this] { return mTicks.load(); });
    }
    ~FakeDeviceClock() { platform::DeviceClock::SetSource({}); }

    void Advance(QZBase::TimeSpan span) { mTicks += span.count(); }

private:
    std::atomic<std::int64_t> mTicks;
};
