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

    // Whether the player's language counts large numbers in ten-thousands, as Chinese does (and so does the server,
    // where no language is plugged in); English counts them in thousands and millions.
    static bool CountsInTenThousands() { return !InTenThousands || InTenThousands(); }

    // The application plugs `Lan::Str` in before it loads the tables.
    static inline std::function<std::string(std::string_view)> Translate;
    // And the test of the player's language for `CountsInTenThousands`.
    static inline std::function<bool()> InTenThousands;
    // And here `TranslateManager::GetTabelDesByID`.
    static inline std::function<std::string(std::string_view)> TranslateDes;
};

}  // namespace QZ::Game
