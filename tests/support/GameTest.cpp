#include "tests/support/GameTest.h"

#include "foundation/log/LogManager.h"
#include "platform/device/Storage.h"
#include "tests/support/OfflineGame.h"

namespace QZ::Game {

GameTest::GameTest() {
    SetStorageFolder(mStorage.Path());
    LogManager::Ins().SetLogOpen(false);
}

GameTest::~GameTest() {
    GlobalAPI::Shutdown();
    LogManager::Ins().SetLogOpen(true);
}

void GameTest::StartGame(Language language) {
    ASSERT_TRUE(StartOfflineGame(mStorage.Path(), language));
    RunFrames();
}

void GameTest::Finish(Routine routine) {
    const RoutineHandle handle = API().StartRoutine(std::move(routine));
    ASSERT_TRUE(RunUntil([&] { return handle.IsDone(); }, 60));
}

}  // namespace QZ::Game
