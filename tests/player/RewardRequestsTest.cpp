// The requests of the growth lines, activities, shop, referrals, trips and rewards, against a scripted server.
#include "network/calls/NetManager.h"
#include "protocol/Activities.h"
#include "protocol/Growth.h"
#include "protocol/Rewards.h"
#include "protocol/Shops.h"
#include "protocol/Trips.h"
#include "tests/player/RequestTest.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// The number in these texts is RequestTest's kUnlisted; a change there has to be made here and in
// the rows below too.
constexpr char kFetchFailed[] = "获取失败:10099";
constexpr char kClaimFailed[] = "领取失败:10099";
constexpr char kClaimed[] = "领取成功！";

// Callbacks and watched events are noted in the one list mEvents, which lets a test check not just
// that both happened but which came first.
class RewardRequestsTest : public RequestTest {
protected:
    // A callback that notes among the events whether each thing that it is given is there.
    auto Note() {
        // Takes any number of arguments, so one helper fits callbacks of different shapes. It
        // holds the fixture by pointer and must not outlive the test.
        return [this](const auto&... given) {
            // Each argument adds a 1 if it converts to true and a 0 if not: a record with an empty
            // award gives "called 1 0", and a callback without arguments gives "called".
            std::string line = "called";
            ((line += given ? " 1" : " 0"), ...);
            mEvents.push_back(line);
        };
    }

    // Hands over the notes and leaves the list empty, so the next expectation sees only what came
    // after it.
    Texts TakeEvents() { return std::exchange(mEvents, {}); }
};

// A row gives the request, the call it must send, the text for an unlisted error, a listed error
// with its text, and the text for success. An omitted text means that nothing may be shown, and an
// omitted listed error skips that run. The texts are compared whole, so a colon before the number
// counts. The two rows for locking send the same Type of 1: the last argument, 0 or 1, changes
// just the text of success.
TEST_F(RewardRequestsTest, GrowthLines) {
    // clang-format off
    Check({
        {RUN(OnRandomConstellation()), Calls::OnTryRandomConstellation{}, "随机星座失败:10099", {10010, "钻石不足"}},
        {RUN(OnTryRelpaceConstellation()), Calls::OnTryRelpaceConstellation{.ReplaceFlag = 1},
         "替换星座失败:10099", {10010, "星座替换数据为空"}, "替换成功"},
        {RUN(OnTryUnRelpaceConstellation()), Calls::OnTryRelpaceConstellation{.ReplaceFlag = 0}, "数据错误:10099"},
        {RUN(OnGetConAstrologicData()), Calls::OnGetAstrologyData{}, "获取占星数据失败:10099"},
        {RUN(OnCheckResetAsFreeTime()), Calls::OnCheckResetAsFreeTime{}, "重置次数失败:10099"},
        {RUN(OnTryGetStarSoulItem(3)), Calls::OnTryAstrology{.Grade = 3}, "占星失败10099", {10018, "背包已满"}},
        {RUN(OnTryActiveSpecialCrystal()), Calls::OnTryActiveSpecialCrystal{}, "激活失败10099", {10010, "钻石不足"}},
        {RUN(OnTryOnEquipStarSoul(4, -1)), Calls::OnEquipStarSoul{.Wear = 1, .BagPos = 4, .EquipPos = -1},
         "佩戴失败10099", {10013, "佩戴部位错误"}, "佩戴成功"},
        {RUN(OnTryUnWearStarSoul(2)), Calls::OnEquipStarSoul{.Wear = 0, .BagPos = 2},
         "卸下星魂失败:10099", {10012, "星魂背包已满，清理一下吧！"}},
        {RUN(OnTryOnUpStarSoulItemLv(4, 2, 9)), Calls::OnUpStarSoulItemLv{.BPos = 4, .Type = 2, .StarSoulID = 9},
         "升级星魂失败:10099", {10011, "星魂已达最大等级"}, "吞噬成功"},
        {RUN(OnTryOnUpStarSoulItemLvByItem(4, 2, 9)), Calls::OnUpStarSoulItemLvByItem{.BPos = 4, .Type = 2, .StarSoulID = 9},
         "升级星魂失败:10099", {10011, "只有橙色星魂可升级"}, "升级成功"},
        {RUN(OnTryChangeStarSoulLockFlag(4, 9, 0)), Calls::OnLockOrUnLockStarItem{.BPos = 4, .Type = 1, .StarSoulID = 9},
         "修改星魂锁定状态失败:10099", {10040, "请先卸下星魂"}, "锁定成功"},
        {RUN(OnTryChangeStarSoulLockFlag(4, 9, 1)), Calls::OnLockOrUnLockStarItem{.BPos = 4, .Type = 1, .StarSoulID = 9},
         "修改星魂锁定状态失败:10099", {}, "解锁成功"},
        {RUN(OnPotencyChartItemUplevel(2, 5)), Calls::OnPotencyChartItemUplevel{.PageID = 2, .ChartID = 5},
         "升级失败:10099", {10020, "未满足激活条件"}},
        {RUN(OnPotencyAwaken(2)), Calls::OnPotencyAwaken{.PageID = 2}, "升级失败:10099", {10012, "数据错误"}},
    });
    // clang-format on
}

