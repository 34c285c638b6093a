// How the client draws a chapter's next event and makes its record: the event, its awards, its monsters and power
// windows, and the check data that seals them. Every draw of the deal comes from its own stream (`EventRandom`).
#include <cmath>

#include "app/EventRandom.h"
#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "features/empires/CountryManager.h"
#include "features/events/GameEventManager.h"
#include "features/ladder/LadderManager.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/QZRandom.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "player/MyUserData.h"
#include "staticdata/adventure/EventDropCenter.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "staticdata/monsters/NPCMakerStaticInfo.h"
#include "staticdata/shop/ShopItemStaticInfo.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

// Tries of the weighted draw before `DrawCandidate` settles for the first candidate.
constexpr int kDrawTries = 3;
// The length of the draw history that both the once-per-draws kinds and the 不连续出现 condition are
// checked against. Raising it keeps an event away for more draws.
constexpr int kMaxRememberedEvents = 2;
constexpr int kAwardsBeforeShopGoods = 3;
// Marks that no automatic fight is being timed. The watchdog recognises it by its year alone, and
// the constructor in GameEventManager.cpp sets the same value, so the two constants must agree.
const DateTime kNotFighting(1000, 1, 1);

// The number is group × 1000 + index, so integer division by 1000 gives the group: 3012 / 1000 is
// 3.
int ChapterNumberOf(int chapterid) { return TableDef::GetTableInt(TableDef::CHAPTER, chapterid, TABChapter::Chapter); }

std::string ChapterKeyOf(int chapterid) {
    return TableDef::GetTableString(TableDef::CHAPTER, chapterid, TABChapter::SKey);
}

bool Holds(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

// Packs a day into one int: day 5 of month 3 adds 305 to the year × 10000. Two times fall on the
// same calendar day exactly when their values are equal.
int YMDOf(const DateTime& time) { return time.Year() * 10000 + time.Month() * 100 + time.Day(); }

// Both settings must be on. Only then do the chosen chapter group and index replace the random
// picks in `CalcRealChapter` and `GetRandomChapgerID`.
bool IsAdvancedAutoFight() {
    const SettingManager& settings = *API().SetMgr;
    return settings.IsAutoFight() && settings.IsStartAdvancedAI();
}

// The kinds that never come twice within the last two drawn events.
bool IsOncePerDraws(GameEventKind kind) {
    switch (kind) {
        case GameEventKind::三选一:
        case GameEventKind::宝箱:
        case GameEventKind::高级三选一:
        case GameEventKind::爬塔:
        case GameEventKind::黑市商人:
            return true;
        default:
            return false;
    }
}

// One drawable entry of a pool. The callers add only weights above 0 and keep the sum beside the
// list, which `DrawCandidate` relies on.
struct Candidate {
    int EventID;
    int Weight;
};

// For draws made before a record is begun. `MakeEventData` redirects the shared source to the same
// stream instead, so both halves of a deal use one stream.
int DrawDeal(int max) { return EventRandom().NextInt(max); }

// A weighted draw of up to three tries; after three misses the first candidate.
int DrawCandidate(const std::vector<Candidate>& candidates, int sum) {
    // Each weight is taken off the draw until it falls below 0. With weights 30 and 70, a draw of
    // 29 picks the first (-1), while 30 leaves 0 there and picks the second (-70).
    for (int attempt = 0; attempt < kDrawTries; ++attempt) {
        int a = DrawDeal(sum);
        for (const Candidate& candidate : candidates) {
            a -= candidate.Weight;
            if (a < 0) {
                // An entry with id 0 is a miss: it uses up this try and the draw starts over with
                // a new number.
                if (candidate.EventID != 0) return candidate.EventID;
                break;
            }
        }
    }
    // Can itself be 0, which the callers treat as no event.
    return candidates.empty() ? 0 : candidates.front().EventID;
}

}  // namespace

GameEventManager::Routine GameEventManager::TryMakeEventDataClient(int chapterid,
                                                                   Action<const UserGameEventData&> action) {
    // On failure `action` is not called at all, so a caller must not wait for it to learn that
    // nothing was made.
    if (const EventData record = MakeNewEventData(chapterid)) {
        action(*record);
    } else {
        GameLog("生成事件数据错误:{}:{}", chapterid, ChapterKeyOf(chapterid));
    }
    co_return;
}

