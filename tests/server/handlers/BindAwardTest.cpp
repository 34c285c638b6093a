/*
 * Checks against a running server that a role gets the 100 diamonds for binding an account once,
 * and not before the binding. One client logs in, claims too early, binds, claims and claims
 * again, with the state and the saved diamonds read in between.
 */
#include "protocol/Account.h"
#include "protocol/Login.h"
#include "server/core/DeclaredCalls.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;

class BindAward : public PlayerServer {
protected:
    BindAward() { Parameter("绑定账号奖励钻石数量", "INT", "100"); }
    static int State(TestClient& client) {
        return Calls::ReplyOf<Calls::OnCheckBindAccAward>(client.CellCall(Calls::OnCheckBindAccAward{})).State;
    }
};

TEST_F(BindAward, GoesOnceToTheRoleOfABoundAccount) {
    const int uid = MakeRole("晨星");
    TestClient client(mServer.Port());
    ASSERT_EQ(Result(client.Call(Calls::OnUserLogin{.Acc = "account of 晨星", .Pass = "password", .LoginType = 1})), 1);
    ASSERT_EQ(Result(client.Call("TEST", "Login", {{"UID", uid}})), 1);
    client.UID = uid;
    client.GCUKey = "key of " + std::to_string(uid);

    // An unbound account is refused with 10011 and a second claim with 10012, so the two refusals
    // stay distinguishable.
    EXPECT_EQ(client.CellCall(Calls::OnGetBindAccAward{}).Get<int>("ErrNo"), 10011);
    ASSERT_EQ(Result(client.CellCall(Calls::OnUserBindAcc{.Type = 0, .Acc = "morning1", .Pass = "abc123"})), 1);
    EXPECT_EQ(State(client), 0);
    EXPECT_EQ(Result(client.CellCall(Calls::OnGetBindAccAward{})), 1);
    EXPECT_EQ(Saved(uid).Diamond, 100);
    EXPECT_EQ(State(client), 1);
    EXPECT_EQ(client.CellCall(Calls::OnGetBindAccAward{}).Get<int>("ErrNo"), 10012);
    EXPECT_EQ(Saved(uid).Diamond, 100);
}

}  // namespace
}  // namespace QZ::Server