// Rows without texts are requests that must fail in silence. The claims also name the sound of the
// award screen; where a row names none, the check demands that nothing is playing after the
// request.
TEST_F(RewardRequestsTest, ActivitiesShopAndReferrals) {
    using namespace Calls;
    // OnMakeDingZhi sends nothing for a player without an account, so its row needs one.
    User().Acc = "ada";
    // A claim shows its award on the common award screen, which sounds as it opens.
    constexpr char kAwardShown[] = "事件音效_04成功_事件成功音效1";
    // clang-format off
    Check({
        {RUN(OnGetGrowthActivityData()), GetGrowthActivityData{.UID = kUID}, "获取成长之路活动数据失败:10099"},
        {RUN(OnGetLevelActivityData()), GetLevelActivityData{.UID = kUID}, "获取等级冲刺活动数据失败:10099"},
        {RUN(OnGetPowerActivityData()), GetPowerActivityData{.UID = kUID}, "获取战力突破活动数据失败:10099"},
        {RUN(OnGetFirstRechargeActivityData()), GetFirstRechargeActivityData{}},
        {RUN(OnGetGrowthTaskAward("t")), OnGetGrowthTaskAward{.taskID = "t"},
         kClaimFailed, {10014, "奖励已经领取"}, kClaimed, kAwardShown},
        {RUN(OnGetGrowthProgressAward(20)), OnGetGrowthProgressAward{.UID = kUID, .Progress = 20},
         kClaimFailed, {10013, "不可领取"}, kClaimed, kAwardShown},
        {RUN(OnGetGrowthAllAward(2)), OnGetGrowthAllAward{.UID = kUID, .ProgressIndex = 2},
         kClaimFailed, {10013, "没有奖励可领取"}, kClaimed, kAwardShown},
        {RUN(OnGetLevelActivityAward(30, 2)), OnGetLevelUpgradeAward{.taskID = 30, .GetType = 2},
         kClaimFailed, {10016, "未解锁"}, kClaimed, kAwardShown},
        {RUN(OnUnlockPowerActivityAward(30)), OnUnlockPowerActivityAward{.Power = 30},
         "解锁失败:10099", {20013, "钻石不足"}, "解锁成功！"},
        {RUN(OnGetPowerActivityAward(30, 2)), OnGetPowerAward{.taskID = 30, .GetType = 2},
         kClaimFailed, {10012, "数据错误"}, kClaimed, kAwardShown},
        {RUN(OnGetFirstRechargeAward(2)), OnGetFirstRechargeAward{.Day = 2},
         kClaimFailed, {10018, "奖励已经领取"}, kClaimed, kAwardShown},
        {RUN(OnGetShopLimit()), GetBuyCount{}, "获取商城信息失败:10099"},
        {RUN(OnShopBuy(9, 3)), OnShopBuy{.ShopID = 9, .Count = 3}, "购买失败:10099", {10102, "超出每日可购买数量"}},
        {RUN(OnGetSrc()), OnGetSrc{}},
        {RUN(OnBindSrc("c")), OnBindSrc{.Src = "c", .SID = "s1"}, "领取失败10099", {10114, "礼包码已过期"}},
        {RUN(OnApplySrc()), OnApplySrc{.A = "A"}, "获取失败", {10011, "请先绑定账号"}},
        {RUN(OnGetSrcShareAward(3)), OnGetSrcShareAward{.ACount = 3}, "领取失败10099", {10013, "奖励已经领取"}},
        {RUN(OnGetAllDingZhi()), OnGetAllDingZhi{.FindFlag = 1}, kFetchFailed},
        {RUN(OnMakeDingZhi(9)), OnMakeDingZhi{.RecID = 9}, "预约失败:10099"},
    });
    // clang-format on
}

