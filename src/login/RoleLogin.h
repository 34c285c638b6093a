// The two calls of a role login, which the role screen and the reconnecting screen share: "OnRoleLogin" to the login
// service, which hands out the role's keys, then "OnLogin" to the role's cell, which has the game server push the
// role's data.
#pragma once

#include <memory>
#include <string>

#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"
#include "protocol/Login.h"

namespace QZ::Game {

class GNetMessage;

struct RoleLoginReply {
    int Result = 0;
    int ErrNo = 0;
    Calls::RoleKeys Keys;
    Calls::NickChanges Changes;

    bool HasKeys() const { return Keys.UID >= 1 && !Keys.GDUKey->empty() && !Keys.GCUKey->empty(); }
};

struct RoleLogin {
    // How long a failed "OnLogin" waits before the next attempt.
    static constexpr float kRetrySeconds = 5;
    static constexpr int kAttempts = 5;

    // Sends "OnRoleLogin" with the record's account and login key; without a reply, the result stays 0.
    static platform::Routine SendRoleLogin(int uid, std::shared_ptr<RoleLoginReply> out);
    // Hands a successful role login to the player record and the login manager.
    static void Enter(int uid, std::string_view sid, const RoleLoginReply& reply);
    // "OnRoleLogin" again for the role of the player record, whose keys it renews when it succeeds.
    static platform::Routine RenewRoleKeys();
    // Up to five attempts of "OnLogin"; `tip` shows each failure. Each after a failed one first renews the role's
    // keys, since the link may have been cut and come back without them. Gives whether one succeeded.
    static platform::Routine TryLoginToRole(int isReConnect, platform::Handler<std::string> tip,
                                            std::shared_ptr<bool> entered);
};

}  // namespace QZ::Game
