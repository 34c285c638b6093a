// The life of the manager, what it tells of its battle, the battle screen's commands, the player's fighting record and
// leaving a battle.
#include "features/battle/DungeonManager.h"

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "battle/BattleCheck.h"
#include "battle/BattleScene.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/others/OtherPlayerServices.h"
#include "features/battle/DungeonUseSkillView.h"
#include "features/events/GameEventManager.h"
#include "features/ladder/LadderManager.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/events/NotifyWait.h"
#include "foundation/log/LogManager.h"
#include "network/calls/NetManager.h"
#include "platform/routines/Time.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Battles.h"
#include "tables/store/TableDef.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// How long the task check after a battle waits for the server's word on the task.
constexpr float kTaskPushWaitSeconds = 1.0f;

// ListA and ListB return references, so with no battle they need a list that outlives the call.
// This static one is shared by both and stays empty.
const ActorList& NoFighters() {
    static const ActorList empty;
    return empty;
}

// Where each return key leads: a scene, then a screen (none for the automatic task handling).
struct Return {
    // Both members refer to text that they don't own. OnQuitGameInSceneById carries View into a
    // routine that runs after the scene has loaded, so they must name constants that live as long
    // as the program.
    std::string_view Scene;
    std::string_view View;
};

// The battle's id is looked up before the key and overrides it. For example, kToShop with battle
// 70702557 leads to the CountryWar scene and its view, not to the shop, while kToShop with an id
// that isn't in the first table opens the shop.
Return ReturnOf(int key, int dungeonId) {
    static const std::map<int, Return> kByBattle = {
        {70702557, {SceneDef::CountryWar, ViewList::CountryWarView}},
        {99887435, {SceneDef::MainScene, ViewList::CountryView}},
        {147709017, {SceneDef::MainScene, ViewList::LadderView}},
        {167560054, {SceneDef::MainScene, ViewList::CountryView}},
    };
    static const std::map<int, Return> kByKey = {
        {DungeonManager::kToHelpers, {SceneDef::MainScene, ViewList::HelperBagView}},
        {DungeonManager::kToRole, {SceneDef::MainScene, ViewList::RoleInfoView}},
        {DungeonManager::kToShop, {SceneDef::MainScene, ViewList::ShopView}},
        {DungeonManager::kToWar, {SceneDef::CountryWar, ViewList::CountryWarView}},
        {DungeonManager::kToEmpire, {SceneDef::MainScene, ViewList::CountryView}},
        {DungeonManager::kToTrips, {SceneDef::MainScene, ViewList::CountryTripsView}},
    };
    if (const auto found = kByBattle.find(dungeonId); found != kByBattle.end()) return found->second;
    if (const auto found = kByKey.find(key); found != kByKey.end()) return found->second;
    // kToMain has no entry in the key table, so it ends here, as does an unknown key. The empty
    // view is what makes OnQuitGameInSceneById run the task check instead of opening a screen.
    return {SceneDef::MainScene, {}};
}

}  // namespace

QZBase::MemoryStreamDic DungeonManager::ToDic(const GNetMessage& msg) {
    QZBase::MemoryStreamDic dic;
    msg.ForEach([&](const std::string& key, const QZBase::Value& value) { dic.Set(key, value); });
    return dic;
}

DungeonManager::DungeonManager() = default;

// The services that HostBattles fills hold functions that captured this manager. They are emptied
// here, or a later call through them would reach a destroyed object.
DungeonManager::~DungeonManager() {
    Battle() = {};
    OtherPlayers() = {};
}