// The text for success belongs to a reply that holds nothing but Succ, so a request that looks for
// a record in the reply shows here what it says without one. A listed error with an empty text, as
// for OnGetOnHookStartTime, is still run and must show nothing, unlike a row that lists no error.
TEST_F(RewardRequestsTest, TripsHuntsAndRewards) {
    using namespace Calls;
    MemoryStreamIntDic chosen;
    // The record is stored as its bytes, the form in which the selection is sent. The same
    // dictionary goes into the request and into the expected call, so the row checks that it is
    // passed on unchanged.
    chosen.Set(9, Body(SingleTreasureData{9, 2}));
    // Three requests about the hunt share this text, the start and the claim included.
    const std::string hunt = "获取离线寻宝数据失败:10099";
    // clang-format off
    Check({
        {RUN(OnTryGetUserTripsData()), OnTryGetUserTripsData{}, "获取数据失败:10099", {10011, "保存次元旅行数据失败"}},
        {RUN(OnTryReadyToTrip()), OnTryReadyToTrip{}, "获取数据失败:10099", {10012, "冷却中"}},
        {RUN(OnTrySelectCountryTrip("k")), OnTrySelectCountryTrip{.SelectSkey = "k"},
         "选择次元失败:10099", {10017, "事件库数据错误"}},
        {RUN(OnTrySaveCountryTrip(9)), OnTrySaveCountryTrip{.SelectHelper = 9},
         "拯救次元错误:10099", {10022, "已达今日拯救上限"}, "拯救失败"},
        {RUN(OnTryResetTripCD()), OnTryResetTripCD{}, "加速次元旅行失败:10099", {10014, "材料不足"}, "重置成功"},
        {RUN(OnTrySkipTripEvent({.EnterNum = 2})), OnTrySkipTripEvent{.TripEvent = TripEventData{.EnterNum = 2}},
         "跳过事件失败:10099", {10014, "触手不足"}},
        {RUN(OnTryReGetTripEvent()), OnTryReGetEvent{}, "重置旅途事件失败:10099", {10011, "数据错误"}},
        {RUN(OnCheckRefrashOTreasurePoints()), CheckRefrashOTreasurePoints{}, "刷新寻宝点数失败:10099", {10010, "数据错误"}},
        {RUN(OnAddOTreasurePointsByItem(9, 3)), OnAddOTreasurePointsByItem{.ItemID = 9, .Count = 3},
         "兑换寻宝点数失败:10099", {10021, "物品不足"}},
        {RUN(OnTryGetOffTreasureData()), OnTryGetOffTreasureData{}, hunt, {10010, "数据错误"}},
        {RUN(OnStartOfflineTreasure(chosen)), OnStartOfflineTreasure{.SelectData = chosen},
         hunt, {10013, "寻宝点数不足"}, "开始寻宝"},
        {RUN(OnGetOfflineTreasureAward()), OnGetOfflineTreasureAward{}, hunt, {10012, "未到领奖时间"}},
        {RUN(GetMonthCardInfo()), OnMonthCardInfo{}, kFetchFailed, {10010, "数据错误"}},
        {RUN(OnGiveTodayMonthCard(2)), OnGiveTodayMonthCard{.Kind = 2}, kFetchFailed, {10011, "月卡数据有误"}},
        {RUN(OnGet7DayInfo()), OnGet7DayInfo{}, kFetchFailed, {10011, "数据有误"}},
        {RUN(OnGiveToday7Day()), OnGiveToday7Day{}, kFetchFailed, {10011, "数据有误"}},
        {RUN(OnGetRechargeAward(9)), OnGetRechargeAward{.RecKey = 9}, kClaimFailed, {10014, "已过领奖时间"}, kClaimed},
        {RUN(OnGetComWarAward()), OnGetComWarAward{}, kClaimFailed, {10212, "奖励已经领取"}, kClaimed},
        {RUN(OnGetOnHookStartTime()), GetOnHookStartTime{}, kFetchFailed, {10212, ""}},
        {RUN(OnGetOnHookAward()), GetOnHookAward{}, kFetchFailed, {10012, "时间不足"}, "领取成功"},
        {RUN(OnGetTreasureCollectAward(50)), OnGetTreasureCollectAward{.GetLvPoints = 50}, kClaimFailed, {}, "领取成功"},
        {RUN(OnOpenLuckyBag(9, 3)), OnOpenLuckyBag{.ItemID = 9, .Count = 3}, kClaimFailed, {}, "", "动画音效_01升级音效"},
    });
    // clang-format on
    EXPECT_EQ(User().WarComAwardGetState, 2);
}

