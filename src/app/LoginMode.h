// Why the login screen opens, or start-up runs.
#pragma once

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

}  // namespace QZ::Game
