/*
 * Runs the real start scene against a server that the fixture owns, and polls the start-up screen
 * to learn how far it has come. Each launch shuts the application down first but keeps the
 * storage, which is what makes a second start a later one on the same device.
 */
#include "tests/support/StartupTest.h"

#include "shell/GameStart.h"
#include "shell/Launch.h"
#include "shell/startup/GameInitLoading.h"
#include "shell/startup/PackagedServer.h"
#include "tables/store/Sqlite.h"

namespace QZ::Game {

StartupTest::StartupTest() {
    Lan::SetCurUseLanguage(Language::Chinese);
    StartServer();
}

std::string StartupTest::Start() {
    Launch();
    EXPECT_TRUE(RunUntil(HasEnded, 90));
    // The screen is gone after a good start, so it is asked for its message only while it exists.
    return GameInitLoading::Ins() ? Loading().InitErrorMsg() : "";
}

void StartupTest::RunSteps() {
    Launch();
    ASSERT_TRUE(RunUntil([] { return Loading().Step() == InitStep::InitOver; }, 60));
    // Stopped here, the start-up object's routines cannot go on to the managers and take the
    // screen away.
    API().MainObj->StopAllRoutines();
}

void StartupTest::Launch() {
    GlobalAPI::Shutdown();
    LoadStartScene();
    RunFrames(2);
}

bool StartupTest::HasEnded() { return !GameInitLoading::Ins() || Loading().IsInitError(); }

GameInitLoading& StartupTest::Loading() { return *GameInitLoading::Ins(); }

void StartupTest::StartServer(int port) {
    // `emplace` destroys the running server before it creates the next on the same data folder.
    // The port may differ, so both addresses are set again.
    mServer.emplace(mServerData.Path(), port);
    PackagedServer::UseCenter(fmt::format("127.0.0.1:{}", mServer->Port()));
    setenv("EMBERROAD_NOTICE_SITE", mServer->Site().c_str(), true);
}

std::string StartupTest::TableFile(std::string_view text) {
    SqlConnection database(":memory:");
    database.Prepare("CREATE TABLE held (text TEXT);").Run();
    SqlStatement insert = database.Prepare("INSERT INTO held VALUES (@text);");
    insert.Bind("@text", std::string(text));
    insert.Run();
    return std::string(AsText(database.Serialize()));
}

void StartupTest::Publish(const std::string& name, std::string_view content) {
    ASSERT_TRUE(WriteTextFile(mServerData / "files" / name, content));
}

}  // namespace QZ::Game
