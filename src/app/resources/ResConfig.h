// Where the resource bundles lie. Each ends with a slash.
#pragma once

#include <string>

namespace QZ::Game::ResConfig {

// The read-only content that ships with the game.
std::string AppContentPath();
std::string DataPath();
// `DataPath` as a URL.
std::string ResAgrmPath();

}  // namespace QZ::Game::ResConfig
