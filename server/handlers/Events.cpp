// The adventure events. The client makes each event's record; the server checks that the record is sealed, unaltered,
// not entered before and allowed today, takes its cost, and then starts its battle or opens its special event, and
// gives what the record holds when it is won.
#include "protocol/Events.h"

#include <cmath>
#include <set>
#include <span>

#include <fmt/format.h>

#include "battle/BattleCheck.h"
#include "network/calls/MSGCFG.h"
#include "platform/base/Crypto.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "player/records/AwardResultData.h"
#include "puzzle/PuzzleAttempt.h"
#include "puzzle/TableMaps.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Battles.h"
#include "server/handlers/Empires.h"
#include "server/handlers/Events.h"
#include "server/handlers/Hires.h"
#include "server/handlers/Shops.h"
#include "server/handlers/Trips.h"
#include "server/state/Activities.h"
#include "server/state/BountyTeams.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "server/state/StoryTasks.h"
#include "staticdata/adventure/EventDropCenter.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "staticdata/monsters/NPCGroupCache.h"
#include "staticdata/monsters/NPCMakerStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
using QZBase::StringEx::ToInt;

// Refusals of an entry.
constexpr int kWrongKind = 12001;
constexpr int kDailyLimit = 10021;
constexpr int kUnsealed = 11010;
constexpr int kAlteredAwards = 11011;
constexpr int kAlteredMonsters = 11012;
constexpr int kNotInChapter = 11013;
constexpr int kEntered = 11014;
constexpr int kConditionBase = 11500;
constexpr int kWrongCurrency = 12020;
// Of a team fight.
constexpr int kFoughtBefore = 11515;
constexpr int kTeamNotStarted = 12200;
constexpr int kTeamOver = 12201;
constexpr int kTeamFighting = 12203;
constexpr int kNoOpponent = 12204;
constexpr int kPoolEmpty = 12205;
constexpr int kTeamWon = 4;
// A team that has won this many challenges has won its campaign: it fights no more, and its members take their pool.
constexpr int kCampaignWins = 5;
constexpr int kPuzzleDone = 12202;
constexpr int kUnsolved = 12207;
constexpr int kHelperUnpaid = 12208;
constexpr int kItemCost = 12206;
// Refusals of a sweep and of a purchase of entries.
constexpr int kSweepLimit = 10011;
constexpr int kNoTickets = 12026;
constexpr int kResetsUsed = 10011;
constexpr int kResetItems = 10020;

constexpr int kMaxSweeps = 15;
constexpr char kSweepTicket[] = "通用物品_事件_扫荡卷";
// Above 999 the end of a special event shows no result.
constexpr int kOverWithoutResult = 1000;
constexpr int kWon = 3;

// The codes of a currency that the role lacks.
int ShortageOf(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Gold:
            return 12021;
        case CurrencyType::Diamonds:
            return 12022;
        case CurrencyType::Physical:
            return 12023;
        case CurrencyType::HelperFragment:
            return 12024;
        case CurrencyType::LadderMedal:
            return 12025;
        default:
            return kWrongCurrency;
    }
}

int YMDOf(QZBase::DateTime time) { return time.Year() * 10000 + time.Month() * 100 + time.Day(); }

// The counts of today: those of an earlier day are gone.
UserGameEventDailyCount& CountsOf(AdventureRecord& adventure, QZBase::DateTime now) {
    if (adventure.Counts.YMD != YMDOf(now)) adventure.Counts = {.YMD = YMDOf(now)};
    return adventure.Counts;
}

void AddTo(std::optional<QZBase::MemoryStreamIntDic>& dic, int eventId, int count) {
    if (!dic) dic.emplace();
    dic->Set(eventId, dic->Get<int>(eventId) + count);
}

std::vector<DropResult> AwardsOf(const UserGameEventData& event) {
    std::vector<DropResult> awards;
    event.GetAllAward([&awards](int, int kind, int sysid, int count) {
        awards.push_back({static_cast<DropKind>(kind), sysid, count});
    });
    return awards;
}

// Each award must be one that the event's drop row can give, no more of it than it gives at most.
bool AwardsArePossible(const UserGameEventData& event) {
    const std::string dropSys = TableDef::GetTableString(TableDef::GAMEEVENT, event.EventID, TABGameEvent::Award);
    std::vector<DropResult> possible;
    DropStaticInfo::Get(ToInt(dropSys)).ExportAllToDropList(possible);
    DropResult::CombineSameData(possible);
    std::vector<DropResult> awards = AwardsOf(event);
    DropResult::CombineSameData(awards);
    return std::ranges::all_of(awards, [&](const DropResult& award) {
        const auto found =
            std::ranges::find_if(possible, [&](const DropResult& p) { return DropResult::IsSameKind(p, award); });
        return found != possible.end() && award.Count >= 1 && award.Count <= found->Count;
    });
}

// The monsters that the event's makers can bring, and how many they bring at most in all.
std::pair<std::set<int>, int> MakeableMonsters(int eventId) {
    std::set<int> monsters;
    int most = 0;
    const std::string makers = TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::EventMaker);
    for (const std::string& key : platform::Split(makers, "|", platform::EmptyPieces::Drop)) {
        if (!Tables().HasTab(TableDef::NPCMaker, ToInt(key))) continue;
        const NPCMakerStaticInfo& maker = NPCMakerStaticInfo::Get(ToInt(key));
        most += maker.MaxCount;
        for (const NPCMakerStaticInfo::MakerVO& entry : maker.List) {
            if (entry.Kind == MakerType::NPC) monsters.insert(ToInt(entry.SysName));
            if (entry.Kind == MakerType::NPCGroup && !entry.SysName.empty()) {
                NPCGroupCache::Get(entry.SysName)->ForAllNPC([&monsters](const std::string& name, int) {
                    monsters.insert(ToInt(name));
                });
            }
        }
    }
    return {std::move(monsters), most};
}

