/*
 * Takes in the device's answers to an outside login and passes them on, wraps the clipboard, and
 * registers for the parameter table. Both login responses are read by ReadAnswer, which drops
 * malformed text, and then part ways: the WeChat code goes to the login manager to be exchanged,
 * while the QQ data goes out as a notification.
 */
#include "shell/device/DeviceInteract.h"

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "login/PlatformLoginManager.h"
#include "platform/base/Numbers.h"
#include "platform/device/Device.h"
#include "platform/scene/Fields.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

struct LoginAnswer {
    int Code;
    std::string Data;
    // What proves the data to the game's server, where the service gives one.
    std::string Token;
};

// The data is an authorisation code or a token, so only the code is logged.
std::optional<LoginAnswer> ReadAnswer(std::string_view method, std::string_view answer) {
    // "0|abc|xyz" gives code 0, data "abc" and token "xyz"; "0|abc" gives an empty token. A lone
    // "abc", or "x|abc", has no usable code and gives nothing.
    const auto parts = Split(answer, "|");
    const auto code = parts.size() >= 2 ? ParseInt(parts[0]) : std::nullopt;
    GameLog("接收android端回调 方法：{}  参数:{}", method, code ? std::to_string(*code) : "");
    if (!code) return std::nullopt;
    return LoginAnswer{*code, parts[1], parts.size() > 2 ? parts[2] : ""};
}

}  // namespace

REGISTER_COMPONENT(DeviceInteract);

void DeviceInteract::InitSDK() {
    // The login manager is added to this same object, and only when there is none yet.
    if (!PlatformLoginManager::Instance) Object().GetOrAdd<PlatformLoginManager>();
}

void DeviceInteract::SDKLogin_Wechat_Response(const std::string& answer) {
    constexpr int kDenied = -4;
    constexpr int kCancelled = -2;
    const auto login = ReadAnswer("SDKLogin_Wechat_Response", answer);
    if (!login) return;
    // Only code 0 carries data worth sending. The two codes below have their own messages; others
    // pass without one.
    if (login->Code == 0 && PlatformLoginManager::Instance)
        PlatformLoginManager::Instance->ServerGetTokenFromWechat(kWechat, login->Data);
    if (login->Code == kDenied) API().SysMessage_Red("您拒绝了授权");
    if (login->Code == kCancelled) API().SysMessage_Red("您取消了授权");
}

void DeviceInteract::SDKLogin_QQ_Response(const std::string& answer) {
    const auto login = ReadAnswer("SDKLoginResponse", answer);
    if (!login) return;
    // Unlike the WeChat response, this shows the player the number of whatever code is not 0.
    if (login->Code != 0) return API().SysMessage_Red(Lan::Translated("登录失败：") + std::to_string(login->Code));
    // The arguments go in pairs, a name and then its value, so the names must match what listeners
    // look up.
    API().NotifyMgr->Notify(NotifyKeys::OnThirdPlatformLoginResoult, "ThirdPlatform", kQQ, "Resoult", login->Data,
                            "Token", login->Token);
}

void DeviceInteract::Declare(Fields& fields) {
    Component::Declare(fields);
    HANDLERS(SDKLogin_Wechat_Response, SDKLogin_QQ_Response);
}

void DeviceInteract::OnWake() {
    // The first object to wake stays the instance. It is kept across scenes, so an answer that
    // arrives after a scene change still finds it.
    if (!Instance) Instance = *this;
    Object().KeepAcrossScenes();
}

bool PlatformTool::ToClipboard(std::string_view str) {
    Device::SetClipboardText(str);
    return true;
}

std::string PlatformTool::FromClipboard() { return Device::ClipboardText(); }

void BDAutoTrackManager::OnInit() {
    // The callback captures this object, which also holds on to it through the member.
    mOnParameters = std::make_shared<const std::function<void()>>([this] { OnParameterTableOK(); });
    Tables().RegTabOKAction(TableDef::PARAMETER, mOnParameters);
}

}  // namespace QZ::Game
