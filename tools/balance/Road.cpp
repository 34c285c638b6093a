#include "tools/balance/Road.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "battle/BattleScene.h"
#include "battle/actors/DungeonActor.h"
#include "battle/dungeon/GameDungeonPVE.h"
#include "battle/dungeon/UserMyData.h"
#include "battle/host/HeadlessBattle.h"
#include "battle/others/OtherPlayerServices.h"
#include "foundation/records/MemoryStreamEx.h"
#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "platform/assets/Resources.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "server/core/Call.h"
#include "server/handlers/Population.h"
#include "server/state/PlayerRecord.h"
#include "server/state/Rewards.h"
#include "server/state/RoleAttributes.h"
#include "server/state/StoryTasks.h"
#include "server/state/Wearing.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "staticdata/drops/DropCenter.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "staticdata/monsters/NPCMakerStaticInfo.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/codecs/StoryCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/store/TableHost.h"

namespace QZ::Balance {
namespace {

using namespace Game;
using QZBase::StringEx::ToInt;
using Server::OtherPlayer;
using Server::PlayerRecord;

constexpr float kFrame = 1.0f / 60;
// A battle that has not ended by then counts as lost: nobody sits through it.
constexpr float kLongestBattle = 180;
// A stage that needs more fights than this is not one of the first hour.
constexpr int kMostFightsOfAStage = 40;
constexpr int kActiveSkills = 3;
constexpr int kUID = 1001;
// What the welcome letter brings: a weapon for every class, of which the class wears its own.
constexpr const char* kWelcomeWeapons[] = {"装备_旅人_长剑", "装备_旅人_法杖", "装备_旅人_战锤", "装备_旅人_双匕",
                                           "装备_旅人_长弓"};

std::string Cell(std::string_view table, int key, TabColumn column) {
    return TableDef::GetTableString(table, key, column);
}

PlayerRecord Copy(const PlayerRecord& record) {
    PlayerRecord copy =
        QZBase::MemoryStreamEx::ConvertBytesToObj<PlayerRecord>(QZBase::MemoryStreamEx::ConvertObjToBytes(record))
            .value();
    copy.EquipBag.ConvertDataToT();
    copy.PetBag.ConvertDataToT();
    return copy;
}

int PowerOf(const PlayerRecord& record, int work) {
    PlayerRecord copy = Copy(record);
    return Server::CalcRoleAttributes(copy, work).Power;
}

bool Wear(PlayerRecord& record, int work, int bagPos) {
    const auto piece = record.EquipBag.GetByPos(bagPos);
    return piece && piece->IsValid() && Server::WearFromBag(record, work, bagPos) == Server::WearRefusal::None;
}

// What a player does with a full bag of loot: wears each piece that makes her stronger, and sells those that would
// make her weaker. What she cannot wear yet she keeps.
void WearWhatIsBetter(PlayerRecord& record, int work) {
    for (;;) {
        const int now = PowerOf(record, work);
        int bestPos = -1;
        int best = now;
        std::vector<int> worse;
        record.EquipBag.ForAllValid([&](int pos, const auto&) {
            PlayerRecord trial = Copy(record);
            if (!Wear(trial, work, pos)) return;
            if (const int power = Server::CalcRoleAttributes(trial, work).Power; power > best) {
                best = power;
                bestPos = pos;
            } else if (power <= now) {
                worse.push_back(pos);
            }
        });
        if (bestPos < 0 || !Wear(record, work, bestPos)) {
            for (const int pos : worse) record.EquipBag.RemoveByPos(pos);
            record.EquipBag.ConvertDataToT();
            return;
        }
    }
}

// The class's active skills that are open at her level, the latest first, as a player fills her slots.
void ChooseSkills(PlayerRecord& record, int work) {
    std::vector<const SkillInfoStaticInfo*> open;
    Tables().ForAllTable(TableDef::SKILL, [&](int key, const TabRow&) {
        const SkillInfoStaticInfo& skill = SkillInfoStaticInfo::Get(key);
        if (skill.Work == work && skill.SkillLevel <= record.Level && skill.SKey.find("角色技能") == 0 &&
            skill.STarget != SKILLTarget::被动技能 && skill.STarget != SKILLTarget::三路塔技能)
            open.push_back(&skill);
    });
    std::ranges::stable_sort(open, std::greater{}, &SkillInfoStaticInfo::SkillLevel);
    record.Skills.clear();
    for (const SkillInfoStaticInfo* skill : open) {
        if (std::ssize(record.Skills) == kActiveSkills) break;
        record.Skills.push_back(ToInt(skill->SKey));
    }
}

// Only what the server can give; the rest of an award is left out, as the server leaves it.
void GrantWhatCanBeGiven(PlayerRecord& record, std::vector<DropResult> drops) {
    std::erase_if(drops, [](const DropResult& drop) {
        return drop.Count < 1 || (drop.Kind != DropKind::Item && drop.Kind != DropKind::Equip);
    });
    Server::Grant(record, drops);
}

// A won event: the awards that the client rolled into its record, and its experience.
void Complete(PlayerRecord& record, int eventId) {
    GrantWhatCanBeGiven(record, Server::RollDrop(Cell(TableDef::GAMEEVENT, eventId, TABGameEvent::Award)));
    Server::AddExp(record, platform::ParseInt(Cell(TableDef::GAMEEVENT, eventId, TABGameEvent::AwardExp)).value_or(0));
}

platform::Routine Deliver(std::shared_ptr<std::optional<UserMyData>> out, UserMyData data) {
    *out = std::move(data);
    co_return;
}

// What the server hands the battle.
UserMyData FightingRecordOf(const PlayerRecord& saved, int work, bool pets) {
    PlayerRecord record = Copy(saved);
    UserMyData data = Server::FightingRecord(record, work, pets);
    data.UID = kUID;
    return data;
}

// The event's monsters at the chapter's levels, as the client makes the event's record.
UserGameEventData MakeEvent(int chapter, int eventId) {
    UserGameEventData event{.ChapterID = chapter, .EventID = eventId};
    const std::vector<std::string> levels =
        platform::Split(Cell(TableDef::CHAPTER, chapter, TABChapter::AppendLv), "|");
    const int least = levels.size() >= 2 ? platform::ParseInt(levels[0]).value_or(0) : 0;
    const int most = levels.size() >= 2 ? std::max(least, platform::ParseInt(levels[1]).value_or(0)) : least;
    int monster = 0;
    for (const std::string& key : platform::Split(Cell(TableDef::GAMEEVENT, eventId, TABGameEvent::EventMaker), "|",
                                                  platform::EmptyPieces::Drop)) {
        if (!Tables().HasTab(TableDef::NPCMaker, ToInt(key))) continue;
        for (const NPCMakerStaticInfo::Result& row : NPCMakerStaticInfo::Get(ToInt(key)).MakeNPCList()) {
            if (row.MinPlayerPower != 0 && row.MaxPlayerPower != 0) continue;
            event.SetMonster(monster++, row.NPCID, QZBase::QZRandom::NextInt(least, most), row.Count);
        }
    }
    return event;
}

// The battle of the event, to its end. A boss is fought in its own world, without the pets, and with the travellers
// hired for it, left then right.
FightResult Fight(const PlayerRecord& record, int work, int chapter, int eventId, std::FILE* trace,
                  const std::vector<const OtherPlayer*>& hired = {}) {
    const GameEventStaticInfo& gesi = GameEventStaticInfo::Get(eventId);
    const bool boss = gesi.EKind == GameEventKind::BOSS;
    auto dungeon = std::make_shared<GameDungeonPVE>(ToInt(gesi.Dungeon));
    dungeon->DunKey = "PVE_balance";
    if (boss) dungeon->DunWorldKey = std::string(TableDef::WORLDKEY_EVENTGROUPBOSS);
    UserGameEventData event = MakeEvent(chapter, eventId);
    for (std::size_t i = 0; i < std::min<std::size_t>(hired.size(), 2); ++i)
        event.SetEventBossTeammateInfo(hired[i]->UID, hired[i]->Power, i == 0);
    dungeon->SetDunData(event);

    const UserMyData data = FightingRecordOf(record, work, !boss);
    Battle().GetMyFightData = [data](std::shared_ptr<std::optional<UserMyData>> out, bool, int) {
        return Deliver(std::move(out), data);
    };
    HeadlessBattle battle(dungeon);
    battle.Build();
    // Whoever stands in the field once the first fighters are born.
    battle.RunToEnd(kFrame, 1.5f);
    if (trace) {
        const auto show = [&](const char* who, const DungeonActor& actor) {
            std::fputs(
                fmt::format("    {} {} level {}: life {} attack {}/{} defence {}/{}\n", who, actor.Nick(), actor.Level,
                            actor.Attr[6], actor.Attr[8], actor.Attr[14], actor.Attr[9], actor.Attr[15])
                    .c_str(),
                trace);
        };
        if (const ActorPtr& heroine = dungeon->ListA()[1]) show("heroine", *heroine);
        for (const ActorPtr& monster : dungeon->ListB()) {
            if (monster && monster->IsInitOver) show("facing", *monster);
        }
    }
    battle.RunToEnd(kFrame, kLongestBattle);
    FightResult result{.Event = gesi.SKey,
                       .Level = record.Level,
                       .Won = dungeon->OverKind == DungeonOverKind::AllMonsterDie,
                       .Boss = boss,
                       .Seconds = battle.Elapsed()};
    if (const ActorPtr& heroine = dungeon->ListA()[1]) {
        result.Health = static_cast<float>(heroine->HP()) / static_cast<float>(heroine->MaxHP());
    }
    result.Loot = dungeon->NPCDropList();
    Battle().GetMyFightData = nullptr;
    return result;
}

struct Condition {
    int Kind = 0;
    std::string Key;
    int Count = 0;
};

// "kind,key,count|…": 2 wins an event so many times, 5 reaches a level.
std::vector<Condition> ConditionsOf(int task) {
    std::vector<Condition> conditions;
    for (const std::string& text :
         platform::Split(Cell(TableDef::GAMETASK, task, TABGameTask::Complete), "|", platform::EmptyPieces::Drop)) {
        const std::vector<std::string> fields = platform::Split(text, ",");
        if (fields.size() < 3) continue;
        conditions.push_back(
            {platform::ParseInt(fields[0]).value_or(0), fields[1], platform::ParseInt(fields[2]).value_or(0)});
    }
    return conditions;
}

// The level that the chapter's card recommends: "10级".
int RecommendedLevel(int chapter) {
    return platform::ParseInt(platform::Split(Cell(TableDef::CHAPTER, chapter, TABChapter::Suitname), "级")[0])
        .value_or(0);
}

// The first fight of the chapter's pool that is not the boss: the fights that its card offers on the way.
int WayFightOf(int chapter) {
    for (const ChapterEventVO& entry :
         GSDBChapterEventPool::AnalyzeEventPool(CellText(Cell(TableDef::CHAPTER, chapter, TABChapter::EventPool)))) {
        const int id = ToInt(entry.EventSys);
        if (Tables().HasTab(TableDef::GAMEEVENT, id) && GameEventStaticInfo::Get(id).EKind == GameEventKind::怪物)
            return id;
    }
    return 0;
}

// The opening's guided fight: the class fights it with three skills lent for it, some of which it opens only far
// later, and its award is the same however it ends.
bool IsGuided(int eventId) {
    const auto dungeon = Tables().GetParameter<std::string>("引导关卡_关联副本");
    return dungeon && !dungeon->empty() && ToInt(*dungeon) == ToInt(GameEventStaticInfo::Get(eventId).Dungeon);
}

bool IsFight(int eventId) {
    const GameEventKind kind = GameEventStaticInfo::Get(eventId).EKind;
    return kind == GameEventKind::怪物 || kind == GameEventKind::BOSS;
}

// The travellers that the hire screen offers first for a boss: the two generated players nearest to her level, and
// what hiring both costs by the event's hire cost row.
std::pair<std::vector<const OtherPlayer*>, Hire> HireFor(const Server::Population& population,
                                                         const PlayerRecord& record, int eventId) {
    std::vector<const OtherPlayer*> hired = population.Near(record.Level, 2);
    Hire hire;
    const auto& costs =
        ItemGroupStaticInfo::Get(Cell(TableDef::GAMEEVENT, eventId, TABGameEvent::EventBossCost)).ItemList;
    for (const OtherPlayer* player : hired) {
        hire.Power += player->Power;
        if (!costs.empty()) hire.Cost += GameEventStaticInfo::HireCost(player->Power, costs.front().Count);
    }
    if (!costs.empty()) hire.Item = Cell(TableDef::ITEM, costs.front().ID, TABItem::SKey);
    try {
        PlayerRecord purse = Copy(record);
        if (hire.Cost > 0) Server::TakeGoods(purse, costs.front().ID, hire.Cost);
        hire.Affordable = true;
    } catch (const Server::Refusal&) {
        hire.Affordable = false;
    }
    return {hired, hire};
}

// The level at which the region's secret realm opens: the list's first region opens with its entrance.
int RealmGate(int region) {
    const std::string key = region == 1 ? std::string("各功能开放等级_冒险入口2")
                                        : fmt::format("各功能开放等级_5大区开启等级_{}区", region);
    return std::max(0, Tables().GetParameter<int>(key));
}

// The first chapter of the region's secret realm: the region-th group of the five, 0 when there are fewer.
int RealmOf(int region) {
    const int first = Tables().GetParameter<int>("主界面入口按钮_A遥远绿洲_起始章节");
    const int last = Tables().GetParameter<int>("主界面入口按钮_E世界之巅_结束章节");
    std::map<int, int> firstOfGroup;
    Tables().ForAllTable(TableDef::CHAPTER, [&](int key, const TabRow&) {
        const int group = TableDef::GetTableInt(TableDef::CHAPTER, key, TABChapter::Chapter) / 1000;
        if (group >= first && group <= last) firstOfGroup.try_emplace(group, key);
    });
    if (region < 1 || region > std::ssize(firstOfGroup)) return 0;
    return std::next(firstOfGroup.begin(), region - 1)->second;
}

// While it lives, the battle and the shared source draw from a stream of their own, seeded by one draw of the road's:
// a fight that the road only asks about then leaves the road's own luck as it found it, so that one class's road does
// not change with how another class's travellers fight.
class SideDraws {
public:
    SideDraws()
        : mDraws(static_cast<std::uint64_t>(QZBase::QZRandom::NextInt())),
          mRedirect(mDraws),
          mSaved(Battle().AppRandom) {
        Battle().AppRandom = &mDraws;
    }
    ~SideDraws() { Battle().AppRandom = mSaved; }
    SideDraws(const SideDraws&) = delete;
    SideDraws& operator=(const SideDraws&) = delete;

private:
    QZBase::RandomStream mDraws;
    QZBase::QZRandom::Redirect mRedirect;
    QZBase::RandomStream* mSaved;
};

// Plays the task to its targets: the wins that it asks and the level, with the stage's other fights where the
// level is not yet reached. A boss waits until the chapter's recommended level.
void PlayTask(const Server::Population& population, PlayerRecord& record, const PlayerRecord& gate, int work, int task,
              StageResult& stage, bool& lost, std::FILE* trace) {
    const int chapter = ToInt(Cell(TableDef::GAMETASK, task, TABGameTask::Chapter));
    int wins = 0;
    int needed = 0;
    int level = 0;
    int eventId = 0;
    for (const Condition& condition : ConditionsOf(task)) {
        if (condition.Kind == 2) {
            eventId = ToInt(condition.Key);
            needed = condition.Count;
        }
        if (condition.Kind == 5) level = condition.Count;
    }
    if (eventId == 0) return;
    if (!IsFight(eventId)) {
        for (int i = 0; i < needed; ++i) Complete(record, eventId);
        return;
    }
    const bool boss = GameEventStaticInfo::Get(eventId).EKind == GameEventKind::BOSS;
    if (boss && RecommendedLevel(chapter) > 0) {
        const SideDraws side;
        stage.FromTheGate = Fight(gate, work, chapter, eventId, trace);
        const auto [hired, hire] = HireFor(population, gate, eventId);
        stage.FromTheGateHired = Fight(gate, work, chapter, eventId, trace, hired);
        stage.Hired = hire;
        level = std::max(level, RecommendedLevel(chapter));
    }
    const int wayFight = boss ? WayFightOf(chapter) : eventId;
    // Beaten by the boss, a player fights once more on the way before she tries again.
    bool regroup = false;
    while (wins < needed || record.Level < level) {
        if (std::ssize(stage.Fights) >= kMostFightsOfAStage) {
            lost = true;
            return;
        }
        const int fought = (record.Level >= level && !regroup) || wayFight == 0 ? eventId : wayFight;
        regroup = false;
        ChooseSkills(record, work);
        // The guided fight draws from a stream of its own, so that the rows of the skills that it lends do not redraw
        // the road after it.
        std::optional<SideDraws> guided;
        if (IsGuided(fought)) guided.emplace();
        const FightResult result = Fight(record, work, chapter, fought, trace);
        guided.reset();
        stage.Fights.push_back(result);
        if (trace) {
            std::fputs(fmt::format("  {} at {}: {} in {:.1f} s, {:.0f}% left\n", result.Event, result.Level,
                                   result.Won ? "won" : "lost", result.Seconds, result.Health * 100)
                           .c_str(),
                       trace);
        }
        if (!result.Won) {
            // Only a lost boss is part of the road; any other lost fight is a fault of the balance.
            regroup = result.Boss;
            lost = lost || !result.Boss;
            continue;
        }
        Complete(record, fought);
        GrantWhatCanBeGiven(record, result.Loot);
        WearWhatIsBetter(record, work);
        if (fought == eventId) ++wins;
    }
}

// The battle's services as a road needs them, for as long as it is played.
class RoadServices {
public:
    RoadServices(const Server::Population& population, std::uint64_t seed)
        : mSaved(Battle()), mSavedOthers(OtherPlayers()), mDraws(seed) {
        QZBase::QZRandom::Seed(seed);
        Battle().AppRandom = &mDraws;
        Battle().RoleData = [] { return DungeonRoleData{.UID = kUID, .Nick = "灯守"}; };
        Battle().LocalPlayerUID = [] { return kUID; };
        OtherPlayers().IsCurrent = nullptr;
        OtherPlayers().LoadFightData = [&population](int uid, auto out) { return Profile(&population, uid, out); };
    }
    ~RoadServices() {
        Battle() = mSaved;
        OtherPlayers() = mSavedOthers;
    }

private:
    // What the player-data service answers for a generated player.
    static platform::Routine Profile(const Server::Population* population, int uid,
                                     std::shared_ptr<std::optional<QZBase::MemoryStreamDic>> out) {
        if (const OtherPlayer* player = population->Find(uid)) {
            QZBase::MemoryStreamDic profile;
            for (const auto& [key, value] : Server::Population::FightProfile(*player)) profile.Set(key, value);
            *out = std::move(profile);
        }
        co_return;
    }

