// The empire war. The server holds the one war, the roles that signed up for it, every side's morale, the fights'
// logs and the awards; the client only shows them. The defenders whom a role may challenge are the signed-up roles of
// the enemy empire and the players of the population who belong to it; a challenge is a battle, and its report
// settles the score.
#include "server/handlers/Wars.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

#include "foundation/util/StringEx.h"
#include "protocol/Battles.h"
#include "protocol/Empires.h"
#include "protocol/Rewards.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Battles.h"
#include "server/handlers/Empires.h"
#include "server/handlers/Population.h"
#include "server/state/Empires.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
using QZBase::DateTime;
using QZBase::StringEx::ToInt;

// Dates go into the record as text of whole seconds, so any fraction of a second in the clock is
// dropped.
constexpr std::string_view kDateFormat = "yyyy-MM-dd HH:mm:ss";
constexpr int kSignUpPowerKey = 245141965;
// Takes the place of a negative parameter only; a parameter of 0 stands and asks for no power at
// all.
constexpr int kDefaultSignUpPower = 300000;
// A lost fight costs this much morale; at none, morale comes back whole after the wait.
constexpr int kMoraleLoss = 35;
constexpr int kRecoverySeconds = 300;
// Counted in Fighter::AtkCount, which FighterOf clears when the date changes.
constexpr int kChallengesPerDay = 10;
constexpr int kTargetsPerPage = 8;
constexpr int kLogPage = 10;
constexpr int kRankShown = 50;
constexpr int kRefreshSeconds = 10;
// Compared with the last decimal digit of a report's kind: 3 and 13 are both wins, 12 is not.
constexpr int kWon = 3;
// Moves the war on when nobody calls; several handlers also step it themselves, so they need not
// wait for the pulse.
constexpr auto kPulse = std::chrono::seconds(15);
// By rank, from rank 1 at index 0.
const std::vector<int> kDefaultMorale = {100, 110, 120, 135, 150};

// A parameter of 0 counts as not set, so a table cannot switch one of these values off with 0; a
// negative value passes through.
int ParameterOr(std::string_view name, int fallback) {
    const int value = Tables().GetParameter<int>(name);
    return value == 0 ? fallback : value;
}

// A list of fewer than five entries is replaced whole by the default, not filled up. With the
// default, rank 3 gives 120. A rank outside the list gives 0, and a fighter with no morale can
// neither challenge nor be challenged.
int MaxMorale(int rank) {
    std::vector<int> list = Tables().GetParameter<std::vector<int>>("帝国_战争_初始士气").value_or(std::vector<int>());
    if (list.size() < 5) list = kDefaultMorale;
    return rank >= 1 && rank <= std::ssize(list) ? list[rank - 1] : 0;
}

// One fighter's state in the current war, for signed-up roles and players of the population alike.
// FighterOf creates it on first use, so an entry does not mean that its owner has fought. AtkCount
// and Challenged belong to Day; the rest lasts until the war is reset or replaced.
struct Fighter {
    int Morale = 0;
    // Has a meaning only while Morale is 0.
    DateTime Recovers;
    // Counts fights lost as the defender. Fights lost as the attacker are counted in the signed-up
    // role's CountryWWUser.
    int LoseCount = 0;
    int AtkWins = 0;
    int DefWins = 0;
    std::set<int> Challenged;
    int AtkCount = 0;
    // Empty in a new fighter, so the first FighterOf call stamps it with the current date.
    std::string Day;
    // What the fighter's wins have scored in this war.
    int Score = 0;
};

// The maps are keyed by UID, apart from Challenges, which is keyed by FightID. CloseWar changes
// the step and the record but leaves the maps, so logs and results can still be read until
// ReadyWar puts a new War in place.
struct War {
    WarStep Step = WarStep::None;
    CountryWar Record;
    std::map<int, CountryWWUser> Signed;
    // Functions hold references to several fighters while FighterOf adds others. That works
    // because inserting into a std::map leaves references to its other elements valid; a container
    // that moves its elements would break them.
    std::map<int, Fighter> Fighters;
    std::map<int, std::vector<CountryWarFightLog>> Defences;
    std::map<int, std::vector<CountryWarFightResultInfo>> Results;
    std::map<int, DateTime> NextRefresh;
    // The battles that challenges started, which their reports settle, with the key of their fight in the world.
    std::map<std::string, int> Challenges;
    // Numbers both the challenges' FightIDs and the entries of the defence logs, so the IDs within
    // one log rise but may have gaps. It starts at 1, which leaves 0 free to mean "from the
    // newest" in FightLog.
    int NextLog = 1;
    // Carried over by ReadyWar, so that each war gets its own WarKey and a FightID from an earlier
    // war cannot match a challenge of a later one.
    int NextWar = 1;
};

// The awards of the last war, with the contribution that each adds; kept until collected.
struct WarAwards {
    // The second of the pair is the contribution, worked out in CloseWar and granted in
    // CollectAward.
    std::map<int, std::pair<CountryWarAward, int>> ByRole;
};

War& TheWar(LocalServer& server) { return server.State<War>(); }

// Players of the population are asked for first, because their empire comes from PopulationEmpire
// and not from EmpireOf.
int EmpireOfAny(LocalServer& server, int uid) {
    return server.State<Population>().Find(uid) ? PopulationEmpire(uid) : EmpireOf(server, uid);
}

