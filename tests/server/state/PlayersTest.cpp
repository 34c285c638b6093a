/*
 * Runs the server program as a process of its own and talks to it by text commands, to see that
 * acknowledged gifts outlast a kill and that refused ones say why. The fixture first makes an
 * account and a role through a LocalServer on the same folder, and the tests then name that role
 * by its id.
 */
#include <gmock/gmock.h>

#include "server/core/LocalServer.h"
#include "server/process/ServerProcess.h"
#include "server/state/Accounts.h"
#include "server/state/Roles.h"
#include "tests/support/TempFolder.h"

namespace QZ::Server {
namespace {

using testing::HasSubstr;

// The program with the packaged tables, and a role made beforehand, as the role login will make them.
class Program : public testing::Test {
protected:
    // The LocalServer lives only as long as this body, so it has let go of the folder before a
    // test starts a process there.
    Program() {
        LocalServer server(mFolder.Path(), 0);
        const Account account = server.State<Accounts>().Create("13800000001", "password");
        mUID = server.State<Roles>().Create(account.Id, "1", "晨星", 1).UID;
    }

    TempFolder mFolder;
    int mUID = 0;
};

TEST_F(Program, KeepsWhatItAcknowledgedThroughAKill) {
    {
        ServerProcess server(mFolder.Path());
        EXPECT_TRUE(server.Command(fmt::format("grant {} gold 300", mUID)).Succeeded);
        EXPECT_TRUE(server.Command(fmt::format("grant {} item 福袋_金币 2", mUID)).Succeeded);
        EXPECT_TRUE(server.Command(fmt::format("grant {} equip 装备_旅人_长剑", mUID)).Succeeded);
        // From here on only what has reached the folder counts: the second process has nothing
        // else to answer from.
        server.Kill();
    }
    ServerProcess server(mFolder.Path());
    const std::string role = server.Command(fmt::format("role {}", mUID)).Text;
    EXPECT_THAT(role, HasSubstr("晨星, class 1, level 1"));
    EXPECT_THAT(role, HasSubstr("gold 300, diamonds 0"));
    EXPECT_THAT(role, HasSubstr("item bag 0: 福袋_金币 x2"));
    EXPECT_THAT(role, HasSubstr("equipment bag 0: 装备_旅人_长剑"));
}

TEST_F(Program, ExplainsAGiftThatItCannotGive) {
    ServerProcess server(mFolder.Path());
    const struct {
        std::string Line;
        std::string Error;
    } cases[] = {{fmt::format("grant {} item 没有这种东西", mUID), "there is no item"},
                 {fmt::format("grant {} gold -5", mUID), "usage: grant"},
                 {fmt::format("grant {} fame 5", mUID), "usage: grant"},
                 {"grant 99 gold 5", "there is no role 99"},
                 {"role 99", "there is no role 99"}};
    for (const auto& [line, error] : cases) {
        const ServerProcess::Answer answer = server.Command(line);
        EXPECT_FALSE(answer.Succeeded) << line;
        EXPECT_THAT(answer.Text, HasSubstr(error)) << line;
    }
    // The refused "gold -5" left the balance as it was when the role was made.
    EXPECT_THAT(server.Command(fmt::format("role {}", mUID)).Text, HasSubstr("gold 0"));
}

}  // namespace
}  // namespace QZ::Server
