/*
 * Turns a count of 100 ns ticks since 0001-01-01 into calendar fields and text, and back. The
 * count is the whole state of a DateTime: the date fields are worked out from its full days and
 * the clock fields from the remainder. Parse checks what it has read before calling the
 * constructor, which checks nothing. ToString and the QZDate helpers read the fields through the
 * getters.
 */
#include "foundation/util/DateTime.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "platform/base/DeviceClock.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZBase {
namespace {

namespace chrono = std::chrono;

// Day zero of the tick count. It has to stay a compile-time constant, because Time1970 runs the
// constructor below during static initialisation, possibly before this source file's own turn.
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;

chrono::sys_days DayOf(std::int64_t ticks) { return kFirstDay + chrono::floor<chrono::days>(TimeSpan(ticks)); }

struct Placeholder {
    std::string_view Pattern;
    int (DateTime::*Field)() const;
};

// The longer of two that begin alike comes first.
constexpr Placeholder kPlaceholders[] = {
    {"yyyy", &DateTime::Year}, {"MM", &DateTime::Month},        {"M", &DateTime::Month}, {"dd", &DateTime::Day},
    {"d", &DateTime::Day},     {"HH", &DateTime::Hour},         {"H", &DateTime::Hour},  {"mm", &DateTime::Minute},
    {"ss", &DateTime::Second}, {"fff", &DateTime::Millisecond},
};

}  // namespace

TimeSpan FromSeconds(double seconds) { return TimeSpan(platform::ToLong(seconds * TimeSpan::period::den)); }

// The fields are taken as they come: a day past the end of its month runs on into the next, so
// 2023-02-30 becomes 2023-03-02, and hour 24 is the next midnight.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const chrono::sys_days date = chrono::year(year) / month / day;
    const TimeSpan time = chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second);
    mTicks = (date - kFirstDay + time).count();
}

DateTime DateTime::Now() { return DateTime(platform::DeviceClock::Ticks()); }

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const auto halves = platform::SplitAny(platform::Trim(text), " T", platform::EmptyPieces::Drop);
    if (halves.empty() || halves.size() > 2) return std::nullopt;
    const auto date = platform::SplitAny(halves[0], "-/.");
    // A date alone reads as midnight; the missing seconds are added below.
    auto time = platform::Split(halves.size() == 2 ? halves[1] : "0:0", ":");
    if (time.size() == 2) time.emplace_back("0");
    if (date.size() != 3 || time.size() != 3) return std::nullopt;

    // A part that is no number becomes -1, which lies below each range checked below, so one test
    // covers both bad text and bad values.
    const auto number = [](const std::string& part) { return platform::ParseInt(part).value_or(-1); };
    const auto within = [](auto value, int min, int end) { return value >= min && value < end; };
    const int year = number(date[0]), month = number(date[1]), day = number(date[2]);
    const int hour = number(time[0]), minute = number(time[1]);
    const double second = platform::ParseDouble(time[2]).value_or(-1);
    if (!within(year, 1, 10000) || !within(month, 1, 13) || !within(day, 1, 32)) return std::nullopt;
    if (!within(hour, 0, 24) || !within(minute, 0, 60) || !within(second, 0, 60)) return std::nullopt;
    // The range checks let 2023-02-29 through. Without this test the constructor would quietly
    // make it the first of March.
    if (!(chrono::year(year) / month / day).ok()) return std::nullopt;
    // The seconds are added as a span because the constructor takes whole ones: "05.25" adds
    // 52,500,000 ticks. A fraction that rounds up to 60 seconds carries into the next minute.
    return DateTime(year, month, day, hour, minute) + chrono::round<TimeSpan>(chrono::duration<double>(second));
}

int DateTime::Year() const { return static_cast<int>(chrono::year_month_day(DayOf(mTicks)).year()); }

int DateTime::Month() const { return static_cast<unsigned>(chrono::year_month_day(DayOf(mTicks)).month()); }

int DateTime::Day() const { return static_cast<unsigned>(chrono::year_month_day(DayOf(mTicks)).day()); }

int DateTime::Hour() const { return TimeOfDay() / chrono::hours(1); }

// The division gives all minutes since midnight and the remainder drops the full hours: 09:05 is
// 545, and 545 % 60 is 5.
int DateTime::Minute() const { return TimeOfDay() / chrono::minutes(1) % 60; }

int DateTime::Second() const { return TimeOfDay() / chrono::seconds(1) % 60; }

int DateTime::Millisecond() const { return TimeOfDay() / chrono::milliseconds(1) % 1000; }

int DateTime::DayOfWeek() const { return chrono::weekday(DayOf(mTicks)).c_encoding(); }

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        // The first entry that the rest of the pattern starts with wins, hence the order of the
        // table. A lone "m", "s" or "y" matches none and is copied.
        const auto* found = std::ranges::find_if(
            kPlaceholders, [&](const Placeholder& placeholder) { return pattern.starts_with(placeholder.Pattern); });
        if (found == std::end(kPlaceholders)) {
            text += pattern.front();
            pattern.remove_prefix(1);
        } else {
            // The length of the placeholder is the least width, filled up with zeros: March is
            // "03" for MM and "3" for M, while December is "12" for both.
            text += fmt::format("{:0{}}", (this->*found->Field)(), found->Pattern.size());
            pattern.remove_prefix(found->Pattern.size());
        }
    }
    return text;
}

int QZDate::GetNowTickSec() { return static_cast<int>((DateTime::Now() - Time1970) / chrono::seconds(1)); }

std::string QZDate::GetCurYearMonthDayStr(std::string_view separator) {
    // The clock is read once, so that the year, month and day belong to one instant; separate
    // reads could straddle midnight.
    const DateTime now = DateTime::Now();
    return fmt::format("{1:04}{0}{2:02}{0}{3:02}", separator, now.Year(), now.Month(), now.Day());
}

std::string QZDate::GetFullTimeStr(std::string_view separator) {
    const DateTime now = DateTime::Now();
    return fmt::format("{1:02}{0}{2:02}{0}{3:02}{0}{4:03}", separator, now.Hour(), now.Minute(), now.Second(),
                       now.Millisecond());
}

}  // namespace QZBase
