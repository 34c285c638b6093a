// Start-up against servers that answer as the local server never would.
#include <gmock/gmock.h>

#include "network/calls/NetManager.h"
#include "platform/base/Crypto.h"
#include "platform/device/Storage.h"
#include "protocol/Startup.h"
#include "server/core/DeclaredCalls.h"
#include "shell/startup/GameInitLoading.h"
#include "shell/startup/PackagedServer.h"
#include "tables/codecs/FeatureCodecs.h"
#include "tests/support/StartupTest.h"
#include "tests/support/TestServer.h"

namespace QZ::Game {
namespace {

namespace fs = std::filesystem;
using Server::Call;
using Server::LocalServer;
using Server::Message;
using Server::Ok;

// The scripted server gives each call the reply stored under its name and counts it. The
// constructor stores a full set of replies, and a test then replaces the ones it is about.
class StartupReplies : public StartupTest {
protected:
    StartupReplies() {
        PackagedServer::UseCenter(fmt::format("127.0.0.1:{}", mScripted.Port()));
        const Bytes pack = ReadFile(PackagedContentFolder() / "lan/lan_cn.zip").value();
        GameSvrGroupInfo itself;
        // The group leads back to the scripted server itself, so the download and login
        // connections both end here.
        itself.Dic.Set(0, GameSvrInfo{.IP = LocalServer::kAddress, .Port = mScripted.Port()});
        Answer(MSGCFG::GAMESERVER_DOWN, Ok(Calls::OnGetSvr::Reply{.SvrGroup = itself}));
        Answer(MSGCFG::SVR_LOGIN, Ok(Calls::OnGetSvr::Reply{.SvrGroup = itself}));
        Answer("OnClnVer", Ok(Calls::OnClnVer::Reply{.CVer = ClnVersion()}));
        // The digest is that of the packaged pack, so there is nothing newer to fetch and the
        // address goes unused.
        Answer("OnGetLanPack", Ok(Calls::OnGetLanPack::Reply{.MD5 = ToUpper(Md5Hex(pack)), .Http = "never fetched"}));
        Answer("OnGetTable", Ok(Calls::OnGetTable::Reply{.Data = ToBytes(mTable)}));
        ListTable("Tab_new.qzd");
    }

    const std::string mTable = TableFile("a table");

    // `name` is a function, or the group that "OnGetSvr" is asked for.
    void Answer(const std::string& name, const Message& reply) {
        // The test touches both maps only inside With, as the server's handlers use them too.
        mScripted.With([&](LocalServer&) { mReplies[name] = reply; });
    }
    int CallsOf(const std::string& name) {
        // A name that was not called yet counts as 0, since the lookup adds it.
        return mScripted.With([&](LocalServer&) { return mCalls[name]; });
    }
    void ListTable(const std::string& key, const std::string& http = "") {
        GameDownTabList list;
        // Size and digest come from mTable, so the listing agrees with what OnGetTable sends,
        // whatever the key.
        list.AddFile({key, static_cast<int>(mTable.size()), ToUpper(Md5Hex(AsBytes(mTable)))});
        Answer("OnGetTabList", Ok(Calls::OnGetTabList::Reply{.Data = list, .Http = http}));
    }

private:
    void Install(LocalServer& server) {
        const auto reply = [this](Call& call) {
            ++mCalls[call.Function];
            return mReplies.at(call.Function);
        };
        // One function serves two groups here, so it is counted and answered by the group asked
        // for, not by its own name.
        Server::On<Calls::OnGetSvr>(server, [this](const Calls::OnGetSvr& request) {
            ++mCalls[request.SvrGroup];
            return mReplies.at(request.SvrGroup);
        });
        Server::On<Calls::OnClnVer>(server, reply);
        Server::On<Calls::OnGetLanPack>(server, reply);
        Server::On<Calls::OnGetTabList>(server, reply);
        Server::On<Calls::OnGetTable>(server, reply);
    }

