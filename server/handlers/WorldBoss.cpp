// The world boss of the empire service: what it is, its hit points, the fight's entry, which takes one of the day's
// attempts, and the fight's end, which counts the damage that the report claims (the battle's reach has bounded it)
// and gives the drop of the highest damage stage reached.
#include <fmt/format.h>

#include "battle/records/DungeonSetupRecords.h"
#include "foundation/records/MemoryStreamEx.h"
#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "protocol/Battles.h"
#include "protocol/Empires.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Battles.h"
#include "server/handlers/Empires.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/WorldBosses.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Server {
namespace {

using namespace Game;
using Enter = Calls::OnEnterWorldBoss;

constexpr char kAttempts[] = "世界BOSS_单人次数";
constexpr int kDefaultAttempts = 5;
constexpr char kDungeon[] = "世界BOSS_dd7u7";

// The limit is read from the tables at each call. A value of zero or less counts as unset, so a
// setting of 0 still gives kDefaultAttempts, 5 fights, and not none.
int Attempts() {
    const int attempts = Tables().GetParameter<int>(kAttempts);
    return attempts > 0 ? attempts : kDefaultAttempts;
}

// Damage is counted in 64 bits but sent in int fields. A total of 3,000,000,000 becomes
// 2,147,483,647 and a negative one 0, where a bare cast would wrap into a wrong figure.
int Capped(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT32_MAX)); }

// Builds the player's own record from the stored totals at the moment of the call, so a caller
// that has just added damage must do that first. Only the copy sent out is capped, not the stored
// sum.
WorldBossMyData MineOf(WorldBosses& bosses, const std::string& bossKey, int uid) {
    return {.UID = uid,
            .TolDmg = Capped(bosses.DamageOf(bossKey, uid)),
            .Count = bosses.FightsOf(bossKey, uid),
            .BossKey = bossKey};
}

Message OnGetBossInfo(const Calls::OnGetBossInfo&, Call& call) {
    WorldBosses& bosses = call.Server.State<WorldBosses>();
    const std::optional<WorldBossData> boss = bosses.Today(call.Server.Now());
    // The lines below dereference the boss, so this check has to stay ahead of them.
    Require(boss.has_value(), Enter::kNoBoss);
    return Ok(Calls::BossInfoReply{.BossData = boss,
                                   .MyRank = bosses.RankOf(boss->BOSSKey, call.From.UID),
                                   .MyData = MineOf(bosses, boss->BOSSKey, call.From.UID),
                                   .RankDic = QZBase::MemoryStreamIntDic::FromIMSList(bosses.Ranking(boss->BOSSKey))});
}

Message OnGetBossHP(const Calls::OnGetBossHP& request, Call& call) {
    const std::optional<WorldBossData> boss = call.Server.State<WorldBosses>().Today(call.Server.Now());
    // A client that still holds the group of an earlier boss gets the no-boss error here, not the
    // hit points of a different boss. The presence test comes first because the comparison reads
    // through the optional.
    Require(boss && boss->GroupID == *request.GID, Enter::kNoBoss);
    return Ok(Calls::OnGetBossHP::Reply{.HP = boss->CurHP});
}

