// The way from the layers without screens to the language packs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/Strings.h"

namespace QZ::Game {

struct TabLan {
    // A Chinese source text in the player's language, or as it is while nothing translates, as on the server.
    static std::string Str(std::string_view text) { return Translate ? Translate(text) : std::string(text); }
    // The long text that a cell names by its key, or the key itself while nothing translates.
    static std::string GetTabelDesByID(std::string_view key) {
        return TranslateDes ? TranslateDes(key) : platform::ReplaceAll(key, "$rn$", "\r\n");
    }

    // The application plugs `Lan::Str` in before it loads the tables.
    static inline std::function<std::string(std::string_view)> Translate;
    // And here `TranslateManager::GetTabelDesByID`.
    static inline std::function<std::string(std::string_view)> TranslateDes;
};

}  // namespace QZ::Game
