// The requests that field, raise, re-roll and recruit companions.
#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "player/AwardViewParam.h"
#include "player/MyUserData.h"
#include "player/requests/RequestEffects.h"
#include "player/requests/UserRequest.h"
#include "tables/store/GameTableManager.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr int kInBag = 1;
constexpr int kInTeam = 2;
constexpr int kTopLevel = 200;
constexpr int kTopTraining = 15;
constexpr float kThrottleSeconds = 0.5f;
constexpr int kRecordsUnchanged = 20008;

constexpr RequestError kBadTable{10012, "表数据错误"};
constexpr RequestError kWrongProfession{10013, "佣兵职业错误"};
constexpr RequestError kWrongCurrency{10023, "货币类型错误"};
constexpr RequestError kNoItems{10024, "物品不足"};
constexpr RequestError kWrongBag{10050, "错误的背包类型"};

// The companion that a request is about.
struct Companion {
    int Type;
    int Pos;
    int ID;

    KeyValues Args(const KeyValues& more = {}) const {
        KeyValues args = {{"HelperID", ID}, {"Type", Type}, {"BPos", Pos}};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // Null, and the player is told why, unless she is there.
    const HelperItem* Find() const {
        const auto [item, error] = API().MyUser->PreCheckHelperItem(Type, Pos, ID);
        if (!item) API().SysMessage_Red(std::string(error));
        return item;
    }

    std::string SystemName() const { return Tables().GetTableString(TableDef::HELPER, ID, TABHelper::SKey); }
};

Routine SendChecked(Companion companion, UserRequest request) {
    if (companion.Find()) co_await Send(std::move(request));
}

// A tap that `mayBeSent` refuses does not hold up the next.
Routine SendThrottled(UserRequest request, std::function<bool()> mayBeSent = {}) {
    if (API().MyUser->CheckNetCallSec(request.Function, kThrottleSeconds)) co_return;
    if (mayBeSent && !mayBeSent()) co_return;
    API().MyUser->SetNetCallTick(request.Function);
    co_await Send(std::move(request));
}

Routine SendRaise(Companion companion, int HelperItem::* level, int top, UserRequest request) {
    return SendThrottled(std::move(request), [=] {
        const HelperItem* item = companion.Find();
        return item && item->*level < top;
    });
}

void FlyRefundToHeadBar(const GNetMessage& reply) { FlyToHeadBar(reply.Get<AwardResultData>("Award")); }

Handler<const GNetMessage&> RuneEffect(std::string kind) {
    return [kind] { API().NotifyMgr->Notify(NotifyKeys::OnHelperRuneViewUIEffect, "kind", kind); };
}

void RevealDraw(const GNetMessage& reply) {
    API().MyUser->SetCardLeftTimes(reply.Get<int>("CardTimes"));
    const AwardViewParam drawn{.ARData = reply.Get<AwardResultData>("Awards")};
    API().ViewMgr->Open(ViewList::DrawCardOverView, ViewParams::CloseOther(drawn));
}

Routine Draw(std::string function, std::string_view pool) {
    return Send({.Function = function,
                 .Args = {{"SysID", StringEx::ToInt(pool)}},
                 .OnSuccess = &RevealDraw,
                 .Failed = "抽卡失败:",
                 .Errors = {kBadData,
                            {10011, "数据错误"},
                            {10012, "活动尚未开始"},
                            {10013, "活动已经结束"},
                            {10014, "今日剩余解救次数不足"},
                            kNoDiamonds,
                            {10025, "扣除物品失败"},
                            {10041, "预备援助背包空间不足"}}});
}

}  // namespace

MyUserData::HelperCheck MyUserData::PreCheckHelperItem(int type, int bagpos, int helperid) const {
    if (bagpos < 0) return {.Error = "位置错误"};
    const HelperItem* item = nullptr;
    if (type == kInBag) item = HelperBag.GetByPos(bagpos).get();
    if (type == kInTeam && HelperEquip.Item(bagpos)) item = HelperEquip.Item(bagpos)->ItemData.get();
    if (helperid == 0 || !item || item->HelperID != helperid) return {.Error = "数据错误"};
    return {.Item = item};
}

