// The battles that roles fight: one at a time each, started by a start push, fetched for and reported on, and closed
// by an end push. The client simulates them; the server hands out their keys and judges the reports.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "player/records/AwardResultData.h"
#include "server/core/Call.h"
#include "server/state/PlayerRecord.h"
#include "tables/values/DropResult.h"

namespace QZ::Server {

class LocalServer;

using QZBase::Value;

// Refusals of a report.
enum BattleError {
    kNoBattle = 1,
    kWrongOverKind = 2,
    kAlteredSetup = 3,
    kAlteredCheckData = 4,
};

enum class BattleMode { Adventure, TeamFight, Ladder, TradeRun, EmpireWar, WorldBoss };

struct BattleModeInfo {
    BattleMode Mode;
    std::string_view Word;  // of the console
    std::string_view StartPush;
    std::string_view EndPush;
    std::string_view Dungeon;  // the row of table "dungeon"
};

const BattleModeInfo& InfoOf(BattleMode mode);

// Starts a battle of an online role, as the console's command of the mode does: against the population, or against the
// player `chosen` (for the world boss, a new boss of that many thousand hit points). Gives the start push's name and
// the battle's key.
std::string StartBattleFor(LocalServer& server, int uid, BattleMode mode, std::optional<int> chosen = {});
// The day's world boss for the developer's console: a new one in place of today's, which the population strikes first,
// or today's ended at once, so that no fight meets it; whether one stands.
void OpenWorldBoss(LocalServer& server);
void CloseWorldBoss(LocalServer& server);
bool WorldBossStands(LocalServer& server);

struct ServerBattle {
    BattleMode Mode = BattleMode::Adventure;
    int UID = 0;
    int DunID = 0;
    std::string WorldKey;
    std::string DunKey;
    int NetKey = 0;
    // The mode's own keys of the start push; those that are records come back unchanged in the report.
    KeyValues Setup;
    // The other players whose fight data the client will fetch, and the boss's hit points before the fight.
    std::vector<int> Opponents;
    // An adventure event's battle, which the event's rules settle at its end.
    bool FromEvent = false;
    // What the role paid for it, a key for each price: the event's entry and the automatic fight's filter.
    std::set<std::string> Paid;
    // On the server's clock without its moves back: the battle can have lasted no longer than from then to its report.
    QZBase::DateTime Started{};

    Value SetupValue(std::string_view key) const;
};

// The drops of an adventure battle's report that its monsters could have given, merged by kind and key. A kill counts
// only as one of the monsters that the battle's event set against the player; a drop that the drop rows of the
// monsters killed cannot give, or not so many of, is left out; and a list that needs more rolls than those rows make
// gives nothing. Items, equipment and pets are given from a battle.
std::vector<Game::DropResult> LootOf(const Call& call, const ServerBattle& battle);

// Refuses a report that claims more than the role's side could have done since the battle began (capped by the
// battle's time limit): a win over opponents whose hit points it could not have taken, or more damage to the boss.
void RequireWithinReach(const Call& call, const ServerBattle& battle, int overKind);

// What an event's battle gives when it ends, as its end push lists it.
using EventSettlement = std::function<Game::AwardResultData(Call& call, const ServerBattle& battle, int overKind)>;

// The end push of a team fight that an event started, its settlement done.
using TeamFightSettlement = std::function<KeyValues(Call& call, const ServerBattle& battle, int overKind)>;
// The end push of a ladder battle, its scores and gains settled.
using LadderSettlement = TeamFightSettlement;

// The end push of a robbery of a caravan, its settlement done.
using TradeRunSettlement = std::function<KeyValues(Call& call, const ServerBattle& battle, int overKind)>;

// The end push of an empire war's challenge, its score counted.
using WarFightSettlement = std::function<KeyValues(Call& call, const ServerBattle& battle, int overKind)>;

class Battles {
public:
    explicit Battles(LocalServer& server) : mServer(server) {}

    // Gives `uid` a new battle in place of any that it had, and pushes its start. The battle of an event is fought
    // in the event's dungeon (the mode's when it names none), and its start follows the reply of the call under way.
    // A `worldKey` names the kind of world that the client builds, such as a boss fought with hired travellers;
    // without one the battle gets a key of its own.
    // `afterReply` sends the start behind the reply of the call under way too.
    const ServerBattle& Start(Session& session, BattleMode mode, KeyValues setup, std::vector<int> opponents,
                              std::optional<int> eventDungeon = std::nullopt, std::string worldKey = {},
                              bool afterReply = false);
    void OnEventOver(EventSettlement settle) { mEventOver = std::move(settle); }
    const EventSettlement& EventOver() const { return mEventOver; }
    void OnTeamFightOver(TeamFightSettlement settle) { mTeamFightOver = std::move(settle); }
    const TeamFightSettlement& TeamFightOver() const { return mTeamFightOver; }
    void OnTradeRunOver(TradeRunSettlement settle) { mTradeRunOver = std::move(settle); }
    const TradeRunSettlement& TradeRunOver() const { return mTradeRunOver; }
    // The end push of a world-boss battle, its damage counted.
    void OnWorldBossOver(TeamFightSettlement settle) { mWorldBossOver = std::move(settle); }
    const TeamFightSettlement& WorldBossOver() const { return mWorldBossOver; }
    void OnWarFightOver(WarFightSettlement settle) { mWarFightOver = std::move(settle); }
    const WarFightSettlement& WarFightOver() const { return mWarFightOver; }
    void OnLadderOver(LadderSettlement settle) { mLadderOver = std::move(settle); }
    const LadderSettlement& LadderOver() const { return mLadderOver; }
    // A push that follows the end push of the battle being reported.
    void PushAfterEnd(std::string name, KeyValues values) {
        mAfterEnd.emplace_back(std::move(name), std::move(values));
    }
    std::vector<std::pair<std::string, KeyValues>> TakeAfterEnd() { return std::exchange(mAfterEnd, {}); }
    // Null when `uid` has none.
    const ServerBattle* Of(int uid) const;
    // What a battle was paid for is spent when it ends: the role's saved record no longer keeps it.
    void End(int uid);

    // A battle that another one replaces before its report was never fought to an end: its player lost it with the
    // link, or its reply, and it can give nothing any more; nor can the battle under way at a restart, which the
    // server forgets. What it was paid stays owed to the role, once for each price, and the next battle of that price
    // takes it in place of a payment; a battle that ends spends what it took. The role's record keeps the prices
    // that are not spent (`AdventureRecord::Unspent`), with the payments, so that they are saved together.
    // Whether `price` is owed to `uid`, whose record is `record`; `beforeAStart` counts the battle that the start about
    // to be made replaces too.
    bool Owes(const PlayerRecord& record, int uid, const std::string& price, bool beforeAStart = false) const;
    // Marks the battle that `uid` fights as paid `price`, taking what was owed of it. Nothing without a battle.
    void NotePaid(PlayerRecord& record, int uid, const std::string& price);

private:
    LocalServer& mServer;
    std::map<int, ServerBattle> mBattles;
    int mNextNetKey = 1;
    EventSettlement mEventOver;
    TeamFightSettlement mTeamFightOver;
    TradeRunSettlement mTradeRunOver;
    TeamFightSettlement mWorldBossOver;
    WarFightSettlement mWarFightOver;
    LadderSettlement mLadderOver;
    std::vector<std::pair<std::string, KeyValues>> mAfterEnd;
};

}  // namespace QZ::Server
