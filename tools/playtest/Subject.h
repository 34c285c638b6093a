// What is being played: how it starts, and what its screens are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "shell/Launch.h"

namespace playtest {

class Player;

// Without a center it has a local server of its own, and without a data folder one that lasts for this run.
struct Options : QZ::Game::LaunchOptions {
    unsigned Seed = 1;
    // The class that a login makes where it names none, as the creation's ribbon names it.
    std::string Class;
    // A scene of the test content, to be played in place of the game.
    std::string Scene;
    // A step that is played where the script fails, to see what the player can still do there.
    std::string Finally;
    // Where the whole log is kept: the game's in NAME.game.log, with the lines that its settings hold back, and its
    // local server's in NAME.server.log, with each call that it answered.
    std::string Log;
    // Starts the game's local server again, on its port and its data, when it ends without being asked, as its
    // operator would after a crash; each start says the server's process on standard output.
    bool RestartServer = false;
};

class Subject {
public:
    virtual ~Subject() = default;

    // By default, when an active object has that name.
    virtual bool IsOpen(std::string_view screen) const;
    // By default, the active children of the outermost canvases.
    virtual std::vector<platform::Ref<platform::SceneObject>> OpenScreens() const;
    // Opens the screen with that key over the others, as the button that leads there would. Throws without screens.
    virtual void Open(const std::string& screen);
    // Types a line at the local server's console, and gives what it printed. Throws when that fails.
    virtual std::string TellServer(const std::string& line);
};

// Throws when it cannot be started. The game's own server keeps the player's virtual time while the subject lives.
std::unique_ptr<Subject> StartSubject(const Options& options, Player& player);

}  // namespace playtest
