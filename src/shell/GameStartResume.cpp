// The link watch: on a return from the background the link is tested, and a dead one leads to reconnect or login.
#include "app/Ask.h"
#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "login/ConnectNetView.h"
#include "network/calls/NetManager.h"
#include "player/MyUserData.h"
#include "protocol/Login.h"
#include "shell/GameStart.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// The step's number is the index, so the names must stay in the order of the enum and a new step
// needs an entry.
std::string_view NameOf(GameNetStep step) {
    constexpr std::string_view kNames[] = {"WithDown", "WithLogin", "WithUserCount"};
    return kNames[static_cast<int>(step)];
}

}  // namespace

void GameStart::OnGamePause(bool pause) {
    if (!GlobalAPI::Exists()) return;
    GameLog("OnGamePause:{}", pause);
    mGamePause = pause;
    OnPresenceChange(mGamePause, "Pause");
}

void GameStart::OnGameFocus(bool focus) {
    if (!GlobalAPI::Exists()) return;
    GameLog("OnGameFocus:{}", focus);
    mGameFocus = focus;
    // Focus has the opposite sense of pause, hence the negation. One return may arrive through
    // both events; while a test is running, mTestingNet turns the second away.
    OnPresenceChange(!mGameFocus, "Focus");
}

// Leaving is recorded at every step, but a return is ignored while there is no link to test.
void GameStart::OnPresenceChange(bool away, std::string_view cause) {
    if (away) return OnGameUnActiveDo();
    if (GlobalAPI::NetStep == GameNetStep::WithDown) return;
    GameLog("{} 重新激活客户端，  测试网络连接", cause);
    OnGameActiveDo();
}

// Each leaving event restarts the clock, so the absence is measured from the last one.
void GameStart::OnGameUnActiveDo() {
    gameUnActiveTemp = 0;
    gameUnActiveTime = DateTime::Now();
    couldDoPauseAction = true;
}

void GameStart::OnGameActiveDo() {
    if (mTestingNet) return GameLog("正在测试网络连接");
    couldDoPauseAction = false;
    // A default time means the game has never been away, as with a focus event at the start.
    if (gameUnActiveTime == DateTime()) return;
    const double lostTime = TotalSeconds(DateTime::Now() - gameUnActiveTime);
    GameLog("Away for {:.3f} s, {} ticks", lostTime, gameUnActiveTemp);
    TryTestNet(lostTime);
}

void GameStart::TryTestNet(double lostTime) {
    if (std::exchange(mTestingNet, true)) return GameLog("正在测试网络连接");
    StartRoutine(TestNet(lostTime));
}

// Whoever ends the test must clear mTestingNet, or no later return would be tested. The early
// exits do so here; with a dead link the flag stays set until CheckReConnectServer.
Routine GameStart::TestNet(double lostTime) {
    const GameNetStep step = GlobalAPI::NetStep;
    GameLog("开始测试网络连接 GlobalAPI.NetStep： {}", NameOf(step));
    if (step == GameNetStep::WithDown || (step == GameNetStep::WithUserCount && !GlobalAPI::IsGameRunning)) {
        mTestingNet = false;
        co_return;
    }

    // Counts as dead unless a callback says otherwise. The callbacks write to this local, which
    // lives on in the suspended routine.
    bool alive = false;
    if (step == GameNetStep::WithLogin) {
        co_await API().NetMgr->CheckConnectedByHeart([&alive](bool answered) { alive = answered; });
    } else {
        co_await Ask(Calls::IsAlive{}, [&alive](const GNetMessage& reply) { alive = reply.Result() == 1; });
    }
    GameLog("{} {}", alive ? "还活着" : "失去连接", NameOf(step));
    if (alive) {
        mTestingNet = false;
        co_return;
    }

    GameLog("当前链接已经无效, 准备重新链接");
    // Kept in a member because the decision may fall only after a scene load.
    tempLostTime = lostTime;
    OnCheckScene();
}

// A match or the country war is left for the main scene before reconnecting; elsewhere the
// reconnect starts at once. A return that is already running is not started twice.
void GameStart::OnCheckScene() {
    if (!GameSceneManager::IsInMatch() && !GameSceneManager::IsScene(SceneDef::CountryWar))
        return CheckReConnectServer();
    GameLog("### 在战斗场景中，先退到MainScene，再检测重连");
    if (mReturnToMainScene.IsDone()) mReturnToMainScene = StartRoutine(OnEnterToScene());
}

Routine GameStart::OnEnterToScene() {
    // The load is a routine of its own, so that stopping this one does not leave the cover up.
    co_await StartRoutine(
        API().SceneMgr->AsyncLoadScene(SceneDef::MainScene, {}, [this] { return WaitForReConnectServer(); }));
}

Routine GameStart::WaitForReConnectServer() {
    // Has to come before the reconnect: closing the other views afterwards would also close the
    // connect screen.
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
    CheckReConnectServer();
    co_return;
}

void GameStart::CheckReConnectServer() {
    mReturnToMainScene.Stop();
    API().NetMgr->CloseAll();
    GlobalAPI::CheckCloseLockScreen();
    // An absence of exactly 180 seconds still reconnects, while 180.5 clears the user and leads to
    // the login screen.
    if (tempLostTime > unActiveToMainTime) {
        API().MyUser->Clear();
        API().ViewMgr->Close(ViewList::ConnectNetView);
        API().ViewMgr->Open(ViewList::LoginView,
                            ViewParams::CloseOther(LoginViewParamsData{.loginMode = LoginMode::NetBreak}));
    } else {
        API().ViewMgr->Open(ViewList::ConnectNetView, ViewParams::NotCloseOher(ConnectNetViewParamsData{true}));
    }
    mTestingNet = false;
}

Routine GameStart::CountAwayTicks() {
    while (couldDoPauseAction) {
        // Runs from 1 to the largest int and then starts at 1 again, so it cannot overflow. The
        // loop ends once OnGameActiveDo clears the flag.
        gameUnActiveTemp = gameUnActiveTemp % std::numeric_limits<int>::max() + 1;
        GameLog("Away tick {}", gameUnActiveTemp);
        co_await RealSeconds{0.05f};
    }
    GameLog("Away ticks over");
}

}  // namespace QZ::Game
