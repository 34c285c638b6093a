// How a screen changes the language while the game runs, and what the translation of the tables reads of the language
// in use. The switch brings the language's pack up to date over the start-up's link, which only the shell holds, and
// the pack's texts are the view system's, so the shell plugs them in when it creates the managers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace QZ::Game {

struct LanguageHost {
    // To the language of the preference.
    std::function<void()> SwitchLanguage;
    // A text of the language pack in use.
    std::function<std::string(std::string_view source)> Translated;
    // Where the pack in use is unpacked.
    std::function<std::string()> PackFolder;

    static LanguageHost& Get() {
        static LanguageHost host;
        return host;
    }
};

}  // namespace QZ::Game
