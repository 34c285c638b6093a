// A fixture with the application running: its storage is as start-up leaves it, every manager exists, no link is open.
#pragma once

#include <vector>

#include "app/GlobalAPI.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTest.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

class GameTest : public UiTest {
protected:
    GameTest();
    ~GameTest() override;

    // Whatever the test has put in the storage by now is kept in place of the packaged content.
    void StartGame(Language language = Language::Chinese);

    // Runs the routine on the application object to its end.
    void Finish(Routine routine);
    // Makes the language the one in use, with its pack's texts unpacked and read, as a switch does before it tells the
    // shown screens.
    void UseLanguage(Language language);

    // Where the floating tips on their way, a level's line and its gains, stand on the screen; one that waits for
    // those before it does not show yet.
    static std::vector<Rect> RisingTips();
    // Shows the line of a new level and its gains, one as wide as an English one, and follows their rise for 150
    // frames: a tip that runs over one of `parts` fails the test. Returns how many tips were seen on their way.
    int GainsRiseClearOf(const std::vector<Rect>& parts, float height);
    // An award box fitted to whole rows of its grid `cells`: at least `fewest` of them show whole, and once `reveal`
    // seconds have revealed every award, the rows that do not fit scroll.
    void ExpectWholeRowsAndTheRestScrolling(SceneObject& cells, int fewest, float reveal, float height);

    TempFolder mStorage;
};

}  // namespace QZ::Game
