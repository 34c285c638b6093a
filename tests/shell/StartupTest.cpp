// Start-up as a whole, against the real local server.
#include "tests/support/StartupTest.h"

#include <gmock/gmock.h>

#include "app/device/DeviceManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/log/QZLog.h"
#include "network/calls/NetManager.h"
#include "platform/device/HostBridge.h"
#include "platform/device/Preferences.h"
#include "platform/device/Storage.h"
#include "platform/media/VideoPlayer.h"
#include "platform/packing/Zip.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "shell/GameStart.h"
#include "shell/device/DeviceInteract.h"
#include "shell/startup/GameInitLoading.h"
#include "shell/startup/PackagedServer.h"
#include "shell/startup/ZipFile.h"
#include "tests/support/CapturedLog.h"
#include "ui/text/QZHyperLinkText.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The entry's name is taken as it stands, so a test can also make an archive whose entry points
// out of its folder.
std::string ZipOf(const std::string& name, std::string_view content) {
    return std::string(AsText(MakeZip({{name, ToBytes(content)}})));
}

class Startup : public StartupTest {
protected:
    std::string Stored(const std::string& name) const { return ReadTextFile(mStorage / name).value_or("(missing)"); }

    using Times = std::map<std::string, fs::file_time_type>;
    // Covers the files in subfolders and, of those at the top, only "ver". The keys are relative
    // paths, such as "tab/itemtab.qzd".
    Times WriteTimes() const {
        Times times;
        for (const auto& file : fs::recursive_directory_iterator(mStorage.Path())) {
            const std::string name = file.path().lexically_relative(mStorage.Path());
            if (file.is_regular_file() && (Contains(name, "/") || name == "ver")) times[name] = file.last_write_time();
        }
        return times;
    }
    // Gives files that are new or have another write time; a deleted one does not show. The names
    // come out sorted, as the map holds them, so ElementsAre can list them in order.
    std::vector<std::string> WrittenSince(const Times& before) const {
        std::vector<std::string> names;
        for (const auto& [name, time] : WriteTimes()) {
            if (!before.contains(name) || before.at(name) != time) names.push_back(name);
        }
        return names;
    }
};

TEST_F(Startup, FillsAnEmptyStorageOnceAndThenFetchesOnlyWhatChanged) {
    mServer->Command("tips on");
    ASSERT_EQ(Start(), "");
    EXPECT_TRUE(API().AllInitOver());
    EXPECT_TRUE(API().NetMgr->IsConnected());
    EXPECT_TRUE(fs::exists(mStorage / "lan/landir_lan_cn/lan.csv"));
    // Both numbers are the packaged version as long as no update package has been applied.
    EXPECT_EQ(Stored("ver"), fmt::format("{0}|{0}", PackagedServer::Load()->ClientVersion));
    RunSeconds(1);
    EXPECT_THAT(mServer->Output(), testing::Contains("tip: 连接登录服务器:True"));

    const Times first = WriteTimes();
    RunSteps();
    EXPECT_THAT(WrittenSince(first), IsEmpty());

    for (const std::string way : {"off", "on"}) {
        mServer->Command("http-tables " + way);
        // The text differs in each round, or the second would find the table already up to date.
        const std::string changed = TableFile("changed, with HTTP " + way);
        Publish("tab/itemtab.qzd", changed);
        RunSteps();
        // Both rounds compare with the first start, so another file written in either of them
        // would show.
        EXPECT_THAT(WrittenSince(first), ElementsAre("tab/itemtab.qzd"));
        EXPECT_EQ(Stored("tab/itemtab.qzd"), changed);
    }
}

TEST_F(Startup, OffersARetryWhileTheServerIsDownAndOnlyTheStoreWhenTheClientIsTooOld) {
    // Kept because the client goes on asking at this port, where the second server has to appear.
    const int port = mServer->Port();
    mServer.reset();
    EXPECT_EQ(Start(), "服务器维护中或请检查网络状态");
    Expect("尝试连接中心服务器_4");
    Expect("公告");

    StartServer(port);
    mServer->Command("version 1001");
    Tap("\"重试\"");
    RunSeconds(3);
    Expect("好消息，可免费更新新版本了！");
    // Without a cancel button there is no way past the new version.
    EXPECT_FALSE(Loading().Object().FindDescendant("Cancel")->IsActive());

    mServer->Command("version 1002");
    EXPECT_EQ(Start(), "");
}

