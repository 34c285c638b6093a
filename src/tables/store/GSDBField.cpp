#include "tables/store/GSDBField.h"

#include <algorithm>
#include <array>
#include <chrono>

#include <fmt/format.h>

#include "platform/base/DeviceClock.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZ::Game {

namespace {

namespace chrono = std::chrono;
using platform::DeviceClock::kTicksPerSecond;

constexpr chrono::sys_days kFirstDay = chrono::year{1} / 1 / 1;

[[noreturn]] void Refuse(std::string_view text, std::string_view expected) {
    throw BadCell(fmt::format("\"{}\" is not {}", text, expected));
}

}  // namespace

GameSqliteDBField& GameSqliteDBField::LinkTab(std::string tabSysName) {
    LinkTableSysName = std::move(tabSysName);
    return *this;
}

GameSqliteDBField& GameSqliteDBField::SetWatchFieldIndex(int fieldIndex) {
    mWatchFieldIndex = fieldIndex;
    return *this;
}

GameSqliteDBField& GameSqliteDBField::SetNameTips(std::string tips) {
    mNameTips = std::move(tips);
    return *this;
}

std::vector<RowLink> GameSqliteDBField::Links(const TabCell& cell, const TabCell&) const {
    const auto* key = std::get_if<std::string>(&cell);
    if (LinkTableSysName.empty() || !key || key->empty()) return {};
    return {{LinkTableSysName, *key}};
}

TabCell GameSqliteDBField::DefaultVal() const {
    switch (ParamType()) {
        case SqlParamType::Int32:
            return 0;
        case SqlParamType::Int64:
            return std::int64_t{0};
        case SqlParamType::Text:
            return std::string();
        case SqlParamType::Binary:
            break;
    }
    return {};
}

TabCell GameSqliteDBField::GUIValue(const TabCell&, const TabCell& newVal) { return newVal; }

std::string GameSqliteDBField::MakeSqlStr(const TabCell& val) const {
    switch (ParamType()) {
        case SqlParamType::Int32:
            return std::to_string(CellToInt(val));
        case SqlParamType::Int64:
            return std::to_string(CellToLong(val));
        case SqlParamType::Text:
            return SqlQuote(CellToString(val), '\'');
        case SqlParamType::Binary:
            break;
    }
    return {};
}

std::string GameSqliteDBField::MakeUpdateSqlStr(const TabCell& val) const {
    if (ParamType() == SqlParamType::Binary) return {};
    return fmt::format(" {}={}", SqlQuote(Name, '`'), MakeSqlStr(val));
}

void GameSqliteDBField::AddToSQLiteParamList(const TabCell& val, SQLiteParamList& params) {
    params.Add(Name, ParamType(), val);
}

TabCell GSDBFieldInt::Pack(std::string_view text, const TabCell&) const {
    if (const auto number = platform::ParseInt(text)) return *number;
    Refuse(text, "a whole number");
}

TabCell GSDBFieldBool::Pack(std::string_view text, const TabCell&) const {
    if (text == "1" || platform::EqualsIgnoreCase(text, "true")) return 1;
    if (text == "0" || platform::EqualsIgnoreCase(text, "false")) return 0;
    Refuse(text, "0, 1, false or true");
}

TabCell GSDBFieldString::Pack(std::string_view text, const TabCell&) const { return std::string(text); }

TabCell GSDBFieldString::GUIValue(const TabCell&, const TabCell& newVal) { return CellToString(newVal); }

TabCell GSDBFieldFloat::Pack(std::string_view text, const TabCell&) const {
    if (!platform::ParseFloat(text)) Refuse(text, "a number");
    return std::string(text);
}

TabCell GSDBFieldDate::Pack(std::string_view text, const TabCell&) const {
    constexpr std::string_view kExpected = "a date such as 2024-05-01 23:59:00";
    const auto pieces = platform::SplitAny(text, "- :");
    if (pieces.size() != 3 && pieces.size() != 6) Refuse(text, kExpected);

    std::array<int, 6> numbers{};
    std::ranges::transform(pieces, numbers.begin(), [](const auto& p) { return platform::ParseInt(p).value_or(-1); });
    const auto [year, month, day, hour, minute, second] = numbers;
    const Parts parts{year, month, day, hour, minute, second};
    const std::int64_t ticks = ToTicks(parts);
    if (ToParts(ticks) != parts) Refuse(text, kExpected);
    return ticks;
}

GSDBFieldDate::Parts GSDBFieldDate::ToParts(std::int64_t ticks) {
    static const std::int64_t kLastTick = ToTicks({9999, 12, 31, 23, 59, 59});
    const auto moment = kFirstDay + chrono::seconds(std::clamp<std::int64_t>(ticks, 0, kLastTick) / kTicksPerSecond);
    const auto midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss time(moment - midnight);
    return {.Year = static_cast<int>(date.year()),
            .Month = static_cast<int>(static_cast<unsigned>(date.month())),
            .Day = static_cast<int>(static_cast<unsigned>(date.day())),
            .Hour = static_cast<int>(time.hours().count()),
            .Minute = static_cast<int>(time.minutes().count()),
            .Second = static_cast<int>(time.seconds().count())};
}

std::int64_t GSDBFieldDate::ToTicks(const Parts& parts) {
    const int year = std::clamp(parts.Year, 1, 9999);
    const int month = std::clamp(parts.Month, 1, 12);
    const chrono::sys_days day = chrono::year{year} / month / std::clamp(parts.Day, 1, CalcMaxDay(year, month));
    const chrono::seconds time = chrono::hours(std::clamp(parts.Hour, 0, 23)) +
                                 chrono::minutes(std::clamp(parts.Minute, 0, 59)) +
                                 chrono::seconds(std::clamp(parts.Second, 0, 59));
    return (day - kFirstDay + time).count() * kTicksPerSecond;
}

int GSDBFieldDate::CalcMaxDay(int year, int month) {
    if (month == 2) return chrono::year{year}.is_leap() ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

}  // namespace QZ::Game
