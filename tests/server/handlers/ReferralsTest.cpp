/*
 * Walks a referral code through its life between two roles: the owner applies for it, a guest
 * binds it, and the owner claims a reward for the guest. The order matters, since the same calls
 * are refused before the binding and again after the claim.
 */
#include "protocol/Shops.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

class Referrals : public PlayerServer {};

TEST_F(Referrals, ACodeIsBoundOnceAndRewardsItsOwnerForEachPlayer) {
    const int owner = MakeRole("晨星");
    const int guest = MakeRole("暮云");
    TestClient& own = LogIn(owner);
    TestClient& other = LogIn(guest);

    using namespace Game::Calls;
    const auto ownCode = [&] { return ReplyOf<OnGetSrc>(own.CellCall(OnGetSrc{})).SSDB->value().Src; };
    const auto apply = [&] { return ReplyOf<OnApplySrc>(own.CellCall(OnApplySrc{.A = "A"})).SSDB->value().Src; };
    EXPECT_EQ(ownCode(), "");
    const std::string code = apply();
    EXPECT_EQ(code.size(), 8u);
    // Applying again returns the code already held and makes no new one.
    EXPECT_EQ(apply(), code);
    EXPECT_EQ(ownCode(), code);

    // A role cannot bind its own code, and an unknown code is refused with a different number.
    EXPECT_EQ(own.CellCall(OnBindSrc{.Src = code}).Get<int>("ErrNo"), 10013);
    EXPECT_EQ(other.CellCall(OnBindSrc{.Src = "NOSUCHCO"}).Get<int>("ErrNo"), 10015);
    // Refused because nobody has bound the code yet; the same call pays once the guest has.
    EXPECT_EQ(own.CellCall(OnGetSrcShareAward{.ACount = 1}).Get<int>("ErrNo"), 10012);
    EXPECT_EQ(ReplyOf<OnBindSrc>(other.CellCall(OnBindSrc{.Src = code})).BindSrc, code);
    EXPECT_EQ(other.CellCall(OnBindSrc{.Src = code}).Get<int>("ErrNo"), 10012);
    EXPECT_EQ(ReplyOf<OnGetSrc>(other.CellCall(OnGetSrc{})).BindSrc, code);
    // A player who has entered none is sent none.
    EXPECT_FALSE(ReplyOf<OnGetSrc>(own.CellCall(OnGetSrc{})).BindSrc);

    const auto claimed = ReplyOf<OnGetSrcShareAward>(own.CellCall(OnGetSrcShareAward{.ACount = 1}));
    EXPECT_EQ(claimed.SSDB->value().UseCount, 1);
    EXPECT_EQ(Saved(owner).Diamond, 50);
    EXPECT_EQ(own.CellCall(OnGetSrcShareAward{.ACount = 1}).Get<int>("ErrNo"), 10013);
    // The 50 diamonds go to the owner alone.
    EXPECT_EQ(Saved(guest).Diamond, 0);
}

}  // namespace
}  // namespace QZ::Server