// Monsters are those that the event's makers bring, fought at the chapter's levels, the tower's at their own: the
// record is the client's, and a monster decides what the battle may drop.
bool MonstersArePossible(const UserGameEventData& event, GameEventKind kind) {
    const auto range =
        platform::Split(TableDef::GetTableString(TableDef::CHAPTER, event.ChapterID, TABChapter::AppendLv), "|");
    const int low = range.size() >= 2 ? platform::ParseInt(range[0]).value_or(0) : 0;
    const int high = range.size() >= 2 ? std::max(low, platform::ParseInt(range[1]).value_or(0)) : 0;
    const auto [makeable, most] = MakeableMonsters(event.EventID);
    bool possible = true;
    std::int64_t total = 0;
    event.GetAllMonster([&](int, int npcid, int level, int count) {
        const bool levelOk = kind == GameEventKind::爬塔 ? level == 0 : level >= low && (level < high || level == low);
        possible =
            possible && Tables().HasTab(TableDef::NPC, npcid) && makeable.contains(npcid) && count >= 1 && levelOk;
        total += count;
    });
    return possible && total <= most;
}

// The event must be in its chapter's pool, or be the tower's current floor.
bool IsOfChapter(const UserGameEventData& event, const AdventureRecord& adventure, GameEventKind kind) {
    if (kind == GameEventKind::爬塔 && event.EventID == ToInt("爬塔_" + std::to_string(adventure.FightTowerID)))
        return true;
    const EPChapter* chapter = EventDropCenter::Ins().GetChapter(event.ChapterID);
    return chapter &&
           std::ranges::find(chapter->AllEvent(), event.EventID, &EPEvent::EventID) != chapter->AllEvent().end();
}

// The first show condition that the role does not meet, 0 when it meets them all. Whether the event came up in the
// client's last draws is the draw's own rule, which the server does not see.
int FailedCondition(const GameEventStaticInfo& gesi, const PlayerRecord& record, int uid, int power, int empire,
                    QZBase::DateTime now) {
    const GameEventStaticInfo::PlayerNumbers numbers{
        .Level = record.Level,
        .Physical = record.Physical,
        .Gold = record.Gold,
        .Diamond = record.Diamond,
        .Power = power,
        .MonthCards = MonthCardsOf(record, uid, now).CalcMonthCardState(now),
        .CountryID = empire,
        .CurTask = record.CurTask.TaskID,
        .ClosedTasks = record.ClosedTasks};
    for (const GameEventStaticInfo::ShowCondition& condition : gesi.ShowConditionList) {
        if (!GameEventStaticInfo::Holds(condition, numbers).value_or(true)) return static_cast<int>(condition.Kind);
    }
    return 0;
}

// The entries of the day that the role may make before it buys more: the event's own, with those that its
// recharging earns, and those bought.
int DailyLimit(const GameEventStaticInfo& gesi, const PlayerRecord& record, UserGameEventDailyCount& counts) {
    return gesi.DailyLimit(record.Recharge.TotalRec) + counts.GetBuyCount(gesi.ID);
}

// The kinds of event whose entry begins a battle.
bool StartsABattle(GameEventKind kind) {
    return kind == GameEventKind::怪物 || kind == GameEventKind::爬塔 || kind == GameEventKind::BOSS ||
           kind == GameEventKind::PVP3V3;
}

// An entry's price as the battles keep what was paid for them; empty for a free entry.
std::string EntryPrice(const GameEventStaticInfo& gesi) {
    if (gesi.CostCount <= 0 || (!gesi.IsItemCostRequired && gesi.CostCurrency == CurrencyType::Null)) return {};
    return gesi.IsItemCostRequired ? fmt::format("entry item {} {}", gesi.CostItemName, gesi.CostCount)
                                   : fmt::format("entry {} {}", static_cast<int>(gesi.CostCurrency), gesi.CostCount);
}

// Refuses an entry that the role cannot pay, `times` over.
void PayEntry(PlayerRecord& record, const GameEventStaticInfo& gesi, int times) {
    const int amount = gesi.CostCount * times;
    if (amount <= 0) return;
    if (gesi.IsItemCostRequired) {
        const int item = ToInt(gesi.CostItemName);
        Require(item != 0, kItemCost);
        return TakeItems(record, item, amount, kItemCost);
    }
    switch (gesi.CostCurrency) {
        case CurrencyType::Null:
            return;
        case CurrencyType::Gold:
        case CurrencyType::Diamonds:
        case CurrencyType::Physical: {
            const int held = gesi.CostCurrency == CurrencyType::Gold       ? record.Gold
                             : gesi.CostCurrency == CurrencyType::Diamonds ? record.Diamond
                                                                           : record.Physical;
            Require(held >= amount, ShortageOf(gesi.CostCurrency));
            return Pay(record, gesi.CostCurrency, amount);
        }
        case CurrencyType::HelperFragment:
        case CurrencyType::LadderMedal:
            return TakeItems(record, ToInt(DEFCurrency::GetCurrencyItem(gesi.CostCurrency)), amount,
                             ShortageOf(gesi.CostCurrency));
        default:
            Require(false, kWrongCurrency);
    }
}

// One card as the card screen shows it.
AwardResultDataSingle CardOf(const DropResult& award) {
    AwardResultDataSingle card{.Kind = static_cast<int>(award.Kind)};
    if (award.Kind == DropKind::Item) card.SetBagItem(BagItem{award.ID, award.Count});
    if (award.Kind == DropKind::Equip) card.SetEquipItem(EquipItem::MakeClnEquip(award.ID));
    if (award.Kind == DropKind::Pet) card.SetPetItem(NewPet(award.ID));
    return card;
}

void PushCounts(Session& session, const AdventureRecord& adventure) {
    Push(session, Calls::OnUserEventCount{.UECount = adventure.Counts});
}

