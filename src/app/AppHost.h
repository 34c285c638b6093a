// What the application object, the settings and the icons ask of the layers above them: the player's record, the
// screens, the novice guide and the running battle. The shell plugs it in as it creates the managers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/LoginMode.h"

namespace QZ::Game {

struct AppHost {
    // Of the player's record, what the icons read ahead of the main screen and the character screen.
    struct PlayerLooks {
        int Work = 0;
        std::string HeadIcon;
        std::string HeadFrame;
        // The costume weapon and the costume in use.
        int Weapon = 0;
        int Cloth = 0;
    };

    // Closes the link, forgets the player and opens the login screen in that mode.
    std::function<void(LoginMode mode, std::string acc, std::string pass)> ExitGame;
    // Forgets the player's record.
    std::function<void()> ClearPlayer;
    // Whether the novice guide shows a step with its mask.
    std::function<bool()> IsCancelScroll;
    // Shows or hides the world scene, if one is loaded.
    std::function<void(bool show)> ShowWorld;
    std::function<void()> CloseLockScreen;

    // Whether a battle is fought.
    std::function<bool()> IsBattleRunning;
    // The automatic fight has stopped: the tips, if any, go to the message line.
    std::function<void(std::string_view tips)> AutoFightStopped;
    // The broadcasts are turned off: the one on show goes.
    std::function<void()> BroadcastsOff;

    std::function<PlayerLooks()> Player;

    static AppHost& Get() {
        static AppHost host;
        return host;
    }
};

}  // namespace QZ::Game
