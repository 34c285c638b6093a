// What the layers below the shell know of the start scene's one behaviour, which the shell's GameStart is: the
// component that the shared routines run on, the scene's templates, its switches and the login server's address.
#pragma once

#include <memory>
#include <string>

#include "app/Game.h"
#include "app/LoginMode.h"
#include "platform/scene/Template.h"

namespace QZ::Game {

class MainObject : public Component {
public:
    // A diagnostic line, if the center server has asked for them.
    virtual void SendSvrTips(std::string tips) = 0;
    // Also how the login screen starts again, for another server area.
    virtual void StartInitLoading(LoginMode mode) = 0;

    std::shared_ptr<Template> MainPagePrefab;
    std::shared_ptr<Template> EventPrefab;
    bool LocalGame = false;
    bool SteamGame = false;
    // Of the login server.
    std::string ServerIP;
    int ServerPort = 0;
    bool IsInnerDebug = false;
};

}  // namespace QZ::Game