// What the role has won of the event, with the loot of its battle, counted as done today. A won tower floor leads to
// the next.
AwardResultData Complete(LocalServer& server, Player& player, const UserGameEventData& event,
                         std::span<const DropResult> loot = {}) {
    AdventureRecord& adventure = player->Adventure;
    std::vector<DropResult> awards = AwardsOf(event);
    awards.insert(awards.end(), loot.begin(), loot.end());
    DropResult::CombineSameData(awards);
    AwardResultData granted = Grant(server, player, awards);
    const int exp =
        platform::ParseInt(TableDef::GetTableString(TableDef::GAMEEVENT, event.EventID, TABGameEvent::AwardExp))
            .value_or(0);
    if (exp > 0) {
        AddExp(*player, exp);
        granted.Exp += exp;
    }
    AddTo(CountsOf(adventure, server.Now()).Dic, event.EventID, 1);
    const GameEventStaticInfo& gesi = GameEventStaticInfo::Get(event.EventID);
    const bool sweepable =
        TableDef::GetTableString(TableDef::GAMEEVENT, event.EventID, TABGameEvent::Complete) == "True";
    if (sweepable) adventure.Sweep.AddSweepEventID(event.EventID);
    if (gesi.EKind == GameEventKind::爬塔 && event.EventID == ToInt("爬塔_" + std::to_string(adventure.FightTowerID)))
        ++adventure.FightTowerID;
    std::vector<std::pair<int, int>> defeated;
    event.GetAllMonster([&](int, int npcid, int, int count) { defeated.emplace_back(npcid, count); });
    StoryTasks::CountEventWon(server, player.UID(), *player, event.EventID, static_cast<int>(gesi.EKind), defeated);
    int monsters = 0;
    for (const auto& [npc, count] : defeated) monsters += count;
    CountGrowthEventWon(*player, static_cast<int>(gesi.EKind), monsters);
    return granted;
}

// A trip's event that is done marks its stop, which the push after the reply tells.
void FinishTrip(Call& call, Player& player, const UserGameEventData& event) {
    if (auto told = FinishTripEvent(*player, event)) PushAfterReply(call.From, *told);
}

void PushCompletion(Session& session, const AdventureRecord& adventure, GameEventKind kind) {
    PushCounts(session, adventure);
    Push(session, Calls::OnUserCanSweepEvent{.UESweep = adventure.Sweep});
    if (kind == GameEventKind::爬塔) Push(session, Calls::OnFightTowerID{.FightTowerID = adventure.FightTowerID});
}

// The role's fighting team and the team that the record names as its opponent: one that it has not fought yet.
std::pair<GameEventPVPTeam, GameEventPVPTeam> TeamFightOf(Call& call, const UserGameEventData& event) {
    BountyTeams& teams = call.Server.State<BountyTeams>();
    const std::optional<GameEventPVPTeam> own = teams.OfMember(call.From.UID);
    Require(own.has_value(), kTeamNotStarted);
    Require(own->State == 1 || own->State == 3, own->State == kTeamWon ? kTeamOver : kTeamNotStarted);
    Require(own->AwardCount > 0, kPoolEmpty);
    const ServerBattle* running = call.Server.State<Battles>().Of(call.From.UID);
    Require(!running || running->Mode != BattleMode::TeamFight, kTeamFighting);
    const std::optional<GameEventPVPTeam> opponent = event.PVPTeam ? teams.Find(event.PVPTeam->TeamID) : std::nullopt;
    Require(opponent && opponent->TeamID != own->TeamID && !opponent->IsEmpty(), kNoOpponent);
    Require(!teams.HaveFought(own->TeamID, opponent->TeamID), kFoughtBefore);
    return {*own, *opponent};
}

Message EnterEvent(Call& call, Player& player, const UserGameEventData& entered, const GameEventStaticInfo& gesi,
                   const std::vector<std::string>& prices);

Message OnClnEnterEvent(const Calls::OnClnEnterEvent& request, Call& call, Player& player) {
    std::optional<UserGameEventData> event = *request.EData;
    Require(event.has_value(), Errors::kData);
    // A trip's event is the server's own, entered for trip points and again after a lost battle, until it is done.
    const bool trip = event->EventFlag != 0;
    if (trip) event = EnterTripEvent(*player, *event, call.Server.Now());
    Require(Tables().HasTab(TableDef::GAMEEVENT, event->EventID), Errors::kData);
    const GameEventStaticInfo& gesi = GameEventStaticInfo::Get(event->EventID);
    AdventureRecord& adventure = player->Adventure;
    if (trip) return EnterEvent(call, player, *event, gesi, {});

    Require(std::ranges::find(adventure.Entered, event->ClnIKey) == adventure.Entered.end(), kEntered);
    Require(event->CheckData(event->CkData), kUnsealed);
    Require(IsOfChapter(*event, adventure, gesi.EKind), kNotInChapter);
    Require(AwardsArePossible(*event), kAlteredAwards);
    Require(MonstersArePossible(*event, gesi.EKind), kAlteredMonsters);
    if (gesi.EKind == GameEventKind::解谜)
        Require(Tables().HasTab(TableDef::PUSHBOXMAP, ToInt("系统地图_" + std::to_string(adventure.PuzzleID))),
                kPuzzleDone);

    UserGameEventDailyCount& counts = CountsOf(adventure, call.Server.Now());
    const int bought = counts.GetBuyCount(gesi.ID);
    if (gesi.DayCount > 0 && counts.GetCount(gesi.ID) >= DailyLimit(gesi, *player, counts))
        return Fail(kDailyLimit,
                    Calls::Values(Calls::EventCountReply{.HasBuyCount = bought, .MaxBuyCount = gesi.MaxResetTime}));
    const std::optional<RoleAttributes> attributes = call.Server.State<Players>().Attributes(player.UID());
    if (const int failed = FailedCondition(gesi, *player, player.UID(), attributes ? attributes->Power : 0,
                                           EmpireOf(call.Server, player.UID()), call.Server.Now());
        failed != 0)
        return Fail(kConditionBase + failed);
    // A battle of the same price that was paid for and lost before its end, with the link or a reply, pays for this
    // one; so does a boss's hire of the same price.
    Battles& battles = call.Server.State<Battles>();
    const auto owed = [&](const std::string& price) { return battles.Owes(*player, player.UID(), price, true); };
    std::vector<std::string> prices;
    const std::string entry = StartsABattle(gesi.EKind) ? EntryPrice(gesi) : std::string();
    if (entry.empty() || !owed(entry)) PayEntry(*player, gesi, 1);
    if (!entry.empty()) prices.push_back(entry);
    if (gesi.EKind == GameEventKind::BOSS) {
        if (std::string hire = PayHires(call, *player, *event, owed); !hire.empty()) prices.push_back(std::move(hire));
    } else {
        Require(event->LeftUID == 0 && event->RightUID == 0, Errors::kData);
    }

    adventure.Entered.push_back(event->ClnIKey);
    if (std::ssize(adventure.Entered) > AdventureRecord::kRememberedEvents)
        adventure.Entered.erase(adventure.Entered.begin());
    return EnterEvent(call, player, *event, gesi, prices);
}

