/*
 * Loads the rows of events, treasure hunts and trip stops, and holds the rules that go with them.
 * For an event these are its show conditions, its daily entries and the price of hiring; for a
 * trip stop, which stops may follow, what a rescue drops and what it costs. The constructors copy
 * cells into fields, while the methods that depend on tunable parameters read them from the tables
 * at each call.
 */
#include "staticdata/adventure/GameEventStaticInfo.h"

#include <algorithm>
#include <cmath>

#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "staticdata/cache/RowReader.h"
#include "staticdata/items/CurrencyCost.h"
#include "tables/codecs/EventCodecs.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

// The extra daily entries that recharging earns: multiplier, exponent and cap, known by their row keys.
constexpr int kExtraCountMultiplier = 164315631;
constexpr int kExtraCountExponent = 164982207;
constexpr int kExtraCountCap = 87722319;
// Used when the cap parameter is below 1.
constexpr int kDefaultExtraCountCap = 10;
constexpr char kExtraCountEvent[] = "猎魔_柯罗诺斯";

}  // namespace

GameEventStaticInfo::ShowCondition::ShowCondition(std::string_view str) {
    const auto fields = FieldsOf(str, ':', 2);
    Kind = fields[0].Enum<GameEventShowCondition>();
    Data = fields[1].Str();
}

int GameEventStaticInfo::ShowCondition::GetInt() const { return CellText(Data).Int(); }

// Judges one condition by the numbers passed in alone. An empty result is not a refusal: the
// caller must decide what to do with a kind that is not judged here.
std::optional<bool> GameEventStaticInfo::Holds(const ShowCondition& condition, const PlayerNumbers& player) {
    // The datum is read both ways before the switch, as a number and as a task key; each case uses
    // the reading that suits its kind.
    const int value = condition.GetInt();
    // A task is named by its row key's text.
    const int task = QZBase::StringEx::ToInt(condition.Data);
    switch (condition.Kind) {
        case GameEventShowCondition::等级不小于:
            return player.Level >= value;
        case GameEventShowCondition::等级不大于:
            return player.Level <= value;
        case GameEventShowCondition::体力不小于:
            return player.Physical >= value;
        case GameEventShowCondition::体力不大于:
            return player.Physical <= value;
        case GameEventShowCondition::金币不小于:
            return player.Gold >= value;
        case GameEventShowCondition::钻石不小于:
            return player.Diamond >= value;
        case GameEventShowCondition::当前战力不小于:
            return player.Power >= value;
        case GameEventShowCondition::当前战力不大于:
            return player.Power <= value;
        case GameEventShowCondition::拥有月卡:
            // One shared bit is enough: a datum of 6 holds for a player whose cards are 4, but not
            // for one whose cards are 1.
            return (value & player.MonthCards) != 0;
        case GameEventShowCondition::已经完成任务:
            return std::ranges::find(player.ClosedTasks, task) != player.ClosedTasks.end();
        case GameEventShowCondition::当前任务:
            return player.CurTask == task;
        case GameEventShowCondition::未完成任务:
            // The current task does not count as unfinished here; it has a kind of its own.
            return player.CurTask != task && std::ranges::find(player.ClosedTasks, task) == player.ClosedTasks.end();
        case GameEventShowCondition::已经加入帝国:
            return player.CountryID != 0;
        default:
            return std::nullopt;
    }
}

// A power of 120000 at a count of 3 gives 360000 / 50000, so 7. The cast must come before the
// multiplication, or the product would already be formed in 32 bits.
int GameEventStaticInfo::HireCost(int power, int count) {
    constexpr std::int64_t kPowerPerCost = 50000;
    return static_cast<int>(static_cast<std::int64_t>(power) * count / kPowerPerCost);
}