// Runs four requests, which treat their callbacks differently, through a success, a failure and a
// closed connection. The notes tell them apart by their order alone, so the order of the calls in
// runAll is part of the expectations.
TEST_F(RewardRequestsTest, EachKindOfCallbackKeepsItsTiming) {
    const auto runAll = [&](const std::optional<Server::Message>& reply) {
        // Without a reply nothing is scripted; that round is for the closed connection.
        if (reply) {
            for (const char* function : {"OnShopBuy", "OnGetFirstRechargeAward", "OnGetRechargeAward"}) {
                Script(function, *reply);
            }
            Script<Calls::GetBuyCount>(*reply);
        }
        Finish(User().OnShopBuy(9, 1, Note()));
        Finish(User().OnGetFirstRechargeAward(1, Note()));
        Finish(User().OnGetRechargeAward(9, Note()));
        Finish(User().OnGetShopLimit(Note()));
        return TakeEvents();
    };
    // Each call finds its records in the one reply.
    KeyValues records = Calls::Values(
        Calls::OnGetFirstRechargeAward::Reply{.ActivityData = FirstRechargeData{}, .Awards = AwardResultData{}});
    // The reply of GetBuyCount has the one key for the limits, so its first value is added to the
    // shared reply. The UID of 5 makes the record recognisable at the end.
    records.push_back(Calls::Values(Calls::GetBuyCount::Reply{.Limit = UserShopLimitData{.UID = 5}}).at(0));
    EXPECT_THAT(runAll(Ok(records)), ElementsAre("called 1", "called 1", "called 1 1", "called 1"));
    // Three notes for four calls: one of the callbacks isn't run after a failure. The one with two
    // arguments gets neither, and OnGetShopLimit, the last to run, still hands something over.
    EXPECT_THAT(runAll(Fail(1)), ElementsAre("called 0", "called 0 0", "called 1"));
    API().NetMgr->CloseAll();
    // With the connection closed a single callback runs; the others stay silent instead of
    // reporting a failure.
    EXPECT_THAT(runAll(std::nullopt), ElementsAre("called 1"));
    // The limits of the first round outlast both the failure and the closed connection.
    EXPECT_EQ(User().mShopLimit.value().UID, 5);
}