// Draws in two steps: the redirect picks the chapter, then that chapter's pool gives the event.
// The record carries the redirected chapter, not the one asked for.
GameEventManager::EventData GameEventManager::MakeNewEventData(int chapterid) {
    const int real = CalcRealChapter(chapterid);
    const int id = CalcEventID(real);
    if (id == 0) return std::nullopt;
    // The id is remembered as it stands in the pool, before the tower conversion, because
    // `CalcEventID` compares the history with pool ids. The oldest goes first: 11, 12 and a new 13
    // leave 12, 13.
    mLastGetEventIDList.push_back(id);
    if (std::ssize(mLastGetEventIDList) > kMaxRememberedEvents) mLastGetEventIDList.erase(mLastGetEventIDList.begin());
    return MakeEventData(real, TryConvertEventID(id));
}

// Stays in the given chapter, without the redirect, and does not enter the draw history, so it
// never pushes a drawn event out of it.
GameEventManager::EventData GameEventManager::MakeEventDataByKind(GameEventKind kind, const std::string& syschapter) {
    const int chapterid = ToInt(syschapter);
    const int id = GetEventIDByChapterAndKind(chapterid, kind);
    if (id == 0) return std::nullopt;
    return MakeEventData(chapterid, TryConvertEventID(id));
}

// Takes the event as named: neither the chapter's pool nor the show conditions are consulted.
GameEventManager::EventData GameEventManager::MakeEventDataByChapterAndEvent(int syschapter,
                                                                             const std::string& eventId) {
    if (syschapter == 0 || eventId.empty()) return std::nullopt;
    return MakeEventData(syschapter, TryConvertEventID(ToInt(eventId)));
}

// Finds the chapter to deal from. A group with its own chapter library sends the player to a group
// from it, either the one chosen in the settings or a weighted pick. Whatever fails on the way
// ends in the chapter that was passed in.
int GameEventManager::CalcRealChapter(int chapterid) {
    const int group = ChapterNumberOf(chapterid) / 1000;
    const auto list =
        Tables().GetParameter<std::vector<IntProbabilityVO>>("章节回忆关卡_章节库_" + std::to_string(group));
    // A library needs at least two entries to redirect anything.
    if (!list || list->size() < 2) return chapterid;
    int target = 0;
    if (IsAdvancedAutoFight()) {
        target = API().SetMgr->ChapterGroup();
    } else {
        int sum = 0;
        for (const IntProbabilityVO& entry : *list) sum += entry.Probability;
        int a = DrawDeal(sum);
        bool drawn = false;
        for (const IntProbabilityVO& entry : *list) {
            // The same subtraction walk as in `DrawCandidate`, but with a single try.
            a -= entry.Probability;
            if (a < 0) {
                target = entry.Value;
                drawn = true;
                break;
            }
        }
        if (!drawn) return chapterid;
    }
    if (target > 0) {
        // With chapter indexes below 1000, a limit of 999 never lies under the group's highest
        // index, so the whole group is open to the pick.
        if (const int chapter = GetRandomChapgerID(target, 999); chapter != 0) return chapter;
    }
    return chapterid;
}

int GameEventManager::GetRandomChapgerID(int group, int maxindex) {
    const GameChapterGroup* chapters = GetChapgerGroup(group);
    if (!chapters) return 0;
    const std::span<const GameChapterDB> all = chapters->AllChapter();
    // Only a limit below the group's highest index filters the chapters. This path ignores the
    // player's chosen index; the unfiltered one below honours it.
    if (maxindex < chapters->MaxIndex()) {
        std::vector<int> open;
        for (const GameChapterDB& chapter : all) {
            if (chapter.ChapterIndex <= maxindex) open.push_back(chapter.ChapterID);
        }
        return open.empty() ? 0 : open[DrawDeal(static_cast<int>(open.size()))];
    }
    if (IsAdvancedAutoFight()) {
        const int index = API().SetMgr->ChapterIndex();
        const auto chosen = std::ranges::find(all, index, &GameChapterDB::ChapterIndex);
        // An index the group does not have falls through to the random pick.
        if (chosen != all.end()) return chosen->ChapterID;
    }
    return all.empty() ? 0 : all[DrawDeal(static_cast<int>(all.size()))].ChapterID;
}