    BattleServices mSaved;
    OtherPlayerServices mSavedOthers;
    QZBase::RandomStream mDraws;
};

}  // namespace

ShippedTables::ShippedTables()
    : mFolder(std::filesystem::temp_directory_path() /
              fmt::format("emberroad-balance-{}", QZBase::RandomStream().NextInt()) / "") {
    TableHost::Get() = {.StorageFolder = mFolder};
    std::filesystem::create_directories(mFolder);
    std::filesystem::copy(platform::Resources::ContentFolders().front() / "tab", TableHost::Get().TableFolder(),
                          std::filesystem::copy_options::recursive);
    mManager = std::make_unique<GameTableManager>();
    mManager->OnInit();
    mDropGroups = std::make_unique<DropCenter>();
    TableDef::LoadAllTable();
    mDropGroups->WaitUntilFilled();
    mPopulation =
        std::make_unique<Server::Population>(platform::Resources::ContentFolders().front() / "lan/lan_en.zip");
}

ShippedTables::~ShippedTables() {
    mPopulation.reset();
    mDropGroups.reset();
    mManager.reset();
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
}

ClassRoad PlayRoad(const ShippedTables& tables, int work, std::uint64_t seed, std::FILE* trace) {
    const RoadServices services(tables.Population(), seed);
    ClassRoad road{.Work = work, .ClassName = Server::ClassRowName(work).substr(std::string("角色_").size())};
    PlayerRecord record;
    std::vector<DropResult> letter;
    for (const char* weapon : kWelcomeWeapons) letter.push_back({DropKind::Equip, ToInt(weapon), 1});
    Server::Grant(record, letter);
    WearWhatIsBetter(record, work);

    bool lost = false;
    PlayerRecord gate = Copy(record);
    int region = -1;
    for (int task = ToInt(Server::StoryTasks::kFirstTask); task != 0 && Tables().HasTab(TableDef::GAMETASK, task);
         task = ToInt(Cell(TableDef::GAMETASK, task, TABGameTask::NextTask))) {
        const std::string key = Cell(TableDef::GAMETASK, task, TABGameTask::SKey);
        if (key == Server::StoryTasks::kEndOfStory) {
            road.Finished = !lost;
            break;
        }
        if (trace) std::fputs(fmt::format("{} {} at level {}\n", road.ClassName, key, record.Level).c_str(), trace);
        const std::string chapter = Cell(TableDef::GAMETASK, task, TABGameTask::Chapter);
        StageResult stage{
            .Task = key, .Chapter = chapter, .CardLevel = RecommendedLevel(ToInt(chapter)), .LevelIn = record.Level};
        if (const int group =
                TableDef::GetTableInt(TableDef::CHAPTER, ToInt(stage.Chapter), TABChapter::Chapter) / 1000;
            group != region) {
            region = group;
            gate = Copy(record);
            stage.RealmGate = RealmGate(region);
            if (const int realm = RealmOf(region); realm != 0 && record.Level >= *stage.RealmGate) {
                ChooseSkills(record, work);
                // The realm is only asked about: its rows do not redraw the road after it.
                const SideDraws side;
                stage.Realm = Fight(record, work, realm, WayFightOf(realm), trace);
            }
        }
        PlayTask(tables.Population(), record, gate, work, task, stage, lost, trace);
        GrantWhatCanBeGiven(record, Server::StoryTasks::TaskAward(task));
        ChooseSkills(record, work);
        WearWhatIsBetter(record, work);
        stage.LevelOut = record.Level;
        stage.Power = PowerOf(record, work);
        stage.WornPieces = static_cast<int>(std::ranges::count_if(
            record.EquipList.WornPieces(), [](const auto& piece) { return piece && piece->IsValid(); }));
        if (!stage.Fights.empty()) road.Stages.push_back(std::move(stage));
    }
    return road;
}

std::string Describe(const ClassRoad& road) {
    const auto fight = [](const FightResult& result) {
        return fmt::format("{} at {} in {:.1f} s, {:.0f}% left", result.Won ? "won" : "lost", result.Level,
                           result.Seconds, result.Health * 100);
    };
    std::string text = fmt::format("{}: {}\n", road.ClassName, road.Finished ? "the road is won" : "the road is lost");
    text += fmt::format("  {:<14} {:>7} {:>7} {:>4} {:>6} {:>11} {:>6}  {}\n", "task", "level", "power", "worn",
                        "fights", "seconds", "health", "boss");
    for (const StageResult& stage : road.Stages) {
        int fights = 0;
        int won = 0;
        float shortest = kLongestBattle;
        float longest = 0;
        float health = 1;
        std::string boss;
        int bossLost = 0;
        for (const FightResult& result : stage.Fights) {
            if (result.Boss) {
                boss = fight(result);
                bossLost += result.Won ? 0 : 1;
                continue;
            }
            ++fights;
            won += result.Won ? 1 : 0;
            shortest = std::min(shortest, result.Seconds);
            longest = std::max(longest, result.Seconds);
            health = std::min(health, result.Health);
        }
        if (bossLost > 0) boss = fmt::format("{} lost, then {}", bossLost, boss);
        if (stage.FromTheGate) boss += fmt::format("; from the gate: {}", fight(*stage.FromTheGate));
        if (stage.FromTheGateHired && stage.Hired) {
            boss += fmt::format("; with two hired of {} power for {} {}{}: {}", stage.Hired->Power, stage.Hired->Cost,
                                stage.Hired->Item, stage.Hired->Affordable ? "" : ", more than she has",
                                fight(*stage.FromTheGateHired));
        }
        if (stage.RealmGate) {
            boss += fmt::format("{}realm opens at {}{}", boss.empty() ? "" : "; ", *stage.RealmGate,
                                stage.Realm ? ": " + fight(*stage.Realm) : "");
        }
        text += fmt::format("  {:<14} {:>3}→{:<3} {:>7} {:>4} {:>3}/{:<2} {:>5.1f}–{:<5.1f} {:>5.0f}%  {}\n",
                            stage.Task, stage.LevelIn, stage.LevelOut, stage.Power, stage.WornPieces, won, fights,
                            fights == 0 ? 0.0f : shortest, longest, health * 100, boss);
    }
    return text;
}

std::string DescribePopulation(const Server::Population& population) {
    constexpr int kBand = 10;
    std::map<std::pair<int, int>, std::vector<int>> powers;
    for (int uid = Server::Population::kFirstUID; const OtherPlayer* player = population.Find(uid); ++uid)
        powers[{(player->Level - 1) / kBand, player->Work}].push_back(player->Power);
    std::string text =
        fmt::format("{:<8} {:<6} {:>7} {:>8} {:>8} {:>8}\n", "levels", "class", "players", "least", "middle", "most");
    for (auto& [key, band] : powers) {
        std::ranges::sort(band);
        text +=
            fmt::format("{:>3}–{:<4} {:<6} {:>7} {:>8} {:>8} {:>8}\n", key.first * kBand + 1, (key.first + 1) * kBand,
                        Server::ClassRowName(key.second).substr(std::string("角色_").size()), band.size(), band.front(),
                        band[band.size() / 2], band.back());
    }
    return text;
}

}  // namespace QZ::Balance