Routine MyUserData::OnTryWearHelper(int bagpos) {
    return Send({.Function = "OnEquipHelper",
                 .Args = {{"Wear", 1}, {"BPos", bagpos}},
                 .Sound = "事件音效_09物品_援助_使用+掉落",
                 .Failed = "装备失败:",
                 .Errors = {{10012, "当前援助正在援助战援"}},
                 .FailsInRed = false});
}

Routine MyUserData::OnTryUnWearHelper(int bagpos) {
    return Send({.Function = "OnEquipHelper", .Args = {{"Wear", 0}, {"BPos", bagpos}}, .OnFailure = [](int errNo) {
                     LogInfo("脱装备失败:{}", errNo);
                 }});
}

Routine MyUserData::OnGetCollectionAward(int helperid) {
    return Send({.Function = "OnGetCollectionAward",
                 .Args = {{"HelperID", helperid}},
                 .Failed = "领取图鉴奖励失败:",
                 .Errors = {{10010, "奖励已经领取了"}, {10011, "数据错误"}}});
}

Routine MyUserData::OnResetHelperItem(int helperId, int type, int bagPos) {
    return SendThrottled(
        {.Function = "OnResetHelperItem",
         .Args = Companion{type, bagPos, helperId}.Args(),
         .Done = "重塑成功",
         .OnSuccess = &FlyRefundToHeadBar,
         .Errors = {kBadData, {10011, "佣兵等级为1，无需重塑"}, {10012, "材料不足"}, {10050, "数据错误"}}});
}

Routine MyUserData::OnLvUpHelperItem(int type, int bagpos, int helperid, int tolv) {
    const Companion companion{type, bagpos, helperid};
    return SendRaise(companion, &HelperItem::Level, kTopLevel,
                     {.Function = "OnLvUpHelperItem",
                      .Args = companion.Args({{"Level", tolv}}),
                      .Done = "升级成功",
                      .Failed = "升级失败:",
                      .Errors = {kBadData,
                                 {10011, "佣兵已经达到最大等级"},
                                 {10012, "佣兵无法升级到更低的等级"},
                                 {10013, ""},
                                 kNoMaterials,
                                 {10050, "升级失败"}}});
}

Routine MyUserData::OnAppendLvUpHelperItem(int type, int bagpos, int helperid, int tolv) {
    const Companion companion{type, bagpos, helperid};
    return SendRaise(companion, &HelperItem::AppendLv, kTopTraining,
                     {.Function = "OnAppendLvUpHelperItem",
                      .Args = companion.Args({{"Level", tolv}}),
                      .Done = "特训成功",
                      .Failed = "调教失败:",
                      .Errors = {kBadData,
                                 {10011, "佣兵已调教到最大等级"},
                                 {10012, "等级错误"},
                                 kNoMaterials,
                                 {10022, "特训失败"},
                                 {10050, "调教失败"}}});
}

Routine MyUserData::OnRandomAffixHelperItem(int type, int bagpos, int helperid,
                                            Handler<const std::optional<HelperItem>&> action) {
    const Companion companion{type, bagpos, helperid};
    const auto keepCandidate = [=, this](const GNetMessage& reply) {
        const auto candidate = reply.Get<HelperItem>("HItem");
        if (candidate) mHelperRandomAffixDic[companion.SystemName()] = *candidate;
        action(candidate);
    };
    return SendChecked(companion, {.Function = "OnRandomAffixHelperItem",
                                   .Args = companion.Args(),
                                   .OnSuccess = keepCandidate,
                                   .Sound = kRerollSound,
                                   .Failed = "基突失败:",
                                   .Errors = {kBadData, kNoMaterials, kWrongBag}});
}

Routine MyUserData::OnUseAffixHelperItem(int type, int bagpos, int helperid) {
    const Companion companion{type, bagpos, helperid};
    return SendChecked(companion, {.Function = "OnUseAffixHelperItem",
                                   .Args = companion.Args(),
                                   .OnSuccess = [=, this] { mHelperRandomAffixDic.erase(companion.SystemName()); },
                                   .Failed = "替换失败:",
                                   .Errors = {kBadData, kWrongBag}});
}

