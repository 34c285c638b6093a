// How much a report may claim: the role's side, built by the battle library from the attributes that the server keeps,
// against the opponents that the battle set, over the time that the server saw the battle last.
#include "battle/BattleReach.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "battle/actors/DungeonFightPet.h"
#include "battle/actors/DungeonNPC.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/dungeon/DungeonNPCMaker.h"
#include "battle/modes/GameDungeonWorldBoss.h"
#include "battle/records/DungeonSetupRecords.h"
#include "player/records/CountryFightRecords.h"
#include "player/records/GameEventPVPTeam.h"
#include "player/records/LadderFightRecords.h"
#include "player/records/UserGameEventData.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Battles.h"
#include "server/handlers/Population.h"
#include "server/state/Players.h"
#include "server/state/RoleAttributes.h"
#include "server/state/Roles.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The end kind of a won battle, compared with the last digit of the reported kind: 3 and 13 both
// count as won, 4 does not.
constexpr int kWon = 3;

// Every fighter gets a key of its own; a battle's six slots need no more than these.
std::string KeyOf(char camp, int n) { return fmt::format("{}R{:04}", camp, n); }

// A role as its battles build it: its heroine from its saved state, and its fighting pets when `pets` is set.
ActorList RoleFighters(LocalServer& server, int uid, char camp, int& n, bool pets) {
    const std::optional<Role> role = server.State<Roles>().Find(uid);
    std::optional<PlayerRecord> record = server.State<Players>().Load(uid);
    // A role without a saved state or record gives an empty list, so it adds no fighter and uses
    // up no key.
    if (!role || !record) return {};
    UserMyData data = FightingRecord(*record, role->Kind, pets);
    data.UID = uid;
    const DungeonRoleData who{
        .UID = uid, .Nick = role->Nick, .PotencyData = std::make_shared<UserPotencyData>(record->Potency)};
    // `n` is the caller's counter, so keys run on from fighter to fighter: starting at 0 in camp
    // A, the heroine is AR0000 and her first pet AR0001.
    const auto player = std::make_shared<DungeonPlayer>(&who, &data, KeyOf(camp, n++));
    player->OnBirth();
    ActorList fighters{player};
    // Pets are built from the player, so she has to exist first. An empty pet place is passed over
    // and leaves no gap in the keys.
    for (const std::optional<FightPetItem>& pet : {data.FPet1, data.FPet2}) {
        if (!pet) continue;
        const auto fighter = std::make_shared<DungeonFightPet>(player, *pet, KeyOf(camp, n++));
        fighter->OnBirth();
        fighters.push_back(fighter);
    }
    return fighters;
}

// Another player: one of the population, from its profile, or a role.
ActorList PlayerFighters(LocalServer& server, int uid, char camp, int& n) {
    if (const OtherPlayer* other = server.State<Population>().Find(uid))
        return {std::make_shared<BattleReach::StandIn>(KeyOf(camp, n++), other->Attr, other->Skills, other->Work)};
    // Another role comes without its fighting pets; only the role that reports brings them,
    // through SidesOf.
    return RoleFighters(server, uid, camp, n, false);
}

// Keeps the order of `uids`. A uid of 0 is a place that nobody holds, and an unknown role adds
// nothing either, so the list can be shorter than `uids`.
ActorList PlayersOf(LocalServer& server, const std::vector<int>& uids, char camp, int& n) {
    ActorList fighters;
    for (const int uid : uids) {
        if (uid == 0) continue;
        for (const ActorPtr& fighter : PlayerFighters(server, uid, camp, n)) fighters.push_back(fighter);
    }
    return fighters;
}

// The sum is kept in 64 bits: three opponents of 1,500,000,000 hit points make 4,500,000,000,
// which 32 bits cannot hold.
std::int64_t TotalHP(const ActorList& opponents) {
    std::int64_t hp = 0;
    for (const ActorPtr& fighter : opponents) hp += fighter->MaxHP();
    return hp;
}

struct Sides {
    ActorList Own;
    ActorList Opponents;
};

