// How a screen changes the language while the game runs. The switch brings the language's pack up to date over the
// start-up's link, which only the shell holds, so the shell plugs it in when it creates the managers.
#pragma once

#include <functional>

namespace QZ::Game {

struct LanguageHost {
    // To the language of the preference.
    std::function<void()> SwitchLanguage;

    static LanguageHost& Get() {
        static LanguageHost host;
        return host;
    }
};

}  // namespace QZ::Game
