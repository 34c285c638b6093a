// The table step: it makes the stored table files match the download server's list.
#include "app/device/DeviceManager.h"
#include "app/resources/ResConfig.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "shell/startup/GameInitDownLoad.h"
#include "shell/startup/GameInitLoading.h"
#include "tables/store/Sqlite.h"

namespace QZ::Game {
namespace {

namespace fs = std::filesystem;

Path TableFolder() { return DeviceManager::Ins().GetInternalStoragePath() + "/tab"; }

// The size is compared first, so content of the wrong length is turned down without computing a
// digest.
bool IsListed(ByteView content, const GameDownTabInfo& info) {
    return std::ssize(content) == info.Size && HasMD5(content, info.Md5);
}

// A file that the list names rightly may still be damaged at its source, and the game would play with it as empty.
bool Opens(ByteView content, const GameDownTabInfo& info) {
    if (OpensAsDatabase(content)) return true;
    GameLogError("表文件无法打开:{}", info.Key);
    return false;
}

// The order matters: content is tried as a database only once it matches the list, so the error
// that Opens logs concerns a table that arrived exactly as listed.
bool IsUsable(ByteView content, const GameDownTabInfo& info) { return IsListed(content, info) && Opens(content, info); }

}  // namespace

// Fetches the list, then brings the tables into line one after another. It stops at the first
// failure, but tables stored before that stay, and a retry finds them matching and does not
// download them again.
Routine GameInitLoading::CheckGameDBVersion() {
    if (!RequireDownLink()) co_return;
    const Stopwatch asking;
    std::optional<GameDownTabList> list;
    std::string host;
    const auto onReply = [&](const GNetMessage& reply) {
        // A refused request leaves the list empty, which makes the loop below ask again.
        if (reply.Result() != 1) return;
        const auto read = Calls::ReplyOf<Calls::OnGetTabList>(reply);
        list = read.Data;
        host = read.Http;
        if (!list) return GameLog("获取表列表失败，为NULL？？？：");
        GameLog("成功获取了表列表：{}", list->Count);
    };
    for (int call = 1; call <= kAttempts && !list; ++call) {
        co_await mDownLoad->Ask(Calls::OnGetTabList{}, onReply, kCallWait);
        if (!list) ShowAttempt("Str_TipsTryGetTableList", call);
    }
    GameLog("获取表列表花费了：{:.0f}: Connected?={}", asking.Elapsed() * 1000,
            mDownLoad->IsConnected() ? "True" : "False");
    if (!list) co_return Fail("Err_DownloadTabListFail");

    // The error-code form does not throw, and a folder that already exists is no error.
    std::error_code ignored;
    fs::create_directories(TableFolder(), ignored);
    for (int done = 0; const auto& info : RecordsBelow<GameDownTabInfo>(list->TabDic, list->Count)) {
        SetLoadingText(GetGameInitLanguageByKey("InitCheckResource"));
        // Shows the share of tables finished before this one: at the third of 40 it is 2 / 40 =
        // 0.05.
        SetProcess(static_cast<float>(done++) / static_cast<float>(list->Count));
        co_await SyncTable(info, host);
        // SyncTable reports failure through Fail, which just changes the step, so without this
        // test the loop would go on and InitOver would hide the error.
        if (IsInitError()) co_return;
    }
    mInitSetp = InitStep::InitOver;
}

// Takes its arguments by value, so they stay alive in the frame across the waits. The file name is
// the key without its prefix: "Tab_Item" is stored as "Item".
Routine GameInitLoading::SyncTable(GameDownTabInfo info, std::string host) {
    const std::string file = ReplaceAll(info.Key, "Tab_", "");
    const auto path = PathInside(TableFolder(), file);
    // A key that gives no path inside the table folder fails the step before anything is copied or
    // written.
    if (!path) co_return Fail("Err_DownloadTabFail");
    // The packaged copy goes first because it may save a download. The comparison comes after it,
    // so a packaged copy that differs from the list is still replaced.
    co_await CheckCopyTabFileFromLocal(file);
    if (!CheckTabFileNeedDown(*path, info)) co_return;

    const auto onFetched = [this](bool succeeded) {
        if (!succeeded) Fail("Err_DownloadTabFail");
    };
    // The list's reply decides the way: without an HTTP host the table is requested over the
    // download link.
    if (host.empty()) {
        co_await DownLoadTabBySvrCall(info, *path, onFetched);
    } else {
        co_await DownLoadTabByHttp(host, info, *path, onFetched);
    }
}

// A stored file is left untouched, even an outdated one. If the package has no such file, nothing
// is stored, and CheckTabFileNeedDown then asks for a download.
Routine GameInitLoading::CheckCopyTabFileFromLocal(std::string file) {
    const Path stored = TableFolder() / file;
    if (!fs::exists(stored)) co_await CopyFile(ResConfig::AppContentPath() + "tab/" + file, stored);
}

// True for a file that is missing, has the wrong size or digest, or does not open as a database.
// The cheap size test spares the digest.
bool GameInitLoading::CheckTabFileNeedDown(const Path& path, const GameDownTabInfo& info) {
    const auto content = ReadFile(path);
    if (!content || std::ssize(*content) != info.Size) return true;
    if (!HasMD5(*content, info.Md5)) {
        GameLog("文件MD5不匹配 需要重新下载:{}", info.Key);
        return true;
    }
    return !Opens(*content, info);
}

// Repeats the request until a usable table has been written, then calls the callback once with the
// result.
Routine GameInitLoading::DownLoadTabBySvrCall(GameDownTabInfo tabinfo, Path locpath, OnOutcome callback) {
    constexpr int kTableWait = 300'000;
    bool stored = false;
    const auto onReply = [&](const GNetMessage& reply) {
        const Bytes content = Calls::ReplyOf<Calls::OnGetTable>(reply).Data;
        // The tests stand before WriteFile, so a bad reply does not replace the stored table. A
        // failed write counts as a failed attempt too.
        stored = reply.Result() == 1 && IsUsable(content, tabinfo) && WriteFile(locpath, content);
        if (stored) GameLog("下载文件大小:{}:{}: To {}", content.size(), tabinfo.Size, locpath.string());
    };
    for (int call = 0; call < kAttempts && !stored; ++call)
        co_await mDownLoad->Ask(Calls::OnGetTable{.TabName = tabinfo.Key}, onReply, kTableWait);
    callback(stored);
}

Routine GameInitLoading::DownLoadTabByHttp(std::string host, GameDownTabInfo tabinfo, Path locpath,
                                           OnOutcome callback) {
    const auto announce = [&](int failures) {
        if (failures > 1) GameLog("尝试重新获取文件:{}:{}", tabinfo.Key, failures - 1);
    };
    // The request uses the full key, such as "?tab=Tab_Item", not the shortened file name. The
    // test runs before storing, and both a refused body and a failed transfer are reported as
    // false.
    co_await DownloadFile({.Url = host + "?tab=" + tabinfo.Key,
                           .To = locpath,
                           .Accepts = [&](ByteView body) { return IsUsable(body, tabinfo); },
                           .BeforeAttempt = announce},
                          [&](DownloadOutcome outcome) { callback(outcome == DownloadOutcome::Stored); });
}

}  // namespace QZ::Game