Routine MyUserData::OnActiveHelperRune(int type, int bagpos, int helperid, int runeid) {
    const Companion companion{type, bagpos, helperid};
    return SendChecked(companion, {.Function = "OnActiveHelperRune",
                                   .Args = companion.Args({{"RuneID", runeid}}),
                                   .OnSuccess = RuneEffect("active"),
                                   .Sound = kSuccessSound,
                                   .Failed = "激活神符之语失败:",
                                   .Errors = {kBadData,
                                              {10011, "请先去除铭文"},
                                              kBadTable,
                                              kWrongProfession,
                                              {10014, "佣兵品质太低"},
                                              kNoMaterials,
                                              kWrongBag}});
}

Routine MyUserData::OnRandomHelperRune(int type, int bagpos, int helperid, int runeid) {
    const Companion companion{type, bagpos, helperid};
    return SendChecked(companion, {.Function = "OnRandomHelperRune",
                                   .Args = companion.Args({{"RuneID", runeid}}),
                                   .OnSuccess = RuneEffect("reset"),
                                   .Sound = kRerollSound,
                                   .Failed = "重置神符之语失败:",
                                   .Errors = {kBadData,
                                              {10011, "尚未激活铭文"},
                                              kBadTable,
                                              kWrongProfession,
                                              kNoGold,
                                              kNoDiamonds,
                                              kWrongCurrency,
                                              kNoItems,
                                              kWrongBag}});
}

Routine MyUserData::OnPickHelperRune(int type, int bagpos, int helperid, int runeid) {
    const Companion companion{type, bagpos, helperid};
    return SendChecked(companion, {.Function = "OnPickHelperRune",
                                   .Args = companion.Args({{"RuneID", runeid}}),
                                   .OnSuccess = RuneEffect("pick"),
                                   .Failed = "摘除神符之语失败:",
                                   .Errors = {kBadData,
                                              {10011, "尚未激活神符之语"},
                                              kBadTable,
                                              kNoGold,
                                              kNoDiamonds,
                                              kWrongCurrency,
                                              kNoItems,
                                              kWrongBag}});
}

Routine MyUserData::OnHelperPrizeDrawOne(std::string syskey) { return Draw("OnHelperPrizeDrawOne", syskey); }

Routine MyUserData::OnHelperPrizeDrawTen(std::string syskey) { return Draw("OnHelperPrizeDrawTen", syskey); }

Routine MyUserData::OnReplaceHelperData(int replacekey, bool replace, Handler<bool> action) {
    return Send({.Function = "OnReplaceHelperData",
                 .Args = {{"ReplaceKey", replacekey}, {"Replace", static_cast<std::uint8_t>(replace)}},
                 .OnSuccess = [=] { action(true); },
                 .Failed = "替换失败:",
                 .OnFailure = [=] { action(false); }});
}

Routine MyUserData::GetCardRecordList(Handler<const std::optional<std::vector<HelperCardRecordData>>&> action) {
    const auto handOver = [=](const GNetMessage& reply) {
        std::vector<HelperCardRecordData> records;
        for (const auto& record :
             reply.Get<MemoryStreamIntDic>("CardRecordDataList").ToIMSList<HelperCardRecordData>()) {
            if (record) records.push_back(*record);
        }
        action(records);
    };
    const auto handOverNone = [=](int errNo) {
        if (errNo == kRecordsUnchanged) GameLog("<color=red>服务器判定不可获取新数据，使用缓存的数据</color>");
        action(std::nullopt);
    };
    return Send({.Function = "OnGetCardRecordList",
                 .OnSuccess = handOver,
                 .Failed = "获取失败:",
                 .Errors = {{kRecordsUnchanged, ""}},
                 .OnFailure = handOverNone});
}

Routine MyUserData::OnFragmentToHelper(int itemid, Handler<const std::optional<AwardResultData>&> action) {
    return Send({.Function = "OnFragmentToHelper",
                 .Args = {{"ItemID", itemid}},
                 .OnSuccess = [=](const GNetMessage& reply) { action(reply.Get<AwardResultData>("Awards")); },
                 .Sound = kSuccessSound,
                 .Failed = "合成失败:",
                 .Errors = {kBadData,
                            {10011, "数据错误"},
                            {10012, "数据错误"},
                            {10013, "合成失败"},
                            {10021, "信物不足"},
                            {10050, "战援背包已满"}}});
}

}  // namespace QZ::Game