    std::map<std::string, Message> mReplies;
    std::map<std::string, int> mCalls;
    // Declared last, so that the maps exist before a handler can run and outlive the server that
    // uses them.
    TestServer mScripted{[this](LocalServer& server) { Install(server); }};
};

TEST_F(StartupReplies, NoLoginServerAndNoVersionResultDoNotStopIt) {
    // The scripted list names only the new table, so the others have to be in place already.
    fs::copy(PackagedContentFolder() / "tab", mStorage / "tab");
    Answer(MSGCFG::SVR_LOGIN, Ok());
    Answer("OnClnVer", Ok());
    EXPECT_EQ(Start(), "");
    EXPECT_EQ(CallsOf(MSGCFG::SVR_LOGIN), 10);
    EXPECT_EQ(CallsOf("OnClnVer"), 5);
    EXPECT_FALSE(API().NetMgr->IsConnected());
    EXPECT_EQ(ReadTextFile(mStorage / "tab/new.qzd"), mTable);
}

TEST_F(StartupReplies, AnEmptyAnswerIsAskedForAgainAndThenNamedInTheError) {
    // An empty answer stays in force for the cases after it, so the order runs backwards: with
    // OnGetTable still empty, an empty OnGetTabList stops the start sooner and gives its own
    // error. The other way round, the first case would hide the rest.
    const std::tuple<std::string, int, std::string> lastStepFirst[] = {
        {"OnGetTable", 5, "获取表数据失败"},
        {"OnGetTabList", 5, "获取表列表失败"},
        {"OnGetLanPack", 5, "初始化语言包失败"},
        {MSGCFG::GAMESERVER_DOWN, 10, "无法连接下载服务"},
    };
    for (const auto& [name, calls, error] : lastStepFirst) {
        // The starts of earlier cases have asked for this too, so only the difference belongs to
        // this one.
        const int before = CallsOf(name);
        Answer(name, Ok());
        EXPECT_EQ(Start(), error);
        EXPECT_EQ(CallsOf(name) - before, calls) << name;
    }
}

TEST_F(StartupReplies, ATableIsNeitherStoredOutsideItsFolderNorReplacedByAnErrorPage) {
    const Path outside = mStorage / "outside";
    // Taking "Tab_" out of the last one joins its dots.
    for (const std::string& key : {std::string("../outside"), outside.string(), std::string(".Tab_./outside")}) {
        ListTable(key);
        EXPECT_EQ(Start(), "获取表数据失败");
        EXPECT_FALSE(fs::exists(outside)) << key;
    }

    ASSERT_TRUE(WriteTextFile(mStorage / "tab/new.qzd", "old"));
    // With an address in the list the table is fetched over HTTP, from a place where the site has
    // no such file.
    ListTable("Tab_new.qzd", mServer->Site() + "/");
    EXPECT_EQ(Start(), "获取表数据失败");
    EXPECT_EQ(ReadTextFile(mStorage / "tab/new.qzd"), "old");
}

TEST_F(StartupReplies, APackageThatDoesNotArriveLeavesTheVersionAlone) {
    Publish("update/a.zip", "not as listed");
    const std::pair<ClnVersionVO, std::string> cases[] = {
        {{.Kind = static_cast<int>(PKGKind::ServerDown), .Name = "a.zip"}, "下载更新包失败"},
        {{.Name = "../ver"}, "下载更新包失败"},
        {{.Name = "absent.zip"}, "下载更新包失败"},
        {{.Name = "a.zip", .DM5 = "00"}, "更新包MD5错误\r\na.zip"},
    };
    for (const auto& [package, error] : cases) {
        // No client version can be above the largest int, so the package cannot pass for one
        // already applied.
        ClnVersion version{.CurVersion = std::numeric_limits<int>::max(), .HttpHost = mServer->Site() + "/update/"};
        version.SetUpdatePkgList({package});
        Answer("OnClnVer", Ok(Calls::OnClnVer::Reply{.CVer = version}));
        RunSteps();
        // Read after RunSteps, so that the comparison covers the package check alone.
        const auto stored = ReadTextFile(mStorage / "ver");
        Finish(Loading().CheckDownloadUpdatePKG());
        EXPECT_EQ(Loading().InitErrorMsg(), error);
        EXPECT_EQ(ReadTextFile(mStorage / "ver"), stored) << package.Name;
    }
    // Not even a.zip, which did arrive but with another digest than the listed "00", is left
    // behind.
    EXPECT_TRUE(fs::is_empty(mStorage / "download"));
}

}  // namespace
}  // namespace QZ::Game