// A player of the population gets a rank from 1 to 5 out of the UID: a remainder of 3 gives rank
// 4. A role without a membership record counts as rank 1.
int RankOf(LocalServer& server, int uid) {
    if (server.State<Population>().Find(uid)) return uid % 5 + 1;
    const std::optional<EmpireMember> member = server.State<EmpireMembers>().Find(uid);
    return member ? member->JoinLv : 1;
}

// Parts that cannot be found become empty text or 0 instead of a failure, so a role without
// attributes is treated as having a power of 0.
CountryWBUser CardOf(LocalServer& server, int uid) {
    if (const OtherPlayer* other = server.State<Population>().Find(uid)) {
        return {.UID = uid,
                .Nick = other->Nick,
                .HeadIcon = other->HeadIcon,
                .Work = other->Work,
                .Level = other->Level,
                .Power = other->Power};
    }
    const std::optional<Role> role = server.State<Roles>().Find(uid);
    const std::optional<PlayerRecord> record = server.State<Players>().Load(uid);
    const std::optional<RoleAttributes> attributes = server.State<Players>().Attributes(uid);
    return {.UID = uid,
            .Nick = role ? role->Nick : "",
            .HeadIcon = record ? record->HeadIcon : "",
            .Work = role ? role->Kind : 0,
            .Level = record ? record->Level : 0,
            .Power = attributes ? attributes->Power : 0,
            .headFrameIcon = record ? record->HeadFrame : ""};
}

// Morale comes back whole once its wait is over.
Fighter& FighterOf(LocalServer& server, int uid) {
    // An existing entry is kept; the starting morale is used only when the fighter is new.
    Fighter& fighter =
        TheWar(server).Fighters.try_emplace(uid, Fighter{.Morale = MaxMorale(RankOf(server, uid))}).first->second;
    // No timer restores morale. It happens at the first look after the wait, so code that reads
    // Morale has to come through FighterOf to see the present value.
    if (fighter.Morale <= 0 && server.Now() >= fighter.Recovers) fighter.Morale = MaxMorale(RankOf(server, uid));
    const std::string today = server.Now().ToString("yyyy-MM-dd");
    // The new day is also noticed on access. It frees the challenge count and lets the same
    // enemies be challenged again.
    if (fighter.Day != today) {
        fighter.Day = today;
        fighter.AtkCount = 0;
        fighter.Challenged.clear();
    }
    return fighter;
}

// Returns 0 only for a fighter who has morale. While morale is 0 it returns at least 1, as a
// remaining 0.4 seconds would otherwise be cut to 0 and read as recovered.
int RecoverySeconds(LocalServer& server, const Fighter& fighter) {
    if (fighter.Morale > 0) return 0;
    return std::max<int>(1, static_cast<int>(QZBase::TotalSeconds(fighter.Recovers - server.Now())));
}

// Whose side the role is on: 1 for A, 2 for B, 0 outside the war.
int SideOf(const War& war, int empire) {
    // The step has to be checked because the record still names both empires after CloseWar. An
    // empire of 0 means none and must match neither side.
    if (war.Step == WarStep::None || empire == 0) return 0;
    return empire == war.Record.CountryA ? 1 : empire == war.Record.CountryB ? 2 : 0;
}

template <class Pushed>
void PushToEmpires(LocalServer& server, const Pushed& push) {
    const War& war = TheWar(server);
    for (const EmpireMember& member : server.State<EmpireMembers>().AllMembers()) {
        if (SideOf(war, member.CountryID) == 0) continue;
        if (Session* session = server.SessionOf(member.UID)) Push(*session, push);
    }
}

// The end is counted from the start of the fights, not from the sign-up. With the default of 30
// minutes, fights at 20:00 end at 20:30. FormatTime comes last, when the three texts are in place.
void SetDates(CountryWar& record, DateTime start, DateTime fights) {
    const int fightMinutes = ParameterOr("帝国_战争_持续时间", 30);
    record.StDate = start.ToString(kDateFormat);
    record.WarDate = fights.ToString(kDateFormat);
    record.EnDate = (fights + std::chrono::minutes(fightMinutes)).ToString(kDateFormat);
    record.FormatTime();
}

// The stage by the clock; the end hands out the awards.
void Step(LocalServer& server) {
    War& war = TheWar(server);
    if (war.Step == WarStep::None) return;
    const DateTime now = server.Now();
    // The end is tested before the start of the fights, so a clock that has passed both closes the
    // war directly. CloseWar sets the step to None, so later pulses return above and the awards
    // are not handed out twice.
    if (now >= war.Record.EnD) {
        CloseWar(server);
        return;
    }
    if (war.Step == WarStep::Ready && now >= war.Record.WarD) {
        war.Step = WarStep::Fighting;
        war.Record.WarStep = 1;
    }
}

// Side 1 gets CountryB's fighters and any other result gets CountryA's, so the caller must already
// know that the role is in the war.
std::vector<int> TargetsOf(LocalServer& server, int uid) {
    War& war = TheWar(server);
    const int side = SideOf(war, EmpireOf(server, uid));
    return WarFightersOf(server, side == 1 ? war.Record.CountryB : war.Record.CountryA);
}