// Starts what the event is, once it is paid for: its battle, its special event, or its chest.
Message EnterEvent(Call& call, Player& player, const UserGameEventData& entered, const GameEventStaticInfo& gesi,
                   const std::vector<std::string>& prices) {
    AdventureRecord& adventure = player->Adventure;
    Battles& battles = call.Server.State<Battles>();
    const std::optional<UserGameEventData> event = entered;
    switch (gesi.EKind) {
        case GameEventKind::怪物:
        case GameEventKind::爬塔:
            battles.Start(call.From, BattleMode::Adventure, {{"EData", *event}}, {}, ToInt(gesi.Dungeon));
            break;
        case GameEventKind::BOSS:
            // Only a boss's own world brings the hired travellers into the fight, in place of the pets.
            battles.Start(call.From, BattleMode::Adventure, {{"EData", *event}}, {}, ToInt(gesi.Dungeon),
                          std::string(TableDef::WORLDKEY_EVENTGROUPBOSS));
            break;
        case GameEventKind::解谜:
        case GameEventKind::三选一:
        case GameEventKind::高级三选一:
        case GameEventKind::黑市商人:
            adventure.Special = event;
            adventure.SpecialKey = platform::ToHex(platform::SecureRandomBytes(8));
            PushAfterReply(call.From, Calls::OnOpenSpecialEvent{.EData = *event, .CheckKey = adventure.SpecialKey});
            break;
        case GameEventKind::宝箱: {
            // A chest gives at once what it holds.
            const AwardResultData awards = Complete(call.Server, player, *event);
            PushCompletion(call.From, adventure, gesi.EKind);
            PushAfterReply(call.From, Calls::OnOpenSpecialEvent{.EData = *event, .CheckKey = "", .Awards = awards});
            PushAfterReply(
                call.From,
                Calls::OnSpecialEventOver{
                    .EData = *event, .OverKind = kOverWithoutResult + static_cast<int>(gesi.EKind), .Awards = awards});
            FinishTrip(call, player, *event);
            break;
        }
        case GameEventKind::PVP3V3: {
            const auto [own, opponent] = TeamFightOf(call, *event);
            std::vector<int> fighters;
            for (const int uid : {own.UID1, own.UID2, own.UID3, opponent.UID1, opponent.UID2, opponent.UID3}) {
                if (uid != 0 && uid != player.UID()) fighters.push_back(uid);
            }
            battles.Start(call.From, BattleMode::TeamFight, {{"EData", *event}, {"ATeam", own}, {"DTeam", opponent}},
                          fighters, ToInt(gesi.Dungeon));
            break;
        }
        case GameEventKind::对话:
            AddTo(CountsOf(adventure, call.Server.Now()).Dic, gesi.ID, 1);
            PushCounts(call.From, adventure);
            break;
        default:
            return Fail(kWrongKind);
    }
    for (const std::string& price : prices) battles.NotePaid(*player, player.UID(), price);
    return Ok();
}

// The open special event, which the request must name by its client key and its check key.
template <class Declared>
const UserGameEventData& OpenSpecial(const Declared& request, AdventureRecord& adventure) {
    const std::optional<UserGameEventData>& event = *request.EData;
    Require(event && adventure.Special && event->ClnIKey == adventure.Special->ClnIKey &&
                event->EventID == adventure.Special->EventID && request.CheckKey == adventure.SpecialKey &&
                !adventure.SpecialKey.empty(),
            kUnsealed);
    return *adventure.Special;
}

void CloseSpecial(Call& call, Player& player, const UserGameEventData& event, int overKind,
                  const AwardResultData& awards) {
    AdventureRecord& adventure = player->Adventure;
    PushAfterReply(call.From, Calls::OnSpecialEventOver{.EData = event, .OverKind = overKind, .Awards = awards});
    FinishTrip(call, player, event);
    adventure.Special.reset();
    adventure.SpecialKey.clear();
}

// The reported play is replayed on the map: it must solve it within its step limit, and the agents bought and the
// roll-backs that it spends must have been paid for while the puzzle was open. The gold it picked up is paid by the
// multiple of the gold maps.
Message OnClnCompleteEvent(const Calls::OnClnCompletePuzzleEvent& request, Call& call, Player& player) {
    AdventureRecord& adventure = player->Adventure;
    const UserGameEventData event = OpenSpecial(request, adventure);
    const GameEventKind kind = GameEventStaticInfo::Get(event.EventID).EKind;
    Require(kind == GameEventKind::解谜, kWrongKind);
    Require(*request.PuzzleID == adventure.PuzzleID, kPuzzleDone);
    const int mapKey = PuzzleMapKey(adventure.PuzzleID);
    const std::shared_ptr<GameMap> map = MakeTableMap(Tables(), mapKey);
    Require(map != nullptr, kPuzzleDone);
    MapSuccessLog play;
    Require(play.InitByStr(request.Moves), kUnsolved);
    const ReplayOutcome outcome = ReplayLog(*map, play, TableStepLimit(Tables(), mapKey));
    Require(outcome.Solved, kUnsolved);
    Require(outcome.HelpersBought <= adventure.PuzzleHelpersBought, kHelperUnpaid);
    Require(outcome.RollBacks <= adventure.PuzzleRollBacksBought, kUnsolved);
    Require(*request.GetGold == outcome.Gold, kUnsolved);
    std::vector<DropResult> gold;
    if (map->IsGoldMap() && outcome.Gold > 0) {
        const int rate = std::max(Tables().GetParameter<int>("解谜关卡_金币关卡_获取金币倍率"), 1);
        gold.push_back({DropKind::Item, ToInt("特殊物品_金币"), outcome.Gold * rate});
    }
    const AwardResultData awards = Complete(call.Server, player, event, gold);
    ++adventure.PuzzleID;
    adventure.PuzzleHelpersBought = 0;
    adventure.PuzzleRollBacksBought = 0;
    adventure.PuzzleTipBought = 0;
    PushCompletion(call.From, adventure, kind);
    Push(call.From, Calls::OnPuzzleID{.PuzzleID = adventure.PuzzleID});
    CloseSpecial(call, player, event, kWon, awards);
    return Ok();
}

