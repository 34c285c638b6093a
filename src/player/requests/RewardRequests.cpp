// The requests of the month cards, the sign-in week, the recharge gifts and the other recurring rewards.
#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "network/calls/NetManager.h"
#include "player/MyUserData.h"
#include "player/requests/RequestEffects.h"
#include "player/requests/UserRequest.h"

namespace QZ::Game {
namespace {

constexpr char kFetchFailed[] = "获取失败:";
constexpr char kClaimFailed[] = "领取失败:";
constexpr char kAlreadyClaimed[] = "奖励已经领取";
constexpr int kWarAwardClaimed = 2;

constexpr RequestError kInvalidData{10011, "数据有误"};

constexpr RequestError kRechargeGiftErrors[] = {
    {10010, "数据有误"},     {10011, kAlreadyClaimed}, {10012, "数据有误"},
    {10013, "尚未达到要求"}, {10014, "已过领奖时间"},
};

void TakeMonthCards(MyUserData& user, const GNetMessage& reply) {
    user.UAMCard = reply.Get<UserALLMonthCard>("MCards").value_or(UserALLMonthCard::CreateUIDEmpty(user.UID));
    user.LastGetMCardTime = API().GetSvrTime();
}

void TakeSignInWeek(MyUserData& user, const GNetMessage& reply) {
    user.USevenDay = reply.Get<UserSevenDays>("7Day");
    if (user.USevenDay) user.USevenDay->LastRefrashTime = API().GetSvrTime();
}

}  // namespace

Routine MyUserData::GetMonthCardInfo(Handler<const UserALLMonthCard&> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        TakeMonthCards(*this, reply);
        action(*UAMCard);
        RaiseEvent(NotifyKeys::OnRefreshShopRedPoint);
    };
    return Send({.Function = "OnMonthCardInfo", .OnSuccess = onSuccess, .Failed = kFetchFailed, .Errors = {kBadData}});
}

Routine MyUserData::OnGiveTodayMonthCard(int mck, Handler<bool> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        FlyToHeadBar(reply.Get<AwardResultData>("Award"));
        TakeMonthCards(*this, reply);
        action(true);
    };
    return Send({.Function = "OnGiveTodayMonthCard",
                 .Args = {{"Kind", mck}},
                 .OnSuccess = onSuccess,
                 .Failed = kFetchFailed,
                 .Errors = {kBadData, {10011, "月卡数据有误"}}});
}

Routine MyUserData::OnGet7DayInfo(RecordHandler<UserSevenDays> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        TakeSignInWeek(*this, reply);
        action(USevenDay);
    };
    return Send(
        {.Function = "OnGet7DayInfo", .OnSuccess = onSuccess, .Failed = kFetchFailed, .Errors = {kInvalidData}});
}

Routine MyUserData::OnGiveToday7Day(RecordHandler<AwardResultData> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        TakeSignInWeek(*this, reply);
        action(reply.Get<AwardResultData>("ARD"));
    };
    return Send(
        {.Function = "OnGiveToday7Day", .OnSuccess = onSuccess, .Failed = kFetchFailed, .Errors = {kInvalidData}});
}

Routine MyUserData::OnGetRechargeAward(int giftkey, Handler<bool, const std::optional<AwardResultData>&> action) {
    if (URecGift && URecGift->IfHasGetGift(giftkey)) {
        API().SysMessage_Red(kAlreadyClaimed);
        co_return action(true, std::nullopt);
    }
    const auto onReply = [&](const GNetMessage& reply) {
        if (reply.Result() == 1) {
            API().SysMessage_Green("领取成功！");
            return action(true, reply.Get<AwardResultData>("Awards"));
        }
        ShowRequestError(reply, kClaimFailed, kRechargeGiftErrors);
        reply.Take("RecGift", URecGift);
        action(false, std::nullopt);
    };
    co_await API().NetMgr->UserSvrCall("OnGetRechargeAward", onReply, {{"RecKey", giftkey}});
}

Routine MyUserData::OnGetComWarAward() {
    return Send({.Function = "OnGetComWarAward",
                 .Done = "领取成功！",
                 .OnSuccess = [this] { WarComAwardGetState = kWarAwardClaimed; },
                 .Failed = kClaimFailed,
                 .Errors = {kInvalidData, {10012, "领取失败"}, {10212, kAlreadyClaimed}}});
}

Routine MyUserData::OnGetOnHookStartTime() {
    return Send({.Function = "GetOnHookStartTime",
                 .OnSuccess = [this](const GNetMessage& reply) { OnHookStartTime = reply.Get<std::string>("STIME"); },
                 .Failed = kFetchFailed,
                 .Errors = {{10211, "数据有误"}, {10212, ""}}});
}

Routine MyUserData::OnGetOnHookAward(RecordHandler<AwardResultData> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        OnHookStartTime = reply.Get<std::string>("STIME");
        action(reply.Get<AwardResultData>("Awards"));
        API().SysMessage_Green("领取成功");
    };
    return Send({.Function = "GetOnHookAward",
                 .OnSuccess = onSuccess,
                 .Failed = kFetchFailed,
                 .Errors = {{10011, "转换时间失败"},
                            {10012, "时间不足"},
                            {10013, "奖励系统名有误"},
                            {10014, "奖励发放失败"},
                            {10250, "开始时间为空"}}});
}

Routine MyUserData::OnGetTreasureCollectAward(int getlvpoints, RecordHandler<AwardResultData> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        UserTreasure = reply.Get<UserTreasureData>("UTD");
        action(reply.Get<AwardResultData>("ARD"));
        API().SysMessage_Green("领取成功");
    };
    return Send({.Function = "OnGetTreasureCollectAward",
                 .Args = {{"GetLvPoints", getlvpoints}},
                 .OnSuccess = onSuccess,
                 .Failed = kClaimFailed});
}

Routine MyUserData::OnOpenLuckyBag(int itemid, int count, RecordHandler<AwardResultData> action) {
    const auto onSuccess = [action](const GNetMessage& reply) {
        PlayEffect(kLevelUpSound);
        action(reply.Get<AwardResultData>("Awards"));
    };
    return Send({.Function = "OnOpenLuckyBag",
                 .Args = {{"ItemID", itemid}, {"Count", count}},
                 .OnSuccess = onSuccess,
                 .Failed = kClaimFailed});
}

}  // namespace QZ::Game