// The battle gets the boss as it stands; the attempt is spent at the entry, whatever the fight's end, also when a new
// entry replaces a battle that was never reported.
Message OnEnterWorldBoss(const Enter&, Call& call, Player& player) {
    WorldBosses& bosses = call.Server.State<WorldBosses>();
    const std::optional<WorldBossData> boss = bosses.Today(call.Server.Now());
    Require(boss.has_value(), Enter::kNoBoss);
    // The order picks the error: a dead boss is reported as killed, and any other status that is
    // not alive as gone. With the two checks swapped, a dead boss would be reported as gone and
    // kBossKilled never sent.
    Require(boss->Status != WorldBossData::STATUS_DIE, Enter::kBossKilled);
    Require(boss->Status == WorldBossData::STATUS_ALIVE, Enter::kBossGone);
    // With a limit of 5, a player with 4 counted fights passes and this entry becomes the fifth;
    // the next one is refused. Counts belong to a boss key, so a boss with a new key starts them
    // again.
    Require(bosses.FightsOf(boss->BOSSKey, player.UID()) < Attempts(), Enter::kNoAttempts);
    // Counted after all the checks, so a refused entry costs nothing.
    bosses.CountFight(boss->BOSSKey, player.UID());
    // The battle carries a copy of the boss's key and award parameter. SettleWorldBoss works from
    // this copy and does not ask for today's boss, so a fight counts for the boss that it was
    // entered against.
    const WorldBossOpenDungeonData setup{.BossKey = boss->BOSSKey,
                                         .NPCID = boss->NPCID,
                                         .CurHP = boss->CurHP,
                                         .TolHP = boss->TolHP,
                                         .EventID = boss->EventID,
                                         .DmgAwards = boss->DmgAwards,
                                         .RandomInt = QZBase::QZRandom::NextInt(100'000)};
    // The name WBDD must stay the same as the one that SettleWorldBoss reads, or the settlement
    // finds no setup and gives neither damage nor awards.
    call.Server.State<Battles>().Start(call.From, BattleMode::WorldBoss, {{"WBDD", setup}}, {},
                                       QZBase::StringEx::ToInt(kDungeon));
    return Ok();
}

// The drop of the highest stage that the fight's damage reached.
std::vector<DropResult> StageDrops(const std::string& parameter, std::int64_t damage) {
    const auto stages = Tables().GetParameter<SqlTabParameterDataTypeDmgAward::Value>(parameter);
    if (!stages) return {};
    // Keeps the highest threshold that the damage reaches, so the stages may be listed in any
    // order. With stages at 100, 500 and 1000, damage of 700 picks 500, exactly 500 picks it too,
    // and 50 picks none. Of two equal thresholds the first listed wins. The pointer looks into
    // `stages`, which therefore has to live until the roll.
    const DmgAwardVO* reached = nullptr;
    for (const DmgAwardVO& stage : *stages) {
        if (damage >= stage.Dmg && (!reached || stage.Dmg > reached->Dmg)) reached = &stage;
    }
    return reached ? RollDrop(reached->AwardSys) : std::vector<DropResult>{};
}

// Runs when a world boss battle is reported over. It books the damage first, then rolls the drops,
// and reads the player's total and rank last, so that the reply already includes this fight.
KeyValues SettleWorldBoss(Call& call, const ServerBattle& battle, int overKind) {
    WorldBosses& bosses = call.Server.State<WorldBosses>();
    const auto setup = battle.SetupValue("WBDD").Get<WorldBossOpenDungeonData>();
    // A battle without a readable setup leaves the key empty. Damage is then 0 and nothing is
    // granted, yet the reply is still built.
    const std::string bossKey = setup ? setup->BossKey : "";
    // A boss that fell or went meanwhile takes no more.
    const std::int64_t damage = bossKey.empty() ? 0 : bosses.Strike(bossKey, battle.UID, call.Get<int>("TolDmg"));
    AwardResultData awards;
    // The stage is chosen by what Strike returned for this one fight, not by the claimed figure or
    // the player's total over several fights.
    if (damage > 0 && setup) {
        Player player(call.Server, battle.UID);
        const std::vector<DropResult> drops = StageDrops(setup->DmgAwards, damage);
        awards = Grant(call.Server, player, drops);
        // Saving follows the grant, so that the drops are part of what is written.
        player.Save();
    }
    const WorldBossMyData mine = MineOf(bosses, bossKey, battle.UID);
    // Damage is this fight's share and TolDamage the sum over the player's fights against this
    // boss, both capped to int.
    return Calls::Values(Calls::OnWorldBossDungeonOver{.OverKind = overKind,
                                                       .Rank = bosses.RankOf(bossKey, battle.UID),
                                                       .Damage = Capped(damage),
                                                       .TolDamage = mine.TolDmg,
                                                       .Awards = awards,
                                                       .MyDB = mine});
}

const Feature kWorldBoss([](LocalServer& server) {
    server.State<Players>();
    server.State<WorldBosses>();
    OnCountryCall<Calls::OnGetBossInfo>(server, OnGetBossInfo);
    OnCountryCall<Calls::OnGetBossHP>(server, OnGetBossHP);
    OnPlayerCell<Enter>(server, OnEnterWorldBoss);
    // Ties the end of a battle to SettleWorldBoss; the entry handler above only starts the battle
    // and never waits for its result.
    server.State<Battles>().OnWorldBossOver(SettleWorldBoss);
    server.Command("world-boss [open [KHP]|close]", "shows today's world boss, calls up a new one or ends it",
                   [&server](Arguments& arguments) {
                       WorldBosses& bosses = server.State<WorldBosses>();
                       if (!arguments.AtEnd()) {
                           const std::string word = arguments.Word();
                           if (word == "open") {
                               // The operator types thousands: `open 250` asks for 250,000 hit
                               // points. The number is widened before the multiplication, since
                               // 3,000,000 thousands would overflow an int. Without a number, 0 is
                               // passed on.
                               const std::int64_t hp = arguments.AtEnd() ? 0 : std::int64_t{arguments.Int()} * 1000;
                               bosses.Renew(server.Now(), hp);
                           } else if (word == "close") {
                               bosses.Close(server.Now());
                           } else {
                               arguments.Reject();
                           }
                       }
                       // Read after the command has acted, so the printed line shows the new
                       // state. With no word at all, the command only prints.
                       const std::optional<WorldBossData> boss = bosses.Today(server.Now());
                       return fmt::format("boss {} status {} hp {}/{} from {}", boss->BOSSKey, boss->Status,
                                          boss->CurHP, boss->TolHP, boss->StartTime);
                   });
});

}  // namespace

// Unlike the console command, this passes no hit points and leaves them to Renew's default.
void OpenWorldBoss(LocalServer& server) { server.State<WorldBosses>().Renew(server.Now()); }

void CloseWorldBoss(LocalServer& server) { server.State<WorldBosses>().Close(server.Now()); }

bool WorldBossStands(LocalServer& server) { return server.State<WorldBosses>().Stands(server.Now()); }

}  // namespace QZ::Server
