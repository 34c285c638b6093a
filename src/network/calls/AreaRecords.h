// The game servers as the area service lists them, and the account's roles on them. Client and server share these.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

// One role of the account on one server, as the login screens know it.
struct UserInfo {
    int UID = 0;
    std::string Nick;
    std::string SID;
    // Empty when it came from the login reply.
    std::string AreaId;
    // The player record's `User` when a role login filled it.
    std::string Device;
};

struct SvrGroup {
    // Maintenance: `IsOpen` 0. Full: `ServerState` 1.
    static constexpr int kFull = 1;

    std::string SID;
    std::string GroupID;
    // The server's number, "_", its name.
    std::string SvrName;
    std::string OpenDate;
    int IsOpen = 0;
    // "host:port"
    std::string Address;
    std::string AreaId;
    int IsShow = 0;
    // For how many hours after opening the server is marked new.
    int NewTime = 0;
    int ServerState = 0;

    // Not sent.
    bool isTestAccount = false;
    std::optional<UserInfo> User;
    // The last role login from this device, in 100-nanosecond ticks of local time; 0 for never.
    std::int64_t Ticks = 0;

    // Through the language layer, without the "_".
    std::string GetShowSvrName() const;
    std::string GetShowSvrNameWithArea() const;
    std::string GetHaveRoleShowSvrNameWithArea() const;
    // The part before the first "_".
    std::string GetShowSvrNum() const;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, SID);
        tag(2, GroupID);
        tag(3, SvrName);
        tag(4, OpenDate);
        tag(5, IsOpen);
        tag(6, Address);
        tag(7, AreaId);
        tag(8, IsShow);
        tag(9, NewTime);
        tag(10, ServerState);
    }
};

// The screens share the server objects of a list and sort them in place.
using SvrGroupPtr = std::shared_ptr<SvrGroup>;

struct AccountRole {
    std::string Acc;
    std::string Nick;
    std::string SID;
    std::string AreaID;
    int UID = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Acc);
        tag(2, Nick);
        tag(3, SID);
        tag(4, AreaID);
        tag(5, UID);
    }
};

}  // namespace QZ::Game
