// The manager of the account login, `API().LoginMgr`: the server list that the login works with, the server that the
// next role login aims at, and the servers that each login user of this device played last. Nothing here is cleared
// by a log-out or a lost link.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/managers/BaseManager.h"
#include "network/calls/AreaRecords.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

class LoginManager : public BaseManager {
public:
    // The preference of the recent servers is this followed by the login user.
    static constexpr std::string_view kDefaultSvrKey = "DefaultSvr_";

    void OnInit() {}
    // A log-out stops the role login under way; the list and the choices stay.
    void OnClear() override { StopRoleLogin(); }

    // The role login that runs on the application object, so that it outlives its screen. Starting one stops the
    // one before.
    void StartRoleLogin(platform::Routine routine);
    void StopRoleLogin() { mRoleLogin.Stop(); }

    // Fetches the list anew; it stays empty when the fetch fails.
    platform::Routine OnRefSvrList();
    // After a successful account login, with its "Roles": chooses the server and opens the area or the role screen.
    platform::Routine OnLoginAfter(std::string roles);
    // Marks the account's roles and recent servers on the list again, and sorts it. The after-login routine does it,
    // and so must whoever refreshes the list afterwards.
    void ApplyLoginMarks();

    // An empty `sid` gives the default choice: the most recently played server that is open, else the newest open one,
    // else the first. Null when there is none.
    SvrGroupPtr FindSvr(std::string_view sid) const;
    bool GetServerIsOpen(const SvrGroupPtr& sg) const;
    // Remembers a role login on that server. False, changing nothing, when it is not in the list.
    bool LoginLog(std::string_view sid, UserInfo userinfo);
    bool CheckIsSameArea(std::string_view sid1, std::string_view sid2) const;
    // Empty when the server is not in the list.
    std::string GetServerAddress(std::string_view sid) const;
    std::string GetServerAreaId(std::string_view sid) const;

    std::vector<SvrGroupPtr> SvrGroupList;
    std::string WillLoginSvr;
    // While the real-name check runs, the next after-login routine opens the role screen.
    bool isAntiAddictioning = false;
    // Whether the after-login routine may open the area screen.
    bool isEnterAreaView = true;
    std::string mRoles;

private:
    std::string RecentKey() const;

    platform::RoutineHandle mRoleLogin;
};

}  // namespace QZ::Game
