/*
 * Builds by hand what start-up would leave: the storage's bundles, tables and texts, then a
 * `GameStart` object from which the managers are created. `StartOfflineGame` must succeed before
 * the other two functions, which write straight into the player's record and then send the
 * notification that makes screens read it again.
 */
#include "tests/support/OfflineGame.h"

#include <unistd.h>

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Storage.h"
#include "platform/packing/Addresses.h"
#include "platform/packing/Zip.h"
#include "player/MyUserData.h"
#include "shell/GameStart.h"

namespace QZ::Game {
namespace {

namespace fs = std::filesystem;

// Unpacked once for all tests, each of which is a process of its own.
Path UnpackedBundles() {
    const Path content = PackagedContentFolder();
    const Path cache = content.parent_path() / "test-bundles";
    // The folder is named after the archive's stamp, so an archive with another stamp is unpacked
    // anew and an unchanged one is reused.
    const Path folder = cache / Trim(ReadTextFile(content / kBundleArchiveStamp).value());
    if (fs::exists(folder)) return folder;

    // Takes the errors that are expected here: no cache folder yet, or another process that was
    // faster.
    std::error_code lostRace;
    for (const Path& old : fs::directory_iterator(cache, lostRace)) {
        // With the stamp "a1", an old "9f" is removed, but "a1.42" stays, since process 42 may
        // still be filling it.
        if (!old.string().starts_with(folder.string())) fs::remove_all(old, lostRace);
    }
    const Path partial = fmt::format("{}.{}", folder.string(), getpid());
    ZipReader(content / kBundleArchive).UnpackInto(partial);
    // Unpacking goes to a folder of this process, and the rename shows it to others only when
    // complete. If another process has put its folder there first, the rename fails, that folder
    // is used and this partial one is removed.
    fs::rename(partial, folder, lostRace);
    fs::remove_all(partial);
    return folder;
}

}  // namespace

bool StartOfflineGame(const Path& storage, Language language) {
    SetStorageFolder(storage);
    const Path content = PackagedContentFolder();
    // The bundles are linked, so a write below "ab" would reach the cache that all tests share.
    // The tables are copied, and belong to this storage.
    if (!fs::exists(storage / "ab")) fs::create_directory_symlink(UnpackedBundles(), storage / "ab");
    if (!fs::exists(storage / "tab")) fs::copy(content / "tab", storage / "tab");
    Lan::SetCurUseLanguage(language);
    const Path pack = content / "lan" / (Lan::GetTranslatefile(language) + ".zip");
    if (fs::exists(pack) && !fs::exists(Lan::LanFilePath())) ZipReader(pack).UnpackInto(Lan::GetCurLanUnPackPath());

    constexpr char kStart[] = R"(<GameStart MainPagePrefab="@prefibs/MainPage" EventPrefab="@prefibs/EventObj"/>)";
    const auto start = Template(kStart, "test.xml").Instantiate();
    start->KeepAcrossScenes();
    start->Get<GameStart>()->isInit = true;
    start->Get<GameStart>()->StartRoutine(Lan::InitLanguage());
    // The managers are created only if the first stage succeeds.
    return GlobalAPI::OnInitBeforeAll(*start->Get<GameStart>()) && API().OnInitAll();
}

void LogInOfflineRole(int uid, std::string nick, UserWork work) {
    API().MyUser->SetFromCreateRole(uid, "1", "", "", std::move(nick), work, "s1", 0, "", 0);
    API().NotifyMgr->Notify(NotifyKeys::OnUserInfoUpdate);
}

void WearOfflineLook(std::string_view cloth, std::string_view weapon) {
    MyUserData& user = *API().MyUser;
    QZDic keys;
    // Replaces the whole bag: "1201" leaves one entry, node 1201, which is also the one in use.
    // Both bag names gather in `keys`, so that a single notification covers the two.
    const auto wear = [&](AppearanceBag& bag, std::string_view key, std::string_view look) {
        const int node = StringEx::ToInt(look);
        bag.Dic = QZBase::MemoryStreamIntDic{{{node, AppearanceItem{node, 1}}}};
        bag.CurUse = node;
        keys.Set(key, 1);
    };
    wear(user.ModelClothBag, "MCBag", cloth);
    wear(user.ModelWeaponBag, "MWBag", weapon);
    API().NotifyMgr->NotifyWithParam(NotifyKeys::OnUserBagUpdate, NotifyParams(keys));
}

}  // namespace QZ::Game
