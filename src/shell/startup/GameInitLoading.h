// The start-up screen, and the step machine that runs behind it: it finds the servers, checks the version, and brings
// the language pack, the bundles and the tables up to date. One source file holds each of its duties.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LoginMode.h"
#include "foundation/behaviours/QZVelk.h"
#include "network/calls/StartupRecords.h"
#include "shell/startup/StartupTexts.h"
#include "shell/startup/Transfers.h"

namespace platform {
class Image;
class Text;
class WebView;
}  // namespace platform

namespace QZ::Game {

class AutoSizeRoot;
class GameInitDownLoad;
class QZHyperLinkText;

// They run in the order 1, 2, 3, 4, 6, 99. No step leads to 5 or 7.
enum class InitStep {
    LinkServer = 1,
    CheckUpdate,
    CheckLanguage,
    CopyAssetFile,
    DownloadUpdatePkg,
    DownloadTab,
    CompareAssetFile,
    InitOver = 99,
    InitError = 1000
};

class GameInitLoading : public QZVelk {
public:
    // It holds 0 once the player has agreed.
    static constexpr char kAgreeStateKey[] = "PlayerAgreeState";

    static const Ref<GameInitLoading>& Ins() { return _ins; }

    // ---- The machine. A second run starts with the servers that the first one chose.

    Routine OnInitLoading(LoginMode mode);
    InitStep Step() const { return mInitSetp; }
    bool IsInitError() const { return mInitSetp >= InitStep::InitError; }
    const std::string& InitErrorMsg() const { return mInitErrorMsg; }
    // It stays open after start-up, for the diagnostic tips.
    const std::shared_ptr<GameInitDownLoad>& DownLink() const { return mDownLoad; }
    // Of the login server.
    std::string ServerIP() const { return mLoginInfo ? mLoginInfo->IP : ""; }
    int ServerPort() const { return mLoginInfo ? mLoginInfo->Port : 0; }
    Routine CheckReConnectToSvr() const;
    // Closes the center link.
    void StopSvrLink() { mCenterLink.reset(); }

    bool SvrAcceptTipsLog = false;
    bool IsInnerDebug = false;

    // ---- The version file, and two updates that the running order leaves out

    struct Versions {
        int Base = -1;
        int Current = -1;
    };
    static Path GetCurVerFilePath();
    static Versions AnalyzeVersionStr(std::string_view text);
    [[nodiscard]] static bool SaveCurVersion(int baseversion, int curversion);
    Routine CheckDownloadUpdatePKG();
    static void DeleteCacheUpdateFile();
    Routine CompareAssetFile();

    // ---- The screen

    static std::string GetGameInitLanguageByKey(std::string_view key) { return StartupTexts::Get(key); }
    static std::string GetUrlLanguageStr() { return StartupTexts::UrlLanguage(); }
    static std::string CalcSizeString(std::int64_t size);

    void SetProcess(float val);
    void SetLoadingText(std::string txt);
    // The bar's last run, while the managers are created.
    Routine ShowLoading();
    // The box offers a retry and the notice page or, when the client is too old, only the store page.
    void SetErrorBoxAndCallback(std::string title, std::string msg, Handler<> okaction, Handler<> cancleaction);
    void SetBtnText(std::string okstr, Handler<> okaction, std::string canclestr, Handler<> cancleaction,
                    bool showcancle);
    void SetErrorTips(std::string tips);

    Routine DelayOpenWebView(std::string url);
    bool IsWaitAndNotEnterGame() const { return ObjWebBox && ObjWebBox->IsActive(); }
    void OpenPrivacyPolicyBox(Handler<> action);
    static void SetPlayerAgreeState(bool state);
    void SendSvrTips(std::string tips);

    void Declare(Fields& fields) override;

private:
    // Whether a failure's text also replaces the loading line.
    enum class Line { Set, Keep };
    // What a line of the resource list names.
    struct ListedBundle {
        std::string Name;
        Path File;
        std::string MD5;
    };
    using Link = std::shared_ptr<GameInitDownLoad>;

    static constexpr int kAttempts = 5;
    static constexpr int kCallWait = 5000;

    void OnWake() override { _ins = *this; }
    void OnStart() override;
    void OnUpdate() override;

