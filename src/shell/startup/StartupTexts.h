// The texts of the start-up screen. They are built in, because it shows them before there is any language pack.
#pragma once

#include <string>
#include <string_view>

namespace QZ::Game::StartupTexts {

// In the current language; empty for an unknown key.
std::string Get(std::string_view key);
// The few words that the screen shares with the rest of the interface, by their Chinese.
std::string InterfaceText(std::string_view source);
// The language part of a notice's URL.
std::string UrlLanguage();

}  // namespace QZ::Game::StartupTexts