TEST_F(Startup, ABadLanguagePackLeavesTheOldOneInPlace) {
    // A complete start puts the good pack in place that the bad ones must leave alone.
    RunSteps();
    const Times before = WriteTimes();
    const std::string good = ZipOf("lan.csv", "new");
    // The bad ones are no archive at all, one that lacks its last 9 bytes and so has a broken end
    // record, and one whose entry climbs out of its folder.
    for (const std::string& bad :
         {std::string("no archive"), good.substr(0, good.size() - 9), ZipOf("../../out", "x")}) {
        Publish("lan/lan_cn.zip", bad);
        EXPECT_EQ(Start(), "初始化语言包失败");
        EXPECT_EQ(WriteTimes(), before);
    }
    // Two steps up from lan/landir_lan_cn is the storage folder itself, where the entry would have
    // landed.
    EXPECT_FALSE(fs::exists(mStorage / "out"));

    // A good pack is taken after the refusals, so they leave nothing behind that blocks it.
    Publish("lan/lan_cn.zip", good);
    RunSteps();
    EXPECT_EQ(Stored("lan/landir_lan_cn/lan.csv"), "new");
    EXPECT_EQ(Stored("lan/lan_cn.zip"), good);
}

TEST_F(Startup, AFileThatIsNotWhatWasListedIsNotStored) {
    RunSteps();
    const std::string table = Stored("tab/suittab.qzd");
    for (const std::string way : {"off", "on"}) {
        mServer->Command("http-tables " + way);
        Publish("tab/suittab.qzd", "as listed");
        // Only launched, not run to its end, so that the file can be exchanged between the listing
        // and the fetch.
        Launch();
        // Tables are fetched one after the other, in the order of their names, and each takes a frame at least. With
        // every table before this one to fetch again, the first has arrived long before this one is asked for.
        for (const auto& entry : fs::directory_iterator(mStorage / "tab")) {
            if (entry.path().filename() < "suittab.qzd") fs::remove(entry.path());
        }
        ASSERT_TRUE(RunUntil([&] { return fs::exists(mStorage / "tab/activitytab.qzd"); }, 30));
        // Nine characters, as many as "as listed", so the size still agrees and only the content
        // gives the exchange away.
        Publish("tab/suittab.qzd", "same size");
        ASSERT_TRUE(RunUntil(HasEnded, 30));
        EXPECT_EQ(Loading().InitErrorMsg(), "获取表数据失败");
        EXPECT_EQ(Stored("tab/suittab.qzd"), table);
    }
}

// A table that the list names rightly but that does not open would be played with as empty, at every start.
TEST_F(Startup, ATableThatDoesNotOpenIsNeverStoredAndAStoredOneIsFetchedAgain) {
    RunSteps();
    const std::string table = Stored("tab/suittab.qzd");
    // As long as the real table. The server lists what is published, so size and digest will both
    // agree, and only opening the file shows the damage.
    const std::string damaged = std::string(table.size(), 'x');
    for (const std::string way : {"off", "on"}) {
        mServer->Command("http-tables " + way);
        Publish("tab/suittab.qzd", damaged);
        EXPECT_EQ(Start(), "获取表数据失败") << way;
        EXPECT_EQ(Stored("tab/suittab.qzd"), table) << way;
        Expect("重试");
    }

    // As an older game stored it: it is fetched again, and refused again.
    ASSERT_TRUE(WriteTextFile(mStorage / "tab/suittab.qzd", damaged));
    // The stored file matches the listing in full, so a comparison of digests alone would keep it
    // and the start would succeed.
    EXPECT_EQ(Start(), "获取表数据失败");
    // Once the server has it whole, the retry mends it.
    Publish("tab/suittab.qzd", table);
    Tap("\"重试\"");
    // Lets the retry begin first, since HasEnded could still speak of the start that failed.
    RunFrames(2);
    ASSERT_TRUE(RunUntil(HasEnded, 90));
    EXPECT_EQ(Stored("tab/suittab.qzd"), table);
    // The loading object is gone after a success, so it is asked for its error only if it still
    // exists.
    EXPECT_FALSE(GameInitLoading::Ins() && Loading().IsInitError());
}

