#include "staticdata/adventure/GameEventStaticInfo.h"

#include "staticdata/cache/RowReader.h"
#include "staticdata/items/CurrencyCost.h"
#include "tables/codecs/EventCodecs.h"

namespace QZ::Game {

GameEventStaticInfo::ShowCondition::ShowCondition(std::string_view str) {
    const auto fields = FieldsOf(str, ':', 2);
    Kind = fields[0].Enum<GameEventShowCondition>();
    Data = fields[1].Str();
}

int GameEventStaticInfo::ShowCondition::GetInt() const { return CellText(Data).Int(); }

std::optional<bool> GameEventStaticInfo::Holds(const ShowCondition& condition, const PlayerNumbers& player) {
    const int value = condition.GetInt();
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
        default:
            return std::nullopt;
    }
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
    NextTripsList = row.Entries<NextTripsVO>(TABCountryTrip::NextTrips, platform::EmptyPieces::Drop);
}

}  // namespace QZ::Game
