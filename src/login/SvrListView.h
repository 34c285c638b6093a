// The role screen: it logs the account's role on the chosen server in, or offers to create one.
#pragma once

#include <string>

#include "platform/routines/Routine.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZUIPanel;
class SvrListViewCreatePanel;
struct RoleLoginReply;

class SvrListView : public BaseView {
public:
    void Declare(Fields& fields) override;

    void OnShowCreatePanel();
    void OnAutoSelRole();
    void SelRoleLogin(int uid);
    void OnShowRoleList(const std::string& roles);
    void AddRoleCell(int uid, const std::string& sid, const std::string& nick);
    // Lets the creation panel go to another server.
    void ChangeServer(const std::string& sid, int uid);
    void OnShowErrTips(const std::string& text) const;
    void ShowOrangeTipInServerListView(const std::string& text) const;

    Routine OnSelRoleToLogin(int uid);
    Routine TryLoginToRole();
    Routine OnTryCreateRole(std::string nick, int work);

    std::string SID;
    int UID = 0;
    bool couldClickCreate = true;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnRoleLoginOK();
    void Uix_CreateRole();
    void Uix_SelectRole() {}

    Ref<QZUIPanel> RoleList;
    Ref<SvrListViewCreatePanel> CreateRole;
    Ref<QZUIPanel> AutoRoleLogin;
};

}  // namespace QZ::Game
