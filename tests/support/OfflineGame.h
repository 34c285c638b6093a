// The application without its start-up or a server, for tests and the gallery.
#pragma once

#include <string_view>

#include "platform/base/Files.h"
#include "staticdata/constants/GameConstants.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

// Adds to `storage` what start-up would leave there, and creates every manager. `GlobalAPI::Shutdown` ends it.
bool StartOfflineGame(const Path& storage, Language language);

// Takes the role as the login does with the one the player picks, then tells the screens that its record came, as the
// game's entry does before any screen shows the player: without it the top bar has no name and no class badge.
void LogInOfflineRole(int uid, std::string nick, UserWork work);

// Gives the role a costume and a costume weapon, each owned and in use, as a bag push that names the two collections
// does (nodes of the advancement table, by their keys), and tells the screens that the bags came.
void WearOfflineLook(std::string_view cloth, std::string_view weapon);

}  // namespace QZ::Game