void DungeonManager::OnInit() {
    NetManager& net = *API().NetMgr;
    // An end push is the server's word that it took the current battle's report, whatever became of the reply.
    const auto ending = [this](void (DungeonManager::*handler)(const GNetMessage&)) {
        // The key is noted before the handler runs, because a handler may itself start leaving the
        // battle, which clears the current one. OnOverDungeon compares this note with its own
        // battle's key to learn that a report was taken though its reply never arrived. Without a
        // battle the note is empty, which OnOverDungeon doesn't accept as a match.
        return [this, handler](const GNetMessage& push) {
            mEndCameFor = CurDunKey();
            (this->*handler)(push);
        };
    };
    // The start handlers are routines that wait on the scene load, so they take their message by
    // value. The end handlers finish within the call and can take it by reference.
    net.RegNetMsg<Calls::OnEventDungeon>(this, &DungeonManager::Net_OnEventDungeon);
    net.RegNetMsg<Calls::OnDungeonOver>(this, ending(&DungeonManager::Net_OnDungeonOver));
    net.RegNetMsg<Calls::OnEventPVPDungeon>(this, &DungeonManager::Net_OnEventPVPDungeon);
    net.RegNetMsg<Calls::OnPVPDungeonOver>(this, ending(&DungeonManager::Net_OnPVPDungeonOver));
    net.RegNetMsg<Calls::OnLadderDungeon>(this, &DungeonManager::Net_OnLadderDungeon);
    net.RegNetMsg<Calls::OnLadderDungeonOver>(this, ending(&DungeonManager::Net_OnLadderDungeonOver));
    net.RegNetMsg<Calls::OnCountryBUSIDungeon>(this, &DungeonManager::Net_OnCountryBUSIDungeon);
    net.RegNetMsg<Calls::OnCountryBUSIDungeonOver>(this, ending(&DungeonManager::Net_OnCountryBUSIDungeonOver));
    net.RegNetMsg<Calls::OnCountryWarDungeon>(this, &DungeonManager::Net_OnCountryWarDungeon);
    net.RegNetMsg<Calls::OnCountryWarDungeonOver>(this, ending(&DungeonManager::Net_OnCountryWarDungeonOver));
    net.RegNetMsg<Calls::OnWorldBossDungeon>(this, &DungeonManager::Net_OnWorldBossDungeon);
    net.RegNetMsg<Calls::OnWorldBossDungeonOver>(this, ending(&DungeonManager::Net_OnWorldBossDungeonOver));
    HostBattles();
}

// The battles reach the manager through these; its routines hold no reference to the battle's own frames.
void DungeonManager::HostBattles() {
    BattleServices& battle = Battle();
    battle.Bus = &*API().NotifyMgr;
    battle.AppRandom = &API().MyRandom;
    battle.Str = [](std::string_view text) { return Lan::Str(text); };
    battle.SysMessageRed = [](std::string text) { API().SysMessage_Red(std::move(text)); };
    battle.ToStat = [](const std::string& func, const QZBase::KeyValues& args) { API().NetMgr->ToStat(func, args); };
    battle.PlayEffect = [](std::string_view sound) { PlayEffect(sound); };
    battle.LocalPlayerUID = [] { return API().MyUser->UID; };
    battle.IsAutoReleaseSkill = [] { return SettingManager::GetBool(SettingManager::IsAutoReleaseSkill); };
    // Where TryGetParam yields nothing for this actor and skill, no view is opened.
    battle.ShowUseSkillView = [](const std::string& actorKey, int skillId) {
        if (const auto param = UseSkillViewParam::TryGetParam(actorKey, skillId))
            API().ViewMgr->Open(ViewList::DungeonUseSkillView, ViewParams::NotCloseOher(*param));
    };
    battle.MakeDropMFValue = [] { return API().MyUser->MakeDropMFValue(); };
    // The shared objects are built anew on each call from the role's present data, so a battle
    // holds its own set and not the role's members. A role without potency data gets a default
    // one, so that pointer is never null.
    battle.RoleData = [] {
        const MyUserData& user = *API().MyUser;
        return DungeonRoleData{
            .UID = user.UID,
            .Nick = user.Nick,
            .StarSoulEquipList = std::make_shared<UserStarSoulEquipList>(user.StarSoulEquipList),
            .PotencyData = std::make_shared<UserPotencyData>(user.PotencyData.value_or(UserPotencyData())),
            .DynamicSuits = std::make_shared<UserDynamicSuit>(user.DynamicSuits)};
    };
    battle.MakeWorldBossEvent = [](int eventId) { return API().GameEventMgr->MakeEventDataForWorldBoss(eventId); };
    battle.CloseDungeon = [this](GameDungeon& dun) { CloseDungeon(dun); };
    // The battle and the request share ownership of the result slot, so a reply can still be
    // written after the routine that asked has gone.
    battle.GetMyFightData = [this](std::shared_ptr<std::optional<UserMyData>> out, bool pets, int retries) {
        return FetchFightData(std::move(out), pets, retries);
    };
    OtherPlayerServices& others = OtherPlayers();
    others.LoadFightData = [this](int ouid, std::shared_ptr<std::optional<QZBase::MemoryStreamDic>> out) {
        return FetchOtherPlayer(ouid, std::move(out));
    };
    others.LoadPlayerByPower = [this](int lowest, int highest, std::vector<int> excludes,
                                      std::shared_ptr<std::optional<QZBase::MemoryStreamDic>> out) {
        return FetchPlayerByPower(lowest, highest, std::move(excludes), std::move(out));
    };
    others.IsCurrent = [this](const GameDungeon& dun) { return mGDungeon.get() == &dun; };
    // This only marks the battle, since its scene is still loading when the opponent turns out to
    // be missing. EnterSceneAfter finds the mark and quits from there. A battle that is no longer
    // current isn't marked.
    others.LeaveWithoutOpponent = [this](GameDungeon& dun) {
        if (mGDungeon.get() == &dun) mLeaveOnEntering = mGDungeon;
    };
}

