/*
 * Runs the platform kit's sign-in and the WeChat code exchange, and plays the host's side of the
 * WeChat and QQ sign-ins. The kit's answer goes through OnKitAnswer to both the notification and
 * the caller's handler. The host call "SDK_Login", offered at start, posts its answer as text to
 * another object instead. A WeChat code has to come back through ServerGetTokenFromWechat before
 * this class announces an id for it.
 */
#include "login/PlatformLoginManager.h"

#include "app/GlobalAPI.h"
#include "app/device/DeviceManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "login/LoginAccount.h"
#include "login/OutsideSignIn.h"
#include "platform/device/HostBridge.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {
namespace {

constexpr int kOutsidePlatform = 1;

// The host's sign-in of WeChat and QQ, played by the stand-ins. Their answers come back as the host's would:
// "code|value", and for QQ also the token.
void OfferHostSignIn() {
    HostBridge::Offer("SDK_Login", [](const HostBridge::Arguments& arguments) {
        // Any first argument other than kWechat is taken as QQ.
        const bool isWechat = arguments.at(0) == std::to_string(DeviceManager::kWechat);
        const auto service = isWechat ? OutsideService::WeChat : OutsideService::QQ;
        const std::string handler = isWechat ? "SDKLogin_Wechat_Response" : "SDKLogin_QQ_Response";
        OutsideSignIn::Current().SignIn(
            service, {API().MainObj.Get(), [isWechat, handler](const OutsideAnswer& answer) {
                          using enum OutsideAnswer::Outcome;
                          // WeChat gives "0|code" when signed, "-2|" when cancelled and "-4|" when
                          // refused; QQ gives "0|id|token", "-1|" and "-3|". The separator stays
                          // after a failure, so the text keeps its two-part form.
                          std::string text = answer.Result == Signed      ? "0|" + answer.Id
                                             : answer.Result == Cancelled ? (isWechat ? "-2|" : "-1|")
                                                                          : (isWechat ? "-4|" : "-3|");
                          if (!isWechat && answer.Result == Signed) text += "|" + answer.Token;
                          HostBridge::Post(DeviceManager::kAnswerObject, handler, text);
                      }});
        // The host call itself returns empty text; the outcome comes only through Post.
        return std::string();
    });
}

}  // namespace

REGISTER_COMPONENT(PlatformLoginManager);

void PlatformLoginManager::OnStart() {
    // The first manager to start stays the Instance; a later one leaves it alone.
    if (!Instance) Instance = *this;
    InitZonSDK();
    OfferHostSignIn();
}

void PlatformLoginManager::InitZonSDK() {
    GameLog("### 初始化平台登录组件");
    GameLog("### 平台登录组件初始化完毕");
}

// Passes an empty handler, so the id and token are delivered only by the notification.
void PlatformLoginManager::StartZonZonSDKLogin() { ZonZonSDKLogin({}); }

void PlatformLoginManager::ZonZonSDKLogin(Handler<const std::string&> result) {
    OutsideSignIn::Current().SignIn(
        OutsideService::Platform, {this, [this, result](const OutsideAnswer& answer) { OnKitAnswer(answer, result); }});
}

// Both ways out call result, with empty text or with the id. The notification goes out only for a
// signed answer, and before result.
void PlatformLoginManager::OnKitAnswer(const OutsideAnswer& answer, Handler<const std::string&> result) {
    if (answer.Result != OutsideAnswer::Outcome::Signed) {
        const int code = answer.Result == OutsideAnswer::Outcome::Cancelled ? kCancelled : kRefused;
        GameLog("encounter exception:{} message:{}", code, code == kCancelled ? "cancelled" : "refused");
        if (code == kCancelled) GameLog("登录取消");
        // Refused and cancelled show the player the same message; only the log tells 80001 from
        // 80002.
        API().SysMessage_Red("您取消了授权");
        return result("");
    }
    GameLog("### 平台登录成功");
    // The kit's profile is the id that it signed in.
    GameLog("### 平台玩家资料已收到");
    API().NotifyMgr->Notify(NotifyKeys::OnThirdPlatformLoginResoult, "ThirdPlatform", kOutsidePlatform, "Resoult",
                            answer.Id, "Token", answer.Token);
    result(answer.Id);
}

// Writes a log line only: this class keeps no id or token to clear.
void PlatformLoginManager::Logout() { GameLog("### 平台账号登出"); }

void PlatformLoginManager::ServerGetTokenFromWechat(int platform, std::string code) {
    if (code.empty()) return;
    API().StartRoutine(OnServerGetTokenFromWechat(platform, std::move(code)));
}

Routine PlatformLoginManager::OnServerGetTokenFromWechat(int platform, std::string code) {
    co_await API().Account->OnGetTokenFromWechat(
        platform, code, {API().MainObj.Get(), [platform](const std::string& openId, const std::string& token) {
                             // An empty id ends the exchange without a notification, so listeners
                             // must not count on one for each code.
                             if (openId.empty()) return;
                             GameLog("### 微信用户id已收到");
                             API().NotifyMgr->Notify(NotifyKeys::OnThirdPlatformLoginResoult, "ThirdPlatform", platform,
                                                     "Resoult", openId, "Token", token);
                         }});
}

}  // namespace QZ::Game
