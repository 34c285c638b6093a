// The one behaviour of the start scene. Everything else is reached from here, and the shared routines run on it.
#pragma once

#include <memory>
#include <string>

#include "app/MainObject.h"
#include "foundation/util/DateTime.h"

namespace platform {
class VideoPlayer;
}

namespace QZ::Game {

class GameInitDownLoad;
class GameInitLoading;

class GameStart : public MainObject {
public:
    // At most once.
    void DoStart();
    void StartInitLoading(LoginMode mode) override;

    void SendSvrTips(std::string tips) override;
    // From the host: "event", "event|value", or more parts, which are passed as one list.
    void AndroidSendMessage(const std::string& msg);
    bool DebugMode() const { return IsInnerDebug; }

    // Plays the opening film over the interface; a tap skips it.
    void PlayMp4(Ref<VideoPlayer> player) { mMovie = StartRoutine(AsyncPlayMp4(std::move(player))); }
    void Uix_SkipGameStartMp4();
    static void CheckDeleteLogFiles();
    static bool GetPlayerAgreeState();
    static Routine OnRefAllAutosize();

    // While the game is away its link may be lost, so every return tests it.
    void OnGamePause(bool pause);
    void OnGameFocus(bool focus);
    // Counts and logs for as long as the game is away.
    void StartAwayTicks() { mAwayTicks = StartRoutine(CountAwayTicks()); }
    void StopAwayTicks() { mAwayTicks.Stop(); }

    void Declare(Fields& fields) override;

    bool DebugLog = false;
    bool SvrAcceptTipsLog = false;
    bool isInit = false;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnAppPause(bool paused) override { OnGamePause(paused); }
    void OnAppFocus(bool focused) override { OnGameFocus(focused); }
    void OnAppQuit() override;

    void LoadGameInitUI();
    Routine OnAsyncInit(LoginMode mode);
    void TakeStartUpResults();
    void ShowStartUpError(std::string message);
    void RetryAsyncInit() { StartRoutine(OnAsyncInit(LoginMode::Null)); }
    void CancleToQuitGame();
    Routine OnGlobalApiInit();
    Routine CheckNetLink();
    Routine TrySendTipsToSvr(std::string tips);
    static Routine PlayGameStartMovie();
    Routine AsyncPlayMp4(Ref<VideoPlayer> player);
    void EndMp4(std::string tip);

    void OnPresenceChange(bool away, std::string_view cause);
    void OnGameUnActiveDo();
    void OnGameActiveDo();
    void TryTestNet(double lostTime);
    Routine TestNet(double lostTime);
    void OnCheckScene();
    Routine OnEnterToScene();
    Routine WaitForReConnectServer();
    void CheckReConnectServer();
    Routine CountAwayTicks();

    Ref<GameInitLoading> mLoadingObject;
    std::shared_ptr<GameInitDownLoad> mDownLoadLink;
    RoutineHandle mMovie;
    Ref<VideoPlayer> mMoviePlayer;
    Ref<SceneObject> mObjSkipGameStartMp4;

    // An absence of more seconds than this ends at the login screen.
    static constexpr double unActiveToMainTime = 180;
    bool mGamePause = false;
    bool mGameFocus = false;
    int gameUnActiveTemp = 0;
    DateTime gameUnActiveTime;
    bool couldDoPauseAction = false;
    RoutineHandle mAwayTicks;
    // From the start of a link test until its outcome has been acted on.
    bool mTestingNet = false;
    double tempLostTime = 0;
    RoutineHandle mReturnToMainScene;
};

}  // namespace QZ::Game
