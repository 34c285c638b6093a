/*
 * Answers the network layer's questions about the application by passing each one on to GlobalAPI
 * and its managers. The connect screen serves as state too: whether a reconnect is running is read
 * from the open view.
 */
#include "shell/AppNetHost.h"

#include "app/GlobalAPI.h"
#include "login/ConnectNetView.h"
#include "player/MyUserData.h"
#include "shell/GameStart.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

bool AppNetHost::IsGameRunning() const { return GlobalAPI::IsGameRunning; }

DateTime AppNetHost::GetSvrTime() const { return API().GetSvrTime(); }

RoutineHandle AppNetHost::StartRoutine(Routine routine) { return API().StartRoutine(std::move(routine)); }

// Needs MyUser, which is created after the net manager that receives this host, so it must not be
// called in between.
NetHost::PlayerKeys AppNetHost::Player() const {
    const MyUserData& user = *API().MyUser;
    return {user.GroupID, user.UID, user.GCUKey};
}

NetHost::ServerAddress AppNetHost::GameServer() const { return {API().MainObj->ServerIP, API().MainObj->ServerPort}; }

void AppNetHost::OpenConnectNetView(bool reconnect) {
    API().ViewMgr->Open(ViewList::ConnectNetView, ViewParams::NotCloseOher(ConnectNetViewParamsData{reconnect}));
}

void AppNetHost::CloseConnectNetView() { API().ViewMgr->Close(ViewList::ConnectNetView); }

// False both when no connect screen is open and when it was opened for a first connection.
bool AppNetHost::IsReconnecting() const {
    const Ref<ConnectNetView> screen = API().ViewMgr->GetOpenViewByKey(ViewList::ConnectNetView).As<ConnectNetView>();
    return screen && screen->IsReconnect();
}

bool AppNetHost::IsRoleInGame() const { return GlobalAPI::NetStep == GameNetStep::WithUserCount; }

}  // namespace QZ::Game
