// Why the login screen opens, or start-up runs.
#pragma once

#include <string>

namespace QZ::Game {

enum class LoginMode {
    Null = -1,
    FstLogin,
    NetBreak,
    LoginOut,
    AutoLogin,
    CreateNew,
    OtherSvr,
    OtherArea,
    ChangeAccount
};

// What the login screen opens with. Every opener closes the other screens.
struct LoginViewParamsData {
    LoginMode loginMode = LoginMode::Null;
    // For `ChangeAccount` only: the account to switch to, and the password that the server gave for it.
    std::string acc;
    std::string pass;
};

}  // namespace QZ::Game
