// The requests of the dimension trips and the offline treasure hunt.
#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "network/calls/NetManager.h"
#include "player/MyUserData.h"
#include "player/requests/RequestEffects.h"
#include "player/requests/UserRequest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr char kTrips[] = "CountryTrips";
constexpr char kHunt[] = "OffData";
constexpr char kHuntFailed[] = "获取离线寻宝数据失败:";

constexpr RequestError kAlsoBadData{10011, "数据错误"};

constexpr RequestError kRescueErrors[] = {
    kBadData,
    {10011, "女神援助数据有误"},
    {10012, "女神援助数据有误"},
    {10013, "次元数据有误"},
    {10014, "保存触手数据失败"},
    {10018, "保存旅行数据失败"},
    {10020, "触手数量不足"},
    {10022, "已达今日拯救上限"},
};

void RedrawTripLine() { RaiseEvent(NotifyKeys::OnRefrashTripLineShow); }
void CloseRescueView() { API().ViewMgr->Close(ViewList::CountryTripsTipView); }

// Does `first` with the reply, and then `next`.
ReplyStep Then(ReplyStep first, Handler<> next) {
    return [first, next](const GNetMessage& reply) {
        first(reply);
        next();
    };
}

}  // namespace

Routine MyUserData::OnTryGetUserTripsData(RecordHandler<UserCountryTripsData> action) {
    return Send({.Function = "OnTryGetUserTripsData",
                 .OnSuccess = Store(kTrips, UserTripsData, action),
                 .Failed = "获取数据失败:",
                 .Errors = {{10011, "保存次元旅行数据失败"}}});
}

Routine MyUserData::OnTryReadyToTrip(RecordHandler<UserCountryTripsData> action) {
    return Send({.Function = "OnTryReadyToTrip",
                 .OnSuccess = Then(Store(kTrips, UserTripsData, action), &RedrawTripLine),
                 .Failed = "获取数据失败:",
                 .Errors = {kBadData, kAlsoBadData, {10012, "冷却中"}, {10016, "保存数据错误"}}});
}

Routine MyUserData::OnTrySelectCountryTrip(std::string selectskey, RecordHandler<UserCountryTripsData> action) {
    static constexpr char kBadEvents[] = "事件库数据错误";
    return Send({.Function = "OnTrySelectCountryTrip",
                 .Args = {{"SelectSkey", selectskey}},
                 .OnSuccess = Then(Store(kTrips, UserTripsData, action), &RedrawTripLine),
                 .Failed = "选择次元失败:",
                 .Errors = {kBadData, kAlsoBadData, {10016, kBadEvents}, {10017, kBadEvents}, {10019, kBadEvents}}});
}

Routine MyUserData::OnTrySaveCountryTrip(int selectikey, RecordHandler<UserCountryTripsData, AwardResultData> action) {
    const auto onSuccess = [&](const GNetMessage& reply) {
        const auto award = reply.Get<AwardResultData>("ARD");
        UserTripsData = reply.Get<UserCountryTripsData>(kTrips);
        action(UserTripsData, award);
        award ? CloseRescueView() : API().SysMessage_Red("拯救失败");
        RedrawTripLine();
    };
    const auto onFailure = [&](const GNetMessage& reply) {
        ShowRequestError(reply, "拯救次元错误:", kRescueErrors);
        if (reply.Take(kTrips, UserTripsData)) RedrawTripLine();
        CloseRescueView();
    };
    const auto onReply = [&](const GNetMessage& reply) { reply.Result() == 1 ? onSuccess(reply) : onFailure(reply); };
    co_await API().NetMgr->UserSvrCall("OnTrySaveCountryTrip", onReply, {{"SelectHelper", selectikey}});
}

