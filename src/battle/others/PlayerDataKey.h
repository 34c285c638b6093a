// The access number that the player-data services expect with every request. It is a setting that client and server
// share, never a number of the program's own.
#pragma once

#include <optional>

namespace QZ::Game::PlayerDataKey {

inline constexpr const char* kSetting = "EMBERROAD_PLAYER_DATA_KEY";

// None when the setting is unset or not a number: the services then answer nobody.
std::optional<int> FromSetting();

}  // namespace QZ::Game::PlayerDataKey
