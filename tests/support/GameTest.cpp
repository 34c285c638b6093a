#include "tests/support/GameTest.h"

#include "app/GameStart.h"
#include "foundation/log/LogManager.h"
#include "platform/device/Storage.h"
#include "platform/packing/Addresses.h"
#include "platform/packing/Zip.h"

namespace QZ::Game {
namespace {

namespace fs = std::filesystem;

// Unpacked once for all tests, each of which is a process of its own.
Path UnpackedBundles() {
    const Path content = PackagedContentFolder();
    const Path cache = content.parent_path() / "test-bundles";
    const Path folder = cache / Trim(ReadTextFile(content / kBundleArchiveStamp).value());
    if (fs::exists(folder)) return folder;

    std::error_code lostRace;
    for (const Path& old : fs::directory_iterator(cache, lostRace)) {
        if (!old.string().starts_with(folder.string())) fs::remove_all(old, lostRace);
    }
    const Path partial = fmt::format("{}.{}", folder.string(), getpid());
    ZipReader(content / kBundleArchive).UnpackInto(partial);
    fs::rename(partial, folder, lostRace);
    fs::remove_all(partial);
    return folder;
}

}  // namespace

GameTest::GameTest() {
    SetStorageFolder(mStorage.Path());
    LogManager::Ins().SetLogOpen(false);
}

GameTest::~GameTest() {
    GlobalAPI::Shutdown();
    LogManager::Ins().SetLogOpen(true);
}

void GameTest::StartGame(Language language) {
    const Path content = PackagedContentFolder();
    if (!fs::exists(mStorage / "ab")) fs::create_directory_symlink(UnpackedBundles(), mStorage / "ab");
    if (!fs::exists(mStorage / "tab")) fs::copy(content / "tab", mStorage / "tab");
    Lan::SetCurUseLanguage(language);
    const Path pack = content / "lan" / (Lan::GetTranslatefile(language) + ".zip");
    if (fs::exists(pack) && !fs::exists(Lan::LanFilePath())) ZipReader(pack).UnpackInto(Lan::GetCurLanUnPackPath());
    StartRoutine(Lan::InitLanguage());

    constexpr char kStart[] = R"(<GameStart MainPagePrefab="@prefibs/MainPage" EventPrefab="@prefibs/EventObj"/>)";
    const auto start = Template(kStart, "test.xml").Instantiate();
    start->KeepAcrossScenes();
    start->Get<GameStart>()->isInit = true;
    ASSERT_TRUE(GlobalAPI::OnInitBeforeAll(*start->Get<GameStart>()) && API().OnInitAll());
    RunFrames();
}

void GameTest::Finish(Routine routine) {
    const RoutineHandle handle = API().StartRoutine(std::move(routine));
    ASSERT_TRUE(RunUntil([&] { return handle.IsDone(); }, 60));
}

}  // namespace QZ::Game
