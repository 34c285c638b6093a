// The step machine, and its first two steps: finding the servers and checking the version.
#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "network/calls/NetManager.h"
#include "platform/device/Storage.h"
#include "platform/ui/Text.h"
#include "shell/GameStart.h"
#include "shell/startup/GameInitDownLoad.h"
#include "shell/startup/GameInitLoading.h"
#include "shell/startup/PackagedServer.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

// Drives start-up by looping on mInitSetp. A step does not return its result: it either writes the
// next step into mInitSetp or calls Fail. The loop therefore depends on InitError not comparing
// below InitOver, or RunStep would be called with it and throw.
Routine GameInitLoading::OnInitLoading(LoginMode mode) {
    ObjMsgBox->SetActive(false);
    // A retry begins again at the first step, with the previous run's message gone.
    mInitSetp = InitStep::LinkServer;
    mInitErrorMsg.clear();
    // Every step stores files, and a retry finds out afresh whether they can be.
    if (!StorageIsWritable()) Fail("Err_StorageNotWritable");
    while (mInitSetp < InitStep::InitOver) co_await RunStep(mode);
    // After a failure the loading line is left as Fail arranged it.
    if (!IsInitError()) SetLoadingText(StartupTexts::InterfaceText("版本检测完成"));
}

// Runs the routine of the current step once. A step that ended without changing mInitSetp would be
// run again by the loop, so a new step must set its successor itself, and also needs a case here,
// since the default throws.
Routine GameInitLoading::RunStep(LoginMode mode) {
    switch (mInitSetp) {
        case InitStep::LinkServer:
            BeginStep("开始连接服务器   ", "InitConnectServer");
            co_return co_await CheckConnectServer(mode);
        case InitStep::CheckUpdate:
            BeginStep("开始检测 强制更新    ", "InitCheckVersion");
            co_return co_await CheckGameVersionEx();
        case InitStep::CheckLanguage:
            BeginStep("开始检测 语言包    ", "InitCheckLanguage");
            co_await CheckCopyLanguageZip();
            co_return co_await CheckLanguageFile();
        case InitStep::CopyAssetFile:
            BeginStep("开始检测AB资源    ", "InitCheckResource");
            co_return co_await CheckUnZipABAsset();
        case InitStep::DownloadTab:
            BeginStep("开始检测配置表", "InitCheckTable");
            co_return co_await CheckGameDBVersion();
        case InitStep::CompareAssetFile:
            SetLoadingText(GetGameInitLanguageByKey("InitCheckDoc"));
            co_return co_await CompareAssetFile();
        default:
            throw std::logic_error("that start-up step has no routine");
    }
}

void GameInitLoading::BeginStep(std::string_view banner, std::string_view textKey) {
    GameLog("<color=yellow>######  {}</color>", banner);
    SetLoadingText(GetGameInitLanguageByKey(textKey));
}

// Moves the machine to InitError and keeps the translated cause in mInitErrorMsg. It does not end
// the calling routine, so a caller has to return by itself or it would go on and might overwrite
// the error step. With Line::Keep the loading line is left alone, for example still showing the
// last connection attempt.
void GameInitLoading::Fail(std::string_view errorKey, Line line) {
    // A file that could not be stored fails a step as a bad download would; the player is told the real cause, which
    // the new-version box leaves aside.
    if (errorKey != "Err_ReLoadAppFail" && errorKey != "Err_StorageNotWritable" && !StorageIsWritable())
        errorKey = "Err_StorageNotWritable";
    mInitSetp = InitStep::InitError;
    mInitErrorMsg = GetGameInitLanguageByKey(errorKey);
    if (line == Line::Set) SetLoadingText(mInitErrorMsg);
}

// On false the step has already been failed, so the caller just returns. mDownLoad is empty until
// CheckGameVersionEx has made it, hence the null test.
bool GameInitLoading::RequireDownLink() {
    const bool isUp = mDownLoad && mDownLoad->IsConnected();
    if (!isUp) Fail("Err_LinkDownFail");
    return isUp;
}

// Joins text and number with an underscore: the table list's tip with number 2 reads "Try to get
// table list_2" in English.
void GameInitLoading::ShowAttempt(std::string_view tipKey, int number) {
    SetLoadingText(fmt::format("{}_{}", GetGameInitLanguageByKey(tipKey), number));
}

// Maps a routine's own 0 to 1 onto the rest of the bar: with start 0.2, a fraction of 0.5 gives
// 0.2 + 0.5 * 0.8 = 0.6. The returned function holds this, so it must not outlive the object.
OnProgress GameInitLoading::BarFrom(float start) {
    return [this, start](float fraction) { SetProcess(start + fraction * (1 - start)); };
}

// The handler captures the parameters by reference, which holds because they live in this
// routine's frame until Connect has ended. Success is not returned; callers ask the link with
// IsConnected afterwards.
Routine GameInitLoading::LinkTo(Link link, std::string address, int port, std::string_view tipKey) {
    co_await link->Connect(address, port, [&](int attempt) {
        // A colon occurs in IPv6 addresses such as ::1 but not in dotted IPv4 ones. The comparison
        // with mCenterLink works only if the member was assigned before this call.
        if (link == mCenterLink && Contains(link->LinkIPP().Address, ":")) ObjIPv6Support->SetActive(true);
        if (!link->IsConnected()) ShowAttempt(tipKey, attempt);
    });
}

