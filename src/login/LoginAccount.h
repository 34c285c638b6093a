// What the login knows of who plays: the account, its keys, the server and role chosen, and what the role login told
// of the role. The player's record holds it; the login reaches it as `API().Account`. For the main thread only.
#pragma once

#include <string>

#include "app/Game.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

// Who is logged in, and by which keys the servers know the role. Every field is back at its start value after a
// log-out.
struct LoginKeys {
    int UID = 0;
    // Addresses the role's cell on the servers.
    std::string GroupID;
    std::string User;
    std::string Acc;
    std::string Nick;
    std::string SID;
    std::string NetKey;
    std::string GDUKey;
    std::string GCUKey;
    // Set by the first "AllLoadOver" of a role login. A later one, such as the late answer to a login call that was
    // given up on and made again, enters nothing more: entering twice would load the world and its data twice over.
    bool HasEntered = false;
};

// What the login learnt of the account and the role. It outlasts a log-out, so that the closing screens still have
// something to show.
struct LoginRole {
    static constexpr int kMaxCardTimes = 9999;

    int BindType = 0;
    int ChangeNickCount = 0;
    std::string ChangeNickTime;
    // Recruitment draws left today.
    int TodayCardLeftTimes = kMaxCardTimes;
    UserWork Work{};
};

class LoginAccount : public LoginKeys, public LoginRole {
public:
    void SetUserByLogin(std::string user, int type, std::string acc, const std::string& pass, std::string netkey);
    void SetFromCreateRole(int uid, std::string groupid, std::string gcukey, std::string gdukey, std::string nick,
                           UserWork work, std::string sid, int changeNickCount, std::string changeNickTime,
                           int cardTimes);
    void BindAccSuccess(int type, std::string acc, const std::string& pass);
    bool HasKey() const { return UID >= 1 && !GDUKey.empty() && !GCUKey.empty(); }

    // Of the current login. It is kept in the credential storage, never here.
    static std::string Password();
    static void SetPassword(const std::string& pass);

    // ---- The requests of the account. Each calls back once, even without a reply, but for `CheckPhoneMessage`,
    // which then calls nothing, and the award requests refused on the device.

    // Call back with 0 when the code was sent or is right, else with the error number.
    Routine SendPhoneMessage(std::string phone, int type, Handler<int> action);
    Routine CheckPhoneMessage(int type, std::string phone, std::string code, Handler<int> action);
    // Only after a passed check of a code for the password change, on this link, does the server take it.
    Routine OnChangeAccPassword(std::string acc, std::string pass, Handler<bool> action);
    Routine OnUserBindAcc(int type, std::string acc, std::string pass, std::string token, Handler<bool> action);
    Routine OnDeleteAcc(std::string acc, Handler<bool> action);
    // Gives the user id of the outside platform, and its token for the login, both empty after a failure.
    Routine OnGetTokenFromWechat(int platform, std::string code,
                                 Handler<const std::string&, const std::string&> action);
    // 0 while the award for binding is not claimed.
    Routine OnCheckBindAccAward(Handler<int> action);
    Routine OnGetBindAccAward(Handler<bool> action);
};

}  // namespace QZ::Game
