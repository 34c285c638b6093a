// Changes the language while the game runs: brings its pack up to date, reloads every text, and raises
// "OnSwitchLanguage".
#pragma once

#include <memory>
#include <optional>

#include "app/Game.h"
#include "network/calls/StartupRecords.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

class GameInitDownLoad;

class LanguageSwitchManager {
public:
    static LanguageSwitchManager& Ins();

    // To the language of the preference. A switch that fails only closes the waiting screen: the next start makes up
    // for it.
    void SwitchLanguage();
    bool IsSwitching() const { return !mSwitch.IsDone(); }

private:
    using Link = std::shared_ptr<GameInitDownLoad>;

    Routine Switch(RoutineHandle before);
    static Routine CheckCopyLanguageZip();
    // Connects the link to a download server, if it can.
    Routine CheckConnectServer(Link download);
    static Routine CheckDownLoadLanguageFile(Link download, std::function<void()> onReady);
    static Routine ReloadTexts();
    static void CloseConnectNetView();

    // Serves again when the center names none.
    std::optional<GameSvrInfo> mDownInfo;
    RoutineHandle mSwitch;
};

}  // namespace QZ::Game
