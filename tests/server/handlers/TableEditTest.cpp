// The table editor against the table-edit service: its login and what the login is good for, the refusals, and a row
// added, saved, reverted and deleted, which the running games hear of.
#include <cstdlib>

#include "editor/EditorSDBTab.h"
#include "platform/device/Credentials.h"
#include "protocol/Developer.h"
#include "server/state/Editors.h"
#include "tables/store/OnTableChgNotify.h"
#include "tables/store/Sqlite.h"
#include "tests/server/PlayerServer.h"
#include "tests/support/TestTables.h"

namespace QZ::Server {
namespace {

using Tools::EditorSDBTab;
using Tools::TableEditorCache;
using Tools::TableSvrEditClient;
namespace Calls = Game::Calls;

// The server reads this from its setting and the clients digest passwords with it. Both sides must
// hold the same value, as the client built with another salt further down shows when its new
// editor is refused.
constexpr char kSalt[] = "ember-salt-16chr";
constexpr char kItems[] = "itemtab.qzd";

// A server with two editors of different rights and one cache that the clients of a test share.
// The tests log in through LoggedIn and put a model over the client with Items.
class TableEdit : public PlayerServer {
protected:
    TableEdit() {
        // The 1 overwrites a value that the environment already has. The destructor takes the
        // setting out again, because the environment outlives the fixture and would reach later
        // tests of the process.
        setenv(Calls::kEditorSaltSetting, kSalt, 1);
        // The last number is the editor's level. Level 3 lets keeper save, delete and add editors
        // up to level 3, while level 1 lets reader load tables but change nothing.
        Command("editor keeper secret-1 3");
        Command("editor reader secret-2 1");
    }
    ~TableEdit() override { unsetenv(Calls::kEditorSaltSetting); }

    // A client that has logged in, or tried to.
    std::shared_ptr<TableSvrEditClient> LoggedIn(const std::string& user, const std::string& pass, int port = 0,
                                                 std::string salt = kSalt) {
        auto client = TableSvrEditClient::Make(mCache, std::move(salt));
        // Port 0 stands for the fixture's own server. AwaitLogin also comes back when the login
        // was refused or nobody answered, so a caller has to ask IsLoginOK before it relies on the
        // client.
        client->ReLogin("127.0.0.1", port ? port : mServer.Port(), user, pass);
        client->AwaitLogin();
        return client;
    }

    // The model of the item table, with the columns that the test's tables declare.
    EditorSDBTab Items(const std::shared_ptr<TableSvrEditClient>& client) {
        Game::UixTabVersionData record;
        record.FileName = kItems;
        Game::GameBaseTable* table = Game::Tables().FindByFileName(kItems);
        // The table belongs to Game::Tables(), so the deleter does nothing. With the default one,
        // dropping the last copy of the record would free a table that the process still uses.
        record.mLoadedSqliteDB = std::shared_ptr<Game::GameBaseTable>(table, [](Game::GameBaseTable*) {});
        return EditorSDBTab(record, client);
    }

