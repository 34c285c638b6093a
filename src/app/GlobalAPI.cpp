// The application object's life: its roots, the frame, the scene controllers and the exits.
#include "app/GlobalAPI.h"

#include <optional>
#include <stdexcept>

#include "app/AppHost.h"
#include "app/EventRandom.h"
#include "app/MainObject.h"
#include "app/device/PlatformInterface.h"
#include "app/resources/LoadManager.h"
#include "foundation/behaviours/QZVelk.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/threads/AsyncCall.h"
#include "foundation/threads/ThreadManager.h"
#include "network/calls/NetManager.h"
#include "platform/base/Numbers.h"
#include "platform/device/Device.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Stage.h"
#include "tables/store/SqlDBManager.h"

namespace QZ::Game {
namespace {

// Never destroyed at exit, when the statics that its managers use may be gone: that is what Shutdown is for.
[[clang::no_destroy]] std::unique_ptr<GlobalAPI> gInstance;

Ref<SceneObject> InstantiateNamed(const Template& prefab, std::string name, const Ref<SceneObject>& parent = {}) {
    const auto object = prefab.Instantiate(parent);
    object->SetName(std::move(name));
    return object;
}

// Read only in the constructor: a seed set later waits for the next application object. Without
// one the clock's seconds serve.
std::optional<std::uint64_t> gRandomSeed;

// Another sequence than the application's generator draws from the same seed.
constexpr std::uint64_t kDealSeedMix = 0x9E3779B97F4A7C15;

}  // namespace

// One stream for the whole process. Reseeding assigns to it in place, so references already handed
// out stay good.
QZBase::RandomStream& EventRandom() {
    [[clang::no_destroy]] static QZBase::RandomStream stream;
    return stream;
}

void GlobalAPI::UseRandomSeed(std::optional<std::uint64_t> seed) { gRandomSeed = seed; }

GlobalAPI::GlobalAPI()
    : Str_WebNotice_Url(NoticeSite() + "/gamenotice_cn/notice_cn.html"),
      MyRandom(gRandomSeed.value_or(QZDate::GetNowTickSec())) {
    // The xor gives the deal another seed than MyRandom has, yet one derived from the same number,
    // so a fixed seed repeats both sequences.
    EventRandom() = RandomStream(gRandomSeed.value_or(QZDate::GetNowTickSec()) ^ kDealSeedMix);
    // A window resized under a screen that covers all may give it room around it, or take that room away.
    platform::Screen::OnResized().Add(this, &GlobalAPI::ShowBottomScreen);
}

// The handler is bound to this object; left in place, the next resize would call into a destroyed
// one.
GlobalAPI::~GlobalAPI() { platform::Screen::OnResized().Remove({this, &GlobalAPI::ShowBottomScreen}); }

// Throws instead of making an object on demand. Code that may run before the start or after
// Shutdown has to ask Exists first.
GlobalAPI& GlobalAPI::Ins() {
    if (!gInstance) throw std::logic_error("there is no application object");
    return *gInstance;
}

bool GlobalAPI::Exists() { return gInstance != nullptr; }

// May be called again with a new start object: the instance and its managers stay, and only the
// main object is replaced.
bool GlobalAPI::OnInitBeforeAll(MainObject& main) {
    if (!gInstance) {
        gInstance.reset(new GlobalAPI);
        BaseManager::BindAPI(gInstance.get());
        gInstance->OnCreate();
    }
    // Must precede OnInitAllBefore, which takes the prefabs from it.
    gInstance->MainObj = main;
    IsGameRunning = true;
    gInstance->OnInitAllBefore();
    return true;
}

// The platform interface is made anew on each call, while the scene objects are made only where
// missing. MainPage has to come before the bottom screen, which hangs under it.
void GlobalAPI::OnInitAllBefore() {
    PlatformInterface = std::make_shared<AndroidInterface>();
    PlatformInterface->InitInterface();
    if (!EventObj) EventObj = InstantiateNamed(*MainObj->EventPrefab, "EventObj", MainObj->Object());
    if (!MainPage) {
        MainPage = InstantiateNamed(*MainObj->MainPagePrefab, "MainPage");
        UICamera = MainPage->GetInChildren<Camera>();
    }
    if (!mBottomFullScreen) {
        mBottomFullScreen =
            InstantiateNamed(*FindAsset<Template>("prefibs/FullBottomScreen"), "FullBottomScreen", MainPage);
    }
    MainPage->GetOrAdd<QZVelk>()->IsRootInScene = true;
    MainPage->KeepAcrossScenes();
}

// An unplugged hook counts as no, so this can be asked before the shell has filled in the host.
bool GlobalAPI::IsCancelScroll() const {
    const auto& cancel = AppHost::Get().IsCancelScroll;
    return cancel && cancel();
}

// Stops the work but keeps the object; only Shutdown destroys it.
void GlobalAPI::HandleApplicationQuit() {
    if (gInstance) gInstance->HandleQuite();
}

// Work stops while the managers still exist, then they go, and the instance is unbound before it
// is released. The stage is reset even without an instance.
void GlobalAPI::Shutdown() {
    Stage::Reset();
    if (!gInstance) return;
    gInstance->StopWork();
    gInstance->DestroyManagers();
    BaseManager::BindAPI(nullptr);
    gInstance.reset();
    NetStep = GameNetStep::WithDown;
}

// The managers are popped off the back one at a time, which fixes the order as the reverse of the
// list, so a later one can still reach those before it while it is destroyed.
void GlobalAPI::DestroyManagers() {
    mAllInitOver = false;
    mComPrefabLoading.Stop();
    if (mFullScreenClickRoot) mFullScreenClickRoot->DestroyNow();
    while (!mManagers.empty()) mManagers.pop_back();
}

void GlobalAPI::ExitGame(LoginMode mode, std::string acc, std::string pass) {
    AppHost::Get().ExitGame(mode, std::move(acc), std::move(pass));
}

// The player is cleared before the databases and the link close, and calls still waiting are
// released last. The application object itself lives on.
void GlobalAPI::ForceExitGame() {
    if (MyUser) AppHost::Get().ClearPlayer();
    StopWork();
    if (NetMgr) NetMgr->ReleaseNetCallWithNetBreak();
}

void GlobalAPI::HandleQuite() {
    GameLog(">>>OnGameQuite");
    StopWork();
}

// Runs twice when a quit is followed by Shutdown, so each step has to bear repeating. The managers
// are tested because a stop may come before they are made.
void GlobalAPI::StopWork() {
    if (SqliteMgr) SqliteMgr->CloseAllDB();
    if (NetMgr) NetMgr->CloseAll();
    if (ThreadMgr) ThreadMgr->OnStopAllUixThread();
    AsyncCall::Ins().ClearAll();
    IsGameRunning = false;
}

void GlobalAPI::ExitApplication() { Engine::RequestQuit(); }

void GlobalAPI::ClearByLoginOut() { BaseManager::ClearByLoginOut(); }

void GlobalAPI::ClearByNetBreak() { BaseManager::ClearByNetBreak(); }

void GlobalAPI::CheckCloseLockScreen() {
    if (!gInstance || !gInstance->SetMgr || !gInstance->ViewMgr) return;
    AppHost::Get().CloseLockScreen();
    Device::SetScreenSleep(Device::ScreenSleep::SystemSetting);
}

void GlobalAPI::SetGameInCtrl(Ref<Game::GameInCtrl> ctrl) {
    mGameInCtrl = std::move(ctrl);
    NotifyMgr->Notify(NotifyKeys::OnMainUIBarRefreshShowPart);
}

void GlobalAPI::UnSetGameInCtrl(const Ref<Game::GameInCtrl>& ctrl) {
    // Only the controller in place may clear itself: if a new one was set before the old one signs
    // off, the new one stays. The main bar is told either way.
    if (mGameInCtrl == ctrl) mGameInCtrl = nullptr;
    NotifyMgr->Notify(NotifyKeys::OnMainUIBarRefreshShowPart);
}

// The argument counts milliseconds: 1000 allows ten waits of 0.1 seconds. It ends the same way on
// success and on timeout, so the caller has to check the controller afterwards.
Routine GlobalAPI::WaitLoadGameInCtrl(int waitsec) {
    for (int left = waitsec; left > 0 && !mGameInCtrl; left -= 100) co_await Seconds{0.1f};
}

void GlobalAPI::SetMMOWorldCtrl(Ref<Game::MMOWorldCtrl> ctrl) { mMMOWorldCtrl = std::move(ctrl); }

void GlobalAPI::ShowMMOWorld(bool show) const {
    if (mMMOWorldCtrl) AppHost::Get().ShowWorld(show);
}

void GlobalAPI::OnScene(std::string_view scene) {
    // An empty name leaves the last known scene in force.
    if (scene.empty()) return;
    mInMainScene = scene == "MainScene";
    ShowBottomScreen();
}

void GlobalAPI::CoverBottomScreen(bool covered) {
    mBottomCovered = covered;
    ShowBottomScreen();
}

void GlobalAPI::ShowBottomScreen() const {
    // The screens that cover all are drawn to the design's size: on a taller or a wider screen the back shows around
    // them, and stays.
    const bool covered = mBottomCovered && platform::Screen::HasDesignShape();
    // The resize handler is registered in the constructor, before this object exists, hence the
    // test. In the main scene a covering screen hides the back only while the window has the
    // design's shape.
    if (mBottomFullScreen) mBottomFullScreen->SetActive(mInMainScene && !covered);
}

// Without a main object the routine is dropped and an empty handle comes back.
RoutineHandle GlobalAPI::StartRoutine(Routine routine) const {
    return MainObj ? MainObj->StartRoutine(std::move(routine)) : RoutineHandle();
}

void GlobalAPI::SendSvrTips(std::string tips) const {
    if (MainObj) MainObj->SendSvrTips(std::move(tips));
}

std::string GlobalAPI::NoticeSite() {
    const char* site = std::getenv("EMBERROAD_NOTICE_SITE");
    return site ? site : "https://localhost";
}

bool GlobalAPI::IsInnerDebug() { return gInstance && gInstance->MainObj && gInstance->MainObj->IsInnerDebug; }

bool GlobalAPI::LocalGame() const { return MainObj && MainObj->LocalGame; }

bool GlobalAPI::SteamGame() const { return MainObj && MainObj->SteamGame; }

// Draws whole thousandths, so the result has at most three decimals: for a max of 2.5 the bound is
// 2500, and a draw of 1234 gives 1.234.
float GlobalAPI::NextRandomFloat3(float max) { return static_cast<float>(MyRandom.NextInt(ToInt(max * 1000))) / 1000; }

}  // namespace QZ::Game