Message OnSpecialEventSelect(const Calls::OnSpecialEventSelect& request, Call& call, Player& player) {
    AdventureRecord& adventure = player->Adventure;
    const UserGameEventData event = OpenSpecial(request, adventure);
    const GameEventKind kind = GameEventStaticInfo::Get(event.EventID).EKind;
    const std::vector<DropResult> awards = AwardsOf(event);
    const int sel = *request.Sel;
    Require(sel >= 0 && sel < std::ssize(awards), Errors::kData);
    UserGameEventData picked = event;
    picked.Dic.Clear();
    if (kind == GameEventKind::黑市商人) {
        // The pick buys its goods once, at the goods' own price and within its limits.
        Require(awards[sel].Kind == DropKind::ShopTab, kWrongKind);
        Complete(call.Server, player, picked);
        const AwardResultData bought = SellGoods(call, player, awards[sel].ID, 1);
        PushCompletion(call.From, adventure, kind);
        CloseSpecial(call, player, event, kOverWithoutResult + static_cast<int>(kind), bought);
        return Ok(Calls::OnSpecialEventSelect::Reply{.Awards = bought});
    }
    picked.SetAward(0, static_cast<int>(awards[sel].Kind), awards[sel].ID, awards[sel].Count);
    const AwardResultData granted = Complete(call.Server, player, picked);
    PushCompletion(call.From, adventure, kind);
    CloseSpecial(call, player, event, kOverWithoutResult + static_cast<int>(kind), granted);
    Require(kind == GameEventKind::三选一 || kind == GameEventKind::高级三选一, kWrongKind);
    // The three cards as they lie, the picked one at its place.
    KeyValues cards;
    for (int i = 0; i < std::min<int>(3, std::ssize(awards)); ++i) {
        cards.push_back({"Awards" + std::to_string(i + 1), CardOf(awards[i])});
    }
    return Ok(cards);
}

Message OnClnSweepingEvent(const Calls::OnClnSweepingEvent& request, Call& call, Player& player) {
    const std::optional<UserGameEventData> event = *request.EData;
    Require(event.has_value(), Errors::kData);
    AdventureRecord& adventure = player->Adventure;
    const GameEventStaticInfo& gesi = GameEventStaticInfo::Get(event->EventID);
    Require(adventure.Sweep.IsCanSweep(gesi.ID), Errors::kData);
    Require(event->CheckData(event->CkData), kUnsealed);
    Require(MonstersArePossible(*event, gesi.EKind), kAlteredMonsters);
    const int count = *request.SweepCount;
    Require(count >= 1 && count <= kMaxSweeps, Errors::kData);
    UserGameEventDailyCount& counts = CountsOf(adventure, call.Server.Now());
    const int bought = counts.GetBuyCount(gesi.ID);
    if (gesi.DayCount > 0 && counts.GetCount(gesi.ID) + count > DailyLimit(gesi, *player, counts))
        return Fail(kSweepLimit,
                    Calls::Values(Calls::EventCountReply{.HasBuyCount = bought, .MaxBuyCount = gesi.MaxResetTime}));
    TakeItems(*player, ToInt(kSweepTicket), count, kNoTickets);
    PayEntry(*player, gesi, count);

    // Each sweep gives what a won battle of the stage gives: its awards rolled anew, and what each of its monsters
    // drops.
    std::vector<std::string> rolled;
    event->GetAllMonster([&rolled](int, int npcid, int, int monsters) {
        const std::string rows = TableDef::GetTableString(TableDef::NPC, npcid, TABNPC::Drops);
        for (const std::string& row : platform::Split(rows, "|", platform::EmptyPieces::Drop)) {
            rolled.insert(rolled.end(), monsters, row);
        }
    });
    rolled.push_back(TableDef::GetTableString(TableDef::GAMEEVENT, gesi.ID, TABGameEvent::Award));
    std::vector<DropResult> drops;
    for (int i = 0; i < count; ++i) {
        for (const std::string& row : rolled) std::ranges::copy(RollDrop(row), std::back_inserter(drops));
    }
    std::erase_if(drops, [](const DropResult& drop) { return drop.Count < 1; });
    DropResult::CombineSameData(drops);
    AwardResultData granted = Grant(call.Server, player, drops);
    const int exp =
        platform::ParseInt(TableDef::GetTableString(TableDef::GAMEEVENT, gesi.ID, TABGameEvent::AwardExp)).value_or(0);
    if (exp > 0) {
        AddExp(*player, exp * count);
        granted.Exp += exp * count;
    }
    AddTo(counts.Dic, gesi.ID, count);
    PushCounts(call.From, adventure);
    return Ok(Calls::OnClnSweepingEvent::Reply{.Awards = granted});
}

Message OnBuyEventCount(const Calls::OnBuyEventCount& request, Call& call, Player& player) {
    const int eventId = *request.EventID;
    Require(Tables().HasTab(TableDef::GAMEEVENT, eventId), Errors::kData);
    const GameEventStaticInfo& gesi = GameEventStaticInfo::Get(eventId);
    AdventureRecord& adventure = player->Adventure;
    UserGameEventDailyCount& counts = CountsOf(adventure, call.Server.Now());
    const int bought = counts.GetBuyCount(eventId);
    Require(gesi.MaxResetTime > 0 && bought < gesi.MaxResetTime, kResetsUsed);
    // The same price as the client shows: the count × (n^1.6 − 2n + 2) for the n-th purchase of the day.
    const double n = bought + 1;
    const int price = gesi.ResetCostCount * platform::RoundToInt(std::pow(n, 1.6) - 2 * n + 2);
    switch (gesi.ResetCostKind) {
        case GameEventResetCostKind::Item:
            TakeItems(*player, ToInt(gesi.ResetSysName), price, kResetItems);
            break;
        case GameEventResetCostKind::Gold:
            Pay(*player, CurrencyType::Gold, price);
            break;
        case GameEventResetCostKind::Diamond:
            Pay(*player, CurrencyType::Diamonds, price);
            break;
    }
    AddTo(counts.BuyDic, eventId, 1);
    PushCounts(call.From, adventure);
    return Ok();
}