    std::shared_ptr<TableEditorCache> mCache = std::make_shared<TableEditorCache>();
};

TEST_F(TableEdit, ALoginIsGoodOnlyOnTheLinkAndTheAddressThatAcceptedIt) {
    const auto refused = LoggedIn("keeper", "wrong");
    // The status tells the link and the login apart: the link is up, the login failed for a wrong
    // account or password.
    EXPECT_EQ(refused->EditorShowInfo(), "连接成功 登录失败:错误的账号密码");
    EXPECT_EQ(refused->EditorShowColor(), TableSvrEditClient::kRed);
    EXPECT_FALSE(refused->IsLoginOK());
    // A call without a login is refused by the service, whatever the client holds.
    EXPECT_FALSE(refused->GetAllTabKeys(kItems));

    const auto client = LoggedIn("keeper", "secret-1");
    ASSERT_TRUE(client->IsLoginOK());
    EXPECT_FALSE(client->LoginFastPass().empty());
    EXPECT_EQ(client->EditorShowColor(), TableSvrEditClient::kAccepted);
    EXPECT_THAT(client->EditorShowInfo(), testing::HasSubstr("账号:keeper"));
    EXPECT_TRUE(client->GetAllTabKeys(kItems));
    client->CheckSave();
    const int accepting = mServer.Port();
    // What CheckSave leaves behind is split: the port and the user stand in the cache, the
    // password in the platform's credentials under a key made of address, port and user.
    EXPECT_EQ(mCache->LastPort, accepting);
    EXPECT_EQ(mCache->LastUser, "keeper");
    EXPECT_EQ(platform::Credentials::Get(TableEditorCache::PasswordKey("127.0.0.1", accepting, "keeper")), "secret-1");

    // Port 0 or no address changes nothing.
    EXPECT_FALSE(client->Connect("", accepting));
    EXPECT_FALSE(client->Connect("127.0.0.1", 0));
    EXPECT_TRUE(client->IsLoginOK());

    // Another server: the login, its pass and the kept address stay behind.
    TestServer other;
    // Connect drops the login at once, before the new link is up, so the three checks below need
    // no wait.
    ASSERT_TRUE(client->Connect("127.0.0.1", other.Port()));
    EXPECT_FALSE(client->IsLoginOK());
    EXPECT_TRUE(client->LoginUser().empty());
    EXPECT_TRUE(client->LoginFastPass().empty());
    // The link comes up later than Connect returns. Without this wait the next call could fail for
    // want of a link and would prove nothing about the missing pass.
    Eventually([&] { return client->IsConnected(); });
    // Its calls carry no pass there, and are refused.
    EXPECT_FALSE(client->GetAllTabKeys(kItems));
    // This client no longer has a login, so CheckSave keeps nothing: the cache still names the
    // first port and no password is stored for the second.
    client->CheckSave();
    EXPECT_EQ(mCache->LastPort, accepting);
    EXPECT_TRUE(platform::Credentials::Get(TableEditorCache::PasswordKey("127.0.0.1", other.Port(), "keeper")).empty());
}

TEST_F(TableEdit, AServerThatDoesNotAnswerLeavesTheStatusConnectingAndSendsNoLogin) {
    std::optional<TestServer> gone;
    // A server is started for its port number and destroyed again, which leaves a port where
    // nobody listens. The status then stays at "connecting" and AwaitLogin still returns.
    gone.emplace();
    const int port = gone->Port();
    gone.reset();
    const auto client = LoggedIn("keeper", "secret-1", port);
    EXPECT_EQ(client->EditorShowInfo(), "连接中");
    EXPECT_FALSE(client->IsLoginOK());
}

TEST_F(TableEdit, ARowIsAddedSavedRevertedAndDeletedAndTheRunningGamesHearOfTheSave) {
    const int uid = MakeRole("晨星");
    TestClient& game = LogIn(uid);
    const auto client = LoggedIn("keeper", "secret-1");
    EditorSDBTab items = Items(client);
    items.CheckLoadSKeyListFromSvr();
    // The key list is filled by the load above. The assertion also guards begin() in the next
    // line, which may not be dereferenced on an empty list.
    ASSERT_FALSE(items.FastNameDic.empty());
    const std::string copied = items.FastNameDic.begin()->first;
    EXPECT_FALSE(items.CheckHasKey("测试_新药_甲"));

    // The new row starts with the cells of an existing item. Adding changes the model and its tree
    // but sends no save; that waits for OnEditorApply.
    EditorSDBTab::DBVO* row = items.AddNewData("测试_新药_甲", items.GetDBVO(copied));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(items.RootTreeNode->GetNodeByFullPath("测试_新药_甲"), nullptr);
    const int nameColumn = static_cast<int>(Game::TABItem::ShowName);
    row->DBList[static_cast<std::size_t>(nameColumn)] = std::string("新药");
    // Drops the pushes that came before, so that the single change counted below belongs to the
    // save.
    game.TakePushes();
    ASSERT_TRUE(row->OnEditorApply());
    const std::vector<Message> heard = Named(Settle(game), "OnTableChgNotify");
    ASSERT_EQ(heard.size(), 1u);
    const auto change = heard.front().Get<Game::OnTableChgNotify>("ChgDB");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->SKey, "测试_新药_甲");
    // The tables of the running process already answer with the new name, without being loaded
    // again.
    EXPECT_EQ(Game::TableDef::GetTableString(Game::TableDef::ITEM, Key("测试_新药_甲"), Game::TABItem::ShowName),
              "新药");

    // Another model reads the saved row back from the file.
    EditorSDBTab again = Items(client);
    again.CheckLoadSKeyListFromSvr();
    EditorSDBTab::DBVO* read = again.GetDBVO("测试_新药_甲");
    ASSERT_NE(read, nullptr);
    // DBOldList holds the row as the service has it and DBList the one being edited. Reverting
    // makes the second equal to the first, so the unsaved name is gone.
    EXPECT_EQ(std::get<std::string>(read->DBOldList[static_cast<std::size_t>(nameColumn)]), "新药");
    read->DBList[static_cast<std::size_t>(nameColumn)] = std::string("别的");
    read->OnEditorRevert();
    EXPECT_EQ(read->DBList, read->DBOldList);