// The two weak marks are left as they are: each is compared with one particular battle, so an old
// mark can't match a later one.
void DungeonManager::Clear() {
    mGDungeon = nullptr;
    mLastOverDunKey.clear();
    mEndCameFor.clear();
}

// The current battle is taken out first, so each routine that waits on it finds another value in
// mGDungeon and stops. The mark in mLostWithLink then lets EnterSceneAfter tell a battle lost with
// the link from one that was left or replaced.
void DungeonManager::OnClearWhenNetBreak() {
    const std::shared_ptr<GameDungeon> lost = std::exchange(mGDungeon, nullptr);
    mLastOverDunKey.clear();
    mEndCameFor.clear();
    if (!lost) return;
    mLostWithLink = lost;
    // One still starting leaves from its start, under the loading screen.
    if (lost->IsBuildSceneOver)
        API().StartRoutine(LeaveBattleLostWithLink(lost->DunID, lost->OverKind != DungeonOverKind::NotOver));
}

// The id and the outcome are passed as values because the battle itself may be destroyed while
// this waits. The state is tested again after each wait, as the game may stop or a new battle may
// begin in between.
Routine DungeonManager::LeaveBattleLostWithLink(int dungeonId, bool ended) {
    ViewManager& views = *API().ViewMgr;
    // Leaving closes every screen, the reconnect's too, which must first log the role in again.
    while (views.IsViewOpen(ViewList::ConnectNetView)) co_await platform::Seconds{0.1f};
    // A battle that started during the reconnect now owns the scene, and leaving here would throw
    // it away.
    if (!GlobalAPI::IsGameRunning || mGDungeon) co_return;
    // Given up, or a call's wait run out, the login screen has taken over, which leads on from there by the server
    // screen. A battle still being fought was lost with the link there too, as when the automatic fight's cost went
    // unanswered beside it: the player is told so once the link is back and the message line shows again, rather than
    // finding the server screen with no word of the battle that they had entered.
    if (views.IsViewOpen(ViewList::LoginView)) {
        while (GlobalAPI::IsGameRunning && !mGDungeon && views.IsViewOpen(ViewList::ReConnectNetView))
            co_await platform::Seconds{0.1f};
        if (!ended && GlobalAPI::IsGameRunning && !mGDungeon) API().SysMessage_Red(Lan::Str("连接中断，战斗已中止"));
        co_return;
    }
    // If the player is in neither kind of scene, there is nothing to leave, and loading the main
    // scene would only disturb what is shown.
    if (!GameSceneManager::IsInMatch() && !GameSceneManager::IsScene(SceneDef::CountryWar)) co_return;
    GameLog("战斗随断开的连接失去，离开战斗场景 {}", dungeonId);
    // The battle's id still overrides kToMain in ReturnOf, so 70702557 returns to the CountryWar
    // scene even from here.
    co_await OnQuitGameInSceneById(kToMain, dungeonId);
    // One that had ended may or may not have been counted, as its report was lost with the link: the login brought
    // the role as the server has it.
    API().SysMessage_Red(Lan::Str(ended ? "连接中断，已重新登录" : "连接中断，战斗已中止"));
    // StartDungeon sends this notice after an event battle's load, but skips it when the battle
    // was lost meanwhile, so it is sent here as well.
    API().NotifyMgr->Notify(NotifyKeys::OnResetEventBtnClickState);
}

