// The login's record: what a login and a role login hand over, the binding of an account, and the password.
#include "login/LoginAccount.h"

#include "foundation/log/LogManager.h"
#include "platform/device/Credentials.h"

namespace QZ::Game {
namespace {

constexpr char kPasswordKey[] = "CurrentLoginPassword";

}  // namespace

void LoginAccount::SetUserByLogin(std::string user, int type, std::string acc, const std::string& pass,
                                  std::string netkey) {
    BindType = type;
    User = std::move(user);
    Acc = std::move(acc);
    SetPassword(pass);
    NetKey = std::move(netkey);
    // The account of an outside sign-in is the whole of its login, so it is not written.
    GameLog("<color=yellow> SetUserByLogin BindType： {}  </color>", BindType);
}

void LoginAccount::SetFromCreateRole(int uid, std::string groupid, std::string gcukey, std::string gdukey,
                                     std::string nick, UserWork work, std::string sid, int changeNickCount,
                                     std::string changeNickTime, int cardTimes) {
    UID = uid;
    GroupID = std::move(groupid);
    GCUKey = std::move(gcukey);
    GDUKey = std::move(gdukey);
    Nick = std::move(nick);
    Work = work;
    SID = std::move(sid);
    ChangeNickCount = changeNickCount;
    ChangeNickTime = std::move(changeNickTime);
    TodayCardLeftTimes = cardTimes;
}

void LoginAccount::BindAccSuccess(int type, std::string acc, const std::string& pass) {
    GameLog("<color=yellow> BindAccSuccess Acc： {}  </color>", acc);
    BindType = type;
    Acc = std::move(acc);
    SetPassword(pass);
}

std::string LoginAccount::Password() { return Credentials::Get(kPasswordKey); }

void LoginAccount::SetPassword(const std::string& pass) { Credentials::Set(kPasswordKey, pass); }

}  // namespace QZ::Game
