// The calls of the login: the account service's (the server list, new accounts, outside platforms' bindings and
// sign-in), the login service's (the account login, role creation and role login), and those of the role's cell that
// enter the game and rename the role. The account's own calls, that the login makes too, are in protocol/Account.h.
#pragma once

#include <string>

#include "foundation/records/ValueBag.h"
#include "protocol/Account.h"
#include "protocol/SharedErrors.h"

namespace QZ::Game::Calls {

// ---- The account service

// "RoleList" holds an `AccountRole` and "Svr" a `SvrGroup` for each number below "RoleCount" and "Count".
struct GetAreaList : GroupCall<"GAMESERVER_AREA", "GetAreaList"> {
    Key<std::string, "Acc"> Acc;
    struct Reply {
        Key<int, "TestUser"> TestUser;
        Key<int, "RoleCount"> RoleCount;
        Key<QZBase::MemoryStreamIntDic, "RoleList"> RoleList;
        Key<int, "Count"> Count;
        Key<QZBase::MemoryStreamIntDic, "Svr"> Svr;
    };
};

// "User" is the device's; the reply's is the new account's number.
struct OnCreateAccount : GroupCall<"GAMESERVER_AREA", "OnCreateAccount"> {
    Key<std::string, "User"> User;
    Key<int, "Type"> Type;
    Key<std::string, "Acc"> Acc;
    Key<std::string, "Pass"> Pass;
    struct Reply {
        Key<std::string, "User"> User;
    };
    static constexpr Errors kErrors{
        {10841, "注册账号失败，设备码为空"},
        {10842, "注册账号失败，账号格式有误"},
        {10843, "注册账号失败，密码格式有误"},
        {10844, "注册账号失败，数据有误"},
        {10845, "该设备已经注册"},
        {10846, "该账号已存在"},
    };
};

// Whether the account is bound to the outside platform of "Type"; "Pass" is its secret only then.
struct PlatformAccountBindState : GroupCall<"GAMESERVER_AREA", "PlatformAccountBindState"> {
    Key<std::string, "User"> User;
    Key<int, "Type"> Type;
    Key<std::string, "Acc"> Acc;
    struct Reply {
        Key<int, "BindState"> BindState;
        Key<std::string, "Pass"> Pass;
    };
};

// The outside platform's own sign-in page, which stand-ins on the device ask in place of the platforms' servers. WeChat
// answers an authorisation code alone, the others the user id and a token as `OnGetTokenFromThirdPlatfrom` does.
struct OnOutsideSignIn : GroupCall<"OUTSIDE_SIGNIN", "OnOutsideSignIn"> {
    Key<int, "Service"> Service;
    Key<std::string, "Name"> Name;
    using Reply = OnGetTokenFromThirdPlatfrom::Reply;
    struct CodeReply {
        Key<std::string, "Code"> Code;
    };
};

// ---- The login service

// The errors that end an attempt with their message; any other goes to the retry, but for a deleted account.
struct OnUserLogin : GroupCall<"SVR_LOGIN", "OnUserLogin"> {
    Key<std::string, "User"> User;
    Key<std::string, "Acc"> Acc;
    Key<std::string, "Pass"> Pass;
    Key<int, "AccType"> AccType;
    Key<int, "LoginType"> LoginType;
    Key<int, "IsFastLogin"> IsFastLogin;
    Key<int, "Age"> Age;
    // "NetKey" is the login key that the role logins name; "BindAcc" the name bound to an outside sign-in.
    struct Reply {
        Key<std::string, "User"> User;
        Key<std::string, "Roles"> Roles;
        Key<std::string, "NetKey"> NetKey;
        Key<int, "BindType"> BindType;
        Key<std::string, "BindAcc"> BindAcc;
    };
    static constexpr Errors kErrors{
        {1000, "账号不存在"},   {1002, "手机号或密码有误"}, {1003, "注册失败"}, {1004, "验证码有误"},
        {1005, "验证码已过期"}, {1006, "未知的登录方式"},   {1009, "登录失败"}, {1011, "登录失败，账号有误"},
    };
    // Asks whether to take the account back from its deletion.
    static constexpr int kAccountDeleted = 100064;
};

// The role and the keys of its cell, as both role logins answer them.
struct RoleKeys {
    Key<int, "UID"> UID;
    Key<std::string, "GDUKey"> GDUKey;
    Key<std::string, "GCUKey"> GCUKey;
    Key<std::string, "Nick"> Nick;
    Key<int, "Work"> Work;
    Key<std::string, "GroupID"> GroupID;
    Key<std::string, "Sid"> Sid;
    Key<int, "CardTimes"> CardTimes;
};

// How often and when the role was renamed.
struct NickChanges {
    Key<int, "ChangeNickCount"> ChangeNickCount;
    Key<std::string, "ChangeNickTime"> ChangeNickTime;
};

// Answers the `RoleKeys` with the `NickChanges` beside them.
struct OnRoleLogin : GroupCall<"SVR_LOGIN", "OnRoleLogin"> {
    Key<int, "UID"> UID;
    Key<std::string, "UAcc"> UAcc;
    Key<std::string, "NetKey"> NetKey;
    using Reply = RoleKeys;
    static constexpr RequestError kBanned{1008, "该角色违反健康游戏环境声明，已封禁"};
    static constexpr RequestError kClosed{1007, "该分区未开放或维护中"};
    static constexpr RequestError kUnopened{10004, "该分区未开放"};
    // Any other shows "登录错误".
    static constexpr Errors kErrors{kBanned, kClosed, kUnopened};
};

// Asked again for a role that it made, it logs that role in.
struct OnCreateRole : GroupCall<"SVR_LOGIN", "OnCreateRole"> {
    Key<std::string, "Sid"> Sid;
    Key<std::string, "Nick"> Nick;
    Key<int, "Work"> Work;
    Key<std::string, "User"> User;
    Key<std::string, "Uacc"> Uacc;
    Key<std::string, "NetKey"> NetKey;
    using Reply = RoleKeys;
    static constexpr RequestError kNickTaken{2011, "该昵称已经被使用"};
    static constexpr RequestError kClosed{2013, "该分区未开放或维护中"};
    // Any other shows "创建角色失败".
    static constexpr Errors kErrors{kNickTaken, kClosed};
};

// ---- The role's cell

// Whether the cell still answers the link, when the game comes back to the front.
struct IsAlive : PlayerCall<"IsAlive"> {};

// Enters the game: the cell answers, then pushes the role's data and "AllLoadOver".
struct OnLogin : PlayerCall<"OnLogin"> {
    Key<int, "IsReConnect"> IsReConnect;
};

// Tells the cell that the role's data is in, before the first screen of the game opens.
struct OnAllOK : PlayerCall<"OnAllOK"> {};

struct OnResetNick : PlayerCall<"OnResetNick"> {
    Key<std::string, "Nick"> Nick;
    Key<std::string, "Acc"> Acc;
    struct Reply {
        Key<std::string, "Nick"> Nick;
        Key<int, "ChangeNickCount"> ChangeNickCount;
        Key<std::string, "ChangeNickTime"> ChangeNickTime;
    };
    static constexpr RequestError kNickTaken{12121, "该昵称已经被使用"};
    static constexpr RequestError kNoDiamonds{12122, "钻石不足"};
    // Its text names the level, which is a parameter.
    static constexpr RequestError kLevelTooLow{12123, "{0}级解锁"};
    static constexpr Errors kErrors{kNickTaken, kNoDiamonds, kLevelTooLow};
};

}  // namespace QZ::Game::Calls