// The end of an event's battle: a win gives the record's awards and what the monsters dropped.
AwardResultData SettleBattle(Call& call, const ServerBattle& battle, int overKind) {
    const auto event = battle.SetupValue("EData").Get<UserGameEventData>();
    if (!event || overKind % 10 != kWon) return {};
    Player player(call.Server, battle.UID);
    std::vector<DropResult> loot = LootOf(call, battle);
    LeavePetsWithoutRoom(*player, loot);
    const AwardResultData awards = Complete(call.Server, player, *event, loot);
    const std::optional<Calls::OnGetHireEventOver> hired = SettleHires(call.Server, player, *event);
    const std::optional<Calls::OnCompleteTripEvent> trip = FinishTripEvent(*player, *event);
    player.Save();
    PushCompletion(call.From, player->Adventure, GameEventStaticInfo::Get(event->EventID).EKind);
    if (trip) call.Server.State<Battles>().PushAfterEnd(std::string(trip->kFunction), Calls::Values(*trip));
    if (hired) call.Server.State<Battles>().PushAfterEnd(std::string(hired->kFunction), Calls::Values(*hired));
    return awards;
}

// The end of a team fight: a won challenge takes a member's share of the defender's pool into the challenger's, a
// lost one costs nothing; both teams count the fight, and the log keeps it. A win counts as the event done.
KeyValues SettleTeamFight(Call& call, const ServerBattle& battle, int overKind) {
    const auto event = battle.SetupValue("EData").Get<UserGameEventData>();
    const auto sentOwn = battle.SetupValue("ATeam").Get<GameEventPVPTeam>();
    const auto sentOpponent = battle.SetupValue("DTeam").Get<GameEventPVPTeam>();
    BountyTeams& teams = call.Server.State<BountyTeams>();
    std::optional<GameEventPVPTeam> own = sentOwn ? teams.Find(sentOwn->TeamID) : std::nullopt;
    std::optional<GameEventPVPTeam> opponent = sentOpponent ? teams.Find(sentOpponent->TeamID) : std::nullopt;
    const bool won = overKind % 10 == kWon;
    int change = 0;
    AwardResultData awards;
    if (own && opponent) {
        change = won ? std::min(opponent->AwardCount, opponent->CalcPartAwardCount(1)) : 0;
        own->AwardCount += change;
        opponent->AwardCount -= change;
        ++own->AtkCount;
        ++opponent->DefCount;
        if (won) {
            ++own->AtkWinCount;
            if (own->AtkWinCount >= kCampaignWins) own->State = kTeamWon;
        } else {
            ++opponent->DefWinCount;
        }
        teams.Save(*own);
        teams.Save(*opponent);
        const auto nick = [](const GameEventPVPTeam& team) {
            return team.User1 ? team.User1->Nick : team.User2 ? team.User2->Nick : team.User3 ? team.User3->Nick : "";
        };
        teams.Log({.UteamId = own->TeamID,
                   .OteamId = opponent->TeamID,
                   .AwardCount = change,
                   .AwardId = own->AwardID,
                   .AwardKind = static_cast<int>(DropKind::Item),
                   .FightResult = won ? 0 : 1,
                   .Stime = call.Server.Now().ToString(),
                   .UNick = nick(*own),
                   .ONick = nick(*opponent)});
    }
    if (event && won) {
        Player player(call.Server, battle.UID);
        awards = Complete(call.Server, player, *event);
        player.Save();
        PushCompletion(call.From, player->Adventure, GameEventKind::PVP3V3);
    }
    return {{"EData", battle.SetupValue("EData")},
            {"OverKind", overKind},
            {"Awards", awards},
            {"ATeam", own ? Value(*own) : battle.SetupValue("ATeam")},
            {"DTeam", opponent ? Value(*opponent) : battle.SetupValue("DTeam")},
            {"ChgCount", change}};
}

// What a call asked of an event, for its line in the log: the event's key, and the result or pick or count asked.
std::string EventAsked(const Message& request, std::string_view recordKey, std::string_view countKey = {},
                       std::string_view countWord = {}) {
    const auto event = request.Get<UserGameEventData>(recordKey);
    if (!event || !Tables().HasTab(TableDef::GAMEEVENT, event->EventID)) return {};
    std::string asked =
        fmt::format("for event {}", TableDef::GetTableString(TableDef::GAMEEVENT, event->EventID, TABGameEvent::SKey));
    if (!countKey.empty()) asked += fmt::format(" {} {}", countWord, request.Get<int>(countKey));
    const int hired = (event->LeftUID != 0 ? 1 : 0) + (event->RightUID != 0 ? 1 : 0);
    if (recordKey == "EData" && countKey.empty() && hired > 0) asked += fmt::format(" with {} hired", hired);
    return asked;
}

// The most that one roll of each drop row gives of each result, `times` over, added to `most`.
void AddMost(std::vector<DropResult>& most, std::string_view dropSys, int times = 1) {
    if (dropSys.empty() || times < 1) return;
    const DropStaticInfo& drop = DropStaticInfo::Get(dropSys);
    if (drop.IsNull()) return;
    std::vector<DropResult> possible;
    drop.ExportAllToDropList(possible);
    for (DropResult& result : possible) {
        result.Count *= times;
        most.push_back(result);
    }
}