// Collects what the chapter's pool can offer now, then draws by weight. An entry must pass the
// recent-draw check, its show conditions and, during automatic fight, the list of completed
// events.
int GameEventManager::CalcEventID(int chapterid) {
    const std::string name = ChapterKeyOf(chapterid);
    const EPChapter* pool = EventDropCenter::Ins().GetChapter(chapterid);
    if (!pool) {
        LogManager::Ins().Log(fmt::format("<color=#FF0000>读取事件关卡失败：{}:{}</color>", chapterid, name));
        return 0;
    }
    SettingManager& settings = *API().SetMgr;
    const DateTime now = API().GetSvrTime();
    std::vector<Candidate> candidates;
    int sum = 0;
    for (const EPEvent& entry : pool->AllEvent()) {
        const GameEventStaticInfo& gesi = GameEventStaticInfo::Get(entry.EventID);
        if (IsOncePerDraws(gesi.EKind) && Holds(mLastGetEventIDList, entry.EventID)) continue;
        if (!IsEventCanShow(gesi)) continue;
        if (settings.IsAutoFight()) {
            // The first entry to get here on a new day clears the completed list. The time is
            // stamped only further down, after this comparison, so later entries of the same pass
            // see today's date and do not clear again.
            if (YMDOf(mLastGetEventIDTime) != YMDOf(now)) settings.ClearCompleteEventID();
            if (Holds(settings.HaveCompleteEvents(), gesi.ID)) continue;
        }
        mLastGetEventIDTime = now;
        // A count of 0 or less keeps an entry out of the draw, though it has passed every check.
        if (entry.Count > 0) {
            candidates.push_back({entry.EventID, entry.Count});
            sum += entry.Count;
        }
    }
    // Nothing is left to draw, either because the pool is empty or because every entry was
    // filtered out or has no weight.
    if (sum <= 0) {
        LogManager::Ins().Log(fmt::format("<color=#FF0000>事件数量不足：{}:{}</color>", chapterid, name));
        return 0;
    }
    const int id = DrawCandidate(candidates, sum);
    RunAutoFightWatchdog();
    return id;
}

// Measures the time since the last entry on the client's own clock, not the server's.
void GameEventManager::RunAutoFightWatchdog() {
    SettingManager& settings = *API().SetMgr;
    if (!settings.IsAutoFight()) {
        mLastEnterFightTime = kNotFighting;
        return;
    }
    const DateTime now = DateTime::Now();
    // Timing starts at the first run with automatic fight on. Without this step the gap would be
    // counted from year 1000 and would end the fight at once.
    if (mLastEnterFightTime.Year() == kNotFighting.Year()) mLastEnterFightTime = now;
    // With a limit of 120, a gap of 120 seconds still passes and 121 ends the fight.
    if (QZBase::TotalSeconds(now - mLastEnterFightTime) > EnterFightMaxTimer) {
        settings.SetIsAutoFight(false, "");
        mLastEnterFightTime = kNotFighting;
        API().SysMessage_Green(Lan::Str("事件上限，自动战斗已取消"));
    }
}

// Unlike `CalcEventID`, this applies neither the once-per-draws rule nor the completed list, and a
// missing pool gives 0 without a log.
int GameEventManager::GetEventIDByChapterAndKind(int chapterid, GameEventKind kind) {
    const EPChapter* pool = EventDropCenter::Ins().GetChapter(chapterid);
    if (!pool) return 0;
    std::vector<Candidate> candidates;
    int sum = 0;
    for (const EPEvent& entry : pool->AllEvent()) {
        const GameEventStaticInfo& gesi = GameEventStaticInfo::Get(entry.EventID);
        if (gesi.EKind != kind || !IsEventCanShow(gesi)) continue;
        mLastGetEventIDTime = API().GetSvrTime();
        if (entry.Count > 0) {
            candidates.push_back({entry.EventID, entry.Count});
            sum += entry.Count;
        }
    }
    return sum <= 0 ? 0 : DrawCandidate(candidates, sum);
}

// Only tower events are converted. On floor 7 the row looked up is keyed 爬塔_7; if the table lacks
// it, the event stays as it was.
int GameEventManager::TryConvertEventID(int eventid) const {
    if (TableDef::GetTableInt(TableDef::GAMEEVENT, eventid, TABGameEvent::EventKind) !=
        static_cast<int>(GameEventKind::爬塔))
        return eventid;
    const int floor = ToInt("爬塔_" + std::to_string(mCurFightTowerID));
    return Tables().HasTab(TableDef::GAMEEVENT, floor) ? floor : eventid;
}

