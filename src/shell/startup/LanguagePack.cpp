/*
 * Brings one language's pack up to date in the storage. The constructor derives the paths from the
 * language, AskServer obtains an offer, and Update compares the offer's digest with the stored
 * archive to decide between doing nothing, unpacking and downloading. Results come back through
 * handlers. The object holds nothing but constant paths, so progress between runs is judged from
 * the files alone.
 */
#include "shell/startup/LanguagePack.h"

#include "app/resources/ResConfig.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/MD5Tools.h"
#include "shell/startup/GameInitDownLoad.h"

namespace QZ::Game {

namespace fs = std::filesystem;

// For a translate file named "en" the archive is en.zip and the folder landir_en. Packaged and
// Stored are built from FileName, which must therefore stay declared before them in the class.
LanguagePack::LanguagePack(Language language)
    : FileName(Lan::GetTranslatefile(language) + ".zip"),
      Packaged(ResConfig::AppContentPath() + "lan/" + FileName),
      Stored(Lan::LanPath() + "/" + FileName),
      Unpacked(Lan::LanPath() + "/landir_" + Lan::GetTranslatefile(language)) {}

Routine LanguagePack::AskServer(std::shared_ptr<GameInitDownLoad> link,
                                std::function<void(const Offer&)> offered) const {
    GameLog("<color=yellow>######  开始请求服务器 语言包信息    </color>");
    Offer offer;
    const auto onReply = [&offer](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        const auto read = Calls::ReplyOf<Calls::OnGetLanPack>(reply);
        offer = {ToLower(read.MD5.Value), read.Http, read.Size};
    };
    // An empty URL marks the lack of an offer, so a successful reply without one is asked for
    // again as well.
    for (int call = 0; call < Download::kUsualAttempts && offer.Url.empty(); ++call)
        co_await link->Ask(Calls::OnGetLanPack{.Lan = FileName}, onReply, 5000);
    if (offer.Url.empty()) co_return;

    GameLog("成功获取了语言包信息：{}  MD5={} LocMD5={}", offer.Url, offer.MD5,
            FileMD5::CalcFileMD5(Stored).value_or("null"));
    offered(offer);
}

// Calls done once on whichever path it takes. Progress covers the unpacking, not the download.
Routine LanguagePack::Update(Offer offer, OnProgress progress, std::function<void(Outcome)> done) const {
    // A missing archive counts as outdated. A matching archive whose folder is gone is unpacked
    // again without a download.
    const bool isCurrent = FileHasMD5(Stored, offer.MD5);
    if (isCurrent && fs::exists(Unpacked)) co_return done(Outcome::Ready);

    // A new pack takes the stored one's place last, so that until then every start sees that there is work to do.
    const Path archive = isCurrent ? Stored : Path(Stored.string() + ".new");
    bool succeeded = true;
    if (!isCurrent) {
        GameLog("<color=yellow>######  本地没有语言包或md5不匹配  开始下载服务器的语言包    </color>");
        const Stopwatch downloading;
        const auto announce = [&](int) {
            GameLog("<color=yellow>下载：{} --->> {}</color>", offer.Url, Stored.string());
            GameLog("<color=yellow>######  开始下载语言包</color>");
        };
        co_await DownloadFile({.Url = offer.Url,
                               .To = archive,
                               .Accepts = [&](ByteView body) { return HasMD5(body, offer.MD5); },
                               .BeforeAttempt = announce},
                              [&](DownloadOutcome outcome) { succeeded = outcome == DownloadOutcome::Stored; });
        if (!succeeded) co_return done(Outcome::DownloadFailed);
        GameLog("<color=yellow>######  语言包下载完毕   共耗时：{}  秒。</color>", downloading.Elapsed());
    }

    GameLog("<color=yellow>###### 开始解压语言包    </color>");
    const Stopwatch unpacking;
    co_await ReplaceFolder(archive, Unpacked, std::move(progress), [&](bool replaced) { succeeded = replaced; });
    std::error_code ignored;
    if (!succeeded) {
        // Removes just a fresh download. A current archive stays, so that the next try can unpack
        // it without fetching it.
        if (!isCurrent) fs::remove(archive, ignored);
        co_return done(Outcome::UnpackFailed);
    }
    // For a current archive both paths are the same, and the rename changes nothing. For a new
    // one, its digest matches at Stored only from here on, after the folder is in place.
    fs::rename(archive, Stored, ignored);
    GameLog("<color=yellow>######  语言包解压完毕   共耗时：{}  秒。</color>", unpacking.Elapsed());
    done(Outcome::Ready);
}

}  // namespace QZ::Game
