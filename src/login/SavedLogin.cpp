#include "login/SavedLogin.h"

#include "platform/base/Crypto.h"
#include "platform/device/Credentials.h"
#include "platform/device/Preferences.h"

namespace QZ::Game {
namespace {

using namespace platform;

constexpr char kAccountKey[] = "LoginAccountKey";
constexpr char kSecretKey[] = "LoginPasswordKey";
constexpr char kTypeKey[] = "LoginTypeKey";
constexpr char kAccTypeKey[] = "LoginAccTypeKey";
constexpr char kTimeKey[] = "LoginLastTime";

}  // namespace

SavedLogin SavedLogin::Read() {
    SavedLogin saved;
    saved.LoginType = Preferences::GetInt(kTypeKey, kByCode);
    saved.AccType = Preferences::GetInt(kAccTypeKey, 0);
    saved.Account = saved.LoginType == kByOutside ? Credentials::Get(kAccountKey) : Preferences::GetString(kAccountKey);
    saved.Secret = Credentials::Get(kSecretKey);
    saved.LastTime = Preferences::GetString(kTimeKey);
    return saved;
}

void SavedLogin::Write(DateTime now) const {
    if (LoginType == kByOutside) {
        Preferences::DeleteKey(kAccountKey);
        Credentials::Set(kAccountKey, Account);
    } else {
        Credentials::Set(kAccountKey, "");
        Preferences::SetString(kAccountKey, Account);
    }
    Credentials::Set(kSecretKey, Secret);
    Preferences::SetInt(kTypeKey, LoginType);
    Preferences::SetInt(kAccTypeKey, AccType);
    Preferences::SetString(kTimeKey, now.ToString());
}

bool SavedLogin::IsFresh(DateTime now) const {
    const DateTime then = DateTime::Parse(LastTime).value_or(DateTime());
    return now - then <= std::chrono::seconds(kLastsSeconds);
}

void SavedLogin::Forget() {
    Preferences::SetString(kAccountKey, "");
    Credentials::Set(kAccountKey, "");
    Credentials::Set(kSecretKey, "");
}

std::string NoticeTimeKey(std::string_view account) {
    return Md5Hex(AsBytes("notice:" + std::string(account))) + "_GameNoticeTime";
}

}  // namespace QZ::Game