    ASSERT_TRUE(again.DeleteDB("测试_新药_甲"));
    EXPECT_FALSE(again.CheckHasKey("测试_新药_甲"));
    EXPECT_EQ(again.RootTreeNode->GetNodeByFullPath("测试_新药_甲"), nullptr);
    // The client asks the service directly, past the model. Its refusal shows that DeleteDB
    // removed the row there and not just in the model.
    EXPECT_FALSE(client->DeleteData(kItems, "测试_新药_甲"));
    EditorSDBTab after = Items(client);
    after.CheckLoadSKeyListFromSvr();
    EXPECT_FALSE(after.CheckHasKey("测试_新药_甲"));
    EXPECT_TRUE(after.CheckHasKey(copied));
}

TEST_F(TableEdit, TheServiceRefusesWhatTheLoginMayNotAndNamesThatLeaveTheirFolder) {
    const auto reader = LoggedIn("reader", "secret-2");
    ASSERT_TRUE(reader->IsLoginOK());
    // Each name breaks one rule: a way up, a folder, a leading dot, and a plain name that no table
    // has.
    for (const char* name : {"../server.db", "tab/itemtab.qzd", ".itemtab.qzd", "nosuchtab.qzd"})
        EXPECT_FALSE(reader->GetAllTabKeys(name)) << name;
    const std::optional<platform::Bytes> bytes = reader->LoadDBFileBytes(kItems);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(Game::OpensAsDatabase(*bytes));
    // A reader saves nothing.
    const Game::TabRow row = *reader->GetDataByIKey(kItems, Key(*reader->GetAllTabKeys(kItems)->begin()));
    // The cells were just read from the service and are good, so it is the reader's level that is
    // refused here.
    EXPECT_FALSE(reader->SaveData(kItems, "测试_新药_乙", &row));
    EXPECT_FALSE(reader->SaveLevelExp(1, 10));
    EXPECT_FALSE(reader->AddGMUser("other", "pass", 1, "check"));

    const auto keeper = LoggedIn("keeper", "secret-1");
    // A row whose cells the service cannot store as they are.
    Game::TabRow empty(row.size());
    EXPECT_FALSE(keeper->SaveData(kItems, "测试_新药_乙", &empty));
    EXPECT_FALSE(keeper->GetAllTabKeys(kItems)->empty());

    // The level table by its own calls.
    ASSERT_TRUE(keeper->SaveLevelExp(3, 777));
    const auto levels = keeper->LoadAllLevelExp();
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->Get<int>(3), 777);

    // Editors are added with the digest that the shared salt makes, and only by a keeper up to its own level.
    EXPECT_FALSE(keeper->AddGMUser("writer", "pass-3", 2, ""));
    EXPECT_FALSE(LoggedIn("keeper", "secret-1", 0, "another-salt-16c")->AddGMUser("writer", "pass-3", 2, "c"));
    EXPECT_FALSE(keeper->AddGMUser("writer", "pass-3", 4, "check"));
    ASSERT_TRUE(keeper->AddGMUser("writer", "pass-3", 2, "check"));
    EXPECT_FALSE(keeper->AddGMUser("writer", "pass-3", 2, "check"));
    EXPECT_TRUE(LoggedIn("writer", "pass-3")->IsLoginOK());
}

// A service that answers "OnTabGet" with more cells than a row holds.
TEST(TableEditClient, ARowHoldsAtMostNinetyNineCellsAndOnlyThoseThatTheAnswerNames) {
    UseBodyKeySetting();
    // The handler shares this message and copies it for each reply, so assigning to it changes
    // what the next OnTabGet answers.
    const auto answer = std::make_shared<Message>();
    TestServer scripted([answer](LocalServer& server) {
        server.On(TableSvrEditClient::kRoute, "OnEditorLogin",
                  [](Call&) { return Ok(Calls::OnEditorLogin::Reply{.FastPass = "pass"}); });
        server.On(TableSvrEditClient::kRoute, "OnTabGet", [answer](Call&) { return *answer; });
    });
    const auto client = TableSvrEditClient::Make(std::make_shared<TableEditorCache>(), kSalt);
    client->ReLogin("127.0.0.1", scripted.Port(), "keeper", "secret");
    client->AwaitLogin();
    ASSERT_TRUE(client->IsLoginOK());

    // Four cells for two answers: 0 and 2 lie inside a row of three, 120 and -1 outside of any
    // row.
    QZBase::MemoryStreamIntDic cells;
    cells.Set(0, 5);
    cells.Set(2, std::string("two"));
    cells.Set(120, 1);
    cells.Set(-1, 1);
    *answer = Ok(Calls::OnTabGet::Reply{.Count = 120, .Dic = cells});
    // A count of 120 is cut to 99 cells, and the cells at 120 and -1 are dropped instead of being
    // written outside the row.
    EXPECT_EQ(client->GetDataByIKey(kItems, 5)->size(), 99u);
    *answer = Ok(Calls::OnTabGet::Reply{.Count = 3, .Dic = cells});
    const Game::TabRow three = *client->GetDataByIKey(kItems, 5);
    // With a count of 3, cell 1 is not named by the answer and stays a default cell, between the
    // number 5 and the text.
    EXPECT_EQ(three, (Game::TabRow{5, Game::TabCell(), std::string("two")}));
    // The scripted answer is still a good row, so it is the client itself that turns key 0 away.
    EXPECT_FALSE(client->GetDataByIKey(kItems, 0));
    *answer = Fail(11);
    EXPECT_FALSE(client->GetDataByIKey(kItems, 5));
}

