// Stands in for the application above the call layer, and notes which screen it is asked for.
#pragma once

#include "network/calls/NetHost.h"

// Answers the call layer from plain fields that a test sets, and turns its requests to open or
// close the connection screen into the value of `Shown`. Routines are the exception: they really
// run, through the platform.
struct FakeNetHost final : QZ::Game::NetHost {
    enum class View { None, Waiting, Reconnecting };

    bool IsGameRunning() const override { return Running; }
    QZBase::DateTime GetSvrTime() const override { return ServerTime; }
    platform::RoutineHandle StartRoutine(platform::Routine routine) override {
        return platform::StartRoutine(std::move(routine));
    }
    PlayerKeys Player() const override { return Keys; }
    ServerAddress GameServer() const override { return Server; }
    void OpenConnectNetView(bool reconnect) override { Shown = reconnect ? View::Reconnecting : View::Waiting; }
    void CloseConnectNetView() override { Shown = View::None; }
    // Follows from the last screen asked for: a close, or an open without `reconnect`, ends the
    // reconnecting state too.
    bool IsReconnecting() const override { return Shown == View::Reconnecting; }
    bool IsRoleInGame() const override { return InGame; }

    bool Running = true;
    bool InGame = true;
    QZBase::DateTime ServerTime{2024, 3, 7};
    PlayerKeys Keys;
    ServerAddress Server;
    View Shown = View::None;
};