Routine GameInitLoading::CheckConnectServer(LoginMode mode) {
    auto center = PackagedServer::Load();
    if (!center) co_return Fail("Err_GetCFGFileFail");
    // The packaged version is kept because the later address requests and the version check send
    // it.
    mClnVersion = center->ClientVersion;
    TextVersion->SetText(fmt::format("Ver.{}", mClnVersion));
    GameLog("### 获取服务器配置  ： ip:{}  ipv4: {}  port:{}   ClientVersion: {}", center->IP, center->IPv4,
            center->Port, mClnVersion);

    // For another area, the address held by MainObj overrides whatever Load returned, including
    // one set through UseCenter.
    if (mode == LoginMode::OtherArea) {
        center->IP = API().MainObj->ServerIP;
        center->Port = API().MainObj->ServerPort;
    }
    const std::string address = center->LinkAddress(mode == LoginMode::Null);
    GameLog("使用中心服务器连接：语言地区={} Host={} IP={}", LanguageName(Lan::GetCurUseLanguage()), address, address);
    // A new client is made on each run, so a retry does not go on with the previous connection.
    mCenterLink = std::make_shared<GameInitDownLoad>();
    co_await LinkTo(mCenterLink, address, center->LinkPort(), "Str_TipsTryLinkCenterSvr");
    if (!mCenterLink->IsConnected()) co_return Fail("Err_LinkServerFail", Line::Keep);

    // Cleared before asking, so that a run without an answer does not inherit the flags of an
    // earlier one.
    SvrAcceptTipsLog = IsInnerDebug = false;
    co_await ChooseDownServer();
    co_await ChooseLoginServer();
    // The step succeeds even if no download or login address came. A missing download address
    // stops start-up in the next step, at the test of mDownInfo.
    mInitSetp = InitStep::CheckUpdate;
}

// Asks until the handler has made a choice or kAddressCalls is used up. The same reply also
// carries the two log and debug flags, where just the value 1 switches them on.
Routine GameInitLoading::ChooseDownServer() {
    std::optional<GameSvrInfo> choice;
    const auto onGroup = [&](const GameSvrGroupInfo& group, int svrlog, int isdebug) {
        choice = GameInitDownLoad::ChooseFrom(group, "选择下载门：");
        SvrAcceptTipsLog = svrlog == 1;
        IsInnerDebug = isdebug == 1;
    };
    for (int call = 0; call < GameInitDownLoad::kAddressCalls && !choice; ++call) {
        co_await mCenterLink->GetDownIP(mClnVersion, onGroup);
        if (!choice) ShowAttempt("Str_TipsTryGetDownAddress", call);
    }
    // Overwritten only by a real choice, so a retry that gets no answer falls back on the server
    // found before.
    if (choice) mDownInfo = choice;
    if (!mDownInfo) co_return GameLog("未获得下载服务地址");
    GameLog("获取了下载服务：{}:{}", mDownInfo->IP, mDownInfo->Port);
}

// Works like ChooseDownServer, but its reply carries no flags, and a missing address is merely
// logged here.
Routine GameInitLoading::ChooseLoginServer() {
    std::optional<GameSvrInfo> choice;
    const auto onGroup = [&](const GameSvrGroupInfo& group) {
        choice = GameInitDownLoad::ChooseFrom(group, "选择数据门：");
    };
    for (int call = 0; call < GameInitDownLoad::kAddressCalls && !choice; ++call) {
        co_await mCenterLink->GetLoginIP(mClnVersion, onGroup);
        if (!choice) ShowAttempt("Str_TipsTryGetLoginAddress", call);
    }
    if (choice) mLoginInfo = choice;
    if (!mLoginInfo) co_return GameLog("未获得登录服务地址");
    GameLog("获取了登录服务：{}:{}", mLoginInfo->IP, mLoginInfo->Port);
}

// An unanswered check does not stop start-up; only the code that calls this client too old does.
Routine GameInitLoading::CheckGameVersionEx() {
    // The connection may have dropped since the previous step, so it is tested again before use.
    if (!mCenterLink || !mCenterLink->IsConnected()) co_return Fail("Err_LinkServerFail");
    // Preset to the link error, which is also what keeps the loop asking. A reply with another
    // code ends it; silence leaves this value in place.
    mClnVer = {.Code = ClnVersion::Error_LinkError};
    GameLog("<color=yellow> 检测更新 CodeVer={}</color>", mClnVersion);
    for (int call = 0; call < kAttempts && mClnVer->Code == ClnVersion::Error_LinkError; ++call) {
        co_await mCenterLink->CheckVerSion("android", mClnVersion, mClnVersion,
                                           [this](const ClnVersion& result) { mClnVer = result; });
    }
    if (mClnVer->Code == ClnVersion::Error_ReloadApp) co_return Fail("Err_ReLoadAppFail", Line::Keep);
    // From here on the download address is required, because the steps that follow fetch their
    // files through mDownLoad.
    if (!mDownInfo) co_return Fail("Err_LinkDownFail");

    mDownLoad = std::make_shared<GameInitDownLoad>();
    co_await LinkTo(mDownLoad, mDownInfo->IP, mDownInfo->Port, "Str_TipsTryLinkDownSvr");
    if (!mDownLoad->IsConnected()) co_return Fail("Err_LinkDownFail", Line::Keep);
    // Keeps the current version from falling below the client's own: a reply of 120 to a client at
    // 125 becomes 125.
    mClnVer->CurVersion = std::max(mClnVer->CurVersion, mClnVersion);
    mInitSetp = InitStep::CheckLanguage;
}

// Not a coroutine itself: it hands on the routine of CheckIPPort for the caller to await.
Routine GameInitLoading::CheckReConnectToSvr() const { return API().NetMgr->CheckIPPort(ServerIP(), ServerPort()); }

}  // namespace QZ::Game
