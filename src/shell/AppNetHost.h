// What the call layer is given of the application.
#pragma once

#include "app/Game.h"
#include "network/calls/NetHost.h"

namespace QZ::Game {

// Keeps no data of its own. Every answer is read at the moment of the call, so a changed server
// address or player shows at once without telling this object.
class AppNetHost final : public NetHost {
public:
    bool IsGameRunning() const override;
    DateTime GetSvrTime() const override;
    RoutineHandle StartRoutine(Routine routine) override;
    PlayerKeys Player() const override;
    ServerAddress GameServer() const override;
    void OpenConnectNetView(bool reconnect) override;
    void CloseConnectNetView() override;
    bool IsReconnecting() const override;
    bool IsRoleInGame() const override;
};

}  // namespace QZ::Game