int GameEventStaticInfo::ExtraDailyCount(std::string_view skey, int totalRecharge) {
    // The event is known by a part of its key, so every key that contains the name earns the extra
    // entries.
    if (skey.empty() || totalRecharge <= 0 || !platform::Contains(skey, kExtraCountEvent)) return 0;
    float multiplier = Tables().GetParameter<float>(kExtraCountMultiplier);
    // A multiplier or exponent that is not positive counts as 1, which leaves the recharged total
    // unscaled.
    if (multiplier <= 0) multiplier = 1;
    float exponent = Tables().GetParameter<float>(kExtraCountExponent);
    if (exponent <= 0) exponent = 1;
    int cap = Tables().GetParameter<int>(kExtraCountCap);
    if (cap < 1) cap = kDefaultExtraCountCap;
    // With an exponent of 0.5, a multiplier of 0.25 and a cap of 10, a total of 400 gives 20 *
    // 0.25 = 5 entries, and 10000 gives 25, cut to 10.
    const float extra = std::pow(static_cast<float>(totalRecharge), exponent) * multiplier;
    return std::max(0, std::min(cap, platform::ToInt(extra)));
}

GameEventStaticInfo::GameEventStaticInfo(int id) : ID(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABGameEvent::SKey);
    EKind = row.Enum<GameEventKind>(TABGameEvent::EventKind);
    Dungeon = row.Str(TABGameEvent::Dungeon);

    const auto cost = ReadCurrencyCost(row.Text(TABGameEvent::Cost));
    IsItemCostRequired = cost.IsItemCostRequired;
    CostCurrency = cost.CurrencyKind;
    CostItemName = cost.ItemName;
    CostCount = cost.Amount;

    const auto reset = GSDBGameEventResetCost::AnalyzeStr(row.Text(TABGameEvent::ResetCost));
    // The free entries have a cell of their own; the reset cell only says how often and at what
    // price more can be bought.
    DayCount = row.Int(TABGameEvent::DayCount);
    MaxResetTime = reset.MaxResetTime;
    ResetCostKind = reset.CostKind;
    ResetSysName = reset.SysName;
    ResetCostCount = reset.Count;

    ShowConditionList = row.Entries<ShowCondition>(TABGameEvent::ShowCondition);
}

OfflineTreasureStaticInfo::OfflineTreasureStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABOfflineTreasure::Skey);
    CostPoints = row.Int(TABOfflineTreasure::CostPoints);
    Time = row.Int(TABOfflineTreasure::Time);
    DropSys = row.Str(TABOfflineTreasure::Drop);
}

CountryTripStaticInfo::CountryTripStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABCountryTrip::Skey);
    ShowName = row.Str(TABCountryTrip::ShowName);
    Des = row.Str(TABCountryTrip::Des);
    Icon = row.Str(TABCountryTrip::Icon);
    AwardSys = row.Str(TABCountryTrip::Awards);
    ChapterEventSys = row.Str(TABCountryTrip::EventSys);
    // Empty pieces are dropped, so a stray separator adds no stop without a key.
    NextTripsList = row.Entries<NextTripsVO>(TABCountryTrip::NextTrips, platform::EmptyPieces::Drop);
    // A cell that is no number leaves the rescue without a chance of its own.
    Probability = platform::ParseFloat(row.Str(TABCountryTrip::Probability)).value_or(0.0f);
}

bool CountryTripStaticInfo::IsNext(std::string_view skey) const {
    return !skey.empty() && std::ranges::find(NextTripsList, skey, &NextTripsVO::NextTripSkey) != NextTripsList.end();
}

// With the pairs (5, A) and (10, B), counts up to 5 give A, 6 to 10 give B, and 11 gives B again.
// The pairs must stand in rising order of their bounds, because the last is taken for the highest.
std::string CountryTripStaticInfo::AwardDrop(int allSaveTimes) const {
    const auto pairs = Tables().GetParameter<SqlTabParamIntString::Value>(AwardSys);
    if (!pairs || pairs->empty()) return {};
    if (pairs->back().Value < allSaveTimes) return pairs->back().StrValue;
    const auto found =
        std::ranges::find_if(*pairs, [&](const IntStringVO& pair) { return pair.Value >= allSaveTimes; });
    // The last bound is known to reach the count by now, so the search finds a pair and the empty
    // text is only a guard.
    return found == pairs->end() ? std::string() : found->StrValue;
}

float CountryTripStaticInfo::HelperChance(int helperId) {
    return platform::ParseFloat(TableDef::GetTableString(TableDef::ITEM, helperId, TABItem::Probability))
        .value_or(0.0f);
}

int CountryTripStaticInfo::Price(std::string_view parameter) {
    // A parameter of 0 or less still asks 1 point, so no price is free or negative.
    return std::max(Tables().GetParameter<int>(parameter), 1);
}

}  // namespace QZ::Game
