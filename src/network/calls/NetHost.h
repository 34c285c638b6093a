// All that the call layer needs of the application above it.
#pragma once

#include <string>

#include "foundation/util/DateTime.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

// Called on the main thread only.
class NetHost {
public:
    struct PlayerKeys {
        std::string GroupID;
        int UID = 0;
        std::string GCUKey;
    };
    struct ServerAddress {
        std::string IP;
        int Port = 0;
    };

    virtual bool IsGameRunning() const = 0;
    virtual QZBase::DateTime GetSvrTime() const = 0;
    // On the application object, so that it outlives any screen.
    virtual platform::RoutineHandle StartRoutine(platform::Routine routine) = 0;
    virtual PlayerKeys Player() const = 0;
    // Of the game link: the login server, or that of the area chosen at login.
    virtual ServerAddress GameServer() const = 0;

    // "ConnectNetView", closing no other screen: the reconnecting screen, or without `reconnect` the waiting view.
    virtual void OpenConnectNetView(bool reconnect) = 0;
    virtual void CloseConnectNetView() = 0;
    // The reconnecting screen is up, bringing the link back.
    virtual bool IsReconnecting() const = 0;
    // The role plays: the adventure page or the world has opened since the last login screen.
    virtual bool IsRoleInGame() const = 0;

protected:
    ~NetHost() = default;
};

}  // namespace QZ::Game
