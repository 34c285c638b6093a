// How a battle starts with its start push, enters its scene, is reported, and ends with the server's end push.
#include <algorithm>

#include "app/GlobalAPI.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/dungeon/GameDungeonPVE.h"
#include "battle/modes/DungeonCountryWarPVP.h"
#include "battle/modes/DungeonLadderPVE.h"
#include "battle/modes/GameDungeonCountryBUSI.h"
#include "battle/modes/GameDungeonEventPVP.h"
#include "battle/modes/GameDungeonWorldBoss.h"
#include "battle/records/DungeonResultRecords.h"
#include "battle/scene/GameInCtrl.h"
#include "features/battle/DungeonManager.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "login/ConnectNetView.h"
#include "network/calls/NetManager.h"
#include "platform/base/Strings.h"
#include "player/records/LadderFightRecords.h"
#include "player/requests/UserRequest.h"
#include "protocol/Battles.h"
#include "protocol/Events.h"
#include "tables/store/TabLan.h"
#include "tables/store/TableDef.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr int kTowerEvent = 7;
constexpr int kPuzzleEvent = 2;
constexpr int kControllerWaits = 10;

// The trait that the table gives every lord and shade of a lord.
constexpr std::string_view kLordTrait = "特性_首领";

int EventKindOf(int eventId) { return TableDef::GetTableInt(TableDef::GAMEEVENT, eventId, TABGameEvent::EventKind); }

// Bit 0 of the event's control flags asks for the compact win panel.
bool WantsAutoWinPanel(int eventId) {
    return (TableDef::GetTableInt(TableDef::GAMEEVENT, eventId, TABGameEvent::CtlFlag) & 1) != 0;
}

// The event's card stays locked until the event manager names it as the last one ended.
void KeepLastWinEvent(const std::optional<UserGameEventData>& event) {
    if (event) API().GameEventMgr->LastWinEventDataClnKey = event->ClnIKey;
}

}  // namespace

// ---- Starting

template <class Mode>
Routine DungeonManager::StartDungeon(GNetMessage push, bool fromEvent) {
    // Every mode's start push begins with the same keys.
    const int dunid = Calls::Read<Calls::OnEventDungeon>(push).DunID;
    // A new battle takes the place of any other, which is dropped without a report.
    const auto dun = std::make_shared<Mode>(dunid);
    mGDungeon = dun;
    mLeaveOnEntering.reset();
    dun->InitByMyUser();
    const QZBase::MemoryStreamDic setup = ToDic(push);
    dun->InitDataFromMsg(&setup);

    GameEnterData ged = GameEnterData::Normal();
    if (fromEvent && EventKindOf(dunid) == kTowerEvent) ged.Loadimg = "pataloading";
    std::string scene = TableDef::GetTableString(TableDef::DUNGEON, dunid, TABDungeon::Scene);
    if (scene.empty()) {
        API().SysMessage_Red(Lan::Str("副本场景错误，使用默认场景"));
        GameLogError("副本场景错误:>>{}:{}", dunid,
                     TableDef::GetTableString(TableDef::DUNGEON, dunid, TABDungeon::SKey));
        scene = SceneDef::PVEScene;
    }
    co_await API().SceneMgr->AsyncLoadScene(
        scene, [this, dun] { return EnterSceneBefore(dun); }, [this, dun] { return EnterSceneAfter(dun); }, ged);
    if (mGDungeon != dun) co_return;
    NotifyManager& bus = *API().NotifyMgr;
    if (!std::is_same_v<Mode, DungeonCountryWarPVP>) bus.Notify("GameInLeftAliveCount");
    if (fromEvent) bus.Notify("OnResetEventBtnClickState");
}

Routine DungeonManager::ShowBattle(std::shared_ptr<GameDungeon> dun, bool openBattleView) {
    if (!dun) co_return;
    mGDungeon = dun;
    mLeaveOnEntering.reset();
    co_await API().SceneMgr->AsyncLoadScene(
        SceneDef::PVEScene, [this, dun] { return EnterSceneBefore(dun); },
        [this, dun, openBattleView] { return EnterSceneAfter(dun, openBattleView); });
}

