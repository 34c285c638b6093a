/*
 * Brings the application up over a temporary storage folder for each test and shuts it down
 * afterwards. The constructor only points the storage at that folder and silences the log; a test
 * may then add files before `StartGame` fills in the rest and creates the managers. The other
 * helpers run frames on the started application and check what stands on the screen, so they need
 * `StartGame` first.
 */
#include "tests/support/GameTest.h"

#include <cmath>
#include <filesystem>

#include "foundation/log/LogManager.h"
#include "foundation/threads/AsyncCall.h"
#include "platform/device/Storage.h"
#include "platform/packing/Zip.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/support/OfflineGame.h"

namespace QZ::Game {
namespace {

// After the last test the background workers end, as they do at the end of the game: a worker left running through
// the end of the program is one whose thread the leak check may not look into.
class EndOfTheProgram : public testing::Environment {
    void TearDown() override { EXPECT_TRUE(QZBase::AsyncCall::Ins().Drain(std::chrono::seconds(30))); }
};
// Registered while statics are set up, thus before `main` runs the tests. The test framework owns
// the object and deletes it.
[[maybe_unused]] testing::Environment* const kEndOfTheProgram = testing::AddGlobalTestEnvironment(new EndOfTheProgram);

}  // namespace

GameTest::GameTest() {
    SetStorageFolder(mStorage.Path());
    LogManager::Ins().SetLogOpen(false);
}

GameTest::~GameTest() {
    // Runs before the members are destroyed, so the managers end while `mStorage` still exists.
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

void GameTest::UseLanguage(Language language) {
    Lan::SetCurUseLanguage(language);
    // The pack is unpacked before `InitLanguage` reads the texts. A language without a packaged
    // zip goes straight to the reading.
    const Path pack = PackagedContentFolder() / "lan" / (Lan::GetTranslatefile(language) + ".zip");
    if (std::filesystem::exists(pack)) ZipReader(pack).UnpackInto(Lan::GetCurLanUnPackPath());
    Finish(Lan::InitLanguage());
}

std::vector<Rect> GameTest::RisingTips() {
    std::vector<Rect> shown;
    const auto messages = API().MainPage ? API().MainPage->Find("SysMessageView") : nullptr;
    if (!messages) return shown;
    for (const char* layer : {"Root", "Mask"}) {
        const auto tips = messages->Find(layer);
        if (!tips) continue;
        for (const auto& tip : tips->Children()) {
            // Only a tip at exactly full scale counts; one still hidden or scaled otherwise is
            // left out.
            if (tip->IsActive() && tip->LocalScale().x == 1) shown.push_back(ScreenRectOf(*tip));
        }
    }
    return shown;
}

int GameTest::GainsRiseClearOf(const std::vector<Rect>& parts, float height) {
    API().SysMessage_Green("等级提升到 33");
    for (const char* gain : {"物防+1794", "Magic defence+99999", "生命+12000"}) API().SysMessage_Attr(gain);
    // Counts sightings, not tips: two tips that both show for 40 frames add 80. Zero means that no
    // tip was seen at all.
    int seen = 0;
    for (int frame = 0; frame < 150; ++frame) {
        RunFrames();
        for (const Rect& tip : RisingTips()) {
            for (const Rect& part : parts) {
                if (!tip.Intersection(part).IsEmpty()) {
                    ADD_FAILURE() << "a tip runs over a part at " << height << ", frame " << frame;
                    return seen;
                }
            }
            ++seen;
        }
    }
    return seen;
}

void GameTest::ExpectWholeRowsAndTheRestScrolling(SceneObject& cells, int fewest, float reveal, float height) {
    const SceneObject& room = *cells.Parent();
    const auto& grid = *cells.Peek<platform::GridLayout>();
    // The last row has no spacing after it, so one spacing is added before dividing: cells of 100
    // with gaps of 10 in a room of 320 give 330 / 110 = 3 rows.
    const float rows = (room.Size().y + grid.Spacing.y) / (grid.CellSize.y + grid.Spacing.y);
    EXPECT_NEAR(rows, std::round(rows), 0.01f) << height;
    EXPECT_GE(rows, fewest) << height;
    RunSeconds(reveal);
    EXPECT_GT(cells.Size().y, room.Size().y) << height;
}

}  // namespace QZ::Game
