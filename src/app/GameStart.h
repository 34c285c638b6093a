// The one behaviour of the start scene. Everything else is reached from here, and the shared routines run on it.
#pragma once

#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/scene/Template.h"

namespace QZ::Game {

class GameStart : public Component {
public:
    void SendSvrTips(std::string tips);

    void Declare(Fields& fields) override;

    std::shared_ptr<Template> MainPagePrefab;
    std::shared_ptr<Template> EventPrefab;
    bool LocalGame = false;
    bool SteamGame = false;
    bool DebugLog = false;
    // Of the login server.
    std::string ServerIP;
    int ServerPort = 0;
    bool IsInnerDebug = false;

private:
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnAppQuit() override;
};

}  // namespace QZ::Game