Routine DungeonManager::EnterSceneBefore(std::shared_ptr<GameDungeon> dun) {
    // Each load builds its own battle, and only while it is the current one: a battle that took the place of this
    // one during the cover is built by its own load, and building it here as well would build it twice, with its
    // fighting data asked for twice. The build holds its battle, whatever happens to the current one meanwhile.
    if (!dun || mGDungeon != dun) co_return;
    co_await dun->InitGameDungeon();
}

Routine DungeonManager::EnterSceneAfter(std::shared_ptr<GameDungeon> dun, bool openBattleView) {
    // Its start lost with the link, the battle never comes: the player goes back rather than into an empty battle.
    if (dun && !mGDungeon && mLostWithLink.lock() == dun) {
        co_await LeaveBattleLostWithLink(dun->DunID, false);
        co_return;
    }
    // Another battle has taken its place, and that battle's own load builds its figures and opens its screen once it
    // is built: here, its figures would be made while it is still being built, in a scene that its load replaces.
    if (dun && mGDungeon && mGDungeon != dun) co_return;
    for (int wait = 0; !API().GameInCtrl() && wait < kControllerWaits; ++wait) co_await platform::EndOfFrame{};
    if (const Ref<GameInCtrl> ctrl = API().GameInCtrl()) co_await ctrl->AsyncBuildSceneResource();
    if (openBattleView) API().ViewMgr->Open(ViewList::DungeonView, ViewParams::CloseOther());
    if (!dun || mGDungeon != dun) co_return;
    if (mLeaveOnEntering.lock() == dun) co_return QuitGameInScene(kToMain);
    co_await dun->EnterSceneAfter();
    if (mGDungeon != dun) co_return;
    dun->IsBuildSceneOver = true;
    dun->ResetAListPosEffect();
    dun->ResetBListPosEffect();
}

// The start of an event's battle is the server's word that it took the entry. It ends the entry's wait, also when its
// reply was lost or could not be read, which would otherwise hold the waiting view up until it took the player to the
// login screen, away from the battle that the server had begun.
Routine DungeonManager::Net_OnEventDungeon(GNetMessage push) {
    API().NetMgr->EndWaitingFor(std::string(Calls::OnClnEnterEvent::kFunction));
    co_await StartDungeon<GameDungeonPVE>(push, true);
}
Routine DungeonManager::Net_OnEventPVPDungeon(GNetMessage push) {
    co_await StartDungeon<GameDungeonEventPVP>(push, true);
}
Routine DungeonManager::Net_OnLadderDungeon(GNetMessage push) { co_await StartDungeon<DungeonLadderPVE>(push, false); }
Routine DungeonManager::Net_OnCountryBUSIDungeon(GNetMessage push) {
    co_await StartDungeon<GameDungeonCountryBUSI>(push, false);
}
Routine DungeonManager::Net_OnCountryWarDungeon(GNetMessage push) {
    co_await StartDungeon<DungeonCountryWarPVP>(push, false);
}
Routine DungeonManager::Net_OnWorldBossDungeon(GNetMessage push) {
    co_await StartDungeon<GameDungeonWorldBoss>(push, false);
}

// ---- The report

void DungeonManager::CloseDungeon(GameDungeon& dun) {
    static constexpr std::string_view kKinds[] = {"NotOver", "TimeOver", "AllPlayerDie", "AllMonsterDie", "PlayerQuit"};
    const auto kind = static_cast<std::size_t>(dun.OverKind);
    GameLog("副本关闭：{}", kind < std::size(kKinds) ? kKinds[kind] : std::string_view("?"));
    API().StartRoutine(OnOverDungeon());
}

// The report's keys after its declared head depend on the battle: its companions and its checks.
Routine DungeonManager::SendReport(QZBase::KeyValues report, platform::Handler<const GNetMessage&> onReply) {
    return AskCell(std::string(Calls::OnDunOver::kFunction), std::move(onReply), std::move(report));
}

