// Referral codes: a role's own, the one that it has entered, and the reward for the players that it has brought.
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/ReferralCodes.h"
#include "server/state/Rewards.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr int kDiamondsPerReferral = 50;
constexpr int kBoundAlready = 10012;
constexpr int kOwnCode = 10013;
constexpr int kUnknownCode = 10015;
constexpr int kNotReached = 10012;
constexpr int kClaimed = 10013;

Message OnGetSrc(Call&, Player& player) {
    KeyValues values = {{"SSDB", player->Referral}};
    if (!player->BoundReferral.empty()) values.push_back({"BindSrc", player->BoundReferral});
    return Ok(values);
}

Message OnApplySrc(Call& call, Player& player) {
    if (player->Referral.Src.empty()) player->Referral.Src = call.Server.State<ReferralCodes>().Create(player.UID());
    return Ok({{"SSDB", player->Referral}});
}

Message OnBindSrc(Call& call, Player& player) {
    Require(player->BoundReferral.empty(), kBoundAlready);
    const std::string code = call.Get<std::string>("Src");
    const std::optional<int> owner = call.Server.State<ReferralCodes>().Owner(code);
    Require(owner.has_value(), kUnknownCode);
    Require(*owner != player.UID(), kOwnCode);
    player->BoundReferral = code;

    Player referrer(call.Server, *owner);
    ++referrer->Referral.UseCount;
    ++referrer->Referral.TotalCount;
    referrer.Save();
    return Ok({{"BindSrc", code}});
}

// For the players referred up to `ACount` whose reward has not been claimed.
Message OnGetSrcShareAward(Call& call, Player& player) {
    SrcStateDB& referral = player->Referral;
    const int count = call.Get<int>("ACount");
    Require(count > referral.AwardCount, kClaimed);
    Require(count <= referral.UseCount, kNotReached);
    const DropResult diamonds{DropKind::Item, SpecialItem::DiamondID(),
                              kDiamondsPerReferral * (count - referral.AwardCount)};
    const AwardResultData award = Grant(*player, std::span(&diamonds, 1));
    referral.AwardCount = count;
    return Ok({{"SSDB", referral}, {"Award", award}});
}

const Feature kReferrals([](LocalServer& server) {
    server.State<ReferralCodes>();
    OnPlayerCell(server, "OnGetSrc", OnGetSrc);
    OnPlayerCell(server, "OnApplySrc", OnApplySrc);
    OnPlayerCell(server, "OnBindSrc", OnBindSrc);
    OnPlayerCell(server, "OnGetSrcShareAward", OnGetSrcShareAward);
});

}  // namespace
}  // namespace QZ::Server