Routine MyUserData::OnTryResetTripCD(RecordHandler<UserCountryTripsData> action) {
    const auto announce = [] {
        API().SysMessage_Green("重置成功");
        RedrawTripLine();
    };
    return Send({.Function = "OnTryResetTripCD",
                 .OnSuccess = Then(Store(kTrips, UserTripsData, action), announce),
                 .Failed = "加速次元旅行失败:",
                 .Errors = {kBadData, {10011, "未满足重置条件"}, {10012, "未满足重置条件"}, {10014, "材料不足"}}});
}

Routine MyUserData::OnTrySkipTripEvent(TripEventData data) {
    return Send({.Function = "OnTrySkipTripEvent",
                 .Args = {{"TripEvent", data}},
                 .Failed = "跳过事件失败:",
                 .Errors = {kBadData,
                            kAlsoBadData,
                            {10012, "数据无效"},
                            {10013, "数据无效"},
                            {10014, "触手不足"},
                            {10015, "保存触手数据失败"}}});
}

Routine MyUserData::OnTryReGetTripEvent(RecordHandler<UserCountryTripsData> action) {
    return Send({.Function = "OnTryReGetEvent",
                 .OnSuccess = Then(Store(kTrips, UserTripsData, action), &RedrawTripLine),
                 .Failed = "重置旅途事件失败:",
                 .Errors = {kBadData, kAlsoBadData}});
}

Routine MyUserData::OnCheckRefrashOTreasurePoints(RecordHandler<OfflineTreasureData> action) {
    return Send({.Function = "CheckRefrashOTreasurePoints",
                 .OnSuccess = Store(kHunt, UserOfflineTreasureData, action),
                 .Failed = "刷新寻宝点数失败:",
                 .Errors = {kBadData}});
}

Routine MyUserData::OnAddOTreasurePointsByItem(int itemid, int count, RecordHandler<OfflineTreasureData> action) {
    const auto announce = [] { RaiseEvent(NotifyKeys::OnOfflineTreasurePointsChange); };
    return Send({.Function = "OnAddOTreasurePointsByItem",
                 .Args = {{"ItemID", itemid}, {"Count", count}},
                 .OnSuccess = Then(Store(kHunt, UserOfflineTreasureData, action), announce),
                 .Failed = "兑换寻宝点数失败:",
                 .Errors = {kBadData, {10011, "物品错误"}, {10013, "寻宝点数已达上限"}, {10021, "物品不足"}}});
}

Routine MyUserData::OnTryGetOffTreasureData(RecordHandler<OfflineTreasureData> action) {
    return Send({.Function = "OnTryGetOffTreasureData",
                 .OnSuccess = Store(kHunt, UserOfflineTreasureData, action),
                 .Failed = kHuntFailed,
                 .Errors = {kBadData}});
}

Routine MyUserData::OnStartOfflineTreasure(MemoryStreamIntDic selectdic, RecordHandler<OfflineTreasureData> action) {
    const auto announce = [] { API().SysMessage_Green("开始寻宝"); };
    return Send(
        {.Function = "OnStartOfflineTreasure",
         .Args = {{"SelectData", std::move(selectdic)}},
         .OnSuccess = Then(Store(kHunt, UserOfflineTreasureData, action), announce),
         .Failed = kHuntFailed,
         .Errors = {kBadData, kAlsoBadData, {10012, "寻宝时长有误"}, {10013, "寻宝点数不足"}, {10015, "数据错误"}}});
}

Routine MyUserData::OnGetOfflineTreasureAward(RecordHandler<OfflineTreasureData, AwardResultData> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        UserOfflineTreasureData = reply.Get<OfflineTreasureData>(kHunt);
        action(UserOfflineTreasureData, reply.Get<AwardResultData>("ARD"));
    };
    return Send(
        {.Function = "OnGetOfflineTreasureAward",
         .OnSuccess = onSuccess,
         .Failed = kHuntFailed,
         .Errors = {
             kBadData, {10012, "未到领奖时间"}, {10013, "寻宝数据有误"}, {10014, "掉落错误"}, {10015, "掉落错误"}}});
}

}  // namespace QZ::Game