Routine DungeonManager::OnOverDungeon() {
    // The battle that ended, not whichever is current a second later.
    const std::shared_ptr<GameDungeon> dun = mGDungeon;
    if (!GlobalAPI::IsGameRunning || !dun) co_return;
    co_await platform::Seconds{1};
    if (mGDungeon != dun) co_return;
    const std::string dunKey = dun->DunKey;
    bool success = false;
    const int attempt = 0;
    co_await SendReport(dun->MakeDungeonOverParamList(),
                        [&](const GNetMessage& reply) { success = reply.Result() == 1; });
    if (mGDungeon != dun) co_return;
    // A reply that was lost or could not be read may still have been sent for a report that the server took: its end
    // push, which follows the reply, has then opened the result screen, which leads the player on as after any battle.
    // Going to the page instead would close that screen and leave the battle's spent card in front of the carousel,
    // where the automatic fight would stand before it for good.
    const auto reported = [&] { return success || (!dunKey.empty() && mEndCameFor == dunKey); };
    if (reported()) {
        mLastOverDunKey = dunKey;
        co_return;
    }
    if (API().NetMgr->IsConnected()) {
        GameLogError("结束副本失败，稍后重新尝试 {}", attempt);
        co_await platform::Seconds{1};
        if (mGDungeon != dun) co_return;
        if (reported()) {
            mLastOverDunKey = dunKey;
            co_return;
        }
    } else {
        GameLogError("网络连接断开 副本无法正常结束");
        GameLogError("结束副本失败，无法退出副本！！！");
        // No other call would find the link down before the player's next tap, and until then the page would show
        // what the battle left rather than what the server made of it. The reconnect takes the battle with it, which
        // leaves once the role is logged in again (OnClearWhenNetBreak).
        API().ViewMgr->Open(ViewList::ConnectNetView, ViewParams::NotCloseOher(ConnectNetViewParamsData{true}));
        co_return;
    }
    GameLogError("结束副本失败，无法退出副本！！！");
    if (GameSceneManager::IsInMatch()) API().StartRoutine(API().SceneMgr->AsyncQuitToMainUIScene());
}

// ---- The end pushes

DungeonManager::ResultScreen DungeonManager::DungeonOverScreen(const GNetMessage& push, int eventId) {
    const Calls::OnDungeonOver over = Calls::Read<Calls::OnDungeonOver>(push);
    const std::optional<UserGameEventData>& event = over.EData;
    DungeonResultData result{
        .OverKind = over.OverKind, .AwardData = over.Awards, .AutoWinPanel = WantsAutoWinPanel(eventId)};
    const int flag = event ? event->EventFlag : 0;
    if (!DungeonResultData::IsWin(result.OverKind)) {
        result.DunFlag = flag;
        return {ViewList::DungeonResultLostView, result};
    }
    if (result.AutoWinPanel) {
        result.DunFlag = flag;
        return {ViewList::DungeonResultAutoView, result};
    }
    result.Title = Lan::Str("战斗胜利");
    if (event) {
        const int kind = EventKindOf(event->EventID);
        if (kind == kTowerEvent) {
            const std::string floor = platform::ReplaceAll(
                TableDef::GetTableString(TableDef::GAMEEVENT, event->EventID, TABGameEvent::SKey), "爬塔_", "");
            result.Title = Lan::Marked("闯关成功($lv$层)", "$lv$", floor);
        } else if (kind == kPuzzleEvent) {
            result.Title = Lan::Str("解谜成功");
        }
        result.DunFlag = flag;
    }
    return {ViewList::DungeonResultView, result};
}

std::string DungeonManager::LordFelled(const std::vector<int>& kills) {
    for (std::size_t i = 0; i < kills.size(); i += 2) {
        const auto traits = platform::Split(TableDef::GetTableString(TableDef::NPC, kills[i], TABNPC::Buff), "|");
        if (std::ranges::find(traits, kLordTrait) != traits.end())
            return TabLan::Str(TableDef::GetTableString(TableDef::NPC, kills[i], TABNPC::ShowName));
    }
    return {};
}