// The battle is updated through a local shared pointer, which keeps it alive to the end of the
// call even if the update makes the manager drop it. The tip timer runs only after a refusal was
// shown and stops once it reaches kHelperSkillTipSeconds.
void DungeonManager::OnUpdate() {
    const float dt = platform::Time::Delta();
    // A battle that has ended ignores the call itself.
    if (const auto dun = mGDungeon) dun->OnMainUpdate(dt);
    if (!mIsTimeKeep) return;
    mHelperSkillTipTime += dt;
    if (mHelperSkillTipTime >= kHelperSkillTipSeconds) mIsTimeKeep = false;
}

// With no battle these getters give an empty key and zero ids, so callers need no check of their
// own but must not take those values for a real battle.
std::string DungeonManager::CurDunKey() const { return mGDungeon ? mGDungeon->DunKey : std::string(); }
int DungeonManager::DunID() const { return mGDungeon ? mGDungeon->DunID : 0; }
int DungeonManager::EventID() const { return mGDungeon ? mGDungeon->EventID() : 0; }

std::string DungeonManager::DungeonResList() const {
    return mGDungeon ? TableDef::GetTableString(TableDef::DUNGEON, mGDungeon->DunID, TABDungeon::ResList) : "";
}

const ActorList& DungeonManager::ListA() const { return mGDungeon ? mGDungeon->ListA() : NoFighters(); }
const ActorList& DungeonManager::ListB() const { return mGDungeon ? mGDungeon->ListB() : NoFighters(); }

// False while the scene is still being built, unlike IsBattleUnderWay: IsBuildSceneOver is set as
// EnterSceneAfter finishes.
bool DungeonManager::IsBattleRunning() const {
    return mGDungeon && mGDungeon->IsBuildSceneOver && mGDungeon->OverKind == DungeonOverKind::NotOver;
}

bool DungeonManager::IsBattleUnderWay() const { return mGDungeon && mGDungeon->OverKind == DungeonOverKind::NotOver; }

// The action is called with true when the battle accepts the skill, and also when the player has
// no DungeonPlayer in it. A refusal doesn't call it at all, so the caller must not wait for a
// false.
Routine DungeonManager::OnTryUseHelperSkill(int skillid, platform::Handler<bool> action) {
    if (!mGDungeon) co_return;
    const auto player = std::dynamic_pointer_cast<DungeonPlayer>(GetMyData());
    if (!player) co_return action(true);
    // This message comes before the tip timer is looked at, so it is shown on every attempt.
    if (player->IsDieOrQuit()) co_return API().SysMessage_Red(Lan::Str("角色被击败，无法使用佣兵技能"));
    int reason = 0;
    if (player->OnSetNextUseHelperSkill(skillid, reason)) co_return action(true);
    // The timer starts out full, so the first refusal is shown at once. After that, a refusal 2
    // seconds later stays silent and one after 3 seconds is shown again.
    if (mHelperSkillTipTime < kHelperSkillTipSeconds) co_return;
    if (reason == 2) API().SysMessage_Green(Lan::Str("魔法不足"));
    if (reason == 1) API().SysMessage_Green(Lan::Str("冷却中"));
    mIsTimeKeep = true;
    mHelperSkillTipTime = 0;
}

// Any value other than 1 and 2 leaves the lanes as they are.
Routine DungeonManager::TrySwitchDunPos(int pkind) {
    if (!mGDungeon) co_return;
    if (pkind == 1) mGDungeon->SetSwitchDunPos(CampA, GameDungeon::ActorMoveDirection::MoveUp);
    if (pkind == 2) mGDungeon->SetSwitchDunPos(CampA, GameDungeon::ActorMoveDirection::MoveDown);
}

Routine DungeonManager::TryPointTargetB(int index) {
    if (mGDungeon) mGDungeon->SetPointTarget(CampA, index);
    co_return;
}