TEST_F(Startup, SucceedsAfterStartsThatWereCutOffAtAnyPoint) {
    Publish("lan/lan_cn.zip", ZipOf("lan.csv", "new"));
    // The cuts fall at 20, 23, 26 and so on up to 89 frames, 24 in all, and each start works on
    // the storage that the one before it left.
    for (int frames = 20; frames < 90; frames += 3) {
        Launch();
        RunFrames(frames);
    }
    // As a kill in the middle of unpacking leaves it.
    ASSERT_TRUE(WriteTextFile(mStorage / "ab.new/half", "") && WriteTextFile(mStorage / "ver", "1|1"));
    EXPECT_EQ(Start(), "");
    EXPECT_EQ(Stored("lan/landir_lan_cn/lan.csv"), "new");
    // What the broken unpacking left in ab.new must not be carried into ab.
    EXPECT_FALSE(fs::exists(mStorage / "ab/half"));
}

TEST_F(Startup, UpdatePackagesAreUnpackedOnceAndADamagedOneKeepsTheVersion) {
    const int base = PackagedServer::Load()->ClientVersion;
    Publish("update/data.pack.zip", ZipOf("a/b.txt", "hello"));
    RunSteps();
    Finish(Loading().CheckDownloadUpdatePKG());
    EXPECT_EQ(Stored("update/a/b.txt"), "hello");
    // An empty file marks a package as done. Its name is the package's with "_ok_" for each dot:
    // data.pack.zip becomes data_ok_pack_ok_zip.
    EXPECT_EQ(Stored("download/data_ok_pack_ok_zip"), "");
    // The first number stays at the packaged version, while the second goes up by one with the
    // package.
    EXPECT_EQ(Stored("ver"), fmt::format("{}|{}", base, base + 1));

    const Times before = WriteTimes();
    Publish("update/later.zip", "no archive");
    RunSteps();
    Finish(Loading().CheckDownloadUpdatePKG());
    EXPECT_TRUE(Loading().IsInitError());
    // The damaged package was downloaded, but "ver" is not among the files written, so the version
    // stands where it was.
    EXPECT_THAT(WrittenSince(before), ElementsAre("download/later.zip"));

    GameInitLoading::DeleteCacheUpdateFile();
    EXPECT_FALSE(fs::exists(mStorage / "update"));
}

TEST_F(Startup, AFolderTooFullForAnUpdateIsToldThoughASmallFileStillFitsAndTheRetryGoesOnceThereIsRoom) {
    Publish("update/data.pack.zip", ZipOf("a/b.txt", "hello"));
    RunSteps();
    // The package's file runs out of room while the small probe still fits, as in a folder that is nearly full.
    fs::create_directories(mStorage / "update/a");
    // On Linux /dev/full refuses each write for lack of space. A file is unpacked under its name
    // with ".partial" first, so the link sends just this write there while the rest of the folder
    // works.
    fs::create_symlink("/dev/full", mStorage / "update/a/b.txt.partial");
    Finish(Loading().CheckDownloadUpdatePKG());
    EXPECT_EQ(Loading().InitErrorMsg(), "游戏无法写入数据文件夹：它可能是只读的或已满。请让它可写或腾出空间后重试");
    // The final name appears only once the whole file is written.
    EXPECT_FALSE(fs::exists(mStorage / "update/a/b.txt"));

    // The failed write left no partial file behind, and there is room again.
    RunSteps();
    Finish(Loading().CheckDownloadUpdatePKG());
    EXPECT_FALSE(Loading().IsInitError());
    EXPECT_EQ(Stored("update/a/b.txt"), "hello");
}

TEST_F(Startup, TheComparisonFetchesListedBundlesAndRefusesAPathThatLeavesTheFolder) {
    const std::string bundle(40, 'b');
    Publish("ab/sound/new.uix3d", bundle);
    RunSteps();
    const Times before = WriteTimes();
    Finish(Loading().CompareAssetFile());
    // The list and the version file of the bundles are stored along with the one bundle that was
    // new.
    EXPECT_THAT(WrittenSince(before), ElementsAre("ab/res.txt", "ab/sound/new.uix3d", "ab/ver.txt"));

    // A line break in its name makes the server list "../ver".
    Publish("ab/\n../ver", bundle);
    Finish(Loading().CompareAssetFile());
    EXPECT_EQ(Loading().InitErrorMsg(), "更新文件失败");
    // Taken from ab, "../ver" is the client's own version file, which the bundle would have
    // overwritten.
    EXPECT_NE(Stored("ver"), bundle);
}

