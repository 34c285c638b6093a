// The steps that place the language pack and the bundles, and the comparison of the bundles with the server's list.
#include "app/resources/ResConfig.h"
#include "app/resources/ResourcesManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/packing/Addresses.h"
#include "shell/startup/GameInitDownLoad.h"
#include "shell/startup/GameInitLoading.h"
#include "shell/startup/LanguagePack.h"
#include "shell/startup/PackagedServer.h"

namespace QZ::Game {
namespace {

namespace fs = std::filesystem;

constexpr char kList[] = "res.txt";
// It holds the MD5 of the list whose bundles were last brought in completely, which lets a later
// comparison end early.
constexpr char kListDigest[] = "ver.txt";

// A file that cannot be read is treated like an empty one, so callers cannot tell the two apart.
std::vector<std::string> LinesOf(const Path& file) { return Split(ReadTextFile(file).value_or(""), "\n"); }

}  // namespace

Routine GameInitLoading::CheckCopyLanguageZip() {
    if (!RequireDownLink()) co_return;
    Lan::CheckLanDir();
    const LanguagePack pack(Lan::GetCurUseLanguage());
    // A pack already in storage is kept whatever its version; the copy from the package only fills
    // a gap. Newer packs are the business of `CheckLanguageFile`.
    if (fs::exists(pack.Stored)) co_return;
    GameLog("<color=yellow>######  开始 准备复制语言包： {}</color>", pack.Packaged.string());
    const Stopwatch copying;
    co_await CopyFile(pack.Packaged, pack.Stored);
    GameLog("<color=yellow>######  复制语言包： {}  完成， 共耗时：{} 秒 </color>", pack.Packaged.string(),
            copying.Elapsed());
}

Routine GameInitLoading::CheckLanguageFile() {
    if (!RequireDownLink()) co_return;
    const LanguagePack pack(Lan::GetCurUseLanguage());
    std::optional<LanguagePack::Offer> offer;
    // The handler only stores the offer, and an offer still empty after the wait is what marks the
    // failure. Capturing the local by reference works because this routine stays suspended until
    // the call has finished.
    co_await pack.AskServer(mDownLoad, [&](const LanguagePack::Offer& newest) { offer = newest; });
    if (!offer) co_return Fail("Err_GetLanFileFail");

    co_await pack.Update(*offer, BarFrom(0), [this](LanguagePack::Outcome outcome) {
        if (outcome == LanguagePack::Outcome::DownloadFailed) return Fail("Err_DownloadFail");
        if (outcome == LanguagePack::Outcome::UnpackFailed) return Fail("Err_GetLanFileFail");
        // Only an outcome that is neither of the two failures moves the machine on; after a
        // failure the step must stay as `Fail` left it.
        mInitSetp = InitStep::CopyAssetFile;
    });
}

Routine GameInitLoading::CheckUnZipABAsset() {
    // The next step is set first, so that the early returns below lead on to it. A later `Fail`
    // replaces it.
    mInitSetp = InitStep::DownloadTab;
    if (!ResourcesManager::UseAssetBundle)
        co_return GameLog("<color=yellow>######  资源加载方式非 QZ_ABRES，跳过此步骤    </color>");

    const int packagedVersion = PackagedServer::Load().value_or(ServerLinkData{.ClientVersion = 0}).ClientVersion;
    const Path folder = Path(ResConfig::DataPath()).parent_path();
    int baseVersion = 0;
    // Without the folder the version file is not consulted, and the archive is unpacked whatever
    // that file says. With it, an equal base skips the work: "7|9" against a packaged 7 ends here,
    // "5|9" goes on. A missing version file counts as base 0.
    if (fs::exists(folder)) {
        if (const auto text = ReadTextFile(GetCurVerFilePath())) baseVersion = AnalyzeVersionStr(*text).Base;
        if (baseVersion == packagedVersion) co_return GameLog("<color=yellow>######  基础版本一致，跳过此步骤</color>");
        GameLog("<color=yellow>######  基础版本不匹配，重新解压AB资源</color>");
    }

    // The copy lies beside the bundle folder, whose mere presence would tell the next start that it is complete.
    const Path packaged = Path(ResConfig::AppContentPath()) / kBundleArchive;
    const Path archive = folder.parent_path() / kBundleArchive;
    GameLog("<color=yellow>######  rdfile: {}   unZipPath: {} </color>", packaged.string(), folder.string());
    SetProcess(0);
    GameLog("<color=yellow>######  开始 准备复制AB zip包    </color>");
    // While this flag is up, `OnUpdate` moves the bar. It is lowered before unpacking, so that the
    // two do not both write to the bar.
    abCopyStart = true;
    co_await NextFrame{};

    GameLog("<color=yellow>######  开始 复制AB zip包    </color>");
    const Stopwatch whole;
    std::error_code ignored;
    // A start that was cut off can have left a partial archive at this path.
    fs::remove(archive, ignored);
    co_await CopyFile(packaged, archive);
    abCopyStart = false;
    GameLog("<color=yellow>######  复制AB zip包  完成 共耗时：{} 秒 </color>", whole.Elapsed());

    GameLog("<color=yellow>######  开始 解压AB zip包    </color>");
    const Stopwatch unpacking;
    co_await ReplaceFolder(archive, folder, BarFrom(copyMaxValue), [&](bool replaced) {
        // The version is saved only once the folder has been replaced, so a failed replacement is
        // tried again at the next start. The current version is the larger of the old base and the
        // packaged one: base 5 with packaged 7 gives "7|7", base 9 with packaged 7 gives "7|9".
        if (!replaced || !SaveCurVersion(packagedVersion, std::max(baseVersion, packagedVersion)))
            return Fail("Err_GetUpdateFileFail");
        GameLog("<color=yellow>######  解压AB资源 完成 耗时：{} 秒。  复制+解压总耗时: {} 秒</color>",
                unpacking.Elapsed(), whole.Elapsed());
    });

    GameLog("<color=yellow>######  开始删除zip包 </color>");
    const Stopwatch deleting;
    // The archive is removed after a failure too, as the next attempt makes a fresh copy.
    fs::remove(archive, ignored);
    GameLog("<color=yellow>######  删除zip包 完成 耗时：{} 秒</color>", deleting.Elapsed());
}

Routine GameInitLoading::CompareAssetFile() {
    // Set first, so that a return with nothing to do counts as finished. Only `Fail` changes it
    // from here on.
    mInitSetp = InitStep::InitOver;
    if (!ResourcesManager::UseAssetBundle) co_return;

    using Bundles = Calls::OnGetABList;
    std::optional<Bundles::Reply> offer;
    const auto onReply = [&](const GNetMessage& reply) {
        if (reply.Result() == 1) offer = Calls::ReplyOf<Bundles>(reply);
    };
    // Asking stops at the first reply whose result is 1. Five calls of 5000 ms can take about 25
    // seconds when nothing answers. Without a link the loop does not run, and the empty offer
    // fails the step.
    for (int call = 0; call < kAttempts && mDownLoad && !offer; ++call)
        co_await mDownLoad->Ask(Bundles{.Platform = "android"}, onReply, kCallWait);
    if (!offer) co_return Fail("Err_GetUpdateAPIFail");

    const Path folder = ResConfig::DataPath();
    const std::string host = offer->Http;
    const std::string digest = offer->ListMD5;
    // An offer that lacks the host, the path or the digest means no comparison, not an error.
    if (host.empty() || offer->ListPath->empty() || digest.empty()) co_return;
    // An equal digest means that every bundle of this list was already brought in, so neither the
    // list nor the files are examined. `Trim` takes off a line ending.
    if (EqualsIgnoreCase(digest, Trim(LinesOf(folder / kListDigest).front()))) co_return;

    // The stamp defeats caches.
    const std::string listUrl = fmt::format("{}?v={}", kList, DateTime::Now().ToString("yyyyMMddHHmmss"));
    bool fetched = false;
    for (int attempt = 0; attempt < kAttempts && !fetched; ++attempt)
        co_await DownLoadABByHttp(host, listUrl, folder / kList, digest, [&](bool stored) { fetched = stored; });
    if (!fetched) co_return Fail("Err_GetUpdateFileFail", Line::Keep);

    co_await FetchChangedBundles(host, folder / kList);
    // The digest is written last and only when all bundles came. After a broken run the old digest
    // remains, the comparison is repeated, and the files that did arrive match their MD5 and are
    // not fetched twice.
    if (!IsInitError() && !WriteTextFile(folder / kListDigest, ToUpper(digest))) Fail("Err_GetUpdateFileFail");
}

// Each line of the list is "path|digest|size".
Routine GameInitLoading::FetchChangedBundles(std::string host, std::string list) {
    constexpr float kComparingShare = 0.3f;
    constexpr int kLinesAFrame = 20;
    const std::vector<std::string> lines = LinesOf(list);
    GameLog("<color=yellow>资源对比： 总数量： {}</color>", lines.size());

    const Stopwatch comparing;
    std::vector<ListedBundle> changed;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Hashing blocks the main thread, so a frame is let through after every 20 lines; 200
        // lines give nine such pauses.
        if (i > 0 && i % kLinesAFrame == 0) co_await NextFrame{};
        SetProcess(kComparingShare * static_cast<float>(i) / static_cast<float>(lines.size()));
        // A list that ends with a line break yields an empty last line.
        if (Trim(lines[i]).empty()) continue;
        const auto parts = Split(lines[i], "|");
        const auto file = PathInside(ResConfig::DataPath(), Trim(parts[0]));
        // One malformed line, or a path that `PathInside` rejects, fails the whole comparison.
        // This pass finishes before the first download, so no bundle has been replaced by then.
        if (!file || parts.size() < 3) co_return Fail("Err_GetUpdateFileFail");
        if (FileHasMD5(*file, Trim(parts[1]))) continue;
        changed.push_back({Trim(parts[0]), *file, Trim(parts[1])});
        // The sum serves only the log line, so a size that cannot be read counts as 0 and the
        // bundle is still fetched.
        total += ParseInt(parts[2]).value_or(0);
    }
    GameLog("比对文件MD5耗时：{:.0f}ms", comparing.Elapsed() * 1000);
    LogInfo("< color = yellow > 资源对比完毕。 共有{}个文件({}b)需要更新", changed.size(), total);

