#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

class Referrals : public PlayerServer {};

TEST_F(Referrals, ACodeIsBoundOnceAndRewardsItsOwnerForEachPlayer) {
    const int owner = MakeRole("晨星");
    const int guest = MakeRole("暮云");
    TestClient& own = LogIn(owner);
    TestClient& other = LogIn(guest);

    const auto ownCode = [&] { return own.CellCall("OnGetSrc").Find<Game::SrcStateDB>("SSDB")->Src; };
    EXPECT_EQ(ownCode(), "");
    const std::string code = own.CellCall("OnApplySrc").Find<Game::SrcStateDB>("SSDB")->Src;
    EXPECT_EQ(code.size(), 8u);
    EXPECT_EQ(own.CellCall("OnApplySrc").Find<Game::SrcStateDB>("SSDB")->Src, code);
    EXPECT_EQ(ownCode(), code);

    EXPECT_EQ(own.CellCall("OnBindSrc", {{"Src", code}}).Get<int>("ErrNo"), 10013);
    EXPECT_EQ(other.CellCall("OnBindSrc", {{"Src", "NOSUCHCO"}}).Get<int>("ErrNo"), 10015);
    EXPECT_EQ(own.CellCall("OnGetSrcShareAward", {{"ACount", 1}}).Get<int>("ErrNo"), 10012);
    EXPECT_EQ(other.CellCall("OnBindSrc", {{"Src", code}}).Get<std::string>("BindSrc"), code);
    EXPECT_EQ(other.CellCall("OnBindSrc", {{"Src", code}}).Get<int>("ErrNo"), 10012);
    EXPECT_EQ(other.CellCall("OnGetSrc").Get<std::string>("BindSrc"), code);

    const Message claimed = own.CellCall("OnGetSrcShareAward", {{"ACount", 1}});
    EXPECT_EQ(claimed.Find<Game::SrcStateDB>("SSDB")->UseCount, 1);
    EXPECT_EQ(Saved(owner).Diamond, 50);
    EXPECT_EQ(own.CellCall("OnGetSrcShareAward", {{"ACount", 1}}).Get<int>("ErrNo"), 10013);
    EXPECT_EQ(Saved(guest).Diamond, 0);
}

}  // namespace
}  // namespace QZ::Server