// The model over a service that answers each call as the test says and keeps what it was sent.
TEST(EditorModel, KeepsOneRowAKeyAFolderWhileLongerKeysNeedItAndSendsEnumerationsAsNumbers) {
    UseBodyKeySetting();
    // The last save request that reached the service, empty until there is one. This is how the
    // test tells a save refused in the model from one that was sent.
    const auto saved = std::make_shared<std::optional<Message>>();
    TestServer scripted([saved](LocalServer& server) {
        server.On(TableSvrEditClient::kRoute, "OnEditorLogin",
                  [](Call&) { return Ok(Calls::OnEditorLogin::Reply{.FastPass = "pass"}); });
        server.On(TableSvrEditClient::kRoute, "OnGetAllSkey", [](Call&) {
            return Ok(Calls::OnGetAllSkey::Reply{.SKeys = std::vector<std::string>{"a", "a_b", "a", "c_d"}});
        });
        server.On(TableSvrEditClient::kRoute, "OnTabSave", [saved](Call& call) {
            *saved = call.Request;
            return Ok();
        });
        server.On(TableSvrEditClient::kRoute, "OnTabDel", [](Call&) { return Ok(); });
    });
    const auto client = TableSvrEditClient::Make(std::make_shared<TableEditorCache>(), kSalt);
    client->ReLogin("127.0.0.1", scripted.Port(), "keeper", "secret");
    client->AwaitLogin();
    TestTables tables;
    tables.Load();
    Game::UixTabVersionData record;
    record.FileName = kItems;
    record.mLoadedSqliteDB =
        std::shared_ptr<Game::GameBaseTable>(Game::Tables().FindByFileName(kItems), [](Game::GameBaseTable*) {});
    EditorSDBTab model(record, client);
    model.CheckLoadSKeyListFromSvr();
    // Four keys come from the service but "a" comes twice, which leaves three. In the tree the
    // underscore parts the folders, so "a" is a row and also the folder of "a_b".
    EXPECT_EQ(model.FastNameDic.size(), 3u);
    EXPECT_EQ(model.RootTreeNode->GetNodeByFullPath("a")->ChildCount(), 1);
    // A reload keeps every key once.
    model.ReLoadAllSKeyFromSvr(true);
    EXPECT_EQ(model.FastNameDic.size(), 3u);

    EditorSDBTab::DBVO* first = model.AddNewData("c_d");
    // Adding a key that is there already gives a new row object, here filled from the first, but
    // no second node: "c" keeps its one child.
    EditorSDBTab::DBVO* second = model.AddNewData("c_d", first);
    EXPECT_NE(first, second);
    EXPECT_EQ(model.RootTreeNode->GetNodeByFullPath("c")->ChildCount(), 1);
    // No column is declared at -1, so the shown name falls back to the word for field and the
    // number.
    EXPECT_EQ(second->FieldShowName(-1), "字段_-1");

    Tools::EditorRow one{5};
    // Refused before anything is sent, as the still empty request shows.
    EXPECT_FALSE(model.SaveDBToFile(5, &one));
    EXPECT_FALSE(saved->has_value());
    // An enumeration cell carries a number and the name shown for it. Applying sends the plain 3,
    // and the old row then holds 3 as well, without the name.
    second->DBList[2] = Tools::EnumCell{.Value = 3, .Name = "蓝色"};
    ASSERT_TRUE(second->OnEditorApply());
    ASSERT_TRUE(saved->has_value());
    EXPECT_EQ((**saved).Get<QZBase::MemoryStreamIntDic>("Dic").Get<int>(2), 3);
    EXPECT_EQ(second->DBOldList[2], Tools::EditorCell(3));

    // Deleting "a" keeps its node, the folder of "a_b".
    ASSERT_TRUE(model.DeleteDB("a"));
    EXPECT_FALSE(model.CheckHasKey("a"));
    EXPECT_NE(model.RootTreeNode->GetNodeByFullPath("a"), nullptr);
    ASSERT_TRUE(model.DeleteDB("a_b"));
    EXPECT_EQ(model.RootTreeNode->GetNodeByFullPath("a_b"), nullptr);
}

}  // namespace
}  // namespace QZ::Server
