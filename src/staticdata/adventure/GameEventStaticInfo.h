// The rows of adventure events, of offline treasure hunts and of the stops of a trip.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "staticdata/cache/StaticInfo.h"
#include "tables/declarations/Enums.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

struct GameEventStaticInfo : StaticInfo<GameEventStaticInfo> {
    // kind:datum
    struct ShowCondition {
        explicit ShowCondition(std::string_view str);
        // 0 when the datum is no number.
        int GetInt() const;

        GameEventShowCondition Kind;
        std::string Data;
    };

    // What a condition on the player is judged by. The client and the server each fill it from their own record of
    // the player, so that both judge an event alike.
    struct PlayerNumbers {
        int Level = 0;
        int Physical = 0;
        int Gold = 0;
        int Diamond = 0;
        int Power = 0;
        // The month cards that are running now, one bit each (`UserALLMonthCard::CalcMonthCardState`).
        int MonthCards = 0;
        // 0 outside every empire.
        int CountryID = 0;
        // The story task under way and those closed.
        int CurTask = 0;
        std::span<const int> ClosedTasks;
    };
    // Whether a condition on the player holds; none for one that the player's record cannot tell (the events drawn
    // last belong to the draw alone), and for a kind that asks nothing.
    static std::optional<bool> Holds(const ShowCondition& condition, const PlayerNumbers& player);

    // The extra daily entries that recharging `totalRecharge` earns an event of the key `skey`: only the hunt earns
    // them, a power of the total, capped.
    static int ExtraDailyCount(std::string_view skey, int totalRecharge);
    // What hiring a player of `power` costs, at `count` of the hire item for each 50000 power: in 64 bits, for a strong
    // player at a high price would wrap around in 32, and the fraction dropped.
    static int HireCost(int power, int count);
    // The entries that the player may make today before buying more.
    int DailyLimit(int totalRecharge) const { return DayCount + ExtraDailyCount(SKey, totalRecharge); }

    static constexpr std::string_view kTable = TableDef::GAMEEVENT;
    explicit GameEventStaticInfo(int id);

    int ID;
    std::string SKey;
    GameEventKind EKind;
    // The row of its battle.
    std::string Dungeon;

    // What entering costs.
    bool IsItemCostRequired;
    CurrencyType CostCurrency;
    std::string CostItemName;
    int CostCount;

    // How often it can be entered in a day, and how often and at what price that count can be bought again.
    int DayCount;
    int MaxResetTime;
    GameEventResetCostKind ResetCostKind;
    std::string ResetSysName;
    int ResetCostCount;

    std::vector<ShowCondition> ShowConditionList;
};

// One event that a chapter may offer, and how often it may still be entered today.
struct _UCECount {
    int EventID = 0;
    int LeftCount = 0;
};

struct OfflineTreasureStaticInfo : StaticInfo<OfflineTreasureStaticInfo> {
    static constexpr std::string_view kTable = TableDef::OfflineTreasure;
    explicit OfflineTreasureStaticInfo(int id);

    int IKey;
    std::string SKey;
    int CostPoints;
    int Time;
    std::string DropSys;
};

struct NextTripsVO {
    std::string NextTripSkey;
};

struct CountryTripStaticInfo : StaticInfo<CountryTripStaticInfo> {
    static constexpr std::string_view kTable = TableDef::CountryTrip;
    explicit CountryTripStaticInfo(int id);

    int IKey;
    std::string SKey;
    std::string ShowName;  // not translated, like the description
    std::string Des;
    std::string Icon;
    std::string AwardSys;
    std::string ChapterEventSys;
    // The stops that may follow.
    std::vector<NextTripsVO> NextTripsList;
    float Probability = 0;  // of a rescue's success, before a helper's

    bool IsNext(std::string_view skey) const;
    // The drop row of a rescue made after `allSaveTimes` rescues: of the parameter `AwardSys`'s (bound, drop) pairs,
    // the first whose bound is at least that, or the last once the count lies beyond every bound. Empty without one.
    std::string AwardDrop(int allSaveTimes) const;
    // What an aid helper (a row of "item") adds to a rescue's chance; 0 when its cell is no number.
    static float HelperChance(int helperId);
    // The trip points that a parameter asks; 1 at least.
    static int Price(std::string_view parameter);
};

}  // namespace QZ::Game