TEST_F(RewardRequestsTest, RepliesReplaceTheirRecordsBeforeTheScreensAreTold) {
    Watch({"OnRefrashTripLineShow", "OnOfflineTreasurePointsChange", "OnRefreshFirstRechargeOpen"});
    // A success without its record runs the callback with nothing and raises no event, as there is
    // nothing new to draw.
    Answer<Calls::OnTryGetUserTripsData>(Ok(), User().OnTryGetUserTripsData(Note()));
    Answer<Calls::OnTryReadyToTrip>(Ok(Calls::TripsReply{.CountryTrips = UserCountryTripsData{}}),
                                    User().OnTryReadyToTrip(Note()));
    // The callback comes before the event, so a caller can act on the new record before the
    // screens redraw.
    EXPECT_THAT(TakeEvents(), ElementsAre("called 0", "called 1", "OnRefrashTripLineShow"));

    // Carries an award and the hunt's record together, so that one reply serves both requests
    // below.
    const auto hunt =
        Ok(Calls::OnGetOfflineTreasureAward::Reply{.ARD = AwardResultData{}, .OffData = OfflineTreasureData{}});
    Answer<Calls::OnAddOTreasurePointsByItem>(hunt, User().OnAddOTreasurePointsByItem(9, 1, Note()));
    Answer<Calls::OnGetOfflineTreasureAward>(hunt, User().OnGetOfflineTreasureAward(Note()));
    // Adding points raises the event after the callback. The claim gets the same record but raises
    // none of the watched events; its callback is given both things.
    EXPECT_THAT(TakeEvents(), ElementsAre("called 1", "OnOfflineTreasurePointsChange", "called 1 1"));

    Answer<Calls::OnGetFirstRechargeAward>(Ok(), User().OnGetFirstRechargeAward(1, Note()));
    Answer<Calls::OnPotencyAwaken>(Ok(Calls::PotencyReply{.PotencyData = UserPotencyData{}}),
                                   User().OnPotencyAwaken(1, Note()));
    // The recharge claim raises its event even though its reply held no record, unlike the trips
    // above.
    EXPECT_THAT(TakeEvents(), ElementsAre("called 0", "OnRefreshFirstRechargeOpen", "called 1"));

    Answer<Calls::GetOnHookAward>(Ok(Calls::GetOnHookAward::Reply{.STIME = "noon"}), User().OnGetOnHookAward());
    Answer<Calls::OnGetTreasureCollectAward>(
        Ok(Calls::OnGetTreasureCollectAward::Reply{.UTD = UserTreasureData{.CurPoints = 4}}),
        User().OnGetTreasureCollectAward(1));
    // The start time is stored as the text that came; "noon" is no date and is kept all the same.
    EXPECT_EQ(User().OnHookStartTime, "noon");
    EXPECT_EQ(User().UserTreasure.value().CurPoints, 4);
}

// Each request here is stopped on the client, by a full bag, a gift already claimed or a missing
// account. A success is scripted nonetheless, so a request that did go out would show itself by
// the missing message and by LastRequest.
TEST_F(RewardRequestsTest, LocalGuardsSendNothing) {
    // As many star souls as there are places: the bag is full, and a piece taken off would have
    // nowhere to go.
    User().StarSoulBag.HasStarCount = User().StarSoulBag.NormalCount;
    User().URecGift = {.GiftKeyGetList = {9}};
    EXPECT_THAT(Answer<Calls::OnEquipStarSoul>(Ok(), User().OnTryUnWearStarSoul(0)),
                ElementsAre("星魂背包已满，清理一下吧！"));
    EXPECT_THAT(Answer<Calls::OnGetRechargeAward>(Ok(), User().OnGetRechargeAward(9, Note())),
                ElementsAre("奖励已经领取"));
    EXPECT_THAT(Answer<Calls::OnMakeDingZhi>(Ok(), User().OnMakeDingZhi(9)), ElementsAre("请先在设置中绑定账号"));
    // The one callback passed was for the recharge gift. It still runs, with the record that is
    // already held and without an award.
    EXPECT_THAT(mEvents, ElementsAre("called 1 0"));
    for (const char* function : {"OnEquipStarSoul", "OnGetRechargeAward", "OnMakeDingZhi"}) {
        // LastRequest is empty for a function that was not called.
        EXPECT_FALSE(LastRequest(function)) << function;
    }
}