TEST_F(Startup, AStorageThatCannotBeWrittenIsToldAndARetrySucceedsOnceItCan) {
    ASSERT_EQ(Start(), "");
    const Times stored = WriteTimes();
    // A file in the folder's place refuses every write, as a folder that is read-only or full does.
    const Path folder = mStorage.Path();
    // A name beside the folder, so that it can be moved away and back by renaming alone.
    const Path away = folder.string() + ".away";
    fs::rename(folder, away);
    ASSERT_TRUE(WriteTextFile(folder, ""));
    const std::string message = "游戏无法写入数据文件夹：它可能是只读的或已满。请让它可写或腾出空间后重试";
    EXPECT_EQ(Start(), message);
    Expect(message);
    // This retry comes while the storage is still blocked and has to end with the same message,
    // not hang or pass.
    Tap("\"重试\"");
    ASSERT_TRUE(RunUntil(HasEnded, 30));
    EXPECT_EQ(Loading().InitErrorMsg(), message);

    // The file has to go before the folder can take its name back.
    fs::remove(folder);
    fs::rename(away, folder);
    Tap("\"重试\"");
    ASSERT_TRUE(RunUntil(HasEnded, 90));
    EXPECT_FALSE(GameInitLoading::Ins());
    // The files from the first start are all still good, so the successful retry fetches nothing
    // again.
    EXPECT_THAT(WrittenSince(stored), IsEmpty());
}

TEST_F(Startup, AReturnTestsTheLinkOnceAndClosesADeadOne) {
    ASSERT_EQ(Start(), "");
    GlobalAPI::NetStep = GameNetStep::WithLogin;
    // The test reads its results from the log, so logging has to be on.
    LogManager::Ins().SetLogOpen(true);
    // Plays one absence of `away` seconds and gives what was logged during it. The log is captured
    // anew for each call, so a line from an earlier return cannot satisfy a later check.
    const auto comeBack = [&](float away) {
        const CapturedLog log;
        API().MainObj.As<GameStart>()->OnGameFocus(false);
        RunSeconds(away);
        API().MainObj.As<GameStart>()->OnGamePause(false);
        API().MainObj.As<GameStart>()->OnGameFocus(true);
        RunSeconds(1);
        return log.Text();
    };
    EXPECT_THAT(comeBack(1), testing::AllOf(HasSubstr("正在测试网络连接"), HasSubstr("还活着 WithLogin")));
    mServer->Kill();
    // A short absence tries to resume where the player was; a long one starts again from the login.
    EXPECT_THAT(comeBack(1), HasSubstr("当前链接已经无效"));
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::ConnectNetView));
    // 200 seconds count as a long absence, where the 1 second above was a short one.
    EXPECT_THAT(comeBack(200), HasSubstr("当前链接已经无效"));
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::LoginView));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::ConnectNetView));
}

TEST_F(Startup, AnOpenAgreementPageHoldsTheLoginBackAndAgreeingIsRemembered) {
    Launch();
    int agreed = 0;
    Loading().OpenPrivacyPolicyBox([&] { ++agreed; });
    RunSeconds(0.5f);
    const auto policy = Loading().Object().GetAllInChildren<QZHyperLinkText>().at(0);
    // The link is only a stretch of the text with no object to tap by name, so the middle of its
    // first box is turned into a screen position.
    TapAt(LocalToScreen(policy->Object(), policy->Links().at(0).BoxList.at(0).Center()));
    RunSeconds(15);
    // A start would have had time to end in these 15 seconds; only the open page keeps it back.
    ASSERT_FALSE(HasEnded());
    Expect("不会发送到别处");
    Tap("WebBox/Close");
    // Closing the page is not yet agreeing.
    EXPECT_FALSE(GameStart::GetPlayerAgreeState());
    Tap("\"同意\"");
    EXPECT_EQ(agreed, 1);
    // Agreement is stored as 0, so the default of -1 is what tells it from nothing stored.
    EXPECT_EQ(Preferences::GetInt("PlayerAgreeState", -1), 0);
    EXPECT_TRUE(GameStart::GetPlayerAgreeState());
    // One second is enough, because the other steps went on behind the page.
    EXPECT_TRUE(RunUntil(HasEnded, 1));
}

class StartObject : public GameTest {
protected:
    void SetUp() override { StartGame(); }
    // Keeps what is sent with each notification of this name, so a test can check both how often
    // it came and what it carried.
    void Hear(std::string_view event) {
        API().NotifyMgr->Reg(event, [this](const NotifyParams& params) { mHeard.push_back(params); });
    }

