// What the application object, the settings and the battle scene ask of the layers above them, and the frame of the
// managers, which only the shell holds all of.
#include "shell/Hosts.h"

#include "app/AppHost.h"
#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/resources/ResourcesManager.h"
#include "battle/scene/FightHost.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "features/battle/DungeonManager.h"
#include "features/broadcasts/BroadcastManager.h"
#include "features/empires/CountryManager.h"
#include "features/events/GameEventManager.h"
#include "features/guide/NoviceGuideManager.h"
#include "features/ladder/LadderManager.h"
#include "features/tasks/GameTaskManager.h"
#include "login/AreaManager.h"
#include "network/calls/NetManager.h"
#include "player/MyUserData.h"
#include "ui/messages/SysMessageView.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// Leaves the session in a fixed order: links and pending calls end first, then the player's data
// and the login state are cleared, and only then does the login screen open, closing the other
// views. Nothing here waits, so the caller gets control back once the login screen has been asked
// for.
void ExitGame(LoginMode mode, std::string acc, std::string pass) {
    GlobalAPI& api = API();
    // The calls that fail as the link closes are nothing that the player needs to read.
    SysMessageView::CanShowTips = false;
    api.NetMgr->CloseAll();
    api.NetMgr->ReleaseNetCallWithNetBreak();
    // Tips come back on before the login screen opens, so messages shown from there on reach the
    // player. An early return placed above this line would leave them off for the whole program,
    // since the flag is static.
    SysMessageView::CanShowTips = true;
    api.MyUser->Clear();
    // Broadcasts go only with a change of area; leaving in another mode, such as FstLogin, keeps
    // them. The manager is tested because it may not exist yet.
    if (mode == LoginMode::OtherArea && api.BroadcastMgr) api.BroadcastMgr->ClearAll();
    GlobalAPI::ClearByLoginOut();
    // The account and password are moved into the parameters, so neither may be read after this.
    api.ViewMgr->Open(ViewList::LoginView,
                      ViewParams::CloseOther(LoginViewParamsData{mode, std::move(acc), std::move(pass)}));
}

// The message is shown even when there is no event manager; only the key and the watchdog depend
// on it.
void AutoFightStopped(std::string_view tips) {
    if (!tips.empty()) API().SysMessage_Green(std::string(tips));
    if (!API().GameEventMgr) return;
    API().GameEventMgr->ClearAutoEnterKey();
    // The next automatic fight counts its two minutes from its own start.
    API().GameEventMgr->RunAutoFightWatchdog();
}

void PlugApp() {
    // The hooks capture nothing and look the managers up at each call, so the table can be filled
    // before those exist. IsCancelScroll and IsBattleRunning answer false while their manager is
    // missing; the hooks without such a test need theirs to be there.
    AppHost::Get() = {
        .ExitGame = ExitGame,
        .ClearPlayer = [] { API().MyUser->Clear(); },
        .IsCancelScroll = [] { return API().GuideMgr && API().GuideMgr->IsCancelScroll(); },
        .ShowWorld = [](bool show) { API().MMOWorldCtrl()->OnSetCtrlShow(show); },
        .CloseLockScreen = [] { API().ViewMgr->Close(ViewList::LockScreenView); },
        .IsBattleRunning = [] { return API().DungeonMgr && API().DungeonMgr->IsBattleRunning(); },
        .AutoFightStopped = AutoFightStopped,
        .BroadcastsOff = [] { API().RemoveShowingBroadcast(); },
        .Player =
            [] {
                const MyUserData& user = *API().MyUser;
                return AppHost::PlayerLooks{.Work = static_cast<int>(user.Work),
                                            .HeadIcon = user.HeadIcon,
                                            .HeadFrame = user.HeadFrame,
                                            .Weapon = user.ModelWeaponBag.CurUse,
                                            .Cloth = user.ModelClothBag.CurUse};
            },
    };
}

// Exists comes first, so that API() is not reached without its object.
bool HasDungeonManager() { return GlobalAPI::Exists() && API().DungeonMgr; }

// Without a country manager the routine ends at once and the action is never called, so a caller
// must not wait for the action alone.
Routine EnterCountryWarWorld(Handler<const std::vector<CountryWarFightGroup>&> action) {
    if (API().CountryMgr) co_await API().CountryMgr->OnEnterCountryWarWorld(std::move(action));
}

Routine QuitCountryWarWorld() {
    if (API().CountryMgr) co_await API().CountryMgr->OnQuitCountryWarWorld();
}

void PlugFight() {
    // Dungeon and Side give null, and IsInBList false, when there is no dungeon manager. The
    // resource list, the task chapter and the player's looks have no such answer and need their
    // managers.
    FightHost::Get() = {
        .Dungeon = [] { return HasDungeonManager() ? API().DungeonMgr->GDungeon() : nullptr; },
        .Side = [](bool sideA) -> const ActorList* {
            if (!HasDungeonManager()) return nullptr;
            // Points at the list itself and not at a copy, so the caller sees later changes to it.
            return sideA ? &API().DungeonMgr->ListA() : &API().DungeonMgr->ListB();
        },
        .DungeonResList = [] { return API().DungeonMgr->DungeonResList(); },
        .IsInBList = [](std::string_view key) { return API().DungeonMgr && API().DungeonMgr->IsInBList(key); },
        .TaskChapterGroup = [] { return API().TaskMgr->TaskChapterGroup(); },
        .EnterCountryWarWorld = EnterCountryWarWorld,
        .QuitCountryWarWorld = QuitCountryWarWorld,
        .FetchPlayerLooks =
            [](int uid, Handler<const GNetMessage&> action) {
                return API().LadderMgr->OnMMOUserInfo(uid, std::move(action));
            },
    };
}

}  // namespace

void PlugHosts() {
    PlugApp();
    PlugFight();
}

void GlobalAPI::OnInitOverEnterGame() {
    SendSvrTips("打开登录界面");
    ViewMgr->Open(ViewList::LoginView, ViewParams::CloseOther(LoginViewParamsData{.loginMode = LoginMode::FstLogin}));
}

void GlobalAPI::OnUpdate() {
    // Until start-up has finished, and again once the object is gone, frames do nothing. That is
    // why the managers below are used without null tests; one added here must exist by the time
    // mAllInitOver is set.
    if (!Exists() || !Ins().mAllInitOver) return;
    const GlobalAPI& api = Ins();
    api.LoadMgr->OnUpdate();
    api.ViewMgr->OnUpdate();
    api.DungeonMgr->OnUpdate();
    api.ResMgr->OnUpdate();
    api.NetMgr->OnUpdate();
    api.AreaMgr->OnUpdate();
}

void GlobalAPI::OnFixedUpdate(float dt) {
    // The same gate as for the frame update; dt is handed on unchanged.
    if (!Exists() || !Ins().mAllInitOver) return;
    Ins().LoadMgr->OnFixedUpdate(dt);
    Ins().ViewMgr->OnFixedUpdate(dt);
    Ins().LadderMgr->OnFixedUpdate(dt);
}

}  // namespace QZ::Game
