// The pushes that the player record hears, and those among them that begin and end a login.
#include <utility>

#include "app/GlobalAPI.h"
#include "app/LoginMode.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "network/calls/NetManager.h"
#include "player/MyUserData.h"
#include "protocol/RecordPushes.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// Connects server messages to the player record and carries a login from the end of loading to the
// first screen. The record pushes fill the fields first; `Net_AllLoadOver` then checks the role,
// settles owed starting skills and loads a scene, whose entry routine reports to the server and
// opens the screen. `HasEntered` keeps this to one entry per login. A quit message leads the other
// way, to a box that ends the application or offers a new login.
constexpr int kLoggedInElsewhere = 101;
constexpr int kMaintenance = 108;

// For quits after which the player cannot go on: the game is left first, then scaled time stands
// still, and the box's answer leads only to closing the application.
void StopGame(std::string reason) {
    API().ForceExitGame();
    Time::SetScale(0);
    API().SysMessageBox(std::move(reason), "提示", &GlobalAPI::ExitApplication, "退出", "", false);
}

void OfferNewLogin() {
    const auto onAnswer = [](int answer) {
        // Only answer 1 leads back to the login; any other closes the application.
        if (answer != 1) return GlobalAPI::ExitApplication();
        API().ExitGame(LoginMode::LoginOut);
    };
    API().SysMessageBox("连接断开", "提示", onAnswer, "重新登录", "退出");
}

}  // namespace

void MyUserData::RegisterPushes() {
    NetManager& net = *API().NetMgr;
    // Registers by name, where the calls below with a `Calls` type take the message from that
    // type.
    const auto hear = [&](const std::string& push, auto handler) { net.RegNetMsg(push, this, handler); };
    // For pushes from which the record takes nothing.
    const auto ignore = [](const GNetMessage&) {};
    net.RegNetMsg<Calls::OnNetTips>(this, &MyUserData::Net_NetTips);
    net.RegNetMsg<Calls::AllLoadOver>(this, &MyUserData::Net_AllLoadOver);
    net.RegNetMsg<Calls::OnRoleQuit>(this, &MyUserData::Net_OnRoleQuit);
    hear("OnUserBaseInfo", &MyUserData::Net_OnUserBaseInfo);
    net.RegNetMsg<Calls::OnTolRec>(this, &MyUserData::Net_OnTolRec);
    hear("OnUserBag", &MyUserData::Net_OnUserBag);
    hear("SaveHelperBag", ignore);
    net.RegNetMsg<Calls::OnCollectionList>(this, &MyUserData::Net_OnCollectionList);
    hear("GetNewHelper", ignore);
    hear("OnUserSkill", &MyUserData::Net_OnUserSkill);
    net.RegNetMsg<Calls::OnGetAward>(this, &MyUserData::Net_OnGetAward);
    net.RegNetMsg<Calls::OnGetConstellation>(this, &MyUserData::Net_OnGetConstellation);
    net.RegNetMsg<Calls::OnLvExp>(this, &MyUserData::Net_OnLvExp);
    hear("OnMoney", &MyUserData::Net_OnMoney);
    hear("OnAAttr", &MyUserData::Net_OnAAttr);
    hear("OnPetHelperAttr", &MyUserData::Net_OnPetHelperAttr);
    hear("OnAddPoint", &MyUserData::Net_OnAddPoint);
    net.RegNetMsg<Calls::OnSendMonthCardData>(this, &MyUserData::Net_OnSendMonthCardData);
    net.RegNetMsg<Calls::OnRefrashTreasureData>(this, &MyUserData::Net_OnRefrashTreasureData);
    net.RegNetMsg<Calls::OnRefrashTripLimitData>(this, &MyUserData::Net_OnRefrashTripLimitData);
    net.RegNetMsg<Calls::OnRefrashShopItemLimitData>(this, &MyUserData::Net_OnRefrashShopItemLimitData);
}

void MyUserData::Net_NetTips(const GNetMessage& msg) {
    if (const std::string tips = Calls::Read<Calls::OnNetTips>(msg).Tips; !tips.empty()) API().SysMessage_Green(tips);
}

// The message is taken by value because a coroutine may outlive its caller's object, and a
// reference would then dangle.
Routine MyUserData::Net_AllLoadOver(GNetMessage msg) {
    const Calls::AllLoadOver loaded = Calls::Read<Calls::AllLoadOver>(msg);
    // The test for 0 is needed by itself: if no role were set here, 0 would equal 0 and pass the
    // comparison.
    if (loaded.UID == 0 || loaded.UID != UID) {
        API().SysMessage_Red("登录失败，请检查网络或重新登录");
        co_return;
    }
    // Every record of this login is in, the skills that the server holds too, so the starting skills still owed go
    // after them.
    if (StartingSkillsDue()) SetDefaultTwoSkill();
    // A reconnect ends here, after the owed skills but before any scene loading, and leaves
    // `HasEntered` as it was.
    if (loaded.isReConnect != 0) co_return;
    // Tests and sets the flag in one step, before the first wait, so a repeated message cannot
    // load the scene a second time.
    if (std::exchange(HasEntered, true)) {
        GameLog("角色 {} 已进入游戏，不再进入", UID);
        co_return;
    }

    API().NotifyMgr->Notify(NotifyKeys::OnRoleLoginOK);
    // A level below 0 leads to the main scene; 0 and above lead to the world.
    if (Level < 0) {
        co_await API().SceneMgr->AsyncLoadScene(SceneDef::MainScene, [this] { return LoginToMainPage(); });
    } else {
        co_await API().SceneMgr->AsyncLoadScene(SceneDef::WorldScene, [this] { return LoginToMMOWorld(); });
    }
}

Routine MyUserData::LoginToMainPage() { return EnterWith(ViewList::MainView); }

Routine MyUserData::LoginToMMOWorld() { return EnterWith(ViewList::MMOWorldView); }

Routine MyUserData::EnterWith(std::string_view screen) {
    // The server's call is awaited before the screen opens, and the notices come last, once the
    // screen has replaced the others.
    co_await API().NetMgr->UserSvrCall("OnAllOK", {});
    API().ViewMgr->Open(screen, ViewParams::CloseOther());
    co_await CheckNotice();
}

void MyUserData::Net_OnRoleQuit(const GNetMessage& msg) {
    const int type = Calls::Read<Calls::OnRoleQuit>(msg).Type;
    GameLog("<color=yellow>###### 收到服务器下线消息，type:{}</color>", type);
    if (type == kMaintenance) return StopGame("该服务器正在维护中");
    if (type == kLoggedInElsewhere) return StopGame("帐号已经在其他地方登录");
    // Every type other than the two above ends here, with the choice of a new login.
    OfferNewLogin();
}

}  // namespace QZ::Game
