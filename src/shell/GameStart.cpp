// The start sequence, the start film and the host's events.
#include "shell/GameStart.h"

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/log/QZLog.h"
#include "network/calls/NetManager.h"
#include "network/transport/KQTCPPackageStream.h"
#include "platform/device/Engine.h"
#include "platform/device/Preferences.h"
#include "platform/device/Screen.h"
#include "platform/media/VideoPlayer.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/device/DeviceInteract.h"
#include "shell/startup/GameInitDownLoad.h"
#include "shell/startup/GameInitLoading.h"
#include "ui/text/Lan.h"
#include "ui/text/QZText.h"
#include "ui/widgets/AutoSizeRoot.h"

namespace QZ::Game {
namespace {

using StartupTexts::InterfaceText;

// Reached with and without a film: directly from PlayGameStartMovie, or from EndMp4 once a film is
// over or skipped.
void ShowLoginPanel() {
    API().NotifyMgr->Notify(NotifyKeys::OnLoginViewShowLoginPanel);
    API().AudioMgr->PlayBackGround("背景音乐_主体界面_01登录");
}

}  // namespace

REGISTER_COMPONENT(GameStart);

void GameStart::DoStart() {
    // The flag is set before any work, so a second call returns at once even if the first one
    // threw.
    if (std::exchange(isInit, true)) return;
    LogManager::Ins().SetLogOpen(DebugLog);
    GameLog("开始执行游戏启动逻辑    GameStart.DoStart()");
    if (!KQNetwork::KQTCPPackageStream::SetAESKeyFromSetting())
        throw std::runtime_error("the game cannot start without the package-body key");
    // The start routines and the updates of GlobalAPI run on this object, so it has to outlive the
    // scene it was placed in.
    Object().KeepAcrossScenes();
    StartInitLoading(LoginMode::Null);
}

// The loading screen comes first because OnAsyncInit waits for its instance. When OnInitBeforeAll
// returns false, the sequence is not started.
void GameStart::StartInitLoading(LoginMode mode) {
    LoadGameInitUI();
    if (GlobalAPI::OnInitBeforeAll(*this)) StartRoutine(OnAsyncInit(mode));
}

void GameStart::LoadGameInitUI() {
    if (mLoadingObject) return;
    const auto screen = FindAsset<Template>("prefibs/GameInitLoading");
    if (!screen) return;
    const auto object = screen->Instantiate();
    object->SetName("GameInitLoading");
    mLoadingObject = object->Get<GameInitLoading>();
}

// Runs the whole start in order: update check, language, creation of the managers, connection,
// entry into the game. A failure before the connection step ends the routine with an error box,
// whose retry runs it again from the top.
Routine GameStart::OnAsyncInit(LoginMode mode) {
    while (!GameInitLoading::Ins()) co_await EndOfFrame{};
    const Ref<GameInitLoading> loading = GameInitLoading::Ins();
    if (DeviceInteract::Instance) DeviceInteract::Instance->InitSDK();

    loading->SetLoadingText(InterfaceText("正在检测更新"));
    co_await loading->OnInitLoading(mode);
    co_await Lan::InitLanguage();
    // These labels were on screen before the language was loaded, so they are translated now.
    for (const auto& label : loading->Object().GetAllInChildren<QZText>()) label->SwitchTranslate();
    if (loading->IsInitError()) co_return ShowStartUpError(loading->InitErrorMsg());
    // Must precede OnGlobalApiInit, whose tip to the server depends on the flag and the link taken
    // over here.
    TakeStartUpResults();

    GameLog("初始化游戏");
    loading->SetLoadingText(InterfaceText("正在初始化游戏"));
    // Creation runs beside the loading display, and both must be over before AllInitOver is read.
    const RoutineHandle creating = StartRoutine(OnGlobalApiInit());
    co_await loading->ShowLoading();
    while (!creating.IsDone()) co_await Seconds{0.1f};
    if (!API().AllInitOver()) co_return ShowStartUpError(InterfaceText("初始化游戏失败"));

    loading->SetLoadingText(StartupTexts::Get("InitConnectServer"));
    co_await loading->CheckReConnectToSvr();
    if (SvrAcceptTipsLog) StartRoutine(CheckNetLink());
    while (loading->IsWaitAndNotEnterGame()) co_await Seconds{0.5f};

    API().OnInitOverEnterGame();
    co_await Seconds{0.3f};
    loading->StopSvrLink();
    // The tip sent next does not need the screen: mDownLoadLink is a shared pointer held by this
    // object.
    if (mLoadingObject) mLoadingObject->Object().DestroyNow();
    SendSvrTips("StopCenterLink");
    co_await PlayGameStartMovie();
}

void GameStart::TakeStartUpResults() {
    const GameInitLoading& loading = *GameInitLoading::Ins();
    mDownLoadLink = loading.DownLink();
    SvrAcceptTipsLog = loading.SvrAcceptTipsLog;
    GameLog("SvrAcceptTipsLog:{}", SvrAcceptTipsLog ? "True" : "False");
    IsInnerDebug = loading.IsInnerDebug;
    GameLog("{}", IsInnerDebug ? "<color=#00FF00>开启了内网调试功能</color>" : "<color=#FF0000>无内网调试功能</color>");
    ServerIP = loading.ServerIP();
    ServerPort = loading.ServerPort();
}

// The loading screen is destroyed only at the end of a successful start, so it is still there to
// carry the box. A retry uses LoginMode::Null, whatever mode the failed run had.
void GameStart::ShowStartUpError(std::string message) {
    GameInitLoading::Ins()->StopSvrLink();
    GameInitLoading::Ins()->SetErrorBoxAndCallback(InterfaceText("提示"), std::move(message),
                                                   {this, &GameStart::RetryAsyncInit},
                                                   {this, &GameStart::CancleToQuitGame});
}

void GameStart::CancleToQuitGame() { GlobalAPI::ExitApplication(); }

// OnInitAll is a plain call that holds the thread until all managers exist. The short wait lets
// ShowLoading begin before that.
Routine GameStart::OnGlobalApiInit() {
    co_await Seconds{0.2f};
    SendSvrTips(API().OnInitAll() ? "初始化游戏成功" : "初始化游戏失败");
}

// Looks once a frame, so 3600 polls last about a minute at 60 frames a second. True is reported as
// soon as a link is seen, False only after the last poll.
Routine GameStart::CheckNetLink() {
    constexpr int kPolls = 3600;
    bool connected = false;
    for (int poll = 0; poll < kPolls && !connected; ++poll) {
        co_await EndOfFrame{};
        connected = API().NetMgr && API().NetMgr->IsConnected();
    }
    SendSvrTips(fmt::format("连接登录服务器:{}", connected ? "True" : "False"));
}

// Tips are dropped while the flag is off, which is its state until TakeStartUpResults has run for
// the first time.
void GameStart::SendSvrTips(std::string tips) {
    if (SvrAcceptTipsLog) StartRoutine(TrySendTipsToSvr(std::move(tips)));
}

// Takes the text by value, because the routine can outlive the caller's string.
Routine GameStart::TrySendTipsToSvr(std::string tips) {
    if (mDownLoadLink) co_await mDownLoadLink->SendTips(std::move(tips));
}

Routine GameStart::PlayGameStartMovie() {
    ShowLoginPanel();
    co_return;
}

Routine GameStart::AsyncPlayMp4(Ref<VideoPlayer> player) {
    constexpr float kCutSeconds = 2.8f;
    if (!player) co_return;
    // Compares how far the screen exceeds the default size each way: 1.2 in width against 1.0 in
    // height counts as wide and fits the film by height.
    const bool isWide = Screen::Size().x / AutoSizeRoot::DefaultWidth > Screen::Size().y / AutoSizeRoot::DefaultHeight;
    mMoviePlayer = player;
    player->SetFit(isWide ? VideoFit::Height : VideoFit::Width);
    player->SetClip(FindAsset<VideoClip>("gamestart"));
    player->Play();

    const auto parent = player->Object().Parent();
    const auto loginView = parent->Find("LoginView");
    mObjSkipGameStartMp4 = SceneObject::Create("ClickToSkipMp4", loginView ? loginView : parent);
    // Anchored to all corners of its parent, so a tap anywhere on that area skips the film.
    mObjSkipGameStartMp4->SetAnchors({0, 0}, {1, 1});
    const auto cover = mObjSkipGameStartMp4->Add<Image>();
    cover->SetColor({1, 1, 1, 0});
    mObjSkipGameStartMp4->Add<Button>()->OnClick.Add(this, &GameStart::Uix_SkipGameStartMp4);

    co_await EndOfFrame{};
    cover->SetColor({0, 0, 0, 1});
    // The film is cut before its end: a clip of 10 seconds is closed after 7.2.
    co_await Seconds{player->Clip()->Length() - kCutSeconds};
    EndMp4("关闭MP4");
}

// The film routine is stopped first; otherwise it would reach its own EndMp4 later and show the
// login panel a second time.
void GameStart::Uix_SkipGameStartMp4() {
    mMovie.Stop();
    EndMp4("BreakMP4");
}

void GameStart::EndMp4(std::string tip) {
    if (mMoviePlayer) {
        mMoviePlayer->Stop();
        mMoviePlayer->Remove();
    }
    if (mObjSkipGameStartMp4) mObjSkipGameStartMp4->Destroy();
    SendSvrTips(std::move(tip));
    ShowLoginPanel();
}

// "a" sends event a alone and "a|b" sends it with the value b. "a|b|c" passes the whole list, in
// which the event name is still the first element. Messages that arrive before the notify manager
// exists are only logged.
void GameStart::AndroidSendMessage(const std::string& msg) {
    if (msg.empty()) return GameLog("AndroidSendMessage Null string");
    GameLog("AndroidSendMessage:{}", msg);
    if (!GlobalAPI::Exists() || !API().NotifyMgr) return;
    const std::vector<std::string> parts = Split(msg, "|");
    if (parts.size() == 1) return API().NotifyMgr->Notify(parts[0]);
    if (parts.size() == 2) return API().NotifyMgr->Notify(parts[0], parts[1]);
    API().NotifyMgr->Notify(parts[0], parts);
}

// The bound is 2 << 20 = 2097152 bytes, and a file of exactly that size stays. A folder that
// cannot be opened gives an empty loop, and a deletion is logged only if it succeeded.
void GameStart::CheckDeleteLogFiles() {
    namespace fs = std::filesystem;
    constexpr std::uintmax_t kLargest = 2 << 20;
    GameLog("RootDirPath:{}", QZLog::LogFileRoot.string());
    std::error_code ignored;
    for (const auto& file : fs::directory_iterator(QZLog::LogFileRoot, ignored)) {
        if (file.is_regular_file() && file.file_size() > kLargest && fs::remove(file, ignored))
            GameLog("日志文件过大删除:{}", file.path().string());
    }
}

// A stored 0 means agreement; without a stored value the default of 1 gives false.
bool GameStart::GetPlayerAgreeState() { return Preferences::GetInt(GameInitLoading::kAgreeStateKey, 1) == 0; }

Routine GameStart::OnRefAllAutosize() {
    co_await Seconds{0.2f};
    AutoSizeRoot::OnScreenSizeChange();
}

void GameStart::Declare(Fields& fields) {
    Component::Declare(fields);
    FIELDS(MainPagePrefab, EventPrefab, LocalGame, SteamGame, DebugLog);
    HANDLERS(AndroidSendMessage);
}

void GameStart::OnStart() {
    Engine::SetTargetFrameRate(60);
    DoStart();
}

// GlobalAPI gets its frame and fixed updates from here, so both end with this object.
void GameStart::OnUpdate() { GlobalAPI::OnUpdate(); }

void GameStart::OnFixedUpdate() { GlobalAPI::OnFixedUpdate(Time::kFixedStep); }

void GameStart::OnAppQuit() { GlobalAPI::HandleApplicationQuit(); }

}  // namespace QZ::Game
