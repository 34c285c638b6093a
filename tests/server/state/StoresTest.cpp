/*
 * Checks the stores of accounts and roles, and the database below them, on a real server folder.
 * Each test opens a LocalServer on a folder of its own and reaches the stores through State. Where
 * the files themselves or a restart matter, an inner scope closes the first server before the test
 * goes on.
 */
#include <gmock/gmock.h>

#include "server/core/Database.h"
#include "server/core/LocalServer.h"
#include "server/state/Accounts.h"
#include "server/state/Roles.h"
#include "tests/support/TempFolder.h"

namespace QZ::Server {
namespace {

using testing::ElementsAre;
using testing::Field;

TEST(Accounts, KeepOnlyASaltedDigestOfThePassword) {
    TempFolder folder;
    {
        LocalServer server(folder.Path(), 0);
        Accounts& accounts = server.State<Accounts>();
        const Account first = accounts.Create("13800000001", "secret-one");
        accounts.Create("13800000002", "secret-one");
        EXPECT_TRUE(accounts.HasPassword(first.Id, "secret-one"));
        EXPECT_FALSE(accounts.HasPassword(first.Id, "secret-on"));
        // An id that belongs to no account is answered with false, like a wrong password.
        EXPECT_FALSE(accounts.HasPassword(first.Id + 100, "secret-one"));

        accounts.SetPassword(first.Id, "secret-two");
        EXPECT_FALSE(accounts.HasPassword(first.Id, "secret-one"));
        EXPECT_TRUE(accounts.HasPassword(first.Id, "secret-two"));

        // The same password under two accounts gives two different digests.
        Game::SqlStatement digests = server.State<Database>().Prepare("SELECT DISTINCT digest FROM accounts");
        int count = 0;
        while (digests.Read()) ++count;
        EXPECT_EQ(count, 2);
    }
    const platform::Bytes file = platform::ReadFile(folder.Path() / "server.db").value();
    // Both passwords begin with "secret", so one search covers the replaced one as well as the
    // current one.
    EXPECT_EQ(std::string(platform::AsText(file)).find("secret"), std::string::npos);
}

TEST(Roles, LiveInTheirAccountAndSurviveARestart) {
    TempFolder folder;
    int uid = 0;
    {
        LocalServer server(folder.Path(), 0);
        const Account account = server.State<Accounts>().Create("a", "p");
        Roles& roles = server.State<Roles>();
        uid = roles.Create(account.Id, "1", "晨星", 2).UID;
        EXPECT_EQ(uid, 10001);
        EXPECT_TRUE(roles.IsNickTaken("晨星"));
        // The nickname is refused although the second argument differs, and the refusal comes from
        // the database as an SqlError.
        EXPECT_THROW(roles.Create(account.Id, "2", "晨星", 1), Game::SqlError);
    }
    LocalServer server(folder.Path(), 0);
    Roles& roles = server.State<Roles>();
    ASSERT_TRUE(roles.Find(uid));
    EXPECT_EQ(roles.Find(uid)->Kind, 2);
    roles.Rename(uid, "暮云");
    EXPECT_THAT(roles.OfAccount(roles.Find(uid)->Account), ElementsAre(Field(&Role::Nick, "暮云")));

    // A deleted account takes its roles along, and their ids are not given again.
    server.State<Accounts>().Delete(roles.Find(uid)->Account);
    EXPECT_FALSE(roles.Find(uid));
    const Account other = server.State<Accounts>().Create("b", "p");
    // The refused Create above used up no id and the deleted role's is skipped, so after 10001
    // comes 10002. The nickname is free again since the renaming.
    EXPECT_EQ(roles.Create(other.Id, "1", "晨星", 1).UID, uid + 1);
}

TEST(Database, UndoesAUnitOfWorkThatFails) {
    TempFolder folder;
    LocalServer server(folder.Path(), 0);
    // Fetched here so that the failing command is not the store's first use.
    server.State<Accounts>();
    server.Command("make NAME", "", [&server](Arguments& arguments) {
        // The account is written before the missing word is noticed, so for "make a" only undoing
        // the work can remove it.
        server.State<Accounts>().Create(arguments.Word(), "p");
        if (arguments.AtEnd()) throw CommandError("no second word");
        return "";
    });
    EXPECT_THAT(server.RunCommand("make a"), testing::StartsWith("error: "));
    // A handler that returns an empty text is answered with "ok".
    EXPECT_EQ(server.RunCommand("make b x"), "ok");
    EXPECT_FALSE(server.State<Accounts>().Find("a"));
    EXPECT_TRUE(server.State<Accounts>().Find("b"));
}

}  // namespace
}  // namespace QZ::Server
