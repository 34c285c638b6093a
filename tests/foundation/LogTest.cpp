/*
 * Covers the game log with its on-off switch and the file log, which sorts lines into files by
 * name, day and kind. A temporary folder and a fake device clock make file names and time stamps
 * exact. The switch and the file log's settings are shared by the whole program, so they have to
 * be put back after use.
 */
#include <thread>

#include <gmock/gmock.h>

#include "foundation/log/KeptLog.h"
#include "foundation/log/LogManager.h"
#include "foundation/log/QZLog.h"
#include "platform/base/LogFile.h"
#include "platform/base/Strings.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FakeDeviceClock.h"
#include "tests/support/TempFolder.h"

namespace QZBase {
namespace {

TEST(GameLog, IsSilentWhenSwitchedOff) {
    const CapturedLog log;
    QZ::Game::LogManager::Ins().SetLogOpen(false);
    QZ::Game::GameLogError("hidden");
    // The switch belongs to the shared manager and would otherwise stay off for later tests.
    QZ::Game::LogManager::Ins().SetLogOpen(true);
    QZ::Game::GameLog("shown {}", 1);
    EXPECT_EQ(log.Text(), "shown 1\n");
}

class FileLogTest : public testing::Test {
protected:
    FileLogTest() { QZLog::LogFileRoot = mFolder / "log"; }
    // The root points into this test's temporary folder and is static, so it must not outlive the
    // test.
    ~FileLogTest() override {
        QZLog::LogFileRoot.clear();
        QZLog::UseDateLogRoot = false;
    }
    // The substitute text tells an absent file from an empty one.
    std::string Text(const char* file) { return platform::ReadTextFile(mFolder / "log" / file).value_or("(none)"); }

    TempFolder mFolder;
    FakeDeviceClock mClock;
};

TEST_F(FileLogTest, WritesOneFilePerNameDayAndKind) {
    QZLog::Error("first");
    // The last argument keeps this line out of the file, so the first day's file holds one line.
    QZLog::Error("not written", "", false);
    mClock.Advance(std::chrono::days(1));
    QZLog::Error("second");
    // From here on the day names a folder and no longer forms part of the file name.
    QZLog::UseDateLogRoot = true;
    QZLog::WriteLog("Net", "third", QZLog::Type::Warning);

    EXPECT_EQ(Text("QzLog_2024-03-07.error"), "09:05:03:000>>>first\n");
    EXPECT_EQ(Text("QzLog_2024-03-08.error"), "09:05:03:000>>>second\n");
    EXPECT_EQ(Text("2024_03_08/Net.warning"), "09:05:03:000>>>third\n");
}

TEST_F(FileLogTest, AToolThatKeepsTheWholeLogGetsTheLinesThatTheSwitchHoldsBackStampedWithTheDevicesTime) {
    const CapturedLog shown;
    const platform::LogSink kept = platform::FileLogSink(mFolder / "whole.log");
    // The sink receives just the lines that the closed switch holds back; "shown" goes to the
    // ordinary log alone.
    QZ::Game::KeepGameLogWhileClosed(kept);
    QZ::Game::LogManager::Ins().SetLogOpen(false);
    QZ::Game::GameLogError("held back");
    QZ::Game::LogManager::Ins().SetLogOpen(true);
    QZ::Game::GameLog("shown");
    // An empty sink ends the keeping, but the sink object itself can still be called directly.
    QZ::Game::KeepGameLogWhileClosed({});
    mClock.Advance(std::chrono::milliseconds(1250));
    kept(platform::LogLevel::Warning, "the engine's");

    EXPECT_EQ(shown.Text(), "shown\n");
    EXPECT_EQ(platform::ReadTextFile(mFolder / "whole.log"),
              "09:05:03.000 error: held back\n09:05:04.250 warning: the engine's\n");
}

TEST_F(FileLogTest, LinesOfTwoThreadsStayWhole) {
    // Long lines make it likely that two writers overlap, so a torn or mixed line would show. Two
    // threads with 20 lines each give the 40 expected below.
    const std::string text(20'000, 'x');
    const auto write = [&] {
        for (int i = 0; i < 20; ++i) QZLog::Error(text);
    };
    std::thread other(write);
    write();
    other.join();
    const auto lines = platform::Split(Text("QzLog_2024-03-07.error"), "\n", platform::EmptyPieces::Drop);
    // Comparing inside EXPECT_TRUE keeps a failure from printing hundreds of thousands of
    // characters.
    EXPECT_TRUE(lines == std::vector(40, "09:05:03:000>>>" + text));
}

}  // namespace
}  // namespace QZBase