    const auto onFetched = [this](bool succeeded) {
        if (!succeeded) Fail("Err_GetUpdateFileFail");
    };
    // The first failure stops the loop; bundles already stored stay in place.
    for (std::size_t i = 0; i < changed.size() && !IsInitError(); ++i) {
        BarFrom(kComparingShare)(static_cast<float>(i) / static_cast<float>(changed.size()));
        co_await DownLoadABByHttp(host, changed[i].Name, changed[i].File, changed[i].MD5, onFetched);
    }
}

Routine GameInitLoading::DownLoadABByHttp(std::string host, std::string urlpath, Path locpath, std::string md5,
                                          OnOutcome callback) {
    constexpr std::size_t kFewestBytes = 33;
    const auto accepts = [&](ByteView body) {
        // The size limit holds even when the MD5 matches: 32 bytes are refused, 33 pass. It
        // applies to the list as well as to the bundles, so neither may be shorter.
        if (body.size() < kFewestBytes || !HasMD5(body, md5)) return false;
        GameLog("下载文件成功：{}", body.size());
        return true;
    };
    // A failed transfer and a refused body both reach the callback as false. The lambdas refer to
    // this routine's parameters, which live in its frame until the download ends.
    co_await DownloadFile({.Url = host + urlpath, .To = locpath, .Accepts = accepts},
                          [&](DownloadOutcome outcome) { callback(outcome == DownloadOutcome::Stored); });
}

}  // namespace QZ::Game
