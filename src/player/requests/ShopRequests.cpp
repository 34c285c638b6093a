// The requests of the shop, the referral codes and the reservations.
#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "network/calls/NetManager.h"
#include "player/MyUserData.h"
#include "player/requests/RequestEffects.h"
#include "player/requests/UserRequest.h"

namespace QZ::Game {
namespace {

constexpr RequestError kNoAccount{10011, "请先绑定账号"};

constexpr RequestError kBuyErrors[] = {
    kBadData,
    {10011, "数据错误"},
    {10012, "购买数量必须大于0"},
    {10013, "购买失败"},
    kNoGold,
    kNoDiamonds,
    {10023, "货币类型错误"},
    {10024, "物品不足"},
    {10101, "超出可购买数量"},
    {10102, "超出每日可购买数量"},
    {10103, "超出每周可购买数量"},
    {10104, "超出每月可购买数量"},
    {10151, "等级不足"},
    {10152, "已经超过限制等级"},
};

constexpr RequestError kBindErrors[] = {
    kNoAccount,
    {10012, "已经绑定了邀请码"},
    {10013, "无法绑定自身邀请码"},
    {10015, "邀请码无效或已失效"},
    {10110, "领取失败"},
    {10111, "无效的礼包码"},
    {10112, "礼包已被领取"},
    {10113, "领取失败"},
    {10114, "礼包码已过期"},
    {10115, "已领取"},
};

constexpr double kReservationReuseSeconds = 3;
constexpr int kReserved = 1;

void ReportFailedBuy(int errNo) {
    GameLog("###### OnShopBuy resoult: {}", errNo);
    if (std::ranges::count(kBuyErrors, errNo, &RequestError::ErrNo) == 0) GameLog("###### OnShopBuy 购买失败");
    API().SysMessage_Red(RequestErrorText(errNo, "购买失败:", kBuyErrors));
}

void ShowAwardIfAny(const GNetMessage& reply) {
    if (const auto award = reply.Get<AwardResultData>("Award")) ShowAward(award);
}

void AnnounceGift(const GNetMessage& reply) {
    if (reply.HasKey("IsEmail")) return API().SysMessage_Green("礼包物品已经发送到邮箱");
    if (!reply.Holds<AwardResultData>("Award")) return;
    API().SysMessage_Green("礼包物品已经发送到背包");
    ShowAwardIfAny(reply);
}

MyUserData::Reservations ReadReservations(const GNetMessage& reply, std::string_view key) {
    const auto numbers = reply.Get<MemoryStreamIntDic>(key);
    MyUserData::Reservations reservations;
    for (const int id : numbers.GetAllKey()) reservations[id] = numbers.Get<int>(id);
    return reservations;
}

}  // namespace

Routine MyUserData::OnGetShopLimit(RecordHandler<UserShopLimitData> action) {
    co_await API().NetMgr->GameShopCall("GetBuyCount", [this](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "获取商城信息失败:");
        mShopLimit = reply.Get<UserShopLimitData>("Limit");
    });
    action(mShopLimit);
}

Routine MyUserData::OnShopBuy(int shopid, int count, RecordHandler<AwardResultData> action) {
    return Send({.Function = "OnShopBuy",
                 .Args = {{"ShopID", shopid}, {"Count", count}},
                 .OnSuccess = [action](const GNetMessage& reply) { action(reply.Get<AwardResultData>("Awards")); },
                 .OnFailure = &ReportFailedBuy});
}

Routine MyUserData::OnGetSrc() {
    const auto onSuccess = [this](const GNetMessage& reply) {
        SrcData = reply.Get<SrcStateDB>("SSDB");
        MyBindSrc = reply.Get<std::string>("BindSrc");
    };
    return Send({.Function = "OnGetSrc", .OnSuccess = onSuccess, .OnFailure = [](int errNo) {
                     GameLog("OnGetSrc Error {}", errNo);
                 }});
}

Routine MyUserData::OnBindSrc(std::string src, Handler<int> action) {
    const auto onReply = [&](const GNetMessage& reply) {
        if (reply.Result() == 1) {
            reply.Take("BindSrc", MyBindSrc);
            AnnounceGift(reply);
        } else {
            ShowRequestError(reply, "领取失败{0}", kBindErrors);
        }
        action(reply.Result());
    };
    KeyValues args = {{"Src", src}};
    if (!SID.empty()) args.push_back({"SID", SID});
    co_await API().NetMgr->UserSvrCall("OnBindSrc", onReply, args);
}

Routine MyUserData::OnApplySrc() {
    const auto onFailure = [](int errNo) {
        API().SysMessage_Red(std::string(errNo == kNoAccount.ErrNo ? kNoAccount.Text : "获取失败"));
    };
    // The pair means nothing, but the servers have always been sent it.
    return Send({.Function = "OnApplySrc",
                 .Args = {{"A", "A"}},
                 .OnSuccess = Store<SrcStateDB>("SSDB", SrcData),
                 .OnFailure = onFailure});
}

Routine MyUserData::OnGetSrcShareAward(int count) {
    const auto onSuccess = [this](const GNetMessage& reply) {
        SrcData = reply.Get<SrcStateDB>("SSDB");
        ShowAwardIfAny(reply);
    };
    return Send({.Function = "OnGetSrcShareAward",
                 .Args = {{"ACount", count}},
                 .OnSuccess = onSuccess,
                 .Failed = "领取失败{0}",
                 .Errors = {kNoAccount, {10012, "条件未达成，重登录可刷新最新状态"}, {10013, "奖励已经领取"}}});
}

Routine MyUserData::OnGetAllDingZhi(Handler<const Reservations&, const Reservations&> action) {
    const bool isFresh = TotalSeconds(DateTime::Now() - mLastGetLadderDataTime) < kReservationReuseSeconds;
    if (isFresh && !mDZCountDic.empty()) co_return action(mDZCountDic, mUserDZStateDic);

    const bool needsStates = mUserDZStateDic.empty();
    const auto onSuccess = [&](const GNetMessage& reply) {
        mLastGetLadderDataTime = DateTime::Now();
        mDZCountDic = ReadReservations(reply, "Counts");
        if (needsStates) mUserDZStateDic = ReadReservations(reply, "States");
        action(mDZCountDic, mUserDZStateDic);
    };
    co_await Send({.Function = "OnGetAllDingZhi",
                   .Args = {{"FindFlag", needsStates ? 1 : 0}},
                   .OnSuccess = onSuccess,
                   .Failed = "获取失败:"});
}

Routine MyUserData::OnMakeDingZhi(int recid, Handler<const Reservations&> action) {
    if (Acc.empty()) co_return API().SysMessage_Green("请先在设置中绑定账号");
    const auto onSuccess = [&] {
        ++mDZCountDic[recid];
        mUserDZStateDic[recid] = kReserved;
        action(mDZCountDic);
    };
    co_await Send(
        {.Function = "OnMakeDingZhi", .Args = {{"RecID", recid}}, .OnSuccess = onSuccess, .Failed = "预约失败:"});
}

}  // namespace QZ::Game