// The most that a won event gives: its awards, as many of each as its award row gives at most (the record's may be no
// more), and what its hired travellers' row gives; and the drops of as many monsters as its makers bring at most, each
// counted as the one of them whose rows give most of that drop, since the record names which.
std::vector<DropResult> MostWon(int eventId) {
    std::vector<DropResult> most;
    AddMost(most, TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::Award));
    AddMost(most, TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::HireDrop));
    const auto [monsters, count] = MakeableMonsters(eventId);
    std::vector<DropResult> ofOne;
    for (const int npc : monsters) {
        std::vector<DropResult> drops;
        const std::string rows = TableDef::GetTableString(TableDef::NPC, npc, TABNPC::Drops);
        for (const std::string& row : platform::Split(rows, "|", platform::EmptyPieces::Drop)) AddMost(drops, row);
        DropResult::CombineSameData(drops);
        for (const DropResult& drop : drops) {
            const auto found =
                std::ranges::find_if(ofOne, [&](const DropResult& one) { return DropResult::IsSameKind(one, drop); });
            if (found == ofOne.end()) {
                ofOne.push_back(drop);
            } else {
                found->Count = std::max(found->Count, drop.Count);
            }
        }
    }
    for (DropResult& drop : ofOne) {
        drop.Count *= count;
        most.push_back(drop);
    }
    DropResult::CombineSameData(most);
    const int exp =
        platform::ParseInt(TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::AwardExp)).value_or(0);
    if (exp > 0) most.push_back({DropKind::Item, SpecialItem::ExpID(), exp});
    return most;
}

// "gold 30", "item 通用物品_体力_炖菜 2", as the role's lines name them.
std::string GoodsLine(const DropResult& drop) {
    if (drop.Kind == DropKind::Item) {
        if (drop.ID == SpecialItem::GoldID()) return fmt::format("gold {}", drop.Count);
        if (drop.ID == SpecialItem::DiamondID()) return fmt::format("diamonds {}", drop.Count);
        if (drop.ID == SpecialItem::ExpID()) return fmt::format("exp {}", drop.Count);
        return fmt::format("item {} {}", TableDef::GetTableString(TableDef::ITEM, drop.ID, TABItem::SKey), drop.Count);
    }
    if (drop.Kind == DropKind::Equip)
        return fmt::format("equipment {} {}", TableDef::GetTableString(TableDef::EQUIP, drop.ID, TABEquip::SKey),
                           drop.Count);
    if (drop.Kind == DropKind::Pet)
        return fmt::format("pet {} {}", TableDef::GetTableString(TableDef::FIGHTPET, drop.ID, TABFightPet::SKey),
                           drop.Count);
    return {};
}

// An entry's price as `PayEntry` takes it, once.
std::string PriceLine(const GameEventStaticInfo& gesi) {
    if (gesi.CostCount <= 0) return {};
    if (gesi.IsItemCostRequired) return fmt::format("item {} {}", gesi.CostItemName, gesi.CostCount);
    switch (gesi.CostCurrency) {
        case CurrencyType::Gold:
            return fmt::format("gold {}", gesi.CostCount);
        case CurrencyType::Diamonds:
            return fmt::format("diamonds {}", gesi.CostCount);
        case CurrencyType::Physical:
            return fmt::format("stamina {}", gesi.CostCount);
        case CurrencyType::HelperFragment:
        case CurrencyType::LadderMedal:
            return fmt::format("item {} {}", DEFCurrency::GetCurrencyItem(gesi.CostCurrency), gesi.CostCount);
        default:
            return {};
    }
}

// What an event's entry costs and what winning it gives at most, from its rows alone: the bounds of what its calls may
// change of a role.
std::string EventCommand(Arguments& arguments) {
    const std::string key = arguments.Word();
    const int eventId = ToInt(key);
    if (!Tables().HasTab(TableDef::GAMEEVENT, eventId)) throw CommandError(fmt::format("there is no event {}", key));
    const GameEventStaticInfo& gesi = GameEventStaticInfo::Get(eventId);
    std::string text;
    if (const std::string price = PriceLine(gesi); !price.empty()) text += fmt::format("entry costs {}\n", price);
    if (!TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::EventBossCost).empty())
        text += "entry costs hires\n";
    std::vector<std::string> gives;
    for (const DropResult& drop : MostWon(eventId)) {
        if (const std::string line = GoodsLine(drop); !line.empty()) gives.push_back(line);
    }
    // A chest gives at entry what it holds.
    if (gesi.EKind == GameEventKind::宝箱) {
        for (const std::string& line : gives) text += fmt::format("entry gives {}\n", line);
    }
    for (const std::string& line : gives) text += fmt::format("won gives {}\n", line);
    text += fmt::format("sweep costs item {} 1\n", kSweepTicket);
    if (const std::string price = PriceLine(gesi); !price.empty()) text += fmt::format("sweep costs {}\n", price);
    return text;
}

// "puzzle UID N".
std::string PuzzleCommand(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    const int puzzle = arguments.Int();
    if (puzzle < 1) arguments.Reject();
    Player player(server, uid);
    if (!SkipToPuzzle(server, uid, *player, puzzle)) throw CommandError(fmt::format("there is no puzzle {}", puzzle));
    player.Save();
    return fmt::format("puzzle {}", puzzle);
}

// "tower UID N".
std::string TowerCommand(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    const int floor = arguments.Int();
    Player player(server, uid);
    if (!SkipToFloor(server, uid, *player, floor)) throw CommandError(fmt::format("there is no floor {}", floor));
    player.Save();
    return fmt::format("floor {}", floor);
}

