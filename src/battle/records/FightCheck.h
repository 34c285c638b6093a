// The check values that bind what the server hands a battle to that battle. Client and server derive them alike.
#pragma once

#include <string_view>

namespace QZ::Game::FightCheck {

// Of the player's fighting record for the battle of `dunKey`.
int FightDataCK(std::string_view dunKey, int uid);

}  // namespace QZ::Game::FightCheck