// Follows a drawn constellation through its two ends, refusal and acceptance. The current key and
// the drawn one are written as "current/drawn", and an empty second half means that no decision is
// pending.
TEST_F(RewardRequestsTest, ADrawnConstellationWaitsForTheDecision) {
    const auto keys = [] { return User().ConstellationSkey + "/" + User().ReplaceConSkey; };
    Answer<Calls::OnGetAstrologyData>(Ok(Calls::OnGetAstrologyData::Reply{.ConSkey = "ram"}),
                                      User().OnGetConAstrologicData());
    Answer<Calls::OnTryRandomConstellation>(Ok(Calls::OnTryRandomConstellation::Reply{.ReplaceSys = "bull"}),
                                            User().OnRandomConstellation());
    // This reply has the astrology record but no constellation. Both keys must survive it, the
    // pending one included.
    Answer<Calls::OnGetAstrologyData>(Ok(Calls::OnGetAstrologyData::Reply{.ASData = AstrologicalData{.BlueActive = 1}}),
                                      User().OnGetConAstrologicData());
    EXPECT_EQ(keys(), "ram/bull");
    EXPECT_EQ(User().AstrologicalInfos.value().BlueActive, 1);

    // The reply names "bull", but the player refused: the current key stays "ram" and only the
    // drawn one is dropped. What counts is which request was made, not the key in the reply.
    Answer<Calls::OnTryRelpaceConstellation>(Ok(Calls::OnTryRelpaceConstellation::Reply{.ConSkey = "bull"}),
                                             User().OnTryUnRelpaceConstellation());
    EXPECT_EQ(keys(), "ram/");
    // The replies scripted above still stand, so the draw gives "bull" again and accepting it
    // makes it current: "ram/" becomes "ram/bull" and then "bull/".
    Finish(User().OnRandomConstellation());
    Finish(User().OnTryRelpaceConstellation());
    EXPECT_EQ(keys(), "bull/");
}

TEST_F(RewardRequestsTest, AClaimChangesOneStateOfOneFetchedTask) {
    // Two tasks, so that a change to the wrong one would show. The second state of task 20 starts
    // at -1, to be seen changing when it is unlocked.
    const std::vector<ActivityPowerTaskData> tasks = {{.id = 10}, {.id = 20, .awardState2 = -1}};
    using Fetch = Calls::GetPowerActivityData;
    Script<Fetch>(
        Ok(Fetch::Reply{.PowerData = ActivityPowerData{.listStreamData = MemoryStreamIntDic::FromIMSList(tasks)}}));
    Finish(User().OnGetPowerActivityData());
    // Lists the states as four numbers: the first and second of task 10, then those of task 20.
    // After the fetch they are 0, 0, 0, -1.
    const auto states = [] {
        std::vector<int> all;
        for (const auto& task : User().PowerActivityData.value().taskStateList) {
            all.insert(all.end(), {task.awardState1, task.awardState2});
        }
        return all;
    };
    // The replies name task 20 and give both of its states, including values that the client must
    // not take over.
    const auto task = [](int first, int second) {
        return Ok(Calls::OnGetPowerAward::Reply{.Task = ActivityPowerTaskData{20, 0, first, second}});
    };

    Watch({"OnRefreshActivityRedState", "OnRefreshShopRedPoint"});
    Answer<Calls::OnUnlockPowerActivityAward>(task(1, 1), User().OnUnlockPowerActivityAward(20, Note()));
    EXPECT_THAT(mEvents, ElementsAre("called 1", "OnRefreshActivityRedState", "OnRefreshShopRedPoint"));
    // Unlocking takes the second state alone, from -1 to 1. The reply's 1 for the first state is
    // ignored, and that one stays 0.
    EXPECT_THAT(states(), ElementsAre(0, 0, 0, 1));
    Answer<Calls::OnGetPowerAward>(task(2, 2), User().OnGetPowerActivityAward(20, 1));
    // A claim of kind 1 takes the first state alone: it becomes 2, while the second stays 1
    // although the reply says 2.
    EXPECT_THAT(states(), ElementsAre(0, 0, 2, 1));
    Answer<Calls::OnGetPowerAward>(task(1, 2), User().OnGetPowerActivityAward(20, 2));
    // A success without a task changes nothing. The claim of kind 2 before it set the second state
    // to 2 and left the first at 2, against the 1 in its reply.
    Answer<Calls::OnGetPowerAward>(Ok(), User().OnGetPowerActivityAward(20, 2));
    EXPECT_THAT(states(), ElementsAre(0, 0, 2, 2));
}

