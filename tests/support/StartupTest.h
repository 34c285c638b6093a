// A fixture that starts the game as a player does: through the start scene, against a local server of its own.
#pragma once

#include <optional>
#include <string>

#include "server/process/ServerProcess.h"
#include "tests/support/GameTest.h"

namespace QZ::Game {

class GameInitLoading;

class StartupTest : public GameTest {
protected:
    // The server is up, the storage is empty and the language is Chinese.
    StartupTest();

    // Runs start-up to its end, with the game link connected. Gives the error message, which is empty after a good
    // start. A second call is the next start on the same device.
    std::string Start();
    // Stops after the steps, short of the managers, so that the start-up screen is still there.
    void RunSteps();
    // Only begins start-up.
    void Launch();
    static bool HasEnded();
    // The start-up screen, which is gone after a good start.
    static GameInitLoading& Loading();

    // In place of the running one, with the same saves. Port 0 is a free one.
    void StartServer(int port = 0);
    // Has the server hand out this file ("tab/itemtab.qzd") in place of the packaged one.
    void Publish(const std::string& name, std::string_view content);
    // The bytes of a database file of one table, which holds the text.
    static std::string TableFile(std::string_view text);

    TempFolder mServerData;
    std::optional<Server::ServerProcess> mServer;
};

}  // namespace QZ::Game