bool GameEventManager::IsEventCanShow(const GameEventStaticInfo& gesi) const {
    if (!API().MyUser) return false;
    // Puzzle and tower events skip the daily count; all other kinds must have entries left.
    if (gesi.EKind != GameEventKind::解谜 && gesi.EKind != GameEventKind::爬塔 && !JudgeEventCountIsEnough(gesi))
        return false;
    const MyUserData& user = *API().MyUser;
    const GameTaskManager* tasks = API().TaskMgr ? &*API().TaskMgr : nullptr;
    // A manager that is not there contributes 0 or an empty list, so its conditions are judged on
    // those values instead of being skipped.
    const GameEventStaticInfo::PlayerNumbers numbers{
        .Level = user.Level,
        .Physical = user.CurPhysical,
        .Gold = user.CurGold,
        .Diamond = user.CurDiamond,
        .Power = API().LadderMgr ? API().LadderMgr->LadderMaxPower : 0,
        .MonthCards = user.UAMCard ? user.UAMCard->CalcMonthCardState(API().GetSvrTime()) : 0,
        .CountryID = API().CountryMgr ? API().CountryMgr->GetSelfCountry() : 0,
        .CurTask = tasks ? tasks->GetCurTaskID() : 0,
        .ClosedTasks = tasks ? std::span<const int>(tasks->CloseTaskList()) : std::span<const int>()};
    bool shown = true;
    for (const GameEventStaticInfo::ShowCondition& condition : gesi.ShowConditionList) {
        // `Holds` gives no value for a condition it cannot decide from the numbers. Of those, only
        // 不连续出现 is decided here, from the draw history; the rest do not hide the event.
        if (const std::optional<bool> holds = GameEventStaticInfo::Holds(condition, numbers)) {
            shown = shown && *holds;
        } else if (condition.Kind == GameEventShowCondition::不连续出现) {
            shown = shown && !Holds(mLastGetEventIDList, gesi.ID);
        }
    }
    return shown;
}

// Says yes early and refuses late: without counts from the server, without a limit, below the
// limit or with counts from another day, the event may be entered.
bool GameEventManager::JudgeEventCountIsEnough(const GameEventStaticInfo& gesi) const {
    if (!mUserEventDailyCount) return true;
    auto counts = *mUserEventDailyCount;
    const int count = counts.GetCount(gesi.ID);
    const int limit = gesi.DayCount;
    if (limit <= 0) return true;
    const int extra = std::max(0, GetExtraEventCount(gesi.SKey));
    // With a limit of 5 and 2 extra entries, a count of 6 passes and 7 does not.
    if (count < limit + extra) return true;
    if (counts.YMD != YMDOf(API().GetSvrTime())) return true;
    // A used-up event still counts as enterable while entries can be bought: with at most 3
    // purchases, 2 bought pass and 3 do not.
    return gesi.MaxResetTime > 0 && counts.GetBuyCount(gesi.ID) < gesi.MaxResetTime;
}

int GameEventManager::GetExtraEventCount(const std::string& skey) const {
    if (!API().MyUser || !API().MyUser->URecGift) return 0;
    return GameEventStaticInfo::ExtraDailyCount(skey, API().MyUser->URecGift->TotalRec);
}

// Looks the award up in the table its kind belongs to. A kind not listed here is invalid, so a new
// kind of award stays out of event records until it gets a case.
bool GameEventManager::CheckEventAwardValid(const DropResult& dr) const {
    switch (static_cast<int>(dr.Kind)) {
        case 1:
            return Tables().HasTab(TableDef::ITEM, dr.ID);
        case 2:
        case 4:
            return Tables().HasTab(TableDef::EQUIP, dr.ID);
        case 3:
            return Tables().HasTab(TableDef::HELPER, dr.ID);
        case 5:
            return Tables().HasTab(TableDef::FIGHTPET, dr.ID);
        case 242:
            return Tables().HasTab(TableDef::SHOPITEM, dr.ID);
        default:
            return false;
    }
}

void GameEventManager::GetMonsterAppendLevel(int chapterid, int& min, int& max) const {
    // Zeroed first, so that each early return leaves the range 0 to 0.
    min = max = 0;
    const std::string text = TableDef::GetTableString(TableDef::CHAPTER, chapterid, TABChapter::AppendLv);
    if (text.empty()) return;
    const std::vector<std::string> parts = platform::Split(text, "|");
    if (parts.size() < 2) return;
    // The text 3|8 gives 3 and 8, while 8|3 gives 8 and 8, since the upper bound is raised to the
    // lower. A part that is no number counts as 0.
    min = platform::ParseInt(parts[0]).value_or(0);
    max = platform::ParseInt(parts[1]).value_or(0);
    if (max < min) max = min;
}