    Routine RunStep(LoginMode mode);
    void BeginStep(std::string_view banner, std::string_view textKey);
    void Fail(std::string_view errorKey, Line line = Line::Set);
    // False, having failed the step, when it is down.
    bool RequireDownLink();
    void ShowAttempt(std::string_view tipKey, int number);
    OnProgress BarFrom(float start);
    Routine LinkTo(Link link, std::string address, int port, std::string_view tipKey);
    Routine CheckConnectServer(LoginMode mode);
    Routine ChooseDownServer();
    Routine ChooseLoginServer();
    Routine CheckGameVersionEx();

    Routine CheckCopyLanguageZip();
    Routine CheckLanguageFile();
    Routine CheckUnZipABAsset();
    Routine FetchChangedBundles(std::string host, std::string list);
    static Routine DownLoadABByHttp(std::string host, std::string urlpath, Path locpath, std::string md5,
                                    OnOutcome callback);

    Routine CheckGameDBVersion();
    Routine SyncTable(GameDownTabInfo info, std::string host);
    static Routine CheckCopyTabFileFromLocal(std::string file);
    static bool CheckTabFileNeedDown(const Path& path, const GameDownTabInfo& info);
    Routine DownLoadTabBySvrCall(GameDownTabInfo tabinfo, Path locpath, OnOutcome callback);
    static Routine DownLoadTabByHttp(std::string host, GameDownTabInfo tabinfo, Path locpath, OnOutcome callback);

    Routine TryDownloadUploadPackage(ClnVersionVO vo);
    void TryDownloadPackageFromDownsvr();
    Routine TryDownloadPackageFromHttp(ClnVersionVO vo);
    Routine AsyncDownLoadFromHttp(ClnVersionVO vo, Path file);
    Routine UnZipPackage(std::string name, Path file, Path marker);

    void OnGotoDownloadNewVersion();
    void Uix_GotoDownLoadApp();
    void Uix_GotoCloseGame();
    void Uix_OnOpenWebNotice();
    void Uix_OnCloseWebNotice();
    void OnClickTextPrivacyPolicy(const std::string& url, const std::string& value);
    void Uix_OnClickAgreePrivacyPolicyBtn();
    void ClickAgeTipBtn();
    Routine TrySendTipsToSvr(std::string tips);

    static inline Ref<GameInitLoading> _ins;

    InitStep mInitSetp = InitStep::LinkServer;
    std::string mInitErrorMsg;
    int mClnVersion = 0;
    std::optional<GameSvrInfo> mDownInfo;
    std::optional<GameSvrInfo> mLoginInfo;
    Link mCenterLink;
    Link mDownLoad;
    std::optional<ClnVersion> mClnVer;

    float MinWaitSec = 3;
    Ref<SceneObject> RTFBackGround;
    Ref<Image> BKImg;
    Ref<AutoSizeRoot> ContentAutoSize;
    Ref<Image> LoadingImg;
    Ref<Text> LoadingText;
    Ref<SceneObject> ObjMsgBox;
    Ref<Text> TextTitle;
    Ref<Text> TextMessage;
    Ref<Text> TextBtnOK;
    Ref<Text> TextBtnCancle;
    Ref<SceneObject> RTFBtnOK;
    Ref<SceneObject> RTFBtnCancle;
    Handler<> OnBtnOK;
    Handler<> OnBtnCancle;
    Ref<Text> TextErrTips;
    Ref<SceneObject> ObjIPv6Support;
    Ref<Text> TextVersion;
    Ref<SceneObject> ObjWebBox;
    Ref<SceneObject> ObjWeb;
    Ref<WebView> mWeb;
    Ref<SceneObject> ObjPrivacyPolicyBox;
    Ref<QZHyperLinkText> TextPrivacyPolicy;
    Handler<> InitCallBack;
    Ref<SceneObject> tipAgeContent;
    bool ageTipIsOpen = false;

    // Copying the bundle archive reports no progress, so the bar rises through its share by time.
    static constexpr float abCopyTime = 0.5f;
    static constexpr float copyMaxValue = 0.1f;
    bool abCopyStart = false;
    float abTempCopyTime = 0;
};

}  // namespace QZ::Game