void DungeonManager::Net_OnDungeonOver(const GNetMessage& push) {
    KeepLastWinEvent(Calls::Read<Calls::OnDungeonOver>(push).EData);
    auto [view, result] = DungeonOverScreen(push, EventID());
    // The victory over a lord shows it.
    if (view == ViewList::DungeonResultView && mGDungeon) result.Lord = LordFelled(mGDungeon->KillNPCList());
    API().ViewMgr->Open(view, ViewParams::CloseOther(result));
}

void DungeonManager::Net_OnPVPDungeonOver(const GNetMessage& push) {
    const Calls::OnPVPDungeonOver over = Calls::Read<Calls::OnPVPDungeonOver>(push);
    KeepLastWinEvent(over.EData);
    const DungeonResultData result{
        .OverKind = over.OverKind, .AwardData = over.Awards, .AutoWinPanel = WantsAutoWinPanel(EventID())};
    if (!DungeonResultData::IsWin(result.OverKind))
        return API().ViewMgr->Open(ViewList::DungeonResultLostView, ViewParams::CloseOther(result));
    if (result.AutoWinPanel)
        return API().ViewMgr->Open(ViewList::DungeonResultAutoView, ViewParams::CloseOther(result));
    API().ViewMgr->Open(ViewList::PVP3V3ResultView,
                        ViewParams::CloseOther(PVP3V3ResultViewParams{.OverKind = result.OverKind,
                                                                      .TeamInfo = over.ATeam,
                                                                      .OTeamInfo = over.DTeam,
                                                                      .AwardCountChg = over.ChgCount,
                                                                      .AwardData = result.AwardData}));
}

// The screen takes the verdict itself; without one it shows its layout as it is.
void DungeonManager::Net_OnLadderDungeonOver(const GNetMessage& push) {
    const std::optional<LadderDungeonResult> result = Calls::Read<Calls::OnLadderDungeonOver>(push).LDResult.Value;
    API().ViewMgr->Open(ViewList::LadderChallengeResultView,
                        result ? ViewParams::CloseOther(*result) : ViewParams::CloseOther());
}

void DungeonManager::Net_OnCountryBUSIDungeonOver(const GNetMessage& push) {
    const Calls::OnCountryBUSIDungeonOver over = Calls::Read<Calls::OnCountryBUSIDungeonOver>(push);
    DungeonResultData result{.OverKind = over.OverKind, .AwardData = over.Awards};
    if (!DungeonResultData::IsWin(result.OverKind))
        return API().ViewMgr->Open(ViewList::DungeonResultLostView, ViewParams::CloseOther(result));
    result.Title = Lan::Str("战斗胜利");
    API().ViewMgr->Open(ViewList::DungeonResultView, ViewParams::CloseOther(result));
}

void DungeonManager::Net_OnCountryWarDungeonOver(const GNetMessage& push) {
    const Calls::OnCountryWarDungeonOver over = Calls::Read<Calls::OnCountryWarDungeonOver>(push);
    const std::optional<CountryWBUser>& opponent = over.AtkUser;
    if (!opponent) {
        API().SysMessage_Green(Lan::Str("帝国战已结束"));
        return QuitGameInScene(kToEmpire);
    }
    API().ViewMgr->Open(ViewList::CountryWarResultView, ViewParams::CloseOther(DungeonWarResultData{
                                                            .OverKind = over.OverKind,
                                                            .ScoreA = over.ScoreA,
                                                            .ScoreB = over.ScoreB,
                                                            .Er = over.Er,
                                                            .EUser = *opponent,
                                                        }));
}

void DungeonManager::Net_OnWorldBossDungeonOver(const GNetMessage& push) {
    const Calls::OnWorldBossDungeonOver over = Calls::Read<Calls::OnWorldBossDungeonOver>(push);
    API().ViewMgr->Open(
        ViewList::WorldBossResultView,
        ViewParams::CloseOther(WorldBossResultViewParams{
            .MyRank = over.Rank, .AwardData = over.Awards, .CurDamage = over.Damage, .TolDanage = over.TolDamage}));
}

}  // namespace QZ::Game
