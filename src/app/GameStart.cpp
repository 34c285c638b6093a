/*
 * Hands the start scene's frame, fixed step and quit callbacks to the application object's static
 * entry points.
 */
#include "app/GameStart.h"

#include "app/GlobalAPI.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(GameStart);

void GameStart::SendSvrTips(std::string /*tips*/) {
    // TODO(app/startup): send the tip over the download link
}

void GameStart::Declare(Fields& fields) {
    Component::Declare(fields);
    // ServerIP, ServerPort and IsInnerDebug are not declared here and so have to be set in code.
    FIELDS(MainPagePrefab, EventPrefab, LocalGame, SteamGame, DebugLog);
}

void GameStart::OnUpdate() { GlobalAPI::OnUpdate(); }

void GameStart::OnFixedUpdate() { GlobalAPI::OnFixedUpdate(Time::kFixedStep); }

void GameStart::OnAppQuit() { GlobalAPI::HandleApplicationQuit(); }

}  // namespace QZ::Game
