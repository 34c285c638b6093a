// A date and time on the local calendar, without a zone, as the servers write and the game compares them.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QZBase {

// Any std::chrono duration of whole units converts to it: `now + 5min`, `now + std::chrono::days(1)`.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

inline double TotalSeconds(TimeSpan span) { return std::chrono::duration<double>(span).count(); }
TimeSpan FromSeconds(double seconds);

class DateTime {
public:
    // The earliest date, 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : mTicks(ticks) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // By the device's clock.
    static DateTime Now();
    // "2024-03-07 09:05:03". Also with '/' or '.' in the date, 'T' before the time, single digits, a fraction of a
    // second, and without the seconds or the whole time.
    static std::optional<DateTime> Parse(std::string_view text);

    // Of 100 ns, since the earliest date.
    std::int64_t Ticks() const { return mTicks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Sunday is 0.
    int DayOfWeek() const;
    // Midnight of this day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan(mTicks) % std::chrono::days(1); }

    // Fills in yyyy, MM, M, dd, d, HH, H, mm, ss and fff; everything else stands as it is.
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    DateTime operator+(TimeSpan span) const { return DateTime(mTicks + span.count()); }
    DateTime operator-(TimeSpan span) const { return DateTime(mTicks - span.count()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(mTicks - other.mTicks); }
    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t mTicks = 0;
};

// The device's clock in the forms that logs and file names use.
namespace QZDate {

// The epoch as a device in the UTC+8 zone sees it.
inline const DateTime Time1970(1970, 1, 1, 8);

int GetNowTickSec();
std::string GetCurYearMonthDayStr(std::string_view separator);
std::string GetFullTimeStr(std::string_view separator);

}  // namespace QZDate
}  // namespace QZBase
