// The requests of the constellation, astrology, star souls and potency.
#include "app/GlobalAPI.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"

namespace QZ::Game {
namespace {

// The servers spell it so.
constexpr char kReplaceConstellation[] = "OnTryRelpaceConstellation";
constexpr char kBagFull[] = "星魂背包已满，清理一下吧！";
constexpr int kInBag = 1;

}  // namespace

Routine MyUserData::OnRandomConstellation(Handler<const std::string&> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        ReplaceConSkey = reply.Get<std::string>("ReplaceSys");
        action(ReplaceConSkey);
    };
    return Send({.Function = "OnTryRandomConstellation",
                 .OnSuccess = onSuccess,
                 .Failed = "随机星座失败:",
                 .Errors = {{10010, "钻石不足"}}});
}

Routine MyUserData::OnTryRelpaceConstellation(Handler<const std::string&> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        ConstellationSkey = reply.Get<std::string>("ConSkey");
        ReplaceConSkey.clear();
        action(ConstellationSkey);
        API().SysMessage_Green("替换成功");
    };
    return Send({.Function = kReplaceConstellation,
                 .Args = {{"ReplaceFlag", 1}},
                 .OnSuccess = onSuccess,
                 .Failed = "替换星座失败:",
                 .Errors = {{10010, "星座替换数据为空"}}});
}

Routine MyUserData::OnTryUnRelpaceConstellation() {
    return Send({.Function = kReplaceConstellation,
                 .Args = {{"ReplaceFlag", 0}},
                 .OnSuccess = [this] { ReplaceConSkey.clear(); },
                 .Failed = "数据错误:"});
}

Routine MyUserData::OnGetConAstrologicData(RecordHandler<AstrologicalData> action) {
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        reply.Take("ConSkey", ConstellationSkey);
        reply.Take("ReplaceSys", ReplaceConSkey);
        AstrologicalInfos = reply.Get<AstrologicalData>("ASData");
        action(AstrologicalInfos);
    };
    return Send({.Function = "OnGetAstrologyData", .OnSuccess = onSuccess, .Failed = "获取占星数据失败:"});
}

Routine MyUserData::OnCheckResetAsFreeTime(RecordHandler<AstrologicalData> action) {
    return Send({.Function = "OnCheckResetAsFreeTime",
                 .OnSuccess = Store("ASData", AstrologicalInfos, action),
                 .Failed = "重置次数失败:"});
}

Routine MyUserData::OnTryGetStarSoulItem(int asgrade, RecordHandler<AstrologicalData> action) {
    return Send(
        {.Function = "OnTryAstrology",
         .Args = {{"Grade", asgrade}},
         .OnSuccess = Store("ASData", AstrologicalInfos, action),
         .Failed = "占星失败{0}",
         .Errors = {
             {10010, "数据有误"}, {10012, "数据有误"}, {10014, "金币不足"}, {10017, "数据有误"}, {10018, "背包已满"}}});
}

Routine MyUserData::OnTryActiveSpecialCrystal(RecordHandler<AstrologicalData> action) {
    return Send({.Function = "OnTryActiveSpecialCrystal",
                 .OnSuccess = Store("ASData", AstrologicalInfos, action),
                 .Failed = "激活失败{0}",
                 .Errors = {{10010, "钻石不足"}}});
}

Routine MyUserData::OnTryOnEquipStarSoul(int bagpos, int equippos) {
    return Send({.Function = "OnEquipStarSoul",
                 .Args = {{"Wear", 1}, {"BagPos", bagpos}, {"EquipPos", equippos}},
                 .Done = "佩戴成功",
                 .Failed = "佩戴失败{0}",
                 .Errors = {kBadData, {10012, "数据错误"}, {10013, "佩戴部位错误"}}});
}

Routine MyUserData::OnTryUnWearStarSoul(int equippos) {
    if (!StarSoulBag.CanDropNewEquip()) co_return API().SysMessage_Red(kBagFull);
    co_await Send({.Function = "OnEquipStarSoul",
                   .Args = {{"Wear", 0}, {"BagPos", equippos}},
                   .Failed = "卸下星魂失败:",
                   .Errors = {kBadData, {10011, "数据错误"}, {10012, kBagFull}}});
}

Routine MyUserData::OnTryOnUpStarSoulItemLv(int bagpos, int type, int sid) {
    return Send({.Function = "OnUpStarSoulItemLv",
                 .Args = {{"BPos", bagpos}, {"Type", type}, {"StarSoulID", sid}},
                 .Done = "吞噬成功",
                 .Failed = "升级星魂失败:",
                 .Errors = {kBadData, {10011, "星魂已达最大等级"}, {10012, "星魂经验表有误"}}});
}

Routine MyUserData::OnTryOnUpStarSoulItemLvByItem(int bagpos, int type, int sid) {
    return Send({.Function = "OnUpStarSoulItemLvByItem",
                 .Args = {{"BPos", bagpos}, {"Type", type}, {"StarSoulID", sid}},
                 .Done = "升级成功",
                 .Failed = "升级星魂失败:",
                 .Errors = {kBadData,
                            {10011, "只有橙色星魂可升级"},
                            {10012, "混沌类型不可升级"},
                            {10013, "星魂已达最大等级"},
                            {10014, "消耗材料错误"},
                            {10015, "材料不足"}}});
}

Routine MyUserData::OnTryChangeStarSoulLockFlag(int bagpos, int sid, int lockflag) {
    return Send({.Function = "OnLockOrUnLockStarItem",
                 .Args = {{"BPos", bagpos}, {"Type", kInBag}, {"StarSoulID", sid}},
                 .Done = lockflag != 0 ? "解锁成功" : "锁定成功",
                 .Failed = "修改星魂锁定状态失败:",
                 .Errors = {kBadData, {10040, "请先卸下星魂"}, {10050, "类型错误"}}});
}

Routine MyUserData::OnPotencyChartItemUplevel(int pageid, int chartid, RecordHandler<UserPotencyData> action) {
    return Send({.Function = "OnPotencyChartItemUplevel",
                 .Args = {{"PageID", pageid}, {"ChartID", chartid}},
                 .OnSuccess = Store("PotencyData", PotencyData, action),
                 .Failed = "升级失败:",
                 .Errors = {kBadData,
                            {10011, "数据错误"},
                            {10012, "数据错误"},
                            {10014, "已达最大等级"},
                            {10016, "材料不足"},
                            {10020, "未满足激活条件"}}});
}

Routine MyUserData::OnPotencyAwaken(int pageid, RecordHandler<UserPotencyData> action) {
    return Send({.Function = "OnPotencyAwaken",
                 .Args = {{"PageID", pageid}},
                 .OnSuccess = Store("PotencyData", PotencyData, action),
                 .Failed = "升级失败:",
                 .Errors = {kBadData, {10011, "数据错误"}, {10012, "数据错误"}}});
}

}  // namespace QZ::Game