// Deals an online role the event KEY as its adventure page's next card, of the chapter CHAPTER or else of the first
// chapter whose pool holds it: its entry is checked as any card's, the pool too.
std::string DealCommand(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    const std::string key = arguments.Word();
    const int eventId = ToInt(key);
    if (!Tables().HasTab(TableDef::GAMEEVENT, eventId)) throw CommandError(fmt::format("there is no event {}", key));
    const std::string chapterKey = arguments.AtEnd() ? std::string() : arguments.Word();
    const auto holds = [eventId](int chapterId) {
        const EPChapter* chapter = EventDropCenter::Ins().GetChapter(chapterId);
        return chapter &&
               std::ranges::find(chapter->AllEvent(), eventId, &EPEvent::EventID) != chapter->AllEvent().end();
    };
    int chapterId = 0;
    if (!chapterKey.empty()) {
        chapterId = ToInt(chapterKey);
        if (!Tables().HasTab(TableDef::CHAPTER, chapterId))
            throw CommandError(fmt::format("there is no chapter {}", chapterKey));
        if (!holds(chapterId)) throw CommandError(fmt::format("chapter {} does not hold {}", chapterKey, key));
    } else {
        int number = 0;
        Tables().ForAllTable(TableDef::CHAPTER, [&](int id, const TabRow&) {
            const int n = TableDef::GetTableInt(TableDef::CHAPTER, id, TABChapter::Chapter);
            if (holds(id) && (chapterId == 0 || n < number)) {
                chapterId = id;
                number = n;
            }
        });
        if (chapterId == 0) throw CommandError(fmt::format("no chapter's pool holds {}", key));
    }
    Session* session = server.SessionOf(uid);
    if (!session) throw CommandError(fmt::format("role {} is not online", uid));
    Push(*session, Calls::OnDealEvent{.ChapterID = chapterId, .EventID = eventId});
    return fmt::format("dealt {} of {}", key, TableDef::GetTableString(TableDef::CHAPTER, chapterId, TABChapter::SKey));
}

void PushEventInit(LocalServer& server, Session& session, PlayerRecord record) {
    CountsOf(record.Adventure, server.Now());
    Push(session, Calls::OnEventInit{.PuzzleID = record.Adventure.PuzzleID,
                                     .FightTowerID = record.Adventure.FightTowerID,
                                     .UECount = record.Adventure.Counts,
                                     .UESweep = record.Adventure.Sweep});
}

// The tip is the current map's solution log, which the packer has proven to solve it.
Message OnGetCurPuzzleTipInfo(const Calls::OnGetCurPuzzleTipInfo& request, Call& call) {
    const std::optional<PlayerRecord> record = call.Server.State<Players>().Load(call.From.UID);
    Require(record && *request.CurPuzzleId == record->Adventure.PuzzleID, Errors::kData);
    const std::string solution = TableSolution(Tables(), PuzzleMapKey(record->Adventure.PuzzleID));
    Require(!solution.empty(), Errors::kData);
    return Ok(Calls::OnGetCurPuzzleTipInfo::Reply{.PuzzleTip = solution});
}

const Feature kEvents([](LocalServer& server) {
    server.State<Players>();
    EventDropCenter::Ins().OnInit();
    server.NameAsked("OnClnEnterEvent", [](const Message& request) { return EventAsked(request, "EData"); });
    server.NameAsked("OnDunOver",
                     [](const Message& request) { return EventAsked(request, "UED", "OverKind", "over"); });
    server.NameAsked("OnClnCompleteEvent", [](const Message& request) { return EventAsked(request, "EData"); });
    server.NameAsked("OnSpecialEventSelect",
                     [](const Message& request) { return EventAsked(request, "EData", "Sel", "pick"); });
    server.NameAsked("OnClnSweepingEvent",
                     [](const Message& request) { return EventAsked(request, "EData", "SweepCount", "sweeps"); });
    server.Command("event KEY",
                   "shows what an event's entry costs and what winning it gives at most: its awards, "
                   "its hired travellers' drop and its monsters' drops",
                   [](Arguments& arguments) { return EventCommand(arguments); });
    server.Command("tower UID N",
                   "sets the tower floor that a role climbs next, one of the floors or the one past the last",
                   [&server](Arguments& arguments) { return TowerCommand(server, arguments); });
    server.Command("puzzle UID N", "sets the puzzle that a role plays next, one of the maps or the one past the last",
                   [&server](Arguments& arguments) { return PuzzleCommand(server, arguments); });
    server.Command("deal UID EVENT [CHAPTER]",
                   "deals an online role the event as its next card, of the chapter or the first whose pool holds it",
                   [&server](Arguments& arguments) { return DealCommand(server, arguments); });
    server.State<Roles>().OnEntry([&server](Session& session, int uid) {
        PushEventInit(server, session, server.State<Players>().Load(uid).value());
    });
    server.State<Battles>().OnEventOver(SettleBattle);
    server.State<Battles>().OnTeamFightOver(SettleTeamFight);
    server.State<BountyTeams>();
    OnPlayerCell<Calls::OnClnEnterEvent>(server, OnClnEnterEvent);
    OnPlayerCell<Calls::OnClnCompletePuzzleEvent>(server, OnClnCompleteEvent);
    OnPlayerCell<Calls::OnSpecialEventSelect>(server, OnSpecialEventSelect);
    OnPlayerCell<Calls::OnClnSweepingEvent>(server, OnClnSweepingEvent);
    OnPlayerCell<Calls::OnBuyEventCount>(server, OnBuyEventCount);
    OnRole<Calls::OnGetCurPuzzleTipInfo>(server, OnGetCurPuzzleTipInfo);
});

}  // namespace

bool SkipToPuzzle(LocalServer& server, int uid, PlayerRecord& record, int puzzle) {
    if (puzzle < 1) return false;
    if (!MakeTableMap(Tables(), PuzzleMapKey(puzzle)) && !MakeTableMap(Tables(), PuzzleMapKey(puzzle - 1)))
        return false;
    AdventureRecord& adventure = record.Adventure;
    adventure.PuzzleID = puzzle;
    adventure.PuzzleHelpersBought = 0;
    adventure.PuzzleRollBacksBought = 0;
    adventure.PuzzleTipBought = 0;
    if (Session* session = server.SessionOf(uid)) Push(*session, Calls::OnPuzzleID{.PuzzleID = puzzle});
    return true;
}

bool SkipToFloor(LocalServer& server, int uid, PlayerRecord& record, int floor) {
    const auto isFloor = [](int n) {
        return n >= 1 && Tables().HasTab(TableDef::GAMEEVENT, ToInt("爬塔_" + std::to_string(n)));
    };
    if (!isFloor(floor) && !isFloor(floor - 1)) return false;
    record.Adventure.FightTowerID = floor;
    if (Session* session = server.SessionOf(uid)) PushEventInit(server, *session, record);
    return true;
}
}  // namespace QZ::Server