TEST_F(RewardRequestsTest, GrowthClaimsWorkWithAndWithoutTheStoredRecord) {
    const ActivityGrowthRoadData road{.listStreamData =
                                          MemoryStreamIntDic::FromIMSList(std::vector<ActivityGrowthRoadTaskData>(1))};
    // One reply for the three claims.
    KeyValues keys = Calls::Values(Calls::OnGetGrowthAllAward::Reply{.GrowthData = road});
    keys.push_back(Calls::Values(Calls::OnGetGrowthProgressAward::Reply{.State = "2_0"}).at(0));
    keys.push_back(
        Calls::Values(Calls::OnGetGrowthTaskAward::Reply{.Task = ActivityGrowthRoadTaskData{.awardState = 2}}).at(0));
    const auto reply = Ok(keys);
    const auto claimBoth = [&] {
        Answer<Calls::OnGetGrowthTaskAward>(reply, User().OnGetGrowthTaskAward("1", Note()));
        Answer<Calls::OnGetGrowthProgressAward>(reply, User().OnGetGrowthProgressAward(1, Note()));
    };
    // Without a stored record the claims must still run their callbacks, and must not make up a
    // record from the single task or state that came.
    User().growthActivityData.reset();
    claimBoth();
    EXPECT_THAT(mEvents, ElementsAre("called 1", "called 1"));
    EXPECT_FALSE(User().growthActivityData);

    // This claim brings the whole record, so the two claims repeated after it have something to
    // change.
    Answer<Calls::OnGetGrowthAllAward>(reply, User().OnGetGrowthAllAward(0));
    claimBoth();
    // The stored task and the one in the reply both have the default id, which lets the claim find
    // it. Its state becomes 2, and the progress text is replaced as a whole.
    EXPECT_EQ(User().growthActivityData.value().taskStateList.at(0).awardState, 2);
    EXPECT_EQ(User().growthActivityData->progressAwardState, "2_0");
}

TEST_F(RewardRequestsTest, TwoFailuresCarryARecord) {
    Watch({"OnRefrashTripLineShow"});
    // Both records go into the same failure, so what differs below is how the requests treat it
    // and not what they are sent.
    KeyValues records = Calls::Values(Calls::TripsReply{.CountryTrips = UserCountryTripsData{.CurPower = 3}});
    records.push_back({"RecGift", UserRechargeGift{.TotalRec = 6}});
    const auto failure = Fail(1, records);
    Answer<Calls::OnTryReadyToTrip>(failure, User().OnTryReadyToTrip(Note()));
    // An ordinary failure: the trips record in it is not taken, and the callback isn't run.
    EXPECT_FALSE(User().UserTripsData);

    // Saving a country and claiming a recharge gift do take the record from a failed reply, so the
    // player's numbers follow the server even when the request is refused.
    Answer<Calls::OnTrySaveCountryTrip>(failure, User().OnTrySaveCountryTrip(9, Note()));
    Answer<Calls::OnGetRechargeAward>(failure, User().OnGetRechargeAward(9));
    EXPECT_EQ(User().UserTripsData.value().CurPower, 3);
    EXPECT_EQ(User().URecGift.value().TotalRec, 6);
    // One event, from the saving that replaced the trips; no "called" line, so neither callback
    // given above was run on failure.
    EXPECT_THAT(mEvents, ElementsAre("OnRefrashTripLineShow"));
}

