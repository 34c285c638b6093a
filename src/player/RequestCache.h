// A list fetched from the server, which screens reuse for a while instead of asking again.
#pragma once

#include <vector>

#include "platform/routines/Time.h"

namespace QZ::Game {

template <class Record>
struct RequestCache {
    bool IsStale() const { return LastRequestTime == 0 || platform::Time::Real() - LastRequestTime >= IntervalSeconds; }
    void Clear() { *this = {.IntervalSeconds = IntervalSeconds}; }

    double IntervalSeconds = 0;
    // 0: never.
    double LastRequestTime = 0;
    std::vector<Record> List;
};

}  // namespace QZ::Game
