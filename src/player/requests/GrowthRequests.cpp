// The requests of the constellation, astrology, star souls and potency.
#include "app/GlobalAPI.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Growth.h"

namespace QZ::Game {
namespace {

constexpr char kBagFull[] = "星魂背包已满，清理一下吧！";
constexpr int kInBag = 1;

}  // namespace

// The drawn constellation is held in ReplaceConSkey as a candidate and leaves ConstellationSkey
// alone. OnTryRelpaceConstellation then adopts it, or OnTryUnRelpaceConstellation drops it.
Routine MyUserData::OnRandomConstellation(Handler<const std::string&> action) {
    using Call = Calls::OnTryRandomConstellation;
    // Captured by value because this function is no coroutine: it returns the Routine from Send,
    // and its own parameters are gone by the time a later reply arrives.
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        ReplaceConSkey = Calls::ReplyOf<Call>(reply).ReplaceSys;
        action(ReplaceConSkey);
    };
    return Send(Call{}, {.OnSuccess = onSuccess, .Failed = "随机星座失败:"});
}

Routine MyUserData::OnTryRelpaceConstellation(Handler<const std::string&> action) {
    using Call = Calls::OnTryRelpaceConstellation;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        // The key now in force is taken from the reply, not copied from ReplaceConSkey, so the
        // server's choice wins. Both fields are settled before action runs.
        ConstellationSkey = Calls::ReplyOf<Call>(reply).ConSkey;
        ReplaceConSkey.clear();
        action(ConstellationSkey);
        API().SysMessage_Green("替换成功");
    };
    return Send(Call{.ReplaceFlag = 1}, {.OnSuccess = onSuccess, .Failed = "替换星座失败:"});
}

// The same call as the replacement, with flag 0. The candidate is cleared only on success, so
// after a refusal it can still be adopted or dropped.
Routine MyUserData::OnTryUnRelpaceConstellation() {
    return Send(Calls::OnTryRelpaceConstellation{.ReplaceFlag = 0},
                {.OnSuccess = [this] { ReplaceConSkey.clear(); }, .Failed = "数据错误:", .DeclaredErrors = false});
}

Routine MyUserData::OnGetConAstrologicData(RecordHandler<AstrologicalData> action) {
    using Call = Calls::OnGetAstrologyData;
    const auto onSuccess = [this, action](const GNetMessage& reply) {
        const auto got = Calls::ReplyOf<Call>(reply);
        // The two keys are optional in the reply: a missing one keeps the value held. The
        // astrology record has no such test, and a reply without it sets AstrologicalInfos to
        // none.
        if (got.ConSkey) ConstellationSkey = *got.ConSkey;
        if (got.ReplaceSys) ReplaceConSkey = *got.ReplaceSys;
        AstrologicalInfos = got.ASData.Value;
        action(AstrologicalInfos);
    };
    return Send(Call{}, {.OnSuccess = onSuccess, .Failed = "获取占星数据失败:"});
}

Routine MyUserData::OnCheckResetAsFreeTime(RecordHandler<AstrologicalData> action) {
    // Store builds the success handler from the reply's member, the field that keeps it and the
    // callback. The draw and the crystal activation below write to the same AstrologicalInfos, so
    // the latest reply wins.
    return Send(
        Calls::OnCheckResetAsFreeTime{},
        {.OnSuccess = Store(&Calls::AstrologyReply::ASData, AstrologicalInfos, action), .Failed = "重置次数失败:"});
}

Routine MyUserData::OnTryGetStarSoulItem(int asgrade, RecordHandler<AstrologicalData> action) {
    return Send(
        Calls::OnTryAstrology{.Grade = asgrade},
        {.OnSuccess = Store(&Calls::AstrologyReply::ASData, AstrologicalInfos, action), .Failed = "占星失败{0}"});
}

Routine MyUserData::OnTryActiveSpecialCrystal(RecordHandler<AstrologicalData> action) {
    return Send(
        Calls::OnTryActiveSpecialCrystal{},
        {.OnSuccess = Store(&Calls::AstrologyReply::ASData, AstrologicalInfos, action), .Failed = "激活失败{0}"});
}

Routine MyUserData::OnTryOnEquipStarSoul(int bagpos, int equippos) {
    return Send(Calls::OnEquipStarSoul{.Wear = 1, .BagPos = bagpos, .EquipPos = equippos},
                {.Done = "佩戴成功", .Failed = "佩戴失败{0}"});
}

Routine MyUserData::OnTryUnWearStarSoul(int equippos) {
    // A full bag is refused here without a request. The server's own refusal 10012 is listed below
    // with the same text, for when its view of the bag differs from the one held.
    if (!StarSoulBag.CanDropNewEquip()) co_return API().SysMessage_Red(kBagFull);
    // With Wear 0 the equip position travels in BagPos, and EquipPos keeps its default. Wearing,
    // with Wear 1, fills both.
    co_await Send(Calls::OnEquipStarSoul{.Wear = 0, .BagPos = equippos},
                  {.Failed = "卸下星魂失败:", .Errors = {kBadData, {10011, "数据错误"}, {10012, kBagFull}}});
}

Routine MyUserData::OnTryOnUpStarSoulItemLv(int bagpos, int type, int sid) {
    return Send(Calls::OnUpStarSoulItemLv{.BPos = bagpos, .Type = type, .StarSoulID = sid},
                {.Done = "吞噬成功", .Failed = "升级星魂失败:"});
}

Routine MyUserData::OnTryOnUpStarSoulItemLvByItem(int bagpos, int type, int sid) {
    return Send(Calls::OnUpStarSoulItemLvByItem{.BPos = bagpos, .Type = type, .StarSoulID = sid},
                {.Done = "升级成功", .Failed = "升级星魂失败:"});
}

Routine MyUserData::OnTryChangeStarSoulLockFlag(int bagpos, int sid, int lockflag) {
    // The request doesn't carry lockflag, which only picks the success text: nonzero reports the
    // soul as unlocked, 0 as locked.
    return Send(Calls::OnLockOrUnLockStarItem{.BPos = bagpos, .Type = kInBag, .StarSoulID = sid},
                {.Done = lockflag != 0 ? "解锁成功" : "锁定成功", .Failed = "修改星魂锁定状态失败:"});
}

Routine MyUserData::OnPotencyChartItemUplevel(int pageid, int chartid, RecordHandler<UserPotencyData> action) {
    // The reply's whole potency record replaces PotencyData, as it does after an awakening, so
    // callers need not patch single charts.
    return Send(Calls::OnPotencyChartItemUplevel{.PageID = pageid, .ChartID = chartid},
                {.OnSuccess = Store(&Calls::PotencyReply::PotencyData, PotencyData, action), .Failed = "升级失败:"});
}

Routine MyUserData::OnPotencyAwaken(int pageid, RecordHandler<UserPotencyData> action) {
    return Send(Calls::OnPotencyAwaken{.PageID = pageid},
                {.OnSuccess = Store(&Calls::PotencyReply::PotencyData, PotencyData, action), .Failed = "升级失败:"});
}

}  // namespace QZ::Game