// The player may stand in either camp, so camp B is searched when camp A has no match. The result
// is null when neither has one.
ActorPtr DungeonManager::GetMyData() const {
    if (!mGDungeon) return nullptr;
    const int uid = API().MyUser->UID;
    if (ActorPtr mine = GetActorByUID(&mGDungeon->ListA(), uid)) return mine;
    return GetActorByUID(&mGDungeon->ListB(), uid);
}

bool DungeonManager::IsInAList(std::string_view actorkey) const { return mGDungeon && mGDungeon->IsInAList(actorkey); }
bool DungeonManager::IsInBList(std::string_view actorkey) const { return mGDungeon && mGDungeon->IsInBList(actorkey); }

// A uid of 0 means no player and finds nothing, even if an actor carries it. Null entries are
// skipped and the first match is returned.
ActorPtr DungeonManager::GetActorByUID(const ActorList* list, int uid) {
    if (!list || uid == 0) return nullptr;
    for (const ActorPtr& actor : *list) {
        if (actor && actor->UID() == uid) return actor;
    }
    return nullptr;
}

// The battle is held for the whole routine, so its key stays readable between requests. If another
// battle takes its place during a request, the routine ends without calling back, because the
// record would be of no use to the new one.
Routine DungeonManager::GetMyFightData(bool haspet, FightDataCallback callback, int trycount) {
    const std::shared_ptr<GameDungeon> dun = mGDungeon;
    if (!dun) co_return callback(std::nullopt);
    const int uid = API().MyUser->UID;
    std::optional<UserMyData> record;
    const auto onReply = [&](const GNetMessage& reply) {
        // A failed reply leaves the record empty, which makes the loop ask again while tries
        // remain.
        if (reply.Result() != 1) return;
        auto db = Calls::ReplyOf<Calls::OnGetMyFightData>(reply).DB.Value;
        // Another player's record, or one for another battle, is no record.
        if (db && db->UID == uid && db->CK == BattleCheck::MakeCK(dun->DunKey, uid)) record = std::move(db);
    };
    // With a trycount of 0 one request is sent. With a negative one none is, and the callback
    // receives no record.
    while (!record && trycount >= 0) {
        --trycount;
        co_await Ask(Calls::OnGetMyFightData{.Pet = haspet ? 1 : 0, .DunKey = dun->DunKey}, onReply);
        if (mGDungeon != dun) co_return;
    }
    callback(std::move(record));
}

// If the battle is replaced during the request, the slot keeps whatever it held before, so the
// caller should pass it in empty.
Routine DungeonManager::FetchFightData(std::shared_ptr<std::optional<UserMyData>> out, bool haspet, int trycount) {
    co_await GetMyFightData(haspet, [out](std::optional<UserMyData> record) { *out = std::move(record); }, trycount);
}

// Without a ladder manager the slot stays untouched, and the routine ends as it does when no
// opponent was found.
Routine DungeonManager::FetchOtherPlayer(int ouid, std::shared_ptr<std::optional<QZBase::MemoryStreamDic>> out) {
    if (!API().LadderMgr) co_return;
    co_await API().LadderMgr->OnLoadLadderFightData(ouid, [out](const GNetMessage& reply) { *out = ToDic(reply); });
}

Routine DungeonManager::FetchPlayerByPower(int lowest, int highest, std::vector<int> excludes,
                                           std::shared_ptr<std::optional<QZBase::MemoryStreamDic>> out) {
    if (!API().LadderMgr) co_return;
    co_await API().LadderMgr->OnLoadPlayerByPower({lowest, highest}, std::move(excludes),
                                                  [out](const GNetMessage& reply) { *out = ToDic(reply); });
}

// The leaving runs on as a routine of its own, so the battle may still be current when this
// returns.
void DungeonManager::QuitGameInScene(int key) { API().StartRoutine(OnQuitGameInScene(key)); }

void DungeonManager::QuitGameInSceneById(int key, int dungeonId) {
    API().StartRoutine(OnQuitGameInSceneById(key, dungeonId));
}

