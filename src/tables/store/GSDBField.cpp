/*
 * Converts column values between readable text, stored cells and SQL. ParamType, which each column
 * kind fixes, selects the default value and the form of the SQL literal, and Pack has to produce a
 * cell of that same type. Text that a kind cannot accept ends in Refuse, which throws BadCell.
 * Dates are held as ticks, with helpers that split them into parts and join them again, pulling
 * values into range on the way.
 */
#include "tables/store/GSDBField.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "foundation/util/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

namespace {

using QZBase::DateTime;

// Being noreturn, it lets a Pack method end without a return after the call. The text "abc" in an
// integer column yields the message "abc" is not a whole number, with the quotes around abc.
[[noreturn]] void Refuse(std::string_view text, std::string_view expected) {
    throw BadCell(fmt::format("\"{}\" is not {}", text, expected));
}

}  // namespace

// The setters return the column so that calls can be chained in a declaration. They return the
// base type, so methods of a derived kind cannot follow in the chain.
GameSqliteDBField& GameSqliteDBField::LinkTab(std::string tabSysName) {
    LinkTableSysName = std::move(tabSysName);
    return *this;
}

GameSqliteDBField& GameSqliteDBField::SetWatchFieldIndex(TabColumn column) {
    mWatchFieldIndex = column.Index;
    return *this;
}

GameSqliteDBField& GameSqliteDBField::SetNameTips(std::string tips) {
    mNameTips = std::move(tips);
    return *this;
}

std::vector<RowLink> GameSqliteDBField::Links(const TabCell& cell, const TabCell&) const {
    const auto* key = std::get_if<std::string>(&cell);
    // Only a text cell can be a key: a column that holds integers gives no link here even when a
    // table has been set.
    if (LinkTableSysName.empty() || !key || key->empty()) return {};
    return {{LinkTableSysName, *key}};
}

TabCell GameSqliteDBField::DefaultVal() const {
    switch (ParamType()) {
        case SqlParamType::Int32:
            return 0;
        case SqlParamType::Int64:
            // The type is spelled out because a plain 0 would make a 32-bit cell, which does not
            // match an Int64 column.
            return std::int64_t{0};
        case SqlParamType::Text:
            return std::string();
        case SqlParamType::Binary:
            break;
    }
    return {};
}

TabCell GameSqliteDBField::GUIValue(const TabCell&, const TabCell& newVal) { return newVal; }

// A number is written bare and a text in single quotes: 5 gives 5, and abc gives 'abc'. A blob has
// no literal here and travels through AddToSQLiteParamList instead.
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
    // Without this a blob would give an assignment with nothing after the equals sign.
    if (ParamType() == SqlParamType::Binary) return {};
    // Column Name with the text abc gives `Name`='abc' after a leading space. Several assignments
    // still need commas between them, which the caller adds.
    return fmt::format(" {}={}", SqlQuote(Name, '`'), MakeSqlStr(val));
}

void GameSqliteDBField::AddToSQLiteParamList(const TabCell& val, SQLiteParamList& params) {
    params.Add(Name, ParamType(), val);
}

void GameSqliteDBField::FastJumpOpenDropKind(DropKind kind, const std::string& sysName) {
    // The callback is shared by all columns and may be unset, in which case the jump does nothing.
    // The names passed below are those of table declarations, as in RowLink.
    if (!FastOpenTableDB) return;
    switch (kind) {
        case DropKind::Item:
            return FastOpenTableDB("SqlTabItem", sysName);
        case DropKind::Equip:
            return FastOpenTableDB("SqlTabEquip", sysName);
        case DropKind::Helper:
            return FastOpenTableDB("SqlTabHelper", sysName);
        case DropKind::Pet:
            return FastOpenTableDB("SqlTabFightPet", sysName);
        // Other kinds open nothing.
        default:
            return;
    }
}

TabCell GSDBFieldInt::Pack(std::string_view text, const TabCell&) const {
    if (const auto number = platform::ParseInt(text)) return *number;
    Refuse(text, "a whole number");
}

TabCell GSDBFieldBool::Pack(std::string_view text, const TabCell&) const {
    // Only the words ignore case. Anything else, such as "2" or "yes", is refused, although a
    // stored 2 would count as true.
    if (text == "1" || platform::EqualsIgnoreCase(text, "true")) return 1;
    if (text == "0" || platform::EqualsIgnoreCase(text, "false")) return 0;
    Refuse(text, "0, 1, false or true");
}

TabCell GSDBFieldString::Pack(std::string_view text, const TabCell&) const { return std::string(text); }

// Keeps the column textual whatever the editor hands over: the number 12 is kept as "12".
TabCell GSDBFieldString::GUIValue(const TabCell&, const TabCell& newVal) { return CellToString(newVal); }

TabCell GSDBFieldFloat::Pack(std::string_view text, const TabCell&) const {
    // The parse is only a check. The text is stored as written, so "0.10" does not turn into
    // "0.1".
    if (!platform::ParseFloat(text)) Refuse(text, "a number");
    return std::string(text);
}

TabCell GSDBFieldDate::Pack(std::string_view text, const TabCell&) const {
    // The cell is 64 bits wide, as ParamType says; ticks of present-day dates far exceed 32 bits.
    if (const auto date = DateTime::Parse(text)) return date->Ticks();
    Refuse(text, "a date such as 2024-05-01 23:59:00");
}

GSDBFieldDate::Parts GSDBFieldDate::ToParts(std::int64_t ticks) {
    // Copied into a value because std::clamp returns a reference to one of its arguments, and
    // these temporaries end with the statement.
    const DateTime date = std::clamp(DateTime(ticks), DateTime(), DateTime(9999, 12, 31, 23, 59, 59));
    // Fractions of a second are dropped, so going through ToTicks again gives the whole second.
    return {date.Year(), date.Month(), date.Day(), date.Hour(), date.Minute(), date.Second()};
}

std::int64_t GSDBFieldDate::ToTicks(const Parts& parts) {
    const int year = std::clamp(parts.Year, 1, 9999);
    const int month = std::clamp(parts.Month, 1, 12);
    // Comes after year and month because the last day depends on their clamped values: 2023-02-31
    // becomes 2023-02-28, and 2024-02-31 becomes 2024-02-29.
    const int day = std::clamp(parts.Day, 1, CalcMaxDay(year, month));
    const DateTime date(year, month, day, std::clamp(parts.Hour, 0, 23), std::clamp(parts.Minute, 0, 59),
                        std::clamp(parts.Second, 0, 59));
    return date.Ticks();
}

int GSDBFieldDate::CalcMaxDay(int year, int month) {
    // Gregorian rule: 2000 is a leap year and 1900 is not. A month outside 1 to 12 is not checked
    // and gets 31 days below.
    if (month == 2) return std::chrono::year{year}.is_leap() ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

}  // namespace QZ::Game
