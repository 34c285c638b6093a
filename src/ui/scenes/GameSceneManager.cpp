#include "ui/scenes/GameSceneManager.h"

#include "app/resources/LoadManager.h"
#include "app/settings/SettingManager.h"
#include "foundation/events/NotifyWait.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr float kCoverSeconds = 0.2f;
constexpr float kPollSeconds = 0.1f;
constexpr int kMostPolls = 100;
constexpr float kPreloadSeconds = 5;

}  // namespace

REGISTER_COMPONENT(QZSceneResourcePreLoading);

void QZSceneResourcePreLoading::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(LoadList);
}

void QZSceneResourcePreLoading::OnWake() {
    if (GlobalAPI::Exists() && API().SceneMgr) API().SceneMgr->SetPreLoad(this);
}

Routine QZSceneResourcePreLoading::LoadSceneObject() {
    co_await Seconds{kPollSeconds};
    Object().DestroyChildren();
    mDic.clear();
    TFPool = SceneObject::Create("LoadResourceRoot", Object());
    TFPool->SetActive(false);
    for (const std::string& entry : LoadList) {
        const std::string path = ReplaceAll(entry, "Assets/Resources/", "");
        co_await LoadManager::AsyncLoadSceneobj(path, TFPool,
                                                [&](const Ref<SceneObject>& object) { mDic.emplace(path, object); });
    }
    API().NotifyMgr->Notify(NotifyKeys::ScenePreLoadOver);
}

Routine GameSceneManager::AsyncLoadScene(std::string scenename, RoutineMaker beforeload, RoutineMaker afterload,
                                         GameEnterData ged) {
    mPreLoading = nullptr;
    API().ViewMgr->Open(ViewList::GameEnterView, ViewParams::NotCloseOher(ged));
    // Counted off also when the routine is stopped on the way, so that a later switch still takes its cover down.
    const SwitchUnderWay underWay(mSwitchesUnderWay);
    // Nothing else can close the cover, so it must come off whatever the caller's steps do.
    try {
        co_await SwitchScene(scenename, beforeload, afterload);
    } catch (...) {
        ReportScriptError();
    }
    // A switch that began while this one was under way (a battle that takes the place of one still loading) shares
    // its cover: the scene is not ready to be seen until the last of them has finished.
    if (*mSwitchesUnderWay == 1) API().ViewMgr->Close(ViewList::GameEnterView);
    API().SetMgr->RefreshSetScreenSleepTimeout();
}

Routine GameSceneManager::AsyncQuitToMainUIScene() {
    if (IsScene(SceneDef::MainScene)) co_return;
    ViewManager& views = *API().ViewMgr;
    views.Open(ViewList::MainView, ViewParams::CloseOther());
    co_await AsyncLoadScene(SceneDef::MainScene);
    if (views.IsViewOpen(ViewList::DungeonUseSkillView)) views.Close(ViewList::DungeonUseSkillView);
}

Routine GameSceneManager::SwitchScene(std::string scenename, RoutineMaker beforeload, RoutineMaker afterload) {
    co_await Seconds{kCoverSeconds};
    if (beforeload) co_await beforeload();

    const RoutineHandle load = Stage::LoadSceneInBackground(scenename);
    for (int poll = 0; poll < kMostPolls && !load.IsDone(); ++poll) co_await Seconds{kPollSeconds};
    API().OnScene(scenename);
    API().NotifyMgr->Notify(NotifyKeys::OnSwitchScene, "Scene", scenename);

    co_await Seconds{kPollSeconds};
    if (mPreLoading) {
        NotifyWaitWithTime preloaded(NotifyKeys::ScenePreLoadOver, kPreloadSeconds);
        mPreLoading->StartPreLoad();
        co_await preloaded;
        if (preloaded.IsTimeOut) GameLog("SceneLoad TimeOut:{}", scenename);
    }
    if (afterload) co_await afterload();
}

}  // namespace QZ::Game
