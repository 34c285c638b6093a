// A fixture with the application running: its storage is as start-up leaves it, every manager exists, no link is open.
#pragma once

#include "app/GlobalAPI.h"
#include "tests/support/StageTest.h"
#include "tests/support/TempFolder.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

class GameTest : public StageTest {
protected:
    GameTest();
    ~GameTest() override;

    // Whatever the test has put in the storage by now is kept in place of the packaged content.
    void StartGame(Language language = Language::Chinese);

    // Steps, holding time still for background work, until the condition holds or that many seconds have passed.
    [[nodiscard]] static bool RunUntil(const std::function<bool()>& condition, float seconds = 30);
    // Runs the routine on the application object to its end.
    static void Finish(Routine routine);

    TempFolder mStorage;
};

}  // namespace QZ::Game
