// The application object's small services: the server's clock, plain HTTP, the device's names and the log hooks.
#include <fstream>

#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "network/transport/KQNetDebug.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"
#include "platform/device/Http.h"

namespace QZ::Game {
namespace {

// In upper case, without separators; empty for an interface that has none.
std::string HardwareAddress(const Path& interface) {
    // If the file cannot be opened or read, the text stays empty, and the result is empty too.
    std::string address;
    std::ifstream(interface / "address") >> address;
    // An address of zeros, as the loopback interface reports, counts as none; "02:ab:cd:00:00:01"
    // gives "02ABCD000001".
    return address == "00:00:00:00:00:00" ? "" : ToUpper(ReplaceAll(address, ":", ""));
}

}  // namespace

void GlobalAPI::OnCreate() {
    using KQNetwork::KQNetDebug;
    // Once only: the transport's threads read the hooks for as long as the process lives.
    if (KQNetDebug::BindLogFunc) return;
    // This is the hook that the guard above tests, so a later application object in the same
    // process leaves all four as they are.
    KQNetDebug::BindLogFunc = [](auto log, auto flag) { GameLog("[{}]{}", flag, log); };
    KQNetDebug::BindWarningFunc = [](auto log, auto flag) { GameLog("Warning[{}]{}", flag, log); };
    KQNetDebug::BindErrorFunc = [](auto log, auto flag) { GameLogError("Err[{}]{}", flag, log); };
    KQNetDebug::OnExceptionErr = [](const std::exception& error) { GameLogError("SocketError:{}", error.what()); };
}

void GlobalAPI::SetCurSvrTime(std::string_view timestr) {
    const auto serverTime = DateTime::Parse(timestr);
    if (!serverTime) return;
    const DateTime now = DateTime::Now();
    // Keeps the difference, not the time: a server at 12:00:05 against a device at 12:00:00 stores
    // five seconds, and when the device reaches 12:10:00 `GetSvrTime` gives 12:10:05.
    mServerTimeSpan = *serverTime - now;
    GameLog("客户端当前时间：{}", now.ToString());
    GameLog("设置当前服务器时间：{}", serverTime->ToString());
}

DateTime GlobalAPI::GetSvrTime() const { return DateTime::Now() + mServerTimeSpan.load(); }

// Holds the calling thread until the transfer has ended; `AsyncPostTo` is the one that waits
// without doing so.
std::string GlobalAPI::PostTo(const std::string& url, const Form& dic) {
    if (url.empty()) return "err:url error";
    const HttpResponse response = Fetch({.Url = url, .Form = dic});
    if (response.Succeeded()) return response.Text();
    // The form may hold secrets, so it is not logged.
    GameLog("Post URL [{}] Error: {}", url, response.Error);
    return "";
}

std::string GlobalAPI::GetUrl(const std::string& url) {
    if (url.empty()) return "err:url error";
    const HttpResponse response = Fetch({.Url = url});
    if (response.Succeeded()) return response.Text();
    GameLog("Get URL {} Error: {}", url, response.Error);
    return "";
}

// Takes its arguments by value, since the routine may go on after the caller's own are gone.
Routine GlobalAPI::AsyncPostTo(std::string url, Form dic, Handler<const std::string&> action) {
    if (url.empty()) co_return action("fail:url error");
    const HttpTransfer transfer({.Url = url, .TimeoutSeconds = 20, .Form = dic});
    co_await transfer;
    // Refers into `transfer`, which the routine's frame keeps until the handler has run.
    const HttpResponse& response = transfer.Response();
    action(response.Succeeded() ? response.Text() : "fail:网络错误" + response.Error);
}

std::string GlobalAPI::GetDevInfo() {
    GameLog("获取设备码!!!!!");
    return "Android-" + Device::UniqueIdentifier();
}

std::string GlobalAPI::GetRandomMacAddress() {
    constexpr std::string_view kCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // A generator of its own leaves the sequence of `MyRandom` untouched; two calls within one
    // tick give the same text.
    RandomStream random(static_cast<std::uint32_t>(DeviceClock::Ticks()));
    std::string address(32, ' ');
    for (char& character : address) character = kCharacters[random.NextInt(kCharacters.size())];
    return address;
}

std::string GlobalAPI::GetMacAddress() {
    std::string address;
    std::error_code ignored;
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception, and the bare prefix is returned.
    for (const Path& interface : std::filesystem::directory_iterator("/sys/class/net", ignored)) {
        GameLog("{}", interface.filename().string());
        address = HardwareAddress(interface);
        // Ends at the first interface with an address, or at "en0" even without one, so the
        // system's listing order decides which address is used.
        if (interface.filename() == "en0" || !address.empty()) break;
    }
    return "Editor-" + address;
}

void GlobalAPI::QZLogShow(std::string_view info) { LogManager::Ins().Log(info); }

}  // namespace QZ::Game