// A page holds the enemy's fighters nearest to the challenger's power, so that a challenge is a fight and not a
// rout; it turns with the challenges made, so that a refresh shows others.
AtkUserList PageFor(LocalServer& server, int uid) {
    std::vector<CountryAtkUser> page;
    const Fighter& mine = FighterOf(server, uid);
    std::vector<int> targets = TargetsOf(server, uid);
    const std::int64_t power = CardOf(server, uid).Power;
    std::map<int, std::int64_t> distance;
    // The distances are worked out once, so that sorting does not build cards for each comparison.
    // The sort is stable: at equal distance the order of WarFightersOf holds, with signed-up roles
    // ahead of the population.
    for (const int target : targets) distance[target] = std::abs(CardOf(server, target).Power - power);
    std::ranges::stable_sort(targets, {}, [&distance](int target) { return distance.at(target); });
    // With 20 targets and 3 challenges made today the offset is 9, so the page opens with the
    // tenth nearest; after 7 challenges it is 21 % 20 = 1. An empty list is handled apart because
    // the remainder by 0 is undefined.
    const std::size_t offset = targets.empty() ? 0 : (mine.Challenged.size() * 3) % targets.size();
    std::ranges::rotate(targets, targets.begin() + static_cast<std::ptrdiff_t>(offset));
    for (const int target : targets) {
        if (std::ssize(page) == kTargetsPerPage) break;
        const Fighter& fighter = FighterOf(server, target);
        // Atk marks an enemy whom this role has already challenged today. AliveTime is the seconds
        // since the fights began, held at 0 during sign-up, when WarD is still ahead.
        page.push_back({.User = CardOf(server, target),
                        .JoinLv = RankOf(server, target),
                        .DefDate = TheWar(server).Record.WarDate,
                        .Atk = mine.Challenged.contains(target) ? 1 : 0,
                        .LoseCount = fighter.LoseCount,
                        .WarHP = fighter.Morale,
                        .TolAtkWin = fighter.AtkWins,
                        .TolDefWin = fighter.DefWins,
                        .AliveTime = static_cast<int>(
                            std::max(0.0, QZBase::TotalSeconds(server.Now() - TheWar(server).Record.WarD)))});
    }
    // CoolTime only tells the client when to ask again; RefreshTargets keeps the wait itself in
    // NextRefresh. A page sent with the main view does not start that wait.
    AtkUserList list{.CoolTime = (server.Now() + std::chrono::seconds(kRefreshSeconds)).ToString(kDateFormat),
                     .Count = static_cast<int>(page.size())};
    for (int i = 0; i < list.Count; ++i) list.Dic.Set(i, page[i]);
    return list;
}

CountryWar SeenBy(LocalServer& server, int uid) {
    // ForeverA is called on a copy, so nothing it does for this role's empire reaches the record
    // that the others share.
    CountryWar record = TheWar(server).Record;
    record.ForeverA(EmpireOf(server, uid));
    return record;
}

void RequireInWar(Call& call) {
    // Belonging to one of the two empires is enough here; having signed up is a separate condition
    // that EnterWarPVP checks.
    Require(SideOf(TheWar(call.Server), EmpireOf(call.Server, call.From.UID)) != 0, Calls::TrySignUp::kNoWar);
}

// The signed-up roles by their scores, the highest first.
std::vector<std::pair<int, int>> Scores(LocalServer& server) {
    std::vector<std::pair<int, int>> scores;
    for (const auto& [uid, record] : TheWar(server).Signed) scores.emplace_back(record.Score, uid);
    std::ranges::sort(scores, std::greater{});
    return scores;
}

