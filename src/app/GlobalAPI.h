// The application object: it creates, owns and drives every manager, and is how screens and managers reach each other.
// Nearly everything includes this header, so it only forward-declares them.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "foundation/util/DateTime.h"
#include "foundation/util/QZRandom.h"
#include "platform/base/Math.h"
#include "platform/base/Signal.h"
#include "platform/scene/SceneObject.h"

namespace platform {
class Camera;
}

namespace QZ::Game {

class ActivityManager;
class AntiAddictionManager;
class AreaManager;
class AudioManager;
class BDAutoTrackManager;
class BroadcastManager;
class ComTips;
class CountryManager;
class DropCenter;
class DungeonManager;
class EmailManager;
class GameEventManager;
class GameInCtrl;
class GameSceneManager;
class GameStringManager;
class GameTableManager;
class GameTaskManager;
class IconManager;
class IPlatformInterface;
class LadderManager;
class LoadManager;
class LoginAccount;
class LoginManager;
class MainObject;
class MMOWorldCtrl;
class MyUserData;
class NameManager;
class NetHost;
class NetManager;
class NotifyManager;
class NoviceGuideManager;
class PushBoxManager;
class QZFullScreenClickRoot;
class ResourcesManager;
class SettingManager;
class SkeloManager;
class SqlDBManager;
class ThreadManager;
class TranslateManager;
class UIEffectManager;
class ViewManager;
enum class LoginMode;
enum class TipsKind;

// Which link the client relies on, and so how the link watch tests it.
enum class GameNetStep { WithDown, WithLogin, WithUserCount };

// A manager of the application object. It tests false, and throws when used, until it has been created.
template <class T>
class ManagerSlot {
public:
    explicit operator bool() const { return !mManager.expired(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!*this) ThrowDeadRef(typeid(T*), false);
        return mManager.lock().get();
    }

private:
    friend class GlobalAPI;
    std::weak_ptr<T> mManager;
};

class GlobalAPI {
public:
    // Throws before `OnInitBeforeAll`.
    static GlobalAPI& Ins();
    static bool Exists();
    ~GlobalAPI();

    // ---- Life

    static bool OnInitBeforeAll(MainObject& main);
    // Creates every manager. After a failure there are none, and it may be called again.
    bool OnInitAll();
    bool AllInitOver() const { return mAllInitOver; }
    // This and the frame are the shell's, which holds the managers that they drive.
    void OnInitOverEnterGame();

    static void OnUpdate();
    static void OnFixedUpdate(float dt);
    static void HandleApplicationQuit();
    // At the end of the program or of a test: empties the stage, then destroys the managers, the youngest first.
    static void Shutdown();

    // Log-out to the login screen.
    void ExitGame(LoginMode mode, std::string acc = "", std::string pass = "");
    // Stops the game where it is; the caller says why.
    void ForceExitGame();
    static void ExitApplication();
    static void ClearByLoginOut();
    static void ClearByNetBreak();
    // Takes the lock screen away, and lets the device sleep as it is set to.
    static void CheckCloseLockScreen();

    static inline std::atomic<bool> IsGameRunning = false;
    static inline GameNetStep NetStep = GameNetStep::WithDown;

    // ---- Managers

    ManagerSlot<NotifyManager> NotifyMgr;
    ManagerSlot<LoadManager> LoadMgr;
    ManagerSlot<ResourcesManager> ResMgr;
    ManagerSlot<ThreadManager> ThreadMgr;
    ManagerSlot<GameStringManager> GSMgr;
    ManagerSlot<SqlDBManager> SqliteMgr;
    ManagerSlot<SettingManager> SetMgr;
    ManagerSlot<NetManager> NetMgr;
    ManagerSlot<GameTableManager> TabMgr;
    ManagerSlot<SkeloManager> SkeloMgr;
    ManagerSlot<ActivityManager> ActivityMgr;
    ManagerSlot<AreaManager> AreaMgr;
    ManagerSlot<NameManager> NameMgr;
    ManagerSlot<Game::DropCenter> DropCenter;
    ManagerSlot<IconManager> IconMgr;
    ManagerSlot<UIEffectManager> UIEffMgr;
    ManagerSlot<ViewManager> ViewMgr;
    ManagerSlot<AudioManager> AudioMgr;
    ManagerSlot<GameSceneManager> SceneMgr;
    ManagerSlot<MyUserData> MyUser;
    // The login's part of the player record.
    ManagerSlot<LoginAccount> Account;
    ManagerSlot<LoginManager> LoginMgr;
    ManagerSlot<GameEventManager> GameEventMgr;
    ManagerSlot<DungeonManager> DungeonMgr;
    ManagerSlot<GameTaskManager> TaskMgr;
    ManagerSlot<PushBoxManager> PushBoxMgr;
    ManagerSlot<LadderManager> LadderMgr;
    ManagerSlot<NoviceGuideManager> GuideMgr;
    ManagerSlot<BroadcastManager> BroadcastMgr;
    ManagerSlot<EmailManager> EmailMgr;
    ManagerSlot<CountryManager> CountryMgr;
    ManagerSlot<TranslateManager> TranslateMgr;
    ManagerSlot<AntiAddictionManager> AntiAddicationMgr;
    ManagerSlot<BDAutoTrackManager> BDAutoTrackMgr;
    std::shared_ptr<IPlatformInterface> PlatformInterface;

    // ---- Roots and scenes

