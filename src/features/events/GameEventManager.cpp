// The manager's state: its start, the table hook, the plain pushes and its clearing.
#include "features/events/GameEventManager.h"

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "player/MyUserData.h"
#include "protocol/Events.h"
#include "staticdata/adventure/EventDropCenter.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

// Counts the columns up to and including `HireDrop`. `AutoFightTags` skips every row of another
// length, so a column added after it must be reflected here.
constexpr int kEventColumnCount = static_cast<int>(TABGameEvent::HireDrop) + 1;
constexpr float kDefaultEnterFightMaxTimer = 120;
// Auto fight is not running while the time of its last entry is this.
const QZBase::DateTime kNotFighting(1000, 1, 1);

// The tower counts from floor 1.
int TowerFloorOf(int floor) { return floor < 2 ? 1 : floor; }

}  // namespace

// The chapter model exists from the start but is filled only after `OnInit`, so until then its
// group and chapter numbers read 0.
GameEventManager::GameEventManager()
    : mAllChapter(std::make_shared<GameChapterAll>()), mLastEnterFightTime(kNotFighting) {}

GameEventManager::~GameEventManager() = default;

// Hooks the manager up to the tables and the network. `NetMgr` must already exist, as the push
// handlers are registered on it.
void GameEventManager::OnInit() {
    mAllChapter->OnInit();
    EventDropCenter::Ins().OnInit();
    // The member shares ownership of the callback and so keeps it alive as long as the manager,
    // whose `this` it captures.
    mGameEventTabOK = std::make_shared<const std::function<void()>>([this] { OnGameEventTabOK(); });
    Tables().RegTabOKAction(TableDef::GAMEEVENT, mGameEventTabOK);
    NetManager& net = *API().NetMgr;
    net.RegNetMsg<Calls::OnEventInit>(this, &GameEventManager::Net_OnEventInit);
    net.RegNetMsg<Calls::OnOpenSpecialEvent>(this, &GameEventManager::Net_OnOpenSpecialEvent);
    net.RegNetMsg<Calls::OnSpecialEventOver>(this, &GameEventManager::Net_OnSpecialEventOver);
    net.RegNetMsg<Calls::OnPuzzleID>(this, &GameEventManager::Net_OnPuzzleID);
    net.RegNetMsg<Calls::OnFightTowerID>(this, &GameEventManager::Net_OnFightTowerID);
    net.RegNetMsg<Calls::OnCompleteTripEvent>(this, &GameEventManager::Net_OnCompleteTripEvent);
    net.RegNetMsg<Calls::OnUserEventCount>(this, &GameEventManager::Net_OnUserEventCount);
    net.RegNetMsg<Calls::OnUserCanSweepEvent>(this, &GameEventManager::Net_OnUserCanSweepEvent);
    net.RegNetMsg<Calls::OnDealEvent>(this, &GameEventManager::Net_OnDealEvent);
    const int timer = Tables().GetParameter<int>("停止自动战斗时间间隔");
    // A parameter below 1 falls back to the default: 0 gives 120 seconds, 90 gives 90.
    EnterFightMaxTimer = timer < 1 ? kDefaultEnterFightMaxTimer : static_cast<float>(timer);
}

std::vector<std::string> GameEventManager::AutoFightTags() {
    std::vector<std::string> tags;
    Tables().ForAllTable(TableDef::GAMEEVENT, [&tags](int, const TabRow& cells) {
        // A row whose cell count does not match is passed over before any cell is read, so the
        // index below stays in range.
        if (std::ssize(cells) != kEventColumnCount) return;
        const std::string flag = Lan::Translated(CellToString(cells[static_cast<int>(TABGameEvent::AutoFightFlag)]));
        if (flag.empty()) return;
        // The tag is the text before the first colon. Without a colon `find` gives `npos`, and
        // `substr` then keeps the whole text.
        std::string tag = flag.substr(0, flag.find(':'));
        // Several events can share a tag; the first occurrence sets its place in the list.
        if (std::ranges::find(tags, tag) == tags.end()) tags.push_back(std::move(tag));
    });
    return tags;
}

// Runs as the table callback registered in `OnInit`, so `SetMgr` must exist by the time the table
// loads.
void GameEventManager::OnGameEventTabOK() {
    // Every load selects every tag again, whatever the player chose before.
    SettingComListString& flags = API().SetMgr->AutoFightFlag;
    flags.InitAllByString("");
    flags.Save();
    for (const std::string& tag : AutoFightTags()) {
        flags.Add(tag);
        flags.Save();
    }
}

