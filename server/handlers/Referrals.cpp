// Referral codes: a role's own, the one that it has entered, and the reward for the players that it has brought.
#include "protocol/Shops.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/ReferralCodes.h"
#include "server/state/Rewards.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The same number means different refusals in different calls: 10012 is "bound already" in
// OnBindSrc but "not reached" in OnGetSrcShareAward, and 10013 is the role's own code in the one
// and a claimed reward in the other. Change each name for its own call only.
constexpr int kDiamondsPerReferral = 50;
constexpr int kBoundAlready = 10012;
constexpr int kOwnCode = 10013;
constexpr int kUnknownCode = 10015;
constexpr int kNotReached = 10012;
constexpr int kClaimed = 10013;

// BindSrc is filled only when the role has entered a code, so a reply for an unbound role leaves
// it at its default.
Message OnGetSrc(const Calls::OnGetSrc&, Player& player) {
    Calls::OnGetSrc::Reply reply{.SSDB = player->Referral};
    if (!player->BoundReferral.empty()) reply.BindSrc = player->BoundReferral;
    return Ok(reply);
}

Message OnApplySrc(const Calls::OnApplySrc&, Call& call, Player& player) {
    // A code is created once; asking again returns the one already held.
    if (player->Referral.Src.empty()) player->Referral.Src = call.Server.State<ReferralCodes>().Create(player.UID());
    return Ok(Calls::OnApplySrc::Reply{.SSDB = player->Referral});
}

Message OnBindSrc(const Calls::OnBindSrc& request, Call& call, Player& player) {
    // All the refusals come before the first write, so a refused code changes neither role. A role
    // can bind one code only.
    Require(player->BoundReferral.empty(), kBoundAlready);
    const std::string code = request.Src;
    const std::optional<int> owner = call.Server.State<ReferralCodes>().Owner(code);
    Require(owner.has_value(), kUnknownCode);
    Require(*owner != player.UID(), kOwnCode);
    player->BoundReferral = code;

    // The referrer's record is opened apart from the caller's and needs its own Save. The own-code
    // check above guarantees that the two are different roles.
    Player referrer(call.Server, *owner);
    ++referrer->Referral.UseCount;
    ++referrer->Referral.TotalCount;
    referrer.Save();
    return Ok(Calls::OnBindSrc::Reply{.BindSrc = code});
}

// For the players referred up to `ACount` whose reward has not been claimed.
Message OnGetSrcShareAward(const Calls::OnGetSrcShareAward& request, Player& player) {
    // A reference into the record, so the reply below carries the AwardCount set here.
    SrcStateDB& referral = player->Referral;
    const int count = request.ACount;
    Require(count > referral.AwardCount, kClaimed);
    Require(count <= referral.UseCount, kNotReached);
    // Pays only the step from the last claim. With AwardCount 2 and UseCount 5, a request for 4
    // gives 50 * (4 - 2) = 100 diamonds and moves AwardCount to 4; asking for 4 again is refused
    // as claimed, and 6 as not reached.
    const DropResult diamonds{DropKind::Item, SpecialItem::DiamondID(),
                              kDiamondsPerReferral * (count - referral.AwardCount)};
    const AwardResultData award = Grant(*player, std::span(&diamonds, 1));
    referral.AwardCount = count;
    return Ok(Calls::OnGetSrcShareAward::Reply{.SSDB = referral, .Award = award});
}

const Feature kReferrals([](LocalServer& server) {
    server.State<ReferralCodes>();
    OnPlayerCell<Calls::OnGetSrc>(server, OnGetSrc);
    OnPlayerCell<Calls::OnApplySrc>(server, OnApplySrc);
    OnPlayerCell<Calls::OnBindSrc>(server, OnBindSrc);
    OnPlayerCell<Calls::OnGetSrcShareAward>(server, OnGetSrcShareAward);
});

}  // namespace
}  // namespace QZ::Server