    Ref<MainObject> MainObj;
    Ref<SceneObject> MainPage;
    Ref<SceneObject> MainAudio;
    Ref<SceneObject> EventObj;
    Ref<Camera> UICamera;
    Ref<QZFullScreenClickRoot> FSCRoot;

    const Ref<Game::GameInCtrl>& GameInCtrl() const { return mGameInCtrl; }
    void SetGameInCtrl(Ref<Game::GameInCtrl> ctrl);
    void UnSetGameInCtrl(const Ref<Game::GameInCtrl>& ctrl);
    // Despite its name, the limit is in milliseconds.
    Routine WaitLoadGameInCtrl(int waitsec);
    const Ref<Game::MMOWorldCtrl>& MMOWorldCtrl() const { return mMMOWorldCtrl; }
    // The controller starts its own loading.
    void SetMMOWorldCtrl(Ref<Game::MMOWorldCtrl> ctrl);
    // Shows or hides the world scene, if one is loaded.
    void ShowMMOWorld(bool show) const;
    void OnScene(std::string_view scene);
    // While a screen that covers all is open, the main scene's back is neither drawn nor kept on show, where that
    // screen does cover it: on a screen of the design's shape. Told again at each opening and closing of a screen.
    void CoverBottomScreen(bool covered);

    // Runs on the start object, so it outlives screens and scenes. Its handle stops it.
    RoutineHandle StartRoutine(Routine routine) const;

    // ---- The message line and the boxes. A box that is shown takes the new content; an empty label hides its button.

    void SysMessage(std::string msg, Color c, TipsKind tipsKind);
    void SysMessage(const std::shared_ptr<ComTips>& tips);
    void SysMessage_Red(std::string msg);
    void SysMessage_Green(std::string msg);
    void SysMessage_Attr(std::string msg);

    // The handler receives 1 for OK, 0 for cancel and -1 for the close control.
    void SysMessageBox(std::string msg, std::string title, Handler<int> confirmAction, std::string okbtn,
                       std::string canclebtn, bool canAutoClose = true);
    void SysMessageMiddleBox(std::string msg, std::string title, Handler<int> closeAction, std::string okbtn,
                             std::string canclebtn, bool canAutoClose = true);
    void SysMessageBigBox(std::string titleText, std::string msgText, std::string cancelButtonText,
                          std::string confirmButtonText, Handler<> onCancel, Handler<> onConfirm,
                          bool canAutoClose = true);
    void SysMessageTips(std::string msg, std::string title, std::string okbtn, Handler<int> confirmAction = {});

    void HideBroadcast();
    void ShowBroadcast();
    void RemoveShowingBroadcast();

    // ---- Small services

    // True while the novice guide shows a step with its mask: guarded scroll views ignore drags then.
    bool IsCancelScroll() const;

    // A text that is no date changes nothing.
    void SetCurSvrTime(std::string_view timestr);
    DateTime GetSvrTime() const;

    // Failures give the empty text, or for the routine a text that begins with "fail:".
    using Form = std::vector<std::pair<std::string, std::string>>;
    static std::string PostTo(const std::string& url, const Form& dic);
    static std::string GetUrl(const std::string& url);
    static Routine AsyncPostTo(std::string url, Form dic, Handler<const std::string&> action);

    static std::string GetDevInfo();
    static std::string GetRandomMacAddress();
    static std::string GetMacAddress();
    static void QZLogShow(std::string_view info);
    void SendSvrTips(std::string tips) const;

    // Where the notices and the terms are, without a slash at the end.
    static std::string NoticeSite();
    static bool IsInnerDebug();
    bool LocalGame() const;
    bool SteamGame() const;
    static bool LuaIsRunning() { return false; }
    int NextRandomInt(int max) { return MyRandom.NextInt(max); }
    // Seeds the generator of every application object made from now on in place of the clock (none: the clock
    // again), so that a scripted run draws the same chapters and the same battles each time.
    static void UseRandomSeed(std::optional<std::uint64_t> seed);
    // With three decimals.
    float NextRandomFloat3(float max);
    // As the real-name check last found it.
    int GetCurrentAge() const { return mCurrentAge; }
    void SetCurrentAge(int age) { mCurrentAge = age; }

    std::string Str_WebNotice_Url;
    RandomStream MyRandom;

private:
    GlobalAPI();

    void OnCreate();
    void OnInitAllBefore();
    template <class T, class... Args>
    void Create(ManagerSlot<T>& slot, Args&&... args);
    void CreateManagers();
    void DestroyManagers();
    void LoadFullScreenClickEffect();
    void HandleQuite();
    void StopWork();

    std::shared_ptr<NetHost> mNetHost;
    // In the order of their creation.
    std::vector<std::shared_ptr<void>> mManagers;
    bool mAllInitOver = false;
    RoutineHandle mComPrefabLoading;
    Ref<SceneObject> mBottomFullScreen;
    // The object of FSCRoot.
    Ref<SceneObject> mFullScreenClickRoot;
    void ShowBottomScreen() const;

    bool mInMainScene = false;
    bool mBottomCovered = false;
    Ref<Game::GameInCtrl> mGameInCtrl;
    Ref<Game::MMOWorldCtrl> mMMOWorldCtrl;
    std::atomic<TimeSpan> mServerTimeSpan{};
    int mCurrentAge = 18;
};

inline GlobalAPI& API() { return GlobalAPI::Ins(); }

}  // namespace QZ::Game