// The role's side and its opponents, as the battle of each mode places them.
Sides SidesOf(LocalServer& server, const ServerBattle& battle) {
    Sides sides;
    // One counter serves both camps. In a ladder battle whose role has no pets, the role is AR0000
    // and its opponent BR0001.
    int n = 0;
    sides.Own = RoleFighters(server, battle.UID, 'A', n, true);
    const auto add = [&](ActorList& to, const ActorList& more) { to.insert(to.end(), more.begin(), more.end()); };
    switch (battle.Mode) {
        case BattleMode::Adventure: {
            const auto event = battle.SetupValue("EData").Get<UserGameEventData>();
            // Without the event there are no monsters or helpers to place, and the role stands
            // alone.
            if (!event) break;
            add(sides.Own, PlayersOf(server, {event->LeftUID, event->RightUID}, 'A', n));
            // Each monster becomes a fighter of its own: an entry with a count of 3 adds three
            // NPCs of the same id and level under three keys.
            event->GetAllMonster([&](int, int npcid, int appendlv, int count) {
                for (int i = 0; i < count; ++i) {
                    const auto npc =
                        std::make_shared<DungeonNPC>(npcid, KeyOf('B', n++), DungeonNPCMaker::LevelOf(npcid, appendlv));
                    npc->OnBirth();
                    sides.Opponents.push_back(npc);
                }
            });
            break;
        }
        case BattleMode::TeamFight: {
            const auto own = battle.SetupValue("ATeam").Get<GameEventPVPTeam>().value_or(GameEventPVPTeam());
            const auto other = battle.SetupValue("DTeam").Get<GameEventPVPTeam>().value_or(GameEventPVPTeam());
            std::vector<int> mates;
            // The role is already on its side with its pets, so its own uid is left out here;
            // otherwise it would stand there twice.
            for (const int uid : {own.UID1, own.UID2, own.UID3}) {
                if (uid != battle.UID) mates.push_back(uid);
            }
            add(sides.Own, PlayersOf(server, mates, 'A', n));
            sides.Opponents = PlayersOf(server, {other.UID1, other.UID2, other.UID3}, 'B', n);
            break;
        }
        case BattleMode::TradeRun: {
            const auto run = battle.SetupValue("DunData").Get<CountryFightBUSI>().value_or(CountryFightBUSI());
            add(sides.Own, PlayersOf(server, {run.Teammate1UID, run.Teammate2UID}, 'A', n));
            sides.Opponents =
                PlayersOf(server, {run.OpponentUID, run.OpponentTeammate1UID, run.OpponentTeammate2UID}, 'B', n);
            break;
        }
        case BattleMode::Ladder: {
            const auto ladder = battle.SetupValue("LData").Get<LadderDungeonData>().value_or(LadderDungeonData());
            sides.Opponents = PlayersOf(server, {ladder.OpponentUID}, 'B', n);
            break;
        }
        case BattleMode::EmpireWar: {
            const auto war = battle.SetupValue("DunData").Get<CountryFightWar>().value_or(CountryFightWar());
            sides.Opponents = PlayersOf(server, {war.OpponentUID}, 'B', n);
            break;
        }
        case BattleMode::WorldBoss: {
            const auto boss = battle.SetupValue("WBDD").Get<WorldBossOpenDungeonData>();
            if (!boss) break;
            // The hit points are those in the battle's setup, not the boss's present ones, so what
            // others have done to it since the start does not change this judgement.
            const auto npc = std::make_shared<DungeonNPCWorldBoss>(
                boss->NPCID, KeyOf('B', n++), GameDungeonWorldBoss::SaturatedHP(boss->CurHP),
                GameDungeonWorldBoss::SaturatedHP(boss->TolHP),
                TableDef::GetTableInt(TableDef::NPC, boss->NPCID, TABNPC::Level));
            npc->OnBirth();
            sides.Opponents.push_back(npc);
            break;
        }
    }
    return sides;
}

}  // namespace

void RequireWithinReach(const Call& call, const ServerBattle& battle, int overKind) {
    // A boss's damage is judged whatever the end kind; in the other modes a battle that was not
    // won claims nothing and returns early.
    const bool boss = battle.Mode == BattleMode::WorldBoss;
    // Only a win and a boss's damage give anything.
    if (!boss && overKind % 10 != kWon) return;
    // No battle ends at a time limit, so no limit bounds how long it may have lasted.
    const auto lasted =
        std::chrono::duration_cast<std::chrono::milliseconds>(call.Server.ForwardNow() - battle.Started);
    const Sides sides = SidesOf(call.Server, battle);
    // A boss stands alone. The other modes are reckoned with a full camp of CampSlotCount, however
    // many opponents SidesOf placed.
    BattleReach::Target target{.Model = BattleReach::ModelOf(sides.Opponents), .Count = boss ? 1 : CampSlotCount};
    if (boss && !sides.Opponents.empty()) {
        // The cast relies on SidesOf, whose WorldBoss case places nothing but a
        // DungeonNPCWorldBoss. Another type of boss there would need this line changed too.
        const auto& npc = static_cast<const DungeonNPCWorldBoss&>(*sides.Opponents.front());
        // One hit counts for no more than this share of the boss's full hit points: a rate of 0.25
        // on 40,000 gives a cap of 10,000.
        target.OneHitCap = static_cast<int>(npc.MaxAcceptDamageRate() * static_cast<float>(target.Model->MaxHP()));
    }
    const std::int64_t most =
        BattleReach::MostDamage(sides.Own, sides.Opponents, target, BattleReach::MostBattleTime(lasted));
    // The boss's report states its damage itself. A win elsewhere claims that all opponents fell,
    // which takes at least the sum of their hit points.
    const std::int64_t claimed = boss ? call.Get<int>("TolDmg") : TotalHP(sides.Opponents);
    // A claim that equals the limit still passes.
    Require(claimed <= most, kAlteredCheckData);
}

}  // namespace QZ::Server
