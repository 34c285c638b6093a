// The way from the layers without screens to the language packs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace QZ::Game {

struct TabLan {
    // A Chinese source text in the player's language, or as it is while nothing translates, as on the server.
    static std::string Str(std::string_view text) { return Translate ? Translate(text) : std::string(text); }

    // The application plugs `Lan::Str` in before it loads the tables.
    static inline std::function<std::string(std::string_view)> Translate;
};

}  // namespace QZ::Game
