// The requests of the month cards, the sign-in week, the recharge gifts and the other recurring rewards.
#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "player/MyUserData.h"
#include "player/requests/RequestEffects.h"
#include "player/requests/UserRequest.h"
#include "protocol/Rewards.h"

namespace QZ::Game {
namespace {

constexpr char kFetchFailed[] = "获取失败:";
constexpr char kClaimFailed[] = "领取失败:";
constexpr int kWarAwardClaimed = 2;

void TakeMonthCards(MyUserData& user, const std::optional<UserALLMonthCard>& cards) {
    // A reply without cards leaves an empty record for this user rather than none, so UAMCard
    // holds a value after each call. GetMonthCardInfo relies on that when it dereferences it.
    user.UAMCard = cards.value_or(UserALLMonthCard::CreateUIDEmpty(user.UID));
    // Stamped with the server's time, not the device's clock, so compare it with server time.
    user.LastGetMCardTime = API().GetSvrTime();
}

void TakeSignInWeek(MyUserData& user, const std::optional<UserSevenDays>& week) {
    // Unlike the month cards, a missing week replaces the held one with none, and there is then no
    // record to stamp.
    user.USevenDay = week;
    if (user.USevenDay) user.USevenDay->LastRefrashTime = API().GetSvrTime();
}

}  // namespace

Routine MyUserData::GetMonthCardInfo(Handler<const UserALLMonthCard&> action) {
    using Call = Calls::OnMonthCardInfo;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        TakeMonthCards(*this, Calls::ReplyOf<Call>(reply).MCards);
        action(*UAMCard);
        // Raised after the cards are stored and the caller is served, so listeners that read
        // UAMCard find the new state.
        RaiseEvent(NotifyKeys::OnRefreshShopRedPoint);
    };
    return Send(Call{}, {.OnSuccess = onSuccess, .Failed = kFetchFailed});
}

Routine MyUserData::OnGiveTodayMonthCard(int mck, Handler<bool> action) {
    using Call = Calls::OnGiveTodayMonthCard;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto got = Calls::ReplyOf<Call>(reply);
        // The award flies first, then the cards are stored, and action comes last so that it sees
        // them updated. It gets true on success and isn't called after a failure.
        FlyToHeadBar(got.Award);
        TakeMonthCards(*this, got.MCards);
        action(true);
    };
    return Send(Call{.Kind = mck}, {.OnSuccess = onSuccess, .Failed = kFetchFailed});
}

Routine MyUserData::OnGet7DayInfo(RecordHandler<UserSevenDays> action) {
    using Call = Calls::OnGet7DayInfo;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        TakeSignInWeek(*this, Calls::ReplyOf<Call>(reply).SevenDay);
        action(USevenDay);
    };
    return Send(Call{}, {.OnSuccess = onSuccess, .Failed = kFetchFailed});
}

Routine MyUserData::OnGiveToday7Day(RecordHandler<AwardResultData> action) {
    using Call = Calls::OnGiveToday7Day;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto got = Calls::ReplyOf<Call>(reply);
        // The week is stored before action runs, so a callback that redraws from USevenDay sees
        // the day just claimed.
        TakeSignInWeek(*this, got.SevenDay);
        action(got.ARD);
    };
    return Send(Call{}, {.OnSuccess = onSuccess, .Failed = kFetchFailed});
}

Routine MyUserData::OnGetRechargeAward(int giftkey, Handler<bool, const std::optional<AwardResultData>&> action) {
    using Call = Calls::OnGetRechargeAward;
    // A gift the held record already shows as taken is answered without a request. The callback
    // gets true with no award: true means the gift is claimed, not that something was just
    // received.
    if (URecGift && URecGift->IfHasGetGift(giftkey)) {
        API().SysMessage_Red(std::string(Calls::kAlreadyClaimed.Text));
        co_return action(true, std::nullopt);
    }
    // The reply is read before the result is tested because a refusal may bring data as well,
    // namely the gift record used below.
    const auto onReply = [&](const GNetMessage& reply) {
        const auto got = Calls::ReplyOf<Call>(reply);
        if (reply.Result() == 1) {
            API().SysMessage_Green("领取成功！");
            return action(true, got.Awards);
        }
        ShowRequestError(reply, kClaimFailed, Call::kErrors.List());
        // A refusal can carry the server's gift record. Storing it before the callback brings the
        // check at the top of this method up to date for the next try; a refusal without it keeps
        // the record held.
        if (got.RecGift.Value) URecGift = got.RecGift.Value;
        action(false, std::nullopt);
    };
    co_await Ask(Call{.RecKey = giftkey}, onReply);
}

Routine MyUserData::OnGetComWarAward() {
    return Send(Calls::OnGetComWarAward{}, {.Done = "领取成功！",
                                            .OnSuccess = [this] { WarComAwardGetState = kWarAwardClaimed; },
                                            .Failed = kClaimFailed});
}

Routine MyUserData::OnGetOnHookStartTime() {
    using Call = Calls::GetOnHookStartTime;
    return Send(Call{},
                {.OnSuccess = [this](const GNetMessage& reply) { OnHookStartTime = Calls::ReplyOf<Call>(reply).STIME; },
                 .Failed = kFetchFailed});
}

Routine MyUserData::OnGetOnHookAward(RecordHandler<AwardResultData> action) {
    using Call = Calls::GetOnHookAward;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto got = Calls::ReplyOf<Call>(reply);
        // The claim's reply also brings the start time, which replaces the one from
        // OnGetOnHookStartTime. It is set before action runs, so a callback that shows the elapsed
        // time starts from the new value.
        OnHookStartTime = got.STIME;
        action(got.Awards);
        API().SysMessage_Green("领取成功");
    };
    return Send(Call{}, {.OnSuccess = onSuccess, .Failed = kFetchFailed});
}

Routine MyUserData::OnGetTreasureCollectAward(int getlvpoints, RecordHandler<AwardResultData> action) {
    using Call = Calls::OnGetTreasureCollectAward;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto got = Calls::ReplyOf<Call>(reply);
        // Replaces the treasure record even when the reply has none, so readers of UserTreasure
        // must allow for an empty one.
        UserTreasure = got.UTD.Value;
        action(got.ARD);
        API().SysMessage_Green("领取成功");
    };
    return Send(Call{.GetLvPoints = getlvpoints}, {.OnSuccess = onSuccess, .Failed = kClaimFailed});
}

Routine MyUserData::OnOpenLuckyBag(int itemid, int count, RecordHandler<AwardResultData> action) {
    using Call = Calls::OnOpenLuckyBag;
    // Captures nothing but action: opening a bag changes no field here, and the awards go straight
    // to the caller, none included.
    const auto onSuccess = [action](const GNetMessage& reply) {
        PlayEffect(kLevelUpSound);
        action(Calls::ReplyOf<Call>(reply).Awards);
    };
    return Send(Call{.ItemID = itemid, .Count = count}, {.OnSuccess = onSuccess, .Failed = kClaimFailed});
}

}  // namespace QZ::Game
