// The calls of the account behind the game: text-message codes, the password, the binding and its award, deletion,
// and the exchange of an outside platform's authorisation code. The texts are what the player is shown for a number;
// any other failure shows the request's own text.
#pragma once

#include <string>

#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

inline constexpr RequestError kNoSuchAccount{1001, "账号不存在"};

// "Type" is what the code is for: a password change or a login.
struct OnSendPhoneMessage : GroupCall<"GAMESERVER_AREA", "OnSendPhoneMessage"> {
    Key<std::string, "Phone"> Phone;
    Key<int, "Type"> Type;
    static constexpr Errors kErrors{kNoSuchAccount};
};

struct OnClientCheckPhoneCode : GroupCall<"GAMESERVER_AREA", "OnClientCheckPhoneCode"> {
    Key<std::string, "Phone"> Phone;
    Key<std::string, "Code"> Code;
    Key<int, "Type"> Type;
    static constexpr Errors kErrors{{1005, "验证码已过期"}};
};

struct OnChangeAccPassword : GroupCall<"GAMESERVER_AREA", "OnChangeAccPassword"> {
    Key<std::string, "Acc"> Acc;
    Key<std::string, "Pass"> Pass;
    static constexpr Errors kErrors{kNoSuchAccount};
};

// The servers spell it "Platfrom".
struct OnGetTokenFromThirdPlatfrom : GroupCall<"GAMESERVER_AREA", "OnGetTokenFromThirdPlatfrom"> {
    Key<int, "Platform"> Platform;
    Key<std::string, "Code"> Code;
    // The user id of the outside platform, and its token for the login.
    struct Reply {
        Key<std::string, "OpenID"> OpenID;
        Key<std::string, "Token"> Token;
    };
};

// "User" is the account's number; "Token" proves an outside platform's account.
struct OnUserBindAcc : PlayerCall<"OnUserBindAcc"> {
    Key<int, "Type"> Type;
    Key<std::string, "User"> User;
    Key<std::string, "Acc"> Acc;
    Key<std::string, "Pass"> Pass;
    Key<std::string, "Token"> Token;
    static constexpr Errors kErrors{
        {10011, "数据错误"},     {10012, "账号或密码不可为空"},      {11002, "该账号名已有人使用"},
        {11003, "该账号已绑定"}, {50001, "Google登录Token验证失败"}, {50004, "Apple登录Token验证失败"},
    };
};

struct OnDeleteAccount : PlayerCall<"OnDeleteAccount"> {
    Key<std::string, "Acc"> Acc;
    static constexpr Errors kErrors{{100063, "数据库错误，注销失败"}, {100062, "账号不存在"}};
};

struct OnCheckBindAccAward : PlayerCall<"OnCheckBindAccAward"> {
    // 0 while the award is not claimed.
    struct Reply {
        Key<int, "State"> State;
    };
};

struct OnGetBindAccAward : PlayerCall<"OnGetBindAccAward"> {
    static constexpr Errors kErrors{{10012, "奖励已经领取"}, {10011, "请先绑定账号"}};
};

}  // namespace QZ::Game::Calls