void GameEventManager::MakeMonsters(UserGameEventData& uged, const std::string& makers, int minLevel, int maxLevel,
                                    bool levelZero) const {
    // Every maker's rows in order, maker after maker; each sequence is numbered on from the last maker's.
    int monster = 0;
    // Power windows and monsters are numbered apart. A monster, a window and another monster
    // become monster 0, window 0 and monster 1.
    int window = 0;
    for (const std::string& key : platform::Split(makers, "|", platform::EmptyPieces::Drop)) {
        const int makerId = ToInt(key);
        if (!Tables().HasTab(TableDef::NPCMaker, makerId)) continue;
        for (const NPCMakerStaticInfo::Result& row : NPCMakerStaticInfo::Get(makerId).MakeNPCList()) {
            // Both bounds must be set for a power window; a row with only one of them is taken as
            // a monster.
            if (row.MinPlayerPower != 0 && row.MaxPlayerPower != 0) {
                uged.SetPlayerPower(window++, row.MinPlayerPower, row.MaxPlayerPower);
            } else {
                const int level = levelZero ? 0 : QZBase::QZRandom::NextInt(minLevel, maxLevel);
                uged.SetMonster(monster++, row.NPCID, level, row.Count);
            }
        }
    }
}

// Builds the whole record in one pass: power, awards, then monsters for fighting kinds, and the
// check data at the end. `MyUser` must be set, since the drop bonus comes from it.
UserGameEventData GameEventManager::MakeEventData(int chapterid, int eventid) {
    // The drop and maker rows roll from the shared source: the deal's stream stands in for it meanwhile.
    const QZBase::QZRandom::Redirect deal(EventRandom());
    // Every roll from here on advances the deal's stream, so adding, removing or moving one
    // changes all the results after it.
    UserGameEventData record{.ChapterID = chapterid, .EventID = eventid, .ClnIKey = QZBase::QZRandom::NextInt()};
    const int power = TableDef::GetTableInt(TableDef::GAMEEVENT, eventid, TABGameEvent::Power);
    // A base of 500 and a roll of 37 give 537. A power of 0 or less is kept and uses no roll.
    record.Power = power > 0 ? power + QZBase::QZRandom::NextInt(100) : power;
    const auto kind =
        static_cast<GameEventKind>(TableDef::GetTableInt(TableDef::GAMEEVENT, eventid, TABGameEvent::EventKind));

    const DropMFValue bonus = API().MyUser->MakeDropMFValue();
    const std::string drop = TableDef::GetTableString(TableDef::GAMEEVENT, eventid, TABGameEvent::Award);
    int j = 0;
    for (const DropResult& result : DropStaticInfo::Get(ToInt(drop)).GetDrop(bonus)) {
        if (result.ID == 0 || result.Count == 0 || !CheckEventAwardValid(result)) continue;
        if (static_cast<int>(result.Kind) == 242) {
            // Shop goods end the list once three awards are set.
            if (j >= kAwardsBeforeShopGoods) break;
            const ShopItemStaticInfo& goods = ShopItemStaticInfo::Get(result.ID);
            // Equipment goods tied to another `Work` than the player's are left out; a `Work` of 0
            // suits everyone.
            if (goods.ItemKind == DropKind::Equip) {
                const int work = TableDef::GetTableInt(TableDef::EQUIP, ToInt(goods.ItemSys), TABEquip::Work);
                if (work != 0 && work != static_cast<int>(API().MyUser->Work)) continue;
            }
        }
        // The slot number moves on only when an award is set, so skipped rows leave no gaps.
        record.SetAward(j++, static_cast<int>(result.Kind), result.ID, result.Count);
    }

    if (kind == GameEventKind::怪物 || kind == GameEventKind::BOSS || kind == GameEventKind::爬塔) {
        int min = 0;
        int max = 0;
        GetMonsterAppendLevel(chapterid, min, max);
        MakeMonsters(record, TableDef::GetTableString(TableDef::GAMEEVENT, eventid, TABGameEvent::EventMaker), min, max,
                     kind == GameEventKind::爬塔);
    }
    // Made once awards and monsters are in place, and with the same bonus that the drop was rolled
    // with.
    record.MakeCheckData(&bonus);
    record.MakeRandomString();
    return record;
}

// The levels are all 0, so no level is rolled. The chapter comes from the task manager, or is 0
// without one.
UserGameEventData GameEventManager::MakeEventDataForWorldBoss(int eventid) {
    const QZBase::QZRandom::Redirect deal(EventRandom());
    UserGameEventData record{.ChapterID = API().TaskMgr ? API().TaskMgr->TaskChapterID() : 0, .EventID = eventid};
    MakeMonsters(record, TableDef::GetTableString(TableDef::GAMEEVENT, eventid, TABGameEvent::EventMaker), 0, 0, true);
    record.MakeRandomString();
    return record;
}

}  // namespace QZ::Game