TEST_F(RewardRequestsTest, ACodeSaysWhereItsGiftWent) {
    std::vector<int> results;
    // Returns the messages shown, while the numbers given to the callback gather in results across
    // the four replies.
    const auto bind = [&](const Server::Message& reply) {
        return Answer<Calls::OnBindSrc>(reply, User().OnBindSrc("c", [&](int result) { results.push_back(result); }));
    };
    using Call = Calls::OnBindSrc;
    // Joins the declared values of a reply with loose keys, such as the mail mark and the result,
    // which are added by name.
    const auto replied = [](Call::Reply reply, KeyValues more = {}) {
        KeyValues keys = Calls::Values(reply);
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    // With no server chosen the request has to leave the SID out altogether, which the last line
    // of this test checks.
    User().SID.clear();
    EXPECT_THAT(bind(Ok(replied({.BindSrc = "c"}))), IsEmpty());
    // The mail mark alone decides the text: with it the gift is said to be in the mailbox, without
    // it in the bag.
    EXPECT_THAT(bind(Ok(replied({.Award = AwardResultData{}}, {{std::string(Call::kMailed), 1}}))),
                ElementsAre("礼包物品已经发送到邮箱"));
    EXPECT_THAT(bind(Ok(replied({.Award = AwardResultData{}}))), ElementsAre("礼包物品已经发送到背包"));
    // A negative result is passed on to the callback, and its code is not kept: MyBindSrc is still
    // "c" from the first reply. The three replies before it carry no Result and count as 1.
    bind(Ok(replied({.BindSrc = "other"}, {{"Result", -2}})));
    EXPECT_THAT(results, ElementsAre(1, 1, 1, -2));
    EXPECT_EQ(User().MyBindSrc, "c");
    EXPECT_FALSE(LastRequest<Call>()->SID);
}

TEST_F(RewardRequestsTest, ReservationsAreReusedBrieflyAndTheirStatesFetchedOnce) {
    // Gives the same number as count and as state, so that a difference between the two later can
    // come only from how the client treats them.
    const auto numbers = [](int value) {
        MemoryStreamIntDic dic;
        dic.Set(9, value);
        return Ok(Calls::OnGetAllDingZhi::Reply{.Counts = dic, .States = dic});
    };
    Answer<Calls::OnGetAllDingZhi>(numbers(1), User().OnGetAllDingZhi());
    // Asked again at once, the client keeps the count of 1; the 5 that is scripted now isn't taken
    // yet.
    Answer<Calls::OnGetAllDingZhi>(numbers(5), User().OnGetAllDingZhi());
    EXPECT_THAT(User().mDZCountDic, ElementsAre(Pair(9, 1)));

    // Clearing the time of the last fetch ends the wait without running the clock. The reply with
    // 5 is still scripted.
    User().mLastGetLadderDataTime = {};
    Finish(User().OnGetAllDingZhi());
    // The states are already held, so this request no longer asks for them: the flag was 1 on a
    // first fetch and is 0 now.
    EXPECT_EQ(LastRequest<Calls::OnGetAllDingZhi>()->FindFlag, 0);
    EXPECT_THAT(User().mDZCountDic, ElementsAre(Pair(9, 5)));
    // The reply held a 5 here too, but the states that were fetched first are kept while the
    // counts are renewed.
    EXPECT_THAT(User().mUserDZStateDic, ElementsAre(Pair(9, 1)));
}

TEST_F(RewardRequestsTest, MonthCardsAreNeverAbsentAndAClaimFliesToTheHeadBar) {
    Answer<Calls::OnMonthCardInfo>(Ok(), User().GetMonthCardInfo());
    // A reply without cards gives the empty set made for this player, so readers need not deal
    // with a missing one. Both sides are wrapped in Value to be compared as whole records.
    EXPECT_EQ(Value(User().UAMCard), Value(UserALLMonthCard::CreateUIDEmpty(kUID)));
    EXPECT_GT(User().LastGetMCardTime, DateTime());

    Watch({"OnMainUIBarViewGetDropResult"});
    Answer<Calls::OnGiveTodayMonthCard>(Ok(Calls::OnGiveTodayMonthCard::Reply{.Award = AwardResultData{}}),
                                        User().OnGiveTodayMonthCard(1, Note()));
    // The event comes before the callback here, the reverse of the order for trips and hunts.
    EXPECT_THAT(mEvents, ElementsAre("OnMainUIBarViewGetDropResult", "called 1"));
}

TEST_F(RewardRequestsTest, AFetchedSignInWeekReplacesTheStaleOne) {
    // A week is already held, so the test shows that a fetched one replaces it and doesn't merely
    // fill a gap.
    User().USevenDay = {.EndTime = "old"};
    Answer<Calls::OnGet7DayInfo>(Ok(Calls::OnGet7DayInfo::Reply{.SevenDay = UserSevenDays{.EndTime = "new"}}),
                                 User().OnGet7DayInfo());
    EXPECT_EQ(User().USevenDay.value().EndTime, "new");
    // The reply sets nothing but the end, so this time comes from the client, which stamps the
    // week as it is taken in.
    EXPECT_GT(User().USevenDay->LastRefrashTime, DateTime());
}

}  // namespace
}  // namespace QZ::Game
