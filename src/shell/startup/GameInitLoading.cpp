// The start-up screen: its bar, its lines and its boxes.
#include "shell/startup/GameInitLoading.h"

#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "platform/device/Device.h"
#include "platform/device/Preferences.h"
#include "platform/media/WebView.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "shell/startup/GameInitDownLoad.h"
#include "ui/text/QZHyperLinkText.h"
#include "ui/widgets/AutoSizeRoot.h"

namespace QZ::Game {
namespace {

using StartupTexts::InterfaceText;

// Whoever ships the game names its pages in these settings.
void OpenPageOfSetting(const char* setting) {
    // `std::getenv` returns null for a name that is not set. The button then logs a warning and
    // opens nothing.
    const char* url = std::getenv(setting);
    if (!url) return GameLogWarning("{} is not set", setting);
    Device::OpenUrl(url);
}

}  // namespace

REGISTER_COMPONENT(GameInitLoading);

// Zero, negative sizes and everything below 1024 bytes show as "1k". Above that, 1536 gives
// "1.5Kb" and 5242880 gives "5.0Mb". The unit is chosen before rounding, so 1048575 still reads
// "1024.0Kb".
std::string GameInitLoading::CalcSizeString(std::int64_t size) {
    constexpr double kKibi = 1024;
    const auto bytes = static_cast<double>(size);
    if (bytes < kKibi) return "1k";
    if (bytes < kKibi * kKibi) return fmt::format("{:.1f}Kb", bytes / kKibi);
    return fmt::format("{:.1f}Mb", bytes / (kKibi * kKibi));
}

// Callers may pass a ratio that overshoots its range; the clamp keeps the fill between 0 and 1.
void GameInitLoading::SetProcess(float val) { LoadingImg->SetFillAmount(std::clamp(val, 0.0f, 1.0f)); }

void GameInitLoading::SetLoadingText(std::string txt) { LoadingText->SetText(std::move(txt)); }

Routine GameInitLoading::ShowLoading() {
    const DateTime start = DateTime::Now();
    // The bar follows the clock, not a count of steps, so a slow frame makes it jump instead of
    // lengthening the wait. With `MinWaitSec` at 3, 1.5 seconds give 0.5. The loop ends before 1
    // is ever set, and a `MinWaitSec` of 0 skips it.
    for (double elapsed = 0; elapsed < MinWaitSec; elapsed = TotalSeconds(DateTime::Now() - start)) {
        SetProcess(static_cast<float>(elapsed) / MinWaitSec);
        co_await NextFixedStep{};
    }
}

void GameInitLoading::SetErrorBoxAndCallback(std::string title, std::string msg, Handler<> okaction,
                                             Handler<> cancleaction) {
    TextTitle->SetText(std::move(title));
    ObjMsgBox->SetActive(true);
    // The case is recognised by the displayed text, not by its key, so callers must pass the text
    // for "Err_ReLoadAppFail" unaltered. In that case `okaction` is dropped, and `cancleaction` is
    // stored behind a hidden button. In the other case `cancleaction` is dropped, because the
    // second button opens the notice page.
    if (msg == GetGameInitLanguageByKey("Err_ReLoadAppFail")) {
        TextMessage->SetText(InterfaceText("好消息，可免费更新新版本了！"));
        SetBtnText(InterfaceText("确定"), {this, &GameInitLoading::OnGotoDownloadNewVersion}, InterfaceText("取消"),
                   std::move(cancleaction), false);
    } else {
        TextMessage->SetText(std::move(msg));
        SetBtnText(InterfaceText("重试"), std::move(okaction), InterfaceText("公告"),
                   {this, &GameInitLoading::Uix_OnOpenWebNotice}, true);
    }
}

void GameInitLoading::SetBtnText(std::string okstr, Handler<> okaction, std::string canclestr, Handler<> cancleaction,
                                 bool showcancle) {
    constexpr float kBesideCancel = -230;
    TextBtnOK->SetText(std::move(okstr));
    TextBtnCancle->SetText(std::move(canclestr));
    OnBtnOK = std::move(okaction);
    OnBtnCancle = std::move(cancleaction);
    // With both buttons shown, OK moves to x = -230; alone it returns to x = 0. The y of the
    // template is kept. Both branches must set x, since the box is reused between errors.
    RTFBtnOK->SetAnchoredPosition({showcancle ? kBesideCancel : 0, RTFBtnOK->AnchoredPosition().y});
    RTFBtnCancle->SetActive(showcancle);
}

void GameInitLoading::SetErrorTips(std::string tips) {
    TextErrTips->SetText(std::move(tips));
    TextErrTips->Object().SetActive(true);
}

void GameInitLoading::OnGotoDownloadNewVersion() { OpenPageOfSetting("EMBERROAD_STORE_PAGE"); }

void GameInitLoading::Uix_GotoDownLoadApp() {
    // The handler is copied before it runs, because it may lead to a new error box that assigns
    // `OnBtnOK` again. An empty handler falls back to the home page.
    if (const Handler<> action = OnBtnOK) return action();
    OpenPageOfSetting("EMBERROAD_HOME_PAGE");
}

void GameInitLoading::Uix_GotoCloseGame() {
    // Without a handler, cancelling quits the game, and the center link is closed first.
    if (const Handler<> action = OnBtnCancle) return action();
    StopSvrLink();
    GlobalAPI::ExitApplication();
}

void GameInitLoading::Uix_OnOpenWebNotice() { StartRoutine(DelayOpenWebView(API().Str_WebNotice_Url)); }

Routine GameInitLoading::DelayOpenWebView(std::string url) {
    GameLog("尝试打开内部URL:{}", url);
    if (ObjWebBox) ObjWebBox->SetActive(true);
    // The view is made at the first opening and reused until `Uix_OnCloseWebNotice` removes it.
    // Only a new view waits for the end of the frame. If two openings overlap in that wait,
    // `GetOrAdd` gives both the same component.
    if (!mWeb) {
        co_await EndOfFrame{};
        mWeb = ObjWeb->GetOrAdd<WebView>();
        mWeb->SetBackground({19 / 255.0f, 13 / 255.0f, 8 / 255.0f, 1});
    }
    mWeb->Load(std::move(url));
    mWeb->Show();
}

void GameInitLoading::Uix_OnCloseWebNotice() {
    // The member is emptied before the view is torn down, so the next opening builds a new one and
    // a second close only hides the box.
    if (const auto web = std::exchange(mWeb, nullptr)) {
        web->Stop();
        web->Remove();
    }
    if (ObjWebBox) ObjWebBox->SetActive(false);
}

void GameInitLoading::OpenPrivacyPolicyBox(Handler<> action) {
    ObjPrivacyPolicyBox->SetActive(true);
    TextPrivacyPolicy->RegisterClickCallback({this, &GameInitLoading::OnClickTextPrivacyPolicy}, "#23e475");
    InitCallBack = std::move(action);
}

void GameInitLoading::OnClickTextPrivacyPolicy(const std::string& url, const std::string& /*value*/) {
    GameLog("######  点击了链接： {}", url);
    // Every "language" in the address becomes "cn", and a path that starts with a slash is put
    // after the notice site: "/language/a.html" is opened as the site followed by "/cn/a.html".
    const std::string page = ReplaceAll(url, "language", "cn");
    API().StartRoutine(DelayOpenWebView(page.starts_with('/') ? GlobalAPI::NoticeSite() + page : page));
}

void GameInitLoading::Uix_OnClickAgreePrivacyPolicyBtn() {
    // The consent is stored before the callback runs, so whatever start-up work follows already
    // finds it saved.
    SetPlayerAgreeState(true);
    ObjPrivacyPolicyBox->SetActive(false);
    InitCallBack();
}

void GameInitLoading::SetPlayerAgreeState(bool state) { Preferences::SetInt(kAgreeStateKey, state ? 0 : 1); }

void GameInitLoading::ClickAgeTipBtn() {
    ageTipIsOpen = !ageTipIsOpen;
    tipAgeContent->SetActive(ageTipIsOpen);
}

void GameInitLoading::SendSvrTips(std::string tips) {
    // Tips are dropped silently unless `SvrAcceptTipsLog` is set, and again in the routine when
    // there is no download link. Callers learn nothing of either.
    if (SvrAcceptTipsLog) StartRoutine(TrySendTipsToSvr(std::move(tips)));
}

Routine GameInitLoading::TrySendTipsToSvr(std::string tips) {
    if (mDownLoad) co_await mDownLoad->SendTips(std::move(tips));
}

void GameInitLoading::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(MinWaitSec, RTFBackGround, BKImg, LoadingImg, LoadingText, TextErrTips, ObjIPv6Support, TextVersion);
    FIELDS(ObjMsgBox, TextTitle, TextMessage, TextBtnOK, TextBtnCancle, RTFBtnOK, RTFBtnCancle);
    FIELDS(ObjWeb, ObjPrivacyPolicyBox, TextPrivacyPolicy, tipAgeContent);
    // The code tests these two for null before use. The fields in the lists above are used without
    // a test, so a field moved here needs one.
    OPTIONAL_FIELDS(ContentAutoSize, ObjWebBox);
    HANDLERS(Uix_GotoDownLoadApp, Uix_GotoCloseGame, Uix_OnOpenWebNotice, Uix_OnCloseWebNotice,
             Uix_OnClickAgreePrivacyPolicyBtn, ClickAgeTipBtn);
}

// The template starts with its boxes and the extra error line hidden.
void GameInitLoading::OnStart() {
    if (ContentAutoSize) ContentAutoSize->OnRefreshSize();
}

void GameInitLoading::OnUpdate() {
    constexpr float kFrameSeconds = 0.0167f;
    if (!abCopyStart) return;
    // Time is counted in fixed steps of 0.0167, so the 30th update passes `abCopyTime` (0.501
    // against 0.5) and stops the run at about a tenth of the bar. `CheckUnZipABAsset` raises the
    // flag and lowers it when the copy ends sooner.
    abTempCopyTime += kFrameSeconds;
    if (abTempCopyTime > abCopyTime) abCopyStart = false;
    SetProcess(abTempCopyTime / abCopyTime * copyMaxValue);
}

}  // namespace QZ::Game
