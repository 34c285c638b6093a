// The battles of every mode: the console starts them until their entry calls exist, "OnGetMyFightData" hands the
// player's fighting record to the battle, and "OnDunOver" judges the report and sends the end push.
#include "server/handlers/Battles.h"

#include <array>
#include <limits>
#include <random>

#include <fmt/format.h>

#include "battle/BattleCheck.h"
#include "battle/dungeon/UserMyData.h"
#include "battle/records/DungeonSetupRecords.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Crypto.h"
#include "platform/base/Strings.h"
#include "player/records/AwardResultData.h"
#include "player/records/CountryFightRecords.h"
#include "player/records/LadderFightRecords.h"
#include "player/records/UserGameEventData.h"
#include "protocol/Battles.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Population.h"
#include "server/state/Activities.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"
#include "server/state/WorldBosses.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "tables/store/TableDef.h"
#include "tables/values/DropResult.h"

namespace QZ::Server {
namespace {

using namespace Game;
using QZBase::StringEx::ToInt;

// InfoOf takes a mode's numeric value as the index into this table, so the rows must stand in the
// order of the BattleMode enumerators, and a new mode needs its row at the matching place. The
// word serves both as console command and as the start of the battle's DunKey.
constexpr std::array<BattleModeInfo, 6> kModes = {{
    {BattleMode::Adventure, "adventure", Calls::OnEventDungeon::kFunction, Calls::OnDungeonOver::kFunction,
     "副本_序章"},
    {BattleMode::TeamFight, "team", Calls::OnEventPVPDungeon::kFunction, Calls::OnPVPDungeonOver::kFunction,
     "副本_团战"},
    {BattleMode::Ladder, "ladder", Calls::OnLadderDungeon::kFunction, Calls::OnLadderDungeonOver::kFunction,
     "天梯赛_dd7u7"},
    {BattleMode::TradeRun, "trade", Calls::OnCountryBUSIDungeon::kFunction, Calls::OnCountryBUSIDungeonOver::kFunction,
     "劫镖_dd7u7"},
    {BattleMode::EmpireWar, "war", Calls::OnCountryWarDungeon::kFunction, Calls::OnCountryWarDungeonOver::kFunction,
     "帝国战_dd7u7"},
    {BattleMode::WorldBoss, "boss", Calls::OnWorldBossDungeon::kFunction, Calls::OnWorldBossDungeonOver::kFunction,
     "世界BOSS_dd7u7"},
}};

// ToInt turns these two names into the event IDs of battles started from the console. Only the
// adventure and team modes send the event along.
constexpr const char* kAdventureEvent = "序章_守住余烬";
constexpr const char* kTeamFightEvent = "团战_三人擂台";
// Whether the report brought back under `key` what the start push sent under `sentAs`.
template <class Record>
bool IsReturned(const Call& call, const ServerBattle& battle, std::string_view key, std::string_view sentAs = {}) {
    // Without `sentAs` both sides use the same key; the event, for one, is sent as "EData" and
    // comes back as "UED". The records are compared as serialized bytes, so every serialized field
    // counts. Absent on both sides passes, absent on one side fails.
    const auto sent = battle.SetupValue(sentAs.empty() ? key : sentAs).Get<Record>();
    const auto back = call.Get<Record>(key);
    return sent.has_value() == back.has_value() && (!sent || QZBase::MemoryStreamEx::ConvertObjToBytes(*sent) ==
                                                                 QZBase::MemoryStreamEx::ConvertObjToBytes(*back));
}

bool IsSetupReturned(const Call& call, const ServerBattle& battle) {
    // A report brings its setup back in a form that depends on the mode, and each must match what
    // the start push carried. A new mode needs a case here, or its reports are refused by the
    // final return.
    switch (battle.Mode) {
        case BattleMode::Adventure:
        case BattleMode::TeamFight:
            return IsReturned<UserGameEventData>(call, battle, "UED", "EData");
        case BattleMode::Ladder:
            // The ladder's report names only its opponent, so the first entry of Opponents must be
            // that one, as StartBattleOf arranges.
            return call.Get<int>("OUID") == battle.Opponents.at(0);
        case BattleMode::TradeRun:
            return IsReturned<CountryFightBUSI>(call, battle, "DunData");
        case BattleMode::EmpireWar:
            return IsReturned<CountryFightWar>(call, battle, "DunData");
        case BattleMode::WorldBoss:
            return IsReturned<WorldBossOpenDungeonData>(call, battle, "WBDD");
    }
    return false;
}

// What the player fights with: its saved state and the attributes that the server works out from it.
UserMyData FightingRecordOf(LocalServer& server, int uid, const std::string& dunKey, bool pets) {
    const std::optional<Role> role = server.State<Roles>().Find(uid);
    std::optional<PlayerRecord> record = server.State<Players>().Load(uid);
    // From here on both the role and its record exist; if either is missing, the request is
    // refused as if there were no battle.
    Require(role && record, kNoBattle);
    UserMyData data = FightingRecord(*record, role->Kind, pets);
    data.UID = uid;
    // The check key is bound to both the battle and the uid, so a record handed out for one battle
    // carries a different input than the next.
    data.CK = BattleCheck::MakeCK(dunKey, uid);
    return data;
}

// The battle is found by the caller's own uid, and the request must name its present DunKey. A
// request left over from a battle that has since been replaced is therefore refused. Pets are put
// in only when the request's Pet is exactly 1.
Message OnGetMyFightData(const Calls::OnGetMyFightData& request, Call& call) {
    const ServerBattle* battle = call.Server.State<Battles>().Of(call.From.UID);
    Require(battle != nullptr && request.DunKey == battle->DunKey, kNoBattle);
    return Ok(Calls::OnGetMyFightData::Reply{
        .DB = FightingRecordOf(call.Server, call.From.UID, battle->DunKey, request.Pet == 1)});
}

// "key=value|key=value".
std::map<std::string, std::string> CheckPairs(const UserGameEventCheckData& data) {
    // Each piece is split at its first equals sign, so "a=b=c" gives the key "a" with the value
    // "b=c". Pieces without one are passed over, and of a repeated key the first value stays,
    // because emplace does not overwrite.
    std::map<std::string, std::string> pairs;
    for (const std::string& pair : platform::Split(data.StringKey, "|", platform::EmptyPieces::Drop)) {
        const auto equals = pair.find('=');
        if (equals != std::string::npos) pairs.emplace(pair.substr(0, equals), pair.substr(equals + 1));
    }
    return pairs;
}

// The check data must be sealed for this battle, name it and its end as the client's battle wrote them (a quit report
// keeps the battle's own end in it), and sum up the kills and drops that the report lists.
void RequireCheckData(const Call& call, const ServerBattle& battle, int overKind) {
    // The order matters here: the seal is tested first, and only then are the pairs read and held
    // against the battle and the lists in the report.
    const auto data = call.Get<UserGameEventCheckData>("ECData");
    Require(data.has_value(), kAlteredCheckData);
    // Sealed again as one pair, the text gives the same key if nobody changed it.
    const std::size_t equals = data->StringKey.find('=');
    Require(equals != std::string::npos, kAlteredCheckData);
    // The whole text goes in as a single pair: "WK=W1|DK=d" becomes the key "WK" with the value
    // "W1|DK=d", which joined again is the same text. This spares the code from knowing every pair
    // and its order. The battle's DunKey goes into the seal, so text sealed for another battle
    // does not fit.
    const auto resealed =
        BattleCheck::Seal({{data->StringKey.substr(0, equals), data->StringKey.substr(equals + 1)}}, {}, battle.DunKey);
    Require(resealed.IntKey == data->IntKey, kAlteredCheckData);
    const auto pairs = CheckPairs(*data);
    // A pair that is missing fails just like one with a wrong value.
    const auto is = [&](const char* key, const std::string& value) {
        const auto found = pairs.find(key);
        return found != pairs.end() && found->second == value;
    };
    Require(is("WK", battle.WorldKey) && is("DK", battle.DunKey) && is("NK", std::to_string(battle.NetKey)),
            kAlteredCheckData);
    // Kind 4 is the report of a player who left; its "OK" pair may hold a different end, so it is
    // not compared.
    Require(overKind == 4 || is("OK", std::to_string(overKind)), kAlteredCheckData);
    // The totals are worked out again from the lists of this same report, so changing a list
    // without its sealed total, or the reverse, is refused.
    const std::vector<int> kills = call.Get<std::vector<int>>("KillNPC");
    const std::vector<DropResult> drops = DropResult::BytesToList(call.Get<platform::Bytes>("DropList"));
    Require(is("KN", std::to_string(BattleCheck::KillTotal(kills))) &&
                is("DL", std::to_string(BattleCheck::DropTotal(drops))),
            kAlteredCheckData);
}

// Other features may set a settlement for a mode. Where one is set it decides the awards or the
// whole push; otherwise a plain push without awards is built here. The caller does not come here
// for a battle that was left, so no settlement runs for it.
KeyValues EndPushOf(LocalServer& server, const ServerBattle& battle, int overKind, Call& call) {
    const AwardResultData noAwards;
    switch (battle.Mode) {
        case BattleMode::Adventure: {
            const EventSettlement& settle = server.State<Battles>().EventOver();
            // The settlement is called only for a battle that came from an event; one started from
            // the console shows its end without awards. Unlike in the other modes, the settlement
            // returns only the awards, and the push is built here.
            const AwardResultData awards = battle.FromEvent && settle ? settle(call, battle, overKind) : noAwards;
            return Calls::Values(Calls::OnDungeonOver{
                .EData = battle.SetupValue("EData").Get<UserGameEventData>(), .OverKind = overKind, .Awards = awards});
        }
        case BattleMode::TeamFight:
            // As in the adventure, only a battle from an event is settled. Here the settlement
            // returns the whole push.
            if (const TeamFightSettlement& settle = server.State<Battles>().TeamFightOver(); battle.FromEvent && settle)
                return settle(call, battle, overKind);
            return Calls::Values(Calls::OnPVPDungeonOver{.EData = battle.SetupValue("EData").Get<UserGameEventData>(),
                                                         .OverKind = overKind,
                                                         .Awards = noAwards,
                                                         .ATeam = battle.SetupValue("ATeam").Get<GameEventPVPTeam>(),
                                                         .DTeam = battle.SetupValue("DTeam").Get<GameEventPVPTeam>(),
                                                         .ChgCount = 0});
        case BattleMode::Ladder: {
            // Ladder battles are settled whenever a settlement is set, even those started from the
            // console, since FromEvent is not asked.
            if (const LadderSettlement& settle = server.State<Battles>().LadderOver())
                return settle(call, battle, overKind);
            const auto ladder = battle.SetupValue("LData").Get<LadderDungeonData>().value_or(LadderDungeonData());
            // The pointer is null when the opponent is a role and not one of the population; the
            // result then shows an empty name and work 0.
            const OtherPlayer* opponent = server.State<Population>().Find(ladder.OpponentUID);
            return Calls::Values(
                Calls::OnLadderDungeonOver{.LDResult = LadderDungeonResult{.UID = battle.UID,
                                                                           .OUID = ladder.OpponentUID,
                                                                           .Type = ladder.Type,
                                                                           .OverKind = overKind,
                                                                           .ONick = opponent ? opponent->Nick : "",
                                                                           .OWork = opponent ? opponent->Work : 0}});
        }
        case BattleMode::TradeRun:
            if (const TradeRunSettlement& settle = server.State<Battles>().TradeRunOver(); settle)
                return settle(call, battle, overKind);
            return Calls::Values(Calls::OnCountryBUSIDungeonOver{.OverKind = overKind, .Awards = noAwards});
        case BattleMode::EmpireWar: {
            if (const WarFightSettlement& settle = server.State<Battles>().WarFightOver(); settle)
                return settle(call, battle, overKind);
            const auto war = battle.SetupValue("DunData").Get<CountryFightWar>().value_or(CountryFightWar());
            const OtherPlayer* opponent = server.State<Population>().Find(war.OpponentUID);
            Calls::OnCountryWarDungeonOver push{.OverKind = overKind, .Er = 0, .ScoreA = 0, .ScoreB = 0};
            // AtkUser is filled in only for an opponent from the population; for others the push
            // keeps the field as it was constructed.
            if (opponent) {
                push.AtkUser = CountryWBUser{.UID = opponent->UID,
                                             .Nick = opponent->Nick,
                                             .Work = opponent->Work,
                                             .Level = opponent->Level,
                                             .Power = opponent->Power};
            }
            return Calls::Values(push);
        }
        case BattleMode::WorldBoss:
            if (const TeamFightSettlement& settle = server.State<Battles>().WorldBossOver(); settle)
                return settle(call, battle, overKind);
            return Calls::Values(Calls::OnWorldBossDungeonOver{.OverKind = overKind, .Awards = noAwards});
    }
    return {};
}

// The keys after the report's head are its mode's, which the checks read.
Message OnDunOver(const Calls::OnDunOver& report, Call& call) {
    Battles& battles = call.Server.State<Battles>();
    const ServerBattle* battle = battles.Of(call.From.UID);
    // The null test has to stand first, as the other comparisons read the battle. All three keys
    // must match, so a report for an earlier battle of the same role is refused.
    Require(battle != nullptr && report.WorldKey == battle->WorldKey && report.DunKey == battle->DunKey &&
                report.NetKey == battle->NetKey,
            kNoBattle);
    const int overKind = report.OverKind;
    // The range is tested before the kind is used: later steps compare it with 4, and the reach
    // check looks at its last digit.
    Require(overKind >= 1 && overKind <= 4, kWrongOverKind);
    // These three checks come before anything is counted, paid or pushed. A refused report changes
    // no record and leaves the battle under way.
    Require(IsSetupReturned(call, *battle), kAlteredSetup);
    RequireCheckData(call, *battle, overKind);
    RequireWithinReach(call, *battle, overKind);

    // The ladder's challenges and the boss's fights count on the growth road, won or not, but not one left.
    if (overKind != 4 && (battle->Mode == BattleMode::Ladder || battle->Mode == BattleMode::WorldBoss)) {
        // The count is saved before End, which may load, change and save the same role's record in
        // its turn.
        Player player(call.Server, call.From.UID);
        CountGrowth(*player, battle->Mode == BattleMode::Ladder ? Game::GrowthRoadTaskType::PVPTimes
                                                                : Game::GrowthRoadTaskType::WorldBossTimes);
        player.Save();
    }
    // A battle that the player left has no result to show.
    if (overKind != 4)
        call.From.PushAfterReply(InfoOf(battle->Mode).EndPush, EndPushOf(call.Server, *battle, overKind, call));
    // Taken only after EndPushOf has run, and sent behind the end push, so the client sees the
    // battle's result first.
    for (auto& [name, values] : battles.TakeAfterEnd()) call.From.PushAfterReply(name, values);
    // This must stay the last use of the battle: End erases the entry that `battle` points to. It
    // runs for a battle that was left as well.
    battles.End(call.From.UID);
    return Ok();
}

// That many of the population nearest to the role's level, none of them `except`.
std::vector<int> OpponentsFor(LocalServer& server, int uid, int count, const std::vector<int>& except) {
    // Asks for as many more players as there are exceptions, so that enough remain after those are
    // dropped: for 3 opponents and 2 mates it asks for 5. The result is shorter than `count` if
    // the population has too few. A role without a record is matched at level 1.
    const std::optional<PlayerRecord> record = server.State<Players>().Load(uid);
    const int level = record ? record->Level : 1;
    std::vector<int> uids;
    for (const OtherPlayer* player : server.State<Population>().Near(level, count + static_cast<int>(except.size()))) {
        if (std::ranges::find(except, player->UID) == except.end() && std::ssize(uids) < count)
            uids.push_back(player->UID);
    }
    return uids;
}

GameEventPVPTeam TeamOf(std::string id, int uid1, int uid2, int uid3) {
    return {.TeamID = std::move(id), .UID1 = uid1, .UID2 = uid2, .UID3 = uid3};
}

std::string StartBattleOf(LocalServer& server, int uid, BattleMode mode, std::optional<int> chosen);

std::string StartBattle(LocalServer& server, Arguments& arguments, BattleMode mode) {
    const int uid = arguments.Int();
    // StartBattleOf pushes to the role's session, so a role that is not online is turned away here
    // with a message for the console.
    if (!server.SessionOf(uid)) throw CommandError(fmt::format("role {} is not online", uid));
    // The second argument may be left out; StartBattleOf then chooses by itself. Its meaning
    // depends on the mode: an opponent's uid, or the boss's hit points in thousands.
    const std::optional<int> chosen = arguments.AtEnd() ? std::nullopt : std::optional(arguments.Int());
    return StartBattleOf(server, uid, mode, chosen);
}

// Builds the records that the mode's start push carries, then hands them to Battles::Start. The
// role must be online, as its session is used without a further check. The text returned names the
// push and the new battle's key.
std::string StartBattleOf(LocalServer& server, int uid, BattleMode mode, std::optional<int> chosen) {
    Session* session = server.SessionOf(uid);
    // For the modes with a single opponent: the chosen one, or else the nearest in level.
    const auto pick = [&] { return std::vector<int>{chosen.value_or(OpponentsFor(server, uid, 1, {}).at(0))}; };
    // Four random bytes make eight hex digits. The two teams of a team fight share them and differ
    // in the first letter: "A1f2e3d4c" and "D1f2e3d4c".
    const std::string fightId = platform::ToHex(platform::SecureRandomBytes(4));
    // The remainder keeps the tick count below 1,000,000,000, so it fits an int.
    const UserGameEventData event{.EventID = ToInt(mode == BattleMode::TeamFight ? kTeamFightEvent : kAdventureEvent),
                                  .ClnIKey = static_cast<int>(server.Now().Ticks() % 1'000'000'000)};
    KeyValues setup;
    std::vector<int> opponents;
    switch (mode) {
        case BattleMode::Adventure:
            setup = {{"EData", event}};
            break;
        case BattleMode::TeamFight: {
            // The mates are picked first and then excluded from the opponents, so the same member
            // of the population is not drawn for both sides.
            const std::vector<int> mates = OpponentsFor(server, uid, 2, {});
            const std::vector<int> others = OpponentsFor(server, uid, 3, mates);
            // A chosen player takes the first place only: with 77 chosen and 11, 12, 13 found, the
            // opponents are 77, 12 and 13.
            opponents = chosen ? std::vector<int>{*chosen, others[1], others[2]} : others;
            setup = {{"EData", event},
                     {"ATeam", TeamOf("A" + fightId, uid, mates[0], mates[1])},
                     {"DTeam", TeamOf("D" + fightId, opponents[0], opponents[1], opponents[2])}};
            // Added only after the setup has been built from the first three entries. The battle's
            // list then holds the opponents in front and the mates behind them.
            opponents.insert(opponents.end(), mates.begin(), mates.end());
            break;
        }
        case BattleMode::Ladder:
            opponents = pick();
            // Type 1 is sent along and returns unchanged in the result that EndPushOf builds.
            setup = {{"LData", LadderDungeonData{.ChallengeUID = uid, .OpponentUID = opponents[0], .Type = 1}}};
            break;
        case BattleMode::TradeRun: {
            const std::vector<int> mates = OpponentsFor(server, uid, 2, {});
            // Picked as in the team fight: the mates are left out, and a chosen player replaces
            // the first opponent.
            const std::vector<int> others = OpponentsFor(server, uid, 3, mates);
            opponents = chosen ? std::vector<int>{*chosen, others[1], others[2]} : others;
            setup = {{"DunData", CountryFightBUSI{.ChallengeUID = uid,
                                                  .Teammate1UID = mates[0],
                                                  .Teammate2UID = mates[1],
                                                  .OpponentUID = opponents[0],
                                                  .OpponentTeammate1UID = opponents[1],
                                                  .OpponentTeammate2UID = opponents[2],
                                                  .FightID = fightId}}};
            // The mates go behind the three opponents, after the setup has read those by their
            // places.
            opponents.insert(opponents.end(), mates.begin(), mates.end());
            break;
        }
        case BattleMode::EmpireWar:
            opponents = pick();
            setup = {
                {"DunData", CountryFightWar{.ChallengeUID = uid, .OpponentUID = opponents[0], .FightID = fightId}}};
            break;
        case BattleMode::WorldBoss: {
            // A new boss of that many thousand hit points, which may be more than a fighter can hold; otherwise
            // today's, called up anew when it has fallen or gone.
            WorldBosses& bosses = server.State<WorldBosses>();
            // The boss is shared by all roles, so a battle normally joins the one that is there
            // instead of making its own.
            std::optional<WorldBossData> boss = bosses.Today(server.Now());
            if (chosen) {
                // At least one thousand, whatever was typed: 0 or -5 gives 1,000 and 250 gives
                // 250,000. The product is formed in 64 bits, so 3,000,000 gives 3,000,000,000
                // without overflow.
                boss = bosses.Renew(server.Now(), std::max<std::int64_t>(*chosen, 1) * 1000);
            } else if (!boss || boss->Status != WorldBossData::STATUS_ALIVE) {
                boss = bosses.Renew(server.Now());
            }
            // Counted at the start of the fight and under the key of the boss just settled on,
            // which may be a renewed one.
            bosses.CountFight(boss->BOSSKey, uid);
            // The setup holds a copy of the boss as it is now. The report must bring this copy
            // back, and the reach check builds its boss from it.
            setup = {{"WBDD", WorldBossOpenDungeonData{.BossKey = boss->BOSSKey,
                                                       .NPCID = boss->NPCID,
                                                       .CurHP = boss->CurHP,
                                                       .TolHP = boss->TolHP,
                                                       .EventID = boss->EventID,
                                                       .DmgAwards = boss->DmgAwards,
                                                       .RandomInt = static_cast<int>(server.Now().Ticks() % 100'000)}}};
            break;
        }
    }
    // The setup is given away here, while the opponents are copied. For an adventure and a boss
    // that list is empty.
    const ServerBattle& battle = server.State<Battles>().Start(*session, mode, std::move(setup), opponents);
    return fmt::format("{} {}", InfoOf(mode).StartPush, battle.DunKey);
}

// Ties the two calls of a battle to their handlers and gives the console one command for each
// mode, such as "team UID [OPPONENT]".
const Feature kBattles([](LocalServer& server) {
    OnCell<Calls::OnGetMyFightData>(server, OnGetMyFightData);
    OnCell<Calls::OnDunOver>(server, OnDunOver);
    for (const BattleModeInfo& info : kModes) {
        // Copied into a local so that the command's handler holds the mode itself; it runs long
        // after this loop has ended.
        const BattleMode mode = info.Mode;
        const bool isBoss = mode == BattleMode::WorldBoss;
        server.Command(
            fmt::format("{} UID [{}]", info.Word, isBoss ? "KHP" : "OPPONENT"),
            isBoss
                ? "starts a world-boss battle of an online role; KHP is the boss's hit points in thousands"
                : fmt::format("starts a {} battle of an online role, against the population or that player", info.Word),
            [&server, mode](Arguments& arguments) { return StartBattle(server, arguments, mode); });
    }
});

}  // namespace

// `at` throws for a value outside the table instead of reading past its end.
const BattleModeInfo& InfoOf(BattleMode mode) { return kModes.at(static_cast<std::size_t>(mode)); }

// The way in for other features, which skips the console's test: the caller has to make sure that
// the role is online.
std::string StartBattleFor(LocalServer& server, int uid, BattleMode mode, std::optional<int> chosen) {
    return StartBattleOf(server, uid, mode, chosen);
}

// Returns those of the reported drops that the battle's monsters could have given. Drops that do
// not fit are left out without refusing the report, and the list comes back empty if the battle
// has no event or the drops together would need too many rolls.
std::vector<DropResult> LootOf(const Call& call, const ServerBattle& battle) {
    const auto event = battle.SetupValue("EData").Get<UserGameEventData>();
    if (!event) return {};
    // How many of each monster the event placed and no listed kill has used up yet. Groups with
    // the same NPC are added together.
    std::map<int, int> unkilled;
    event->GetAllMonster([&unkilled](int, int npcid, int, int count) { unkilled[npcid] += count; });

    // What the drop rows of the monsters killed give at most: each result summed over all kills, the most that one
    // roll of a row gives of it, and how many results the rows roll in all.
    std::vector<DropResult> most;
    std::map<std::pair<DropKind, int>, int> mostOfOneRoll;
    int rolls = 0;
    const std::vector<int> kills = call.Get<std::vector<int>>("KillNPC");
    // The list is read two numbers at a time, the first being the NPC. An odd number left at the
    // end is ignored.
    for (std::size_t i = 0; i + 1 < kills.size(); i += 2) {
        const auto left = unkilled.find(kills[i]);
        // A kill counts only while one of that monster is left: if the event placed two and the
        // report lists three, the third adds neither drops nor rolls.
        if (left == unkilled.end() || left->second == 0) continue;
        --left->second;
        const std::string rows = TableDef::GetTableString(TableDef::NPC, kills[i], TABNPC::Drops);
        for (const std::string& row : platform::Split(rows, "|", platform::EmptyPieces::Drop)) {
            const DropStaticInfo& drop = DropStaticInfo::Get(ToInt(row));
            std::vector<DropResult> possible;
            drop.ExportAllToDropList(possible);
            for (const DropResult& result : possible) {
                // A new entry starts at 0, so the first result sets it. Larger counts from other
                // rows or monsters raise it, and it is not summed, unlike `most`.
                int& one = mostOfOneRoll[{result.Kind, result.ID}];
                one = std::max(one, result.Count);
            }
            most.insert(most.end(), possible.begin(), possible.end());
            // A row rolls at least once, but no more often than it has entries: a MaxCount of 0
            // with four entries adds 1, a MaxCount of 5 with three entries adds 3, and an empty
            // row adds nothing.
            rolls += std::min<int>(std::max(drop.MaxCount, 1), std::ssize(drop.List));
        }
    }
    DropResult::CombineSameData(most);

    std::vector<DropResult> drops = DropResult::BytesToList(call.Get<platform::Bytes>("DropList"));
    // Merged before they are compared, so that the limit holds for the sum of a result listed
    // several times.
    DropResult::CombineSameData(drops);
    // Each result is held against its own limit first; whether all of them could have come
    // together is tested further down.
    std::erase_if(drops, [&most](const DropResult& drop) {
        const auto match =
            std::ranges::find_if(most, [&](const DropResult& m) { return DropResult::IsSameKind(m, drop); });
        // These three kinds are not handed out as loot, even where a monster's rows list them.
        const bool givable =
            drop.Kind != DropKind::DropGroup && drop.Kind != DropKind::ShopTab && drop.Kind != DropKind::SuitTab;
        // The test for a missing match has to come before its count is read.
        return !givable || drop.Count < 1 || match == most.end() || drop.Count > match->Count;
    });
    int needed = 0;
    for (const DropResult& drop : drops) {
        // At least 1, because the next line divides by it; a result without an entry in the map
        // would give 0.
        const int one = std::max(mostOfOneRoll[{drop.Kind, drop.ID}], 1);
        // Rounded up to whole rolls: 7 of a result that gives at most 3 a roll need (7 + 2) / 3 =
        // 3 rolls.
        needed += (drop.Count + one - 1) / one;
    }
    // Each result may be within its limit while all of them together are not: with two rolls in
    // all, three different results cannot have dropped. The whole list is then given up, since
    // nothing tells which of them is wrong.
    if (needed > rolls) return {};
    return drops;
}

// Gives the first value of that name, or an empty Value if the setup has none. Callers then find
// no record in it and use a default or skip the step.
Value ServerBattle::SetupValue(std::string_view key) const {
    for (const auto& [name, value] : Setup) {
        if (name == key) return value;
    }
    return {};
}

const ServerBattle& Battles::Start(Session& session, BattleMode mode, KeyValues setup, std::vector<int> opponents,
                                   std::optional<int> eventDungeon, std::string worldKey, bool afterReply) {
    // An event dungeon of 0 still marks the battle as coming from an event, but it is fought in
    // the mode's own dungeon. Without one, the same dungeon is used and FromEvent stays false.
    const BattleModeInfo& info = InfoOf(mode);
    // A caller may bring a world key of its own; otherwise it is a "W" with eight random hex
    // digits.
    if (worldKey.empty()) worldKey = "W" + platform::ToHex(platform::SecureRandomBytes(4));
    // "_0_" keeps the battle's attribute statistics off.
    ServerBattle battle{.Mode = mode,
                        .UID = session.UID,
                        .DunID = eventDungeon.value_or(0) != 0 ? *eventDungeon : ToInt(info.Dungeon),
                        .WorldKey = std::move(worldKey),
                        .DunKey = fmt::format("{}_0_{}", info.Word, platform::ToHex(platform::SecureRandomBytes(8))),
                        .NetKey = mNextNetKey++,
                        .Setup = std::move(setup),
                        .Opponents = std::move(opponents),
                        .FromEvent = eventDungeon.has_value(),
                        .Started = mServer.ForwardNow()};
    // Every start push begins with the same keys; which push it is, the mode tells.
    KeyValues push = Calls::Values(Calls::OnEventDungeon{
        .DunID = battle.DunID, .WorldKey = battle.WorldKey, .DunKey = battle.DunKey, .NetKey = battle.NetKey});
    // The mode's records follow the four common keys. They are copied, because the battle keeps
    // its setup for checking the report.
    push.insert(push.end(), battle.Setup.begin(), battle.Setup.end());
    // A battle from an event, or one started with `afterReply`, is begun while a call is being
    // answered, so its push waits until the reply has gone out.
    if (battle.FromEvent || afterReply) {
        session.PushAfterReply(info.StartPush, push);
    } else {
        session.Push(info.StartPush, push);
    }
    // A role has one battle at a time, and a new one replaces the old. The old battle's Paid set
    // goes with it while the record's Unspent list stays as it is, so prices paid for a battle
    // that never ended become owed again.
    return mBattles.insert_or_assign(session.UID, std::move(battle)).first->second;
}

// Null if the role has no battle. The pointer leads into the map, so it must not be used after End
// for that uid.
const ServerBattle* Battles::Of(int uid) const {
    const auto found = mBattles.find(uid);
    return found == mBattles.end() ? nullptr : &found->second;
}

// Removes the battle and strikes the prices paid for it from the role's Unspent list, as they have
// now bought a battle that came to its end. Calling it for a role without a battle does nothing.
void Battles::End(int uid) {
    const auto ended = mBattles.find(uid);
    if (ended == mBattles.end()) return;
    // Moved out first, since erasing the entry destroys the set.
    const std::set<std::string> paid = std::move(ended->second.Paid);
    mBattles.erase(ended);
    // Without prices the record is neither loaded nor saved.
    if (paid.empty()) return;
    Players& players = mServer.State<Players>();
    std::optional<PlayerRecord> record = players.LoadSaved(uid);
    if (!record) return;
    std::erase_if(record->Adventure.Unspent, [&paid](const std::string& price) { return paid.contains(price); });
    players.Save(uid, *record);
}

// Whether the role has paid this price without getting a finished battle for it. While the battle
// it paid for runs, the answer is no; with `beforeAStart` it is yes, because the start about to
// happen replaces that battle.
bool Battles::Owes(const PlayerRecord& record, int uid, const std::string& price, bool beforeAStart) const {
    if (std::ranges::find(record.Adventure.Unspent, price) == record.Adventure.Unspent.end()) return false;
    // The battle under way's own prices are not owed until another start replaces it.
    const ServerBattle* running = Of(uid);
    return beforeAStart || !running || !running->Paid.contains(price);
}

// Notes the price both on the running battle and in the record, where it outlasts the battle. The
// record is only changed, not saved, so that is left to the caller. Without a running battle
// nothing is noted.
void Battles::NotePaid(PlayerRecord& record, int uid, const std::string& price) {
    const auto running = mBattles.find(uid);
    if (running == mBattles.end()) return;
    running->second.Paid.insert(price);
    std::vector<std::string>& unspent = record.Adventure.Unspent;
    // Unspent is kept sorted and free of duplicates. The binary search depends on that order, and
    // End's removal does not disturb it.
    if (const auto at = std::ranges::lower_bound(unspent, price); at == unspent.end() || *at != price)
        unspent.insert(at, price);
}

}  // namespace QZ::Server