    std::vector<NotifyParams> mHeard;
};

TEST_F(StartObject, TheFilmEndsByItselfOrByATap) {
    Hear(NotifyKeys::OnLoginViewShowLoginPanel);
    API().MainObj.As<GameStart>()->PlayMp4(API().UICamera->Object().Add<VideoPlayer>());
    RunSeconds(1);
    Tap("ClickToSkipMp4");
    // Long enough for the film to reach its own end, had the tap not stopped it, so a second
    // notification would be counted.
    RunSeconds(8);
    EXPECT_EQ(mHeard.size(), 1);

    API().MainObj.As<GameStart>()->PlayMp4(API().UICamera->Object().Add<VideoPlayer>());
    // Untouched this time, the film ends by itself within 5.5 seconds, which brings the count to 2
    // and removes the player.
    RunSeconds(5.5f);
    EXPECT_EQ(mHeard.size(), 2);
    EXPECT_FALSE(API().UICamera->Object().Get<VideoPlayer>());
}

TEST_F(StartObject, AnOutsideLoginIsPassedOnWithoutBeingLogged) {
    SceneObject::Create(DeviceInteract::kObjectName)->Add<DeviceInteract>();
    Hear(NotifyKeys::OnThirdPlatformLoginResoult);
    LogManager::Ins().SetLogOpen(true);
    const CapturedLog log;
    // The first answer has no bar and the second no number before it, so only the third is passed
    // on, without its "0|".
    for (const char* answer : {"no bar", "x|y", "0|secret"})
        HostBridge::Post(DeviceInteract::kObjectName, "SDKLogin_QQ_Response", answer);
    // What is posted is handed over in a later frame, not within Post.
    RunFrames();
    ASSERT_EQ(mHeard.size(), 1);
    EXPECT_EQ(mHeard[0].GetParams<std::string>("Resoult"), "secret");
    EXPECT_THAT(log.Text(), Not(HasSubstr("secret")));
}

TEST_F(StartObject, OnlyLogsOfMoreThanTwoMebibytesAreDeleted) {
    const TempFolder logs;
    const Path usual = std::exchange(QZLog::LogFileRoot, logs.Path());
    // 2 << 20 is 2,097,152 bytes: a log of just that size stays, and one byte more is too many.
    ASSERT_TRUE(WriteFile(logs / "full", Bytes(2 << 20)) && WriteFile(logs / "over", Bytes((2 << 20) + 1)));
    GameStart::CheckDeleteLogFiles();
    // The root is shared by the whole program, so it is put back before the checks.
    QZLog::LogFileRoot = usual;
    EXPECT_TRUE(fs::exists(logs / "full"));
    EXPECT_FALSE(fs::exists(logs / "over"));
}

TEST(PostTo, KeepsTheFormOutOfTheLog) {
    const CapturedLog log;
    // The request gets no answer, so the result is empty; what is logged about the failure has to
    // leave the form out too.
    EXPECT_EQ(GlobalAPI::PostTo("http://127.0.0.1:1/pay", {{"token", "secret"}}), "");
    EXPECT_THAT(log.Text(), testing::AllOf(HasSubstr("Post URL"), Not(HasSubstr("secret"))));
}

TEST(ZipFile, PacksAFolderAndUnpacksOneEntry) {
    const TempFolder folder;
    ASSERT_TRUE(WriteTextFile(folder / "in/a.txt", "a") && WriteTextFile(folder / "in/deeper/b.txt", "b"));
    ZipFile::CreateZipFile(folder / "in", folder / "out/all.zip");
    // The entry is written to exactly the path given, whatever its own name is.
    EXPECT_TRUE(ZipFile::UnZipAFileInZip(folder / "out/all.zip", "a.txt", folder / "new/a"));
    EXPECT_EQ(ReadTextFile(folder / "new/a"), "a");
    // Entries are stored with forward slashes, and a name with a backslash is not converted, so it
    // finds nothing.
    EXPECT_FALSE(ZipFile::UnZipAFileInZip(folder / "out/all.zip", "deeper\\b.txt", folder / "new/b"));
    // Given the top folder, it also reaches the archive in the folder "out" below it.
    ZipFile::DeleteAllZipFileUnder(folder.Path());
    EXPECT_FALSE(fs::exists(folder / "out/all.zip"));
}

}  // namespace
}  // namespace QZ::Game
