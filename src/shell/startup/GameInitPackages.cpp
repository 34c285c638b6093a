// The version file, and the update packages that a version result lists.
#include "app/device/DeviceManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "shell/startup/GameInitLoading.h"
#include "shell/startup/ZipFile.h"
#include "tables/codecs/FeatureCodecs.h"

namespace QZ::Game {
namespace {

namespace fs = std::filesystem;

// The version file, the downloaded packages and their unpacked contents all lie under this one
// root, as "ver", "download" and "update".
Path InStorage(std::string_view name) { return Path(DeviceManager::Ins().GetInternalStoragePath()) / name; }

}  // namespace

Path GameInitLoading::GetCurVerFilePath() { return InStorage("ver"); }

// "3|17" gives base 3 and current 17. Text without a separator gives -1 for both, while "x|17"
// loses only the base. Parts after the second are ignored.
GameInitLoading::Versions GameInitLoading::AnalyzeVersionStr(std::string_view text) {
    const auto parts = Split(text, "|");
    if (parts.size() < 2) return {};
    return {ParseInt(parts[0]).value_or(-1), ParseInt(parts[1]).value_or(-1)};
}

bool GameInitLoading::SaveCurVersion(int baseversion, int curversion) {
    const std::string text = fmt::format("{}|{}", baseversion, curversion);
    GameLog("<color=yellow>保存版本信息 Version:{}</color>", text);
    return WriteTextFile(GetCurVerFilePath(), text);
}

Routine GameInitLoading::CheckDownloadUpdatePKG() {
    if (!mClnVer) co_return Fail("Err_GetVersionFail");
    mInitSetp = InitStep::DownloadUpdatePkg;
    const std::vector<ClnVersionVO> packages = mClnVer->GetAllPkgList();
    LogInfo("更新包数量：{}:Ver={}", packages.size(), mClnVer->CurVersion);
    // Packages are handled one at a time in list order, and the first failure ends the run. The
    // version is saved only after the whole list, so a failed run leaves the old version in the
    // file.
    for (const ClnVersionVO& package : packages) {
        co_await TryDownloadUploadPackage(package);
        if (IsInitError()) co_return;
    }
    if (!SaveCurVersion(mClnVersion, mClnVer->CurVersion)) co_return Fail("Err_GetUpdateFileFail");
    mInitSetp = InitStep::DownloadTab;
}

Routine GameInitLoading::TryDownloadUploadPackage(ClnVersionVO vo) {
    // The kind is read before `vo` is moved from. A package of any other kind is passed over
    // without a failure.
    const auto kind = static_cast<PKGKind>(vo.Kind);
    if (kind == PKGKind::ServerDown) TryDownloadPackageFromDownsvr();
    if (kind == PKGKind::HTTP) co_await TryDownloadPackageFromHttp(std::move(vo));
}

// The download server has no call for packages, and the version must not be saved as if one had come.
void GameInitLoading::TryDownloadPackageFromDownsvr() {
    // When the link is down, `RequireDownLink` has already failed the step; when it is up, this
    // line does. The step fails either way.
    if (RequireDownLink()) Fail("Err_DownloadFail");
}

Routine GameInitLoading::TryDownloadPackageFromHttp(ClnVersionVO vo) {
    const Path folder = InStorage("download");
    const auto file = PathInside(folder, vo.Name);
    // The marker is a file beside the package that says it was unpacked: "a.zip" has "a_ok_zip".
    // Only its presence counts.
    const auto marker = PathInside(folder, ReplaceAll(vo.Name, ".", "_ok_"));
    if (!file || !marker) co_return Fail("Err_DownloadFail");
    std::error_code ignored;
    if (fs::create_directories(folder, ignored)) GameLog("Create Directory:{}", folder.string());
    LogInfo("DownLoadFile:{}", file->string());
    LogInfo("UnZipOKFile:{}", marker->string());

    // For a missing file `file_size` returns the largest `uintmax_t` instead of throwing, and
    // `cmp_equal` compares by value, so a signed -1 would not match it. The size is tested first,
    // which spares hashing a file that is plainly incomplete.
    if (std::cmp_equal(fs::file_size(*file, ignored), vo.Size) && FileHasMD5(*file, vo.DM5)) {
        GameLog("MD5匹配 不需要重新下载 更新包:{}", vo.Name);
    } else {
        // The marker goes first. If the game stops between the two removals, no old marker is left
        // to vouch for a package still to be downloaded.
        fs::remove(*marker, ignored);
        fs::remove(*file, ignored);
        co_await AsyncDownLoadFromHttp(vo, *file);
    }
    // A valid package without its marker comes from a run that ended before unpacking was done, so
    // it is unpacked again without a download.
    if (!IsInitError() && !fs::exists(*marker)) co_await UnZipPackage(vo.Name, *file, *marker);
}

Routine GameInitLoading::AsyncDownLoadFromHttp(ClnVersionVO vo, Path file) {
    // The two strings are joined as they stand, so `HttpHost` must bring its own trailing slash.
    const std::string url = mClnVer->HttpHost + vo.Name;
    GameLog("下载：{} --->> {}", url, file.string());
    const auto onDone = [&](DownloadOutcome outcome) {
        if (outcome == DownloadOutcome::Failed) {
            GameLog("下载更新包文件失败：{}", vo.Name);
            Fail("Err_DownloadFail");
        } else if (outcome == DownloadOutcome::Refused) {
            GameLog("下载的更新包文件MD5不匹配：{}", vo.Name);
            Fail("Err_DownloadMD5Fail");
            // `Refused` means that the body arrived but its MD5 did not match; the name is added
            // on its own line to tell which package it was.
            mInitErrorMsg += "\r\n" + vo.Name;
        }
    };
    co_await DownloadFile({.Url = url,
                           .To = file,
                           .Accepts = [&](ByteView body) { return HasMD5(body, vo.DM5); },
                           .Attempts = 1,
                           .Progress = BarFrom(0)},
                          onDone);
}

Routine GameInitLoading::UnZipPackage(std::string name, Path file, Path marker) {
    // The limit counts frames, not time: 3600 frames are 60 seconds at 60 frames a second and 120
    // seconds at 30.
    constexpr int kFrames = 3600;
    const UnZipJob job(file, InStorage("update"));
    for (int frame = 0; frame < kFrames && !job.IsDone(); ++frame) {
        co_await NextFrame{};
        SetLoadingText(fmt::format("Unzip package {:.2f}%", job.Progress() * 100));
        SetProcess(job.Progress());
    }
    // The marker is written last, and failing to write it fails the step, since the next run would
    // otherwise take the package for one not yet unpacked.
    if (!job.Succeeded() || !WriteTextFile(marker, "")) co_return Fail("Err_GetUpdateFileFail");
    GameLog("UnZipDir Over :{}", name);
}

void GameInitLoading::DeleteCacheUpdateFile() {
    // A folder that does not exist is no failure here. The markers go with the packages, so each
    // package would be fetched and unpacked anew.
    std::error_code ignored;
    fs::remove_all(InStorage("download"), ignored);
    fs::remove_all(InStorage("update"), ignored);
}

}  // namespace QZ::Game