// The id is read before the report goes out, since leaving clears the battle and ReturnOf needs
// the id afterwards.
Routine DungeonManager::OnQuitGameInScene(int key) {
    const std::shared_ptr<GameDungeon> dun = mGDungeon;
    const int dungeonId = dun ? dun->DunID : 0;
    // OnOverDungeon stores the key once it knows that the report was taken. Leaving from a result
    // screen therefore sends no second report, while leaving in mid-fight does.
    if (dun && dun->DunKey != mLastOverDunKey) {
        // The usual end report is reused, and only its outcome is replaced with PlayerQuit. The
        // entry is changed in place, so the order of the keys stays as the battle made it.
        QZBase::KeyValues report = dun->MakeDungeonOverParamList();
        const auto overKind = std::ranges::find(report, std::string("OverKind"), &QZBase::KeyValue::Key);
        if (overKind != report.end()) overKind->Val = static_cast<int>(DungeonOverKind::PlayerQuit);
        // The player leaves whatever the server says.
        co_await SendReport(std::move(report), {});
        // Another battle started meanwhile is not left for this one.
        if (mGDungeon != dun) co_return;
    }
    co_await OnQuitGameInSceneById(key, dungeonId);
}

// The battle is cleared before the load, so it gets no more updates and the routines waiting on it
// stop. DunID() is 0 from then on, which is why the id comes as a parameter.
Routine DungeonManager::OnQuitGameInSceneById(int key, int dungeonId) {
    Clear();
    API().ViewMgr->Close(ViewList::DungeonUseSkillView, {.CloseOtherAll = false, .DestroyView = true});
    const Return to = ReturnOf(key, dungeonId);
    GameSceneManager::RoutineMaker after;
    if (to.View.empty()) {
        after = [this] { return CheckAutoHandleTask(false); };
    } else {
        // The view's name is captured by value, so the routine made after the load doesn't depend
        // on the local Return.
        after = [this, view = to.View] { return OpenReturnView(view); };
    }
    co_await API().SceneMgr->AsyncLoadScene(std::string(to.Scene), {}, std::move(after));
}

// The scene loader expects a maker of routines, so this plain call is wrapped in one that finishes
// at once.
Routine DungeonManager::OpenReturnView(std::string_view view) {
    API().ViewMgr->Open(view, ViewParams::CloseOther());
    co_return;
}

// Completes the current task if its target is reached and shows the task dialog. If the target
// isn't reached or the completion fails, the main view opens, except after a sweep, when the open
// screens are left alone. With no task at all, the main view opens in either case.
Routine DungeonManager::CheckAutoHandleTask(bool isSweepEnd) {
    GameTaskManager& tasks = *API().TaskMgr;
    const int taskid = tasks.GetCurTaskID();
    if (taskid == 0) {
        OpenMainView();
        co_return;
    }
    const MyUserData& user = *API().MyUser;
    // The task walks through its conditions and asks this function about each, which judges them
    // by the role's own data.
    const bool reached = tasks.CurTask().CheckTaskTargetOver(
        [&user](int, TaskConditionType type, const std::string& sys, int count, int leftcount) {
            return user.SpecialTaskConditionCheck(type, sys, count, leftcount);
        });
    if (!reached) {
        if (!isSweepEnd) OpenMainView();
        co_return;
    }
    // The task's push may come before the reply, so the wait is armed first.
    NotifyWaitWithTime updated(NotifyKeys::OnUpdateCurTask, kTaskPushWaitSeconds);
    // The flag is shared with the callback, so it stays valid however late the callback is called.
    auto completed = std::make_shared<bool>(false);
    co_await tasks.AutoCompleteTask([completed](bool ok) { *completed = ok; });
    if (!*completed) {
        if (!isSweepEnd) OpenMainView();
        co_return;
    }
    // If the id has already changed, say from 12 to 13, the push has been handled and there is
    // nothing to wait for. Otherwise the wait ends after kTaskPushWaitSeconds at the latest, and
    // the dialog opens with the task as it then stands.
    if (tasks.GetCurTaskID() == taskid && updated.Keep()) co_await updated;
    API().SetMgr->SetIsAutoFight(false, "");
    API().ViewMgr->Open(ViewList::TaskDialogView, ViewParams::CloseOther());
    co_await platform::Seconds{0.1f};
}

// Opening the main view closes the other screens, which is why CheckAutoHandleTask avoids it after
// a sweep that leaves a task unfinished.
void DungeonManager::OpenMainView() {
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("keepevent")));
}

}  // namespace QZ::Game