// Drops only the bounty team. Puzzle, tower, daily counts and sweep data stay until a push
// replaces them.
void GameEventManager::OnClear() { mMyPVPTeamInfo.Clear(); }

void GameEventManager::OnClearWhenNetBreak() { mMyPVPTeamInfo.Clear(); }

int GameEventManager::MaxChapgerGroup() const { return mAllChapter ? mAllChapter->MaxChapgerGroup() : 1; }

int GameEventManager::MinChapterID() const { return mAllChapter ? mAllChapter->MinChapterID() : 0; }

int GameEventManager::MaxChapterID() const { return mAllChapter ? mAllChapter->MaxChapterID() : 0; }

const GameChapterGroup* GameEventManager::GetChapgerGroup(int group) const {
    return mAllChapter ? mAllChapter->GetChapterGroup(group) : nullptr;
}

// The lone `co_return` makes this a coroutine that ends at once; without it the function would
// have to return a `Routine` of its own.
GameEventManager::Routine GameEventManager::TryMakeNewEvent(int /*chapterid*/) { co_return; }

// ---- Pushes

void GameEventManager::Net_OnEventInit(const GNetMessage& push) {
    const Calls::OnEventInit init = Calls::Read<Calls::OnEventInit>(push);
    mCurEventPuzzleID = init.PuzzleID;
    // Floors 0 and 1 both become 1, and 5 stays 5. `TryConvertEventID` builds the tower row's key
    // from this number.
    mCurFightTowerID = TowerFloorOf(init.FightTowerID);
    // From here on the daily limits apply; before the first counts arrive,
    // `JudgeEventCountIsEnough` lets every event through.
    mUserEventDailyCount = *init.UECount;
    // A push without sweep data stores an empty record, so the member then has a value, unlike
    // before any push.
    mUserEventSweepData = init.UESweep->value_or(UserGameEventCanSweep());
}

void GameEventManager::Net_OnPuzzleID(const GNetMessage& push) {
    mCurEventPuzzleID = Calls::Read<Calls::OnPuzzleID>(push).PuzzleID;
}

void GameEventManager::Net_OnFightTowerID(const GNetMessage& push) {
    // Goes through the same floor rule as the init push, so the stored floor never falls below 1.
    mCurFightTowerID = TowerFloorOf(Calls::Read<Calls::OnFightTowerID>(push).FightTowerID);
}

void GameEventManager::Net_OnCompleteTripEvent(const GNetMessage& push) {
    // Stored before the notification goes out, so that listeners already find the new trips.
    API().MyUser->UserTripsData = *Calls::Read<Calls::OnCompleteTripEvent>(push).CountryTrips;
    API().NotifyMgr->Notify(NotifyKeys::OnRefrashTripLineShow);
}

void GameEventManager::Net_OnUserEventCount(const GNetMessage& push) {
    // Replaces the counts as a whole, with nothing merged from the old ones.
    mUserEventDailyCount = *Calls::Read<Calls::OnUserEventCount>(push).UECount;
}

void GameEventManager::Net_OnUserCanSweepEvent(const GNetMessage& push) {
    mUserEventSweepData = Calls::Read<Calls::OnUserCanSweepEvent>(push).UESweep->value_or(UserGameEventCanSweep());
}

// The card is made as a task's Go makes its event, and the adventure page slides it in ("IsTask" 2): the entry's
// checks are the server's as for any card.
void GameEventManager::Net_OnDealEvent(const GNetMessage& push) {
    const auto dealt = Calls::Read<Calls::OnDealEvent>(push);
    // A push that lacks the chapter or the event makes no card and notifies nobody.
    if (*dealt.ChapterID == 0 || *dealt.EventID == 0) return;
    // The chapter is used as pushed, without a redirect, and the event does not enter the draw
    // history. A tower event still becomes the current floor's row.
    const UserGameEventData event = MakeEventData(dealt.ChapterID, TryConvertEventID(dealt.EventID));
    API().NotifyMgr->Notify(NotifyKeys::OnJumpEvent, "IsTask", 2, "EventData", event);
}

}  // namespace QZ::Game