// The score ranking: the signed-up roles and the players of the population who have fought in the war, of both
// empires, the highest score first; among equal scores the roles first, then by UID.
std::vector<std::pair<int, int>> Ranking(LocalServer& server) {
    std::vector<std::pair<int, int>> scores = Scores(server);
    for (const auto& [uid, fighter] : TheWar(server).Fighters) {
        // A population player has a Fighter as soon as a page shows him, so the entry alone proves
        // nothing and the counts decide. Signed-up roles are ranked even if they never fought.
        const bool fought = fighter.AtkWins + fighter.DefWins + fighter.LoseCount > 0;
        if (fought && server.State<Population>().Find(uid)) scores.emplace_back(fighter.Score, uid);
    }
    // Scores of 30 for UID 9, 45 for UID 12 and 30 for UID 7 give the order 12, 7, 9.
    std::ranges::sort(scores, [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    return scores;
}

// The role's place in the score ranking, from 1; 0 when it has not signed up.
int PlaceOf(LocalServer& server, int uid) {
    if (!TheWar(server).Signed.contains(uid)) return 0;
    // The population's fighters take places too, so a role's place can be greater than the number
    // of signed-up roles.
    const std::vector<std::pair<int, int>> scores = Ranking(server);
    const auto found = std::ranges::find(scores, uid, &std::pair<int, int>::second);
    return found == scores.end() ? 0 : static_cast<int>(found - scores.begin()) + 1;
}

// ---- Calls

Message SignUp(const Calls::TrySignUp&, Call& call) {
    using Refusal = Calls::TrySignUp;
    LocalServer& server = call.Server;
    // Run before the stage is checked, so that a sign-up arriving just after the fights are due is
    // judged by the clock and not by the last pulse.
    Step(server);
    War& war = TheWar(server);
    const int uid = call.From.UID;
    RequireInWar(call);
    // Tested before the stage, so a role that has signed up hears kSigned even when the fights are
    // on.
    Require(!war.Signed.contains(uid), Refusal::kSigned);
    Require(war.Step == WarStep::Ready, Refusal::kFighting);
    const int least = Tables().GetParameter<int>(kSignUpPowerKey);
    const std::optional<RoleAttributes> attributes = server.State<Players>().Attributes(uid);
    Require((attributes ? attributes->Power : 0) >= (least < 0 ? kDefaultSignUpPower : least), Refusal::kTooWeak);
    Player player(server, uid);
    for (const ItemGroupVO& entry : ItemGroupStaticInfo::Get(ToInt("帝国战_报名消耗")).ItemList) {
        // A negative count is refused before it can reach TakeGoods; a count of 0 costs nothing
        // and is skipped.
        Require(entry.Count >= 0, Refusal::kNoItems);
        if (entry.Count > 0)
            TakeGoods(*player, entry.ID, entry.Count, {Refusal::kNoItems, Refusal::kNoItems, Refusal::kNoItems});
    }
    // The cost is taken and saved before the role enters Signed, so a role that cannot pay stays
    // unsigned.
    player.Save();
    // CountryID is fixed at sign-up. WarFightersOf and CloseWar go by this value and not by the
    // role's empire at a later time.
    const CountryWWUser record{.UID = uid,
                               .WarKey = war.Record.WarKey,
                               .CountryID = EmpireOf(server, uid),
                               .JoinLv = RankOf(server, uid),
                               .DefDate = war.Record.WarDate};
    war.Signed[uid] = record;
    return Ok(Refusal::Reply{.User = record});
}

Message MainViewInfo(const Calls::GetWarMainViewInfo&, Call& call) {
    LocalServer& server = call.Server;
    Step(server);
    RequireInWar(call);
    const int uid = call.From.UID;
    // Fetched first because it also restores morale and turns the day, which the reply's morale
    // and waiting time rely on.
    const Fighter& mine = FighterOf(server, uid);
    return Ok(Calls::WarMainReply{.War = SeenBy(server, uid),
                                  .AtkUser = PageFor(server, uid),
                                  .Rank = PlaceOf(server, uid),
                                  .MyHP = mine.Morale,
                                  .MyMaxHP = MaxMorale(RankOf(server, uid)),
                                  .Recovery = RecoverySeconds(server, mine)});
}

Message WarScore(const Calls::GWarScore&, Call& call) {
    Step(call.Server);
    RequireInWar(call);
    return Ok(Calls::WarScoreReply{.War = TheWar(call.Server).Record});
}

Message RefreshTargets(const Calls::OnRefAtkUserList&, Call& call) {
    LocalServer& server = call.Server;
    RequireInWar(call);
    DateTime& next = TheWar(server).NextRefresh[call.From.UID];
    // The wait starts again only when a refresh is granted; asking too early does not lengthen it.
    Require(server.Now() >= next, Calls::OnEnterWarPVP::kBusy);
    next = server.Now() + std::chrono::seconds(kRefreshSeconds);
    return Ok(Calls::AtkUsersReply{.Data = PageFor(server, call.From.UID)});
}

Message ScoreRanking(const Calls::GetCountryPlayerSRank&, Call& call) {
    LocalServer& server = call.Server;
    RequireInWar(call);
    Calls::CardsReply reply;
    for (const auto& [score, uid] : Ranking(server)) {
        if (reply.Count >= kRankShown) break;
        // Count serves as the next index before it grows, so the entries are numbered from 0.
        reply.List.Value.Set(reply.Count.Value++, CountryWarRankUser{.User = CardOf(server, uid), .Score = score});
    }
    return Ok(reply);
}

Message FightLog(const Calls::GetFightLog& request, Call& call) {
    // Asks for no war in progress, so a role can read the attacks on it after the end, until the
    // next war is readied.
    const std::vector<CountryWarFightLog>& logs = TheWar(call.Server).Defences[call.From.UID];
    Calls::CardsReply reply;
    // Newest first, from the entry after `FromID`.
    for (auto log = logs.rbegin(); log != logs.rend() && reply.Count < kLogPage; ++log) {
        // With entries 4, 7 and 9, a FromID of 9 gives 7 and then 4. A FromID of 0 starts from the
        // newest.
        if (request.FromID != 0 && log->ID >= request.FromID) continue;
        reply.List.Value.Set(reply.Count.Value++, *log);
    }
    return Ok(reply);
}

Message ResultLog(const Calls::OnGetWarRankAndFightLog&, Call& call) {
    LocalServer& server = call.Server;
    const int uid = call.From.UID;
    const auto awards = server.State<WarAwards>().ByRole.find(uid);
    // After the end the rank is the one stored with the award. During a war ReadyWar has emptied
    // the awards, so the live place is used.
    const int rank =
        awards != server.State<WarAwards>().ByRole.end() ? awards->second.first.Rank : PlaceOf(server, uid);
    return Ok(Calls::WarResultReply{.Rank = rank,
                                    .List = QZBase::MemoryStreamIntDic::FromIMSList(TheWar(server).Results[uid])});
}

Message CentCount(const Calls::OnGetWarCentCount&, Call& call) {
    const auto& awards = call.Server.State<WarAwards>().ByRole;
    const auto award = awards.find(call.From.UID);
    // Having no award is a normal answer without a body, not a refusal.
    if (award == awards.end()) return Ok();
    return Ok(Calls::WarCentReply{.ComWarAward = award->second.first, .CentCount = award->second.second});
}

Message CollectAward(const Calls::OnGetComWarAward&, Call& call, Player& player) {
    auto& awards = call.Server.State<WarAwards>().ByRole;
    const auto award = awards.find(call.From.UID);
    Require(award != awards.end(), 10012);
    // A collected award stays in the map with State 1. That refuses a second collection while its
    // rank and contribution can still be read.
    Require(award->second.first.State == 0, 10212);
    std::vector<DropResult> drops;
    for (const ItemGroupVO& entry : ItemGroupStaticInfo::Get(ToInt("帝国战_战争奖励")).ItemList)
        drops.push_back({static_cast<DropKind>(entry.Kind), entry.ID, entry.Count});
    // A contribution of 0 adds no drop, so the role gets just the group's goods.
    if (award->second.second > 0) drops.push_back({DropKind::Item, ToInt("特殊物品_贡献"), award->second.second});
    Grant(call.Server, player, drops);
    // Set after Grant has returned, so the award is not marked as collected before its goods are
    // given.
    award->second.first.State = 1;
    return Ok();
}

Message EnterWarPVP(const Calls::OnEnterWarPVP& request, Call& call, Player&) {
    using Refusal = Calls::OnEnterWarPVP;
    LocalServer& server = call.Server;
    Step(server);
    War& war = TheWar(server);
    const int uid = call.From.UID;
    const int enemy = request.EUID;
    Require(war.Step != WarStep::None && war.Signed.contains(uid), Refusal::kOver);
    Require(war.Step == WarStep::Fighting, Refusal::kSettling);
    // The list is built anew for each challenge, because the page that the client chose from may
    // be out of date.
    const std::vector<int> targets = TargetsOf(server, uid);
    Require(std::ranges::find(targets, enemy) != targets.end(), Refusal::kLeft);
    Require(!server.State<Battles>().Of(enemy), Refusal::kBusy);
    // This refreshes the day's count, the challenged enemies and the morale, so the checks below
    // do not refuse on yesterday's values or on a wait that is over.
    Fighter& mine = FighterOf(server, uid);
    Require(mine.AtkCount < kChallengesPerDay, Refusal::kDailyFull);
    Require(!mine.Challenged.contains(enemy), Refusal::kChallenged);
    Require(mine.Morale > 0, Refusal::kRecovering);
    Require(FighterOf(server, enemy).Morale > 0, Refusal::kCooling);
    // The challenge is spent when the battle starts, not when it is reported; one that never
    // reports still counts for the day.
    ++mine.AtkCount;
    mine.Challenged.insert(enemy);
    // The ID joins the war's key and the running number: the seventeenth number in the second war
    // gives "war2@17".
    const CountryFightWar fight{
        .ChallengeUID = uid, .OpponentUID = enemy, .FightID = war.Record.WarKey + "@" + std::to_string(war.NextLog)};
    // Recorded before the battle starts. SettleChallenge finds the entry through the FightID that
    // travels in the battle's DunData.
    war.Challenges[fight.FightID] = ShowWorldFight(server, uid, enemy);
    ++war.NextLog;
    server.State<Battles>().Start(call.From, BattleMode::EmpireWar, {{"DunData", fight}}, {enemy}, std::nullopt, {},
                                  true);
    return Ok();
}

// The score of a win over `enemy`, by the same rule that the client previews.
int WinScore(LocalServer& server, int uid, int enemy) {
    const War& war = TheWar(server);
    const int mine = CardOf(server, uid).Power;
    const int theirs = CardOf(server, enemy).Power;
    const int weak = ParameterOr("帝国_战争_低战衰减得分", 8);
    int score =
        theirs > static_cast<int>(static_cast<float>(mine) * 0.8f) ? ParameterOr("帝国_战争_获胜标准得分", 10) : weak;
    // `at` needs the loser's entry to exist, which ScoreFight ensures by fetching both fighters
    // first.
    const Fighter& target = TheWar(server).Fighters.at(enemy);
    // Whole hours only: four and a half hours count as 4.
    const int hours = static_cast<int>(QZBase::TotalSeconds(server.Now() - war.Record.WarD) / 3600);
    std::vector<int> stages =
        Tables().GetParameter<std::vector<int>>("帝国_战争_驻守时间阶段").value_or(std::vector<int>());
    if (stages.size() < 3) stages = {4, 8, 12};
    // The higher score needs a loser not yet beaten too often as defender, enough hours of
    // fighting, and a score that is not the weak one, so beating a much weaker opponent never
    // earns it.
    if (target.LoseCount < ParameterOr("帝国_战争_防守失败次数", 3) && hours >= stages[0] && score != weak)
        score = ParameterOr("帝国_战争_旗帜标准得分", 15);
    // Added on top of whichever score was chosen: by default a win of 10 over someone with a
    // greater rank number becomes 13.
    if (RankOf(server, enemy) > RankOf(server, uid)) score += ParameterOr("帝国_战争_职位额外增分", 3);
    return score;
}

void LoseMorale(LocalServer& server, Fighter& fighter) {
    // A fighter who starts at 100 goes to 65, 30 and then 0, so the third loss begins the wait.
    // Morale does not go below 0, which the test for the wait relies on.
    fighter.Morale = std::max(0, fighter.Morale - kMoraleLoss);
    if (fighter.Morale == 0) fighter.Recovers = server.Now() + std::chrono::seconds(kRecoverySeconds);
}

// The gains by role in the fight, not by empire A or B; the loser's stays 0.
struct Outcome {
    int AttackerGain = 0;
    int DefenderGain = 0;
};

// Scores a fight of `uid` against `enemy` for the winner's side and writes its logs; the loser loses morale.
Outcome ScoreFight(LocalServer& server, int uid, int enemy, bool won) {
    War& war = TheWar(server);
    Fighter& mine = FighterOf(server, uid);
    Fighter& theirs = FighterOf(server, enemy);
    // Worked out before the counts below change, so the loser's earlier defeats decide the score
    // and this one does not.
    const int score = WinScore(server, won ? uid : enemy, won ? enemy : uid);
    const Outcome outcome{.AttackerGain = won ? score : 0, .DefenderGain = won ? 0 : score};
    (won ? mine : theirs).Score += score;
    // The side is the attacker's. The points go to A when A's attacker wins or B's attacker loses,
    // and to B in the other two cases.
    const int side = SideOf(war, EmpireOfAny(server, uid));
    (side == 1) == won ? war.Record.ScoreA += score : war.Record.ScoreB += score;
    // A player of the population has no record in Signed, so either search may find nothing; the
    // Fighter counts are kept for both.
    const auto attacker = war.Signed.find(uid);
    const auto defender = war.Signed.find(enemy);
    if (won) {
        if (attacker != war.Signed.end()) attacker->second.Score += score;
        ++mine.AtkWins;
        ++theirs.LoseCount;
        LoseMorale(server, theirs);
    } else {
        if (defender != war.Signed.end()) defender->second.Score += score;
        if (attacker != war.Signed.end()) ++attacker->second.LoseCount;
        ++theirs.DefWins;
        LoseMorale(server, mine);
    }
    if (attacker != war.Signed.end()) attacker->second.AtkCount = mine.AtkCount;
    const int winner = won ? uid : enemy;
    // Only the defender gets this entry, as it is the log of attacks on that fighter.
    war.Defences[enemy].push_back({.User = CardOf(server, uid), .WinUser = winner, .ID = war.NextLog++});
    // ScoreA and ScoreB are the attacker's and the defender's gains here, not the empires' scores.
    // Both fighters receive the same numbers and the same DefUID; only the opponent's nick
    // differs.
    war.Results[uid].push_back({.WinUID = winner,
                                .ScoreA = outcome.AttackerGain,
                                .ONick = CardOf(server, enemy).Nick,
                                .DefUID = enemy,
                                .ScoreB = outcome.DefenderGain});
    war.Results[enemy].push_back({.WinUID = winner,
                                  .ScoreA = outcome.AttackerGain,
                                  .ONick = CardOf(server, uid).Nick,
                                  .DefUID = enemy,
                                  .ScoreB = outcome.DefenderGain});
    // A role whose record changed by another's fight hears of it.
    for (const auto& [who, fighter] : {std::pair{uid, &mine}, std::pair{enemy, &theirs}}) {
        const auto record = war.Signed.find(who);
        // The attacker is left out because SettleChallenge queues that role's own news until its
        // battle has ended.
        if (record == war.Signed.end() || who == uid) continue;
        if (Session* session = server.SessionOf(who)) {
            Push(*session, Calls::RefCountryWar{.Data = record->second});
            Push(*session, Calls::CWarInfo{.Score = record->second.Score,
                                           .WarHP = fighter->Morale,
                                           .MaxWarHP = MaxMorale(RankOf(server, who)),
                                           .HPCD = RecoverySeconds(server, *fighter)});
        }
    }
    return outcome;
}

// A report of a challenge: a win scores for the challenger's side, a loss for the defender's.
KeyValues SettleChallenge(Call& call, const ServerBattle& battle, int overKind) {
    LocalServer& server = call.Server;
    War& war = TheWar(server);
    // If the setup holds no fight, the default one matches no challenge and the report goes back
    // unscored.
    const CountryFightWar fight = battle.SetupValue("DunData").Get<CountryFightWar>().value_or(CountryFightWar());
    Calls::OnCountryWarDungeonOver push{.OverKind = overKind, .AtkUser = CardOf(server, fight.OpponentUID)};
    const int uid = battle.UID;
    // A battle that the console started scores nothing; a challenge after the war's end is told so.
    const auto challenge = war.Challenges.find(fight.FightID);
    if (challenge == war.Challenges.end()) return Calls::Values(push);
    const int worldKey = challenge->second;
    // Removed before anything is scored, so a second report of the same fight finds nothing and
    // cannot score twice.
    war.Challenges.erase(challenge);
    const bool won = overKind % 10 == kWon;
    // Ended before the war's stage is checked, so the fight does not stay on show when the war
    // closed during the battle.
    EndWorldFight(server, worldKey, won ? uid : fight.OpponentUID);
    // Also met after ResetWar, which keeps the challenges but returns the war to sign-up: the
    // report is answered with Er 2 and no score.
    if (war.Step != WarStep::Fighting || !war.Signed.contains(uid)) {
        push.Er = 2;
        return Calls::Values(push);
    }
    const Outcome outcome = ScoreFight(server, uid, fight.OpponentUID, won);
    push.ScoreA = outcome.AttackerGain;
    push.ScoreB = outcome.DefenderGain;
    const CountryWWUser& record = war.Signed[uid];
    const Fighter& mine = FighterOf(server, uid);
    Battles& battles = server.State<Battles>();
    // Both pushes wait for the battle's end. They are built after ScoreFight, so they carry the
    // new score and morale.
    battles.PushAfterEnd(std::string(Calls::RefCountryWar::kFunction),
                         Calls::Values(Calls::RefCountryWar{.Data = record}));
    battles.PushAfterEnd(std::string(Calls::CWarInfo::kFunction),
                         Calls::Values(Calls::CWarInfo{.Score = record.Score,
                                                       .WarHP = mine.Morale,
                                                       .MaxWarHP = MaxMorale(RankOf(server, uid)),
                                                       .HPCD = RecoverySeconds(server, mine)}));
    return Calls::Values(push);
}

// The war's records of a role that has just joined or left an empire.
Message AbortWar(const Calls::GetAbortWarWithCountry&, Call& call) {
    // WarOfRole comes first and steps the war by the clock. WarRecordOf does not step it, and so
    // reads the stage just brought up to date.
    return Ok(Calls::WarRecordsReply{.DWar = WarOfRole(call.Server, call.From.UID),
                                     .UWar = WarRecordOf(call.Server, call.From.UID)});
}

const Feature kWars([](LocalServer& server) {
    server.State<War>();
    OnCountryCall<Calls::TrySignUp>(server, SignUp);
    OnCountryCall<Calls::GetWarMainViewInfo>(server, MainViewInfo);
    OnCountryCall<Calls::GWarScore>(server, WarScore);
    OnCountryCall<Calls::OnRefAtkUserList>(server, RefreshTargets);
    OnCountryCall<Calls::GetCountryPlayerSRank>(server, ScoreRanking);
    OnCountryCall<Calls::GetFightLog>(server, FightLog);
    OnCountryCall<Calls::OnGetWarRankAndFightLog>(server, ResultLog);
    OnCountryCall<Calls::OnGetWarCentCount>(server, CentCount);
    OnCountryCall<Calls::GetAbortWarWithCountry>(server, AbortWar);
    OnPlayerCell<Calls::OnEnterWarPVP>(server, EnterWarPVP);
    OnPlayerCell<Calls::OnGetComWarAward>(server, CollectAward);
    // This is how a battle begun in EnterWarPVP comes back to be scored.
    server.State<Battles>().OnWarFightOver(SettleChallenge);
    server.Every(kPulse, [&server] { Step(server); });
    server.Command("war-ready UID", "readies a war between the role's empire and the first other, for sign-up",
                   [&server](Arguments& arguments) {
                       return ReadyWar(server, arguments.Int()) ? "" : "refused: a war is held, or no empire";
                   });
});

}  // namespace

// Steps first, so the answer follows the clock even between two pulses.
WarStep WarStepNow(LocalServer& server) {
    Step(server);
    return TheWar(server).Step;
}

bool ReadyWar(LocalServer& server, int uid) {
    War& war = TheWar(server);
    const int empire = EmpireOf(server, uid);
    if (war.Step != WarStep::None || empire == 0) return false;
    int enemy = 0;
    // Picks the lowest key other than the role's own, whatever the table's order: of empires 1, 2
    // and 3, empire 1 meets 2 and empire 3 meets 1.
    Tables().ForAllTable(TableDef::Country, [&](int key, const TabRow&) {
        if (key != empire && (enemy == 0 || key < enemy)) enemy = key;
    });
    if (enemy == 0) return false;
    const std::string warKey = "war" + std::to_string(war.NextWar++);
    // Clears sign-ups, fighters, logs and open challenges of the war before. NextWar is already
    // raised and is the one value carried over.
    war = War{.Step = WarStep::Ready, .NextWar = war.NextWar};
    war.Record = {.GroupID = "1", .WarKey = warKey, .CountryA = empire, .CountryB = enemy};
    const DateTime now = server.Now();
    // With the default of 600 minutes, a war readied at 10:00 is fought from 20:00.
    SetDates(war.Record, now, now + std::chrono::minutes(ParameterOr("帝国_战争_报名时间", 600)));
    // Awards of the war before that were not collected by now are gone.
    server.State<WarAwards>().ByRole.clear();
    for (const EmpireMember& member : server.State<EmpireMembers>().AllMembers()) {
        const int side = SideOf(war, member.CountryID);
        if (side == 0) continue;
        if (Session* session = server.SessionOf(member.UID)) {
            // Each side is told of the other: members of the role's empire get the enemy, the
            // enemy's members get the role's empire.
            Push(*session, Calls::OnWarReadying{.E = side == 1 ? enemy : empire, .T = war.Record.StDate, .K = warKey});
        }
    }
    return true;
}

bool FightWar(LocalServer& server) {
    War& war = TheWar(server);
    if (war.Step != WarStep::Ready) return false;
    // Keeps the sign-up's start and moves the fights to now, which also moves the end; otherwise
    // the fights would still end at the time planned at sign-up.
    SetDates(war.Record, war.Record.StD, server.Now());
    war.Step = WarStep::Fighting;
    war.Record.WarStep = 1;
    return true;
}

bool ResetWar(LocalServer& server) {
    War& war = TheWar(server);
    if (war.Step == WarStep::None) return false;
    war.Step = WarStep::Ready;
    war.Record.WarStep = 0;
    war.Record.ScoreA = war.Record.ScoreB = 0;
    // Morale, daily counts and challenged enemies go with the fighters, who are made anew on next
    // use. The sign-ups and the logs stay, so nobody pays to sign up again.
    war.Fighters.clear();
    for (auto& [uid, record] : war.Signed) record.Score = record.AtkCount = record.LoseCount = 0;
    SetDates(war.Record, server.Now(), server.Now() + std::chrono::minutes(ParameterOr("帝国_战争_报名时间", 600)));
    for (auto& [uid, record] : war.Signed) {
        if (Session* session = server.SessionOf(uid)) Push(*session, Calls::WarResetCount{});
    }
    return true;
}

bool CloseWar(LocalServer& server) {
    War& war = TheWar(server);
    if (war.Step == WarStep::None) return false;
    // Read once, as the same two totals decide win, draw or loss for each signed-up role.
    const int scoreA = war.Record.ScoreA;
    const int scoreB = war.Record.ScoreB;
    auto& awards = server.State<WarAwards>().ByRole;
    awards.clear();
    for (const auto& [score, uid] : Scores(server)) {
        const int side = SideOf(war, war.Signed[uid].CountryID);
        const int ours = side == 1 ? scoreA : scoreB;
        const int theirs = side == 1 ? scoreB : scoreA;
        const int win = ours > theirs ? 1 : ours < theirs ? -1 : 0;
        // The contribution: the score, at least the floor, kept whole for a win and by its share otherwise.
        const int share = win == 1   ? 100
                          : win == 0 ? ParameterOr("帝国_战争_平局奖励基数", 75)
                                     : ParameterOr("帝国_战争_失败奖励基数", 50);
        // Multiplied before dividing, so the fraction is lost only once, at the end. With a floor
        // of 20, a score of 12 on a losing side at 50% gives 20 * 50 / 100 = 10; a score of 15
        // without a floor in a draw at 75% gives 11.
        const int contribution = std::max(score, Tables().GetParameter<int>("帝国_战争_积分奖励下限")) * share / 100;
        awards[uid] = {CountryWarAward{.State = 0, .Score = score, .Rank = PlaceOf(server, uid), .Win = win},
                       contribution};
    }
    // Must come after the awards: SideOf returns 0 once the step is None, and each role would then
    // be weighed as one of CountryB.
    war.Step = WarStep::None;
    war.Record.IsOver = 1;
    war.Record.WarStep = 0;
    for (const auto& [uid, award] : awards) {
        // Roles without a session get no push; their award waits in WarAwards and can be asked for
        // through CentCount.
        if (Session* session = server.SessionOf(uid)) Push(*session, Calls::WarOverSendComAward{});
    }
    return true;
}

std::optional<std::pair<int, int>> FoughtWar(LocalServer& server) {
    Step(server);
    const War& war = TheWar(server);
    if (war.Step != WarStep::Fighting) return std::nullopt;
    return std::pair{war.Record.CountryA, war.Record.CountryB};
}

std::vector<int> WarFightersOf(LocalServer& server, int empire) {
    std::vector<int> fighters;
    // Without this, an empire of 0 would gather whoever has no empire as if they were one side.
    if (empire == 0) return fighters;
    for (const auto& [uid, record] : TheWar(server).Signed) {
        if (record.CountryID == empire) fighters.push_back(uid);
    }
    for (int uid = Population::kFirstUID; uid < Population::kFirstUID + Population::kCount; ++uid) {
        if (PopulationEmpire(uid) == empire) fighters.push_back(uid);
    }
    return fighters;
}

// Checks just the stage and the morale, so the caller has to choose fighters of opposite sides. It
// does not touch AtkCount or Challenged, so such a fight uses up none of a role's daily
// challenges.
bool SettleWarFight(LocalServer& server, int attacker, int defender, bool attackerWon) {
    if (!FoughtWar(server)) return false;
    // Going through FighterOf restores those whose wait is over before they are judged.
    if (FighterOf(server, attacker).Morale <= 0 || FighterOf(server, defender).Morale <= 0) return false;
    ScoreFight(server, attacker, defender, attackerWon);
    return true;
}

CountryWarFightGroupUser WarFighter(LocalServer& server, int uid) {
    const CountryWBUser card = CardOf(server, uid);
    return {.UID = uid,
            .Nick = card.Nick,
            .HeadIcon = card.HeadIcon,
            .CountryID = EmpireOfAny(server, uid),
            .HeadFrameIcon = card.headFrameIcon};
}

std::optional<CountryWar> WarOfRole(LocalServer& server, int uid) {
    Step(server);
    if (SideOf(TheWar(server), EmpireOf(server, uid)) == 0) return std::nullopt;
    return TheWar(server).Record;
}

std::optional<CountryWWUser> WarRecordOf(LocalServer& server, int uid) {
    const War& war = TheWar(server);
    const auto record = war.Signed.find(uid);
    // The sign-ups outlive the war's end, so the step has to be checked as well; otherwise a
    // finished war's record would be returned.
    if (war.Step == WarStep::None || record == war.Signed.end()) return std::nullopt;
    return record->second;
}

}  // namespace QZ::Server
