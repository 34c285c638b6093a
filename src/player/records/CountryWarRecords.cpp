/*
 * Builds an empire war's record, turns it to the player's side, and orders and unpacks the
 * defenders. Dates travel as text, and `FormatTime` reads them into the `DateTime` fields, which
 * `Tags` leaves out. A war filled through `Tags` therefore needs `FormatTime` before those fields
 * are used, and `ForeverA` before side A is taken as the player's.
 */
#include "player/records/CountryWarRecords.h"

#include <fmt/format.h>

#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

using QZBase::DateTime;

constexpr std::string_view kDateFormat = "yyyy-MM-dd HH:mm:ss";

DateTime ReadDate(const std::string& text) { return DateTime::Parse(text).value_or(DateTime()); }

std::string SysName(int country) { return TableDef::GetTableString(TableDef::Country, country, TABCountry::SKey); }

}  // namespace

CountryWar CountryWar::CreateByNet(std::string groupId, std::string warkey, int selfCountry, int enemyid,
                                   std::string ststr, int signMinutes, int fightMinutes) {
    CountryWar war{.GroupID = std::move(groupId),
                   .WarKey = std::move(warkey),
                   .CountryA = selfCountry,
                   .CountryB = enemyid,
                   .StDate = std::move(ststr)};
    // Reads `war.StDate` because `ststr` has been moved from. A start that does not parse leaves
    // `WarDate` and `EnDate` empty.
    if (const std::optional<DateTime> start = DateTime::Parse(war.StDate)) {
        // Only 0 picks the default. With both lengths 0, a start at 08:00:00 gives fights from
        // 18:00:00 to 18:30:00.
        const int sign = signMinutes == 0 ? 600 : signMinutes;
        const int fight = fightMinutes == 0 ? 30 : fightMinutes;
        war.WarDate = (*start + std::chrono::minutes(sign)).ToString(kDateFormat);
        war.EnDate = (*start + std::chrono::minutes(sign + fight)).ToString(kDateFormat);
    }
    war.FormatTime();
    return war;
}

bool CountryWar::ForeverA(int selfCountry) {
    // A repeated call ends here, so the sides are not swapped back.
    if (CountryA == selfCountry) return true;
    if (CountryB != selfCountry) return false;
    std::swap(CountryA, CountryB);
    std::swap(ScoreA, ScoreB);
    return true;
}

void CountryWar::FormatTime() {
    StD = ReadDate(StDate);
    WarD = ReadDate(WarDate);
    EnD = ReadDate(EnDate);
}

std::string CountryWar::ToString() const {
    return fmt::format("Key:{},报名结束:{},战斗结束:{} 我方:{}-{}, 敌方:{}-{}, 开始时间:{}, 交战时间:{}, 结束时间:{}",
                       WarKey, WarStep, IsOver, SysName(CountryA), ScoreA, SysName(CountryB), ScoreB, StDate, WarDate,
                       EnDate);
}

std::string CountryWWUser::ToString() const {
    return fmt::format(
        "Key:{}, 代表国家:{}, 报名官职:{}, 得分:{}, 今日攻击次数:{}, 开始防御时间:{}, 失守时间:{}, 失败次数:{}", WarKey,
        CountryID, JoinLv, Score, AtkCount, DefDate, LoseDate, LoseCount);
}

// A full tie answers false both ways, as a sorting predicate must. At equal rank, 3 + 2 wins go
// ahead of 4 + 0.
bool CountryAtkUser::Sort(const CountryAtkUser& atk1, const CountryAtkUser& atk2) {
    if (atk1.JoinLv != atk2.JoinLv) return atk1.JoinLv > atk2.JoinLv;
    const int wins1 = atk1.TolAtkWin + atk1.TolDefWin;
    const int wins2 = atk2.TolAtkWin + atk2.TolDefWin;
    if (wins1 != wins2) return wins1 > wins2;
    return atk1.User.Power > atk2.User.Power;
}

std::vector<CountryAtkUser> AtkUserList::Users() const {
    std::vector<CountryAtkUser> users;
    for (int i = 0; i < Count; ++i) {
        // A key that yields no record is skipped, so the result can be shorter than `Count`.
        if (auto user = Dic.Get<CountryAtkUser>(i)) users.push_back(std::move(*user));
    }
    return users;
}

}  // namespace QZ::Game
