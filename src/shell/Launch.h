// What `emberroad` and `playtest` both do to get the game going.
#pragma once

#include <string>

#include "platform/base/Files.h"

namespace CLI {
class App;
}

namespace QZ::Game {

// What is empty stays as the packaged record and the player's preferences have it.
struct LaunchOptions {
    // Adds --center, --data, --language and --size.
    void AddTo(CLI::App& commandLine);

    // HOST:PORT.
    std::string Center;
    platform::Path Data;
    std::string Language;
    int Width = 540;
    int Height = 960;
};

// Moves the storage, and chooses the language and the center server. Throws for what cannot be used.
void Prepare(const LaunchOptions& options);
// The first frame then runs start-up.
void LoadStartScene();
// After the last frame: ends the game's objects, managers and workers.
void EndGame();

}  // namespace QZ::Game
