// The requests that wear, forge, socket, sell and combine equipment.
#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Equipment.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

// Sends the equipment requests, most of which name a piece by position and id and leave the
// outcome to handlers given to `Send`. The six forge methods share `Forge`, which combines a
// `ForgeLine` for the sound with a `ForgePace` for the answer to a failed attempt. Methods that
// take a callback hand it a value from the reply, the chosen index, or the error. The text below
// serves both the check before taking off and the server's own refusal.
constexpr char kBagFull[] = "装备背包已满，清理一下吧！";
constexpr char kGemSound[] = "事件音效_09物品_宝石_使用+掉落";
constexpr char kRuneSound[] = "事件音效_09物品_神纹_使用+掉落";

// One of the three ways in which the forge improves a piece: what a step that takes plays.
struct ForgeLine {
    // A view into text that has to outlive the request, as it is copied into the reply handler.
    // String constants meet this.
    std::string_view Sound;
};
constexpr ForgeLine kRefine{kLevelUpSound};
constexpr ForgeLine kQuality{""};
constexpr ForgeLine kGrade{""};

// One step, which may not take, or all the steps at once: what an attempt that does not take shows.
struct ForgePace {
    std::string_view DidNotTake;
};
constexpr ForgePace kOneStep{"再接再厉"};
constexpr ForgePace kToTheTop{""};

// Tells two kinds of failure apart. A request that succeeds with `Succ` other than 1 is an attempt
// that did not take: it shows the text of `pace`, if there is one, and `actionerr` stays silent.
// `actionerr` is for requests that fail.
template <class Call>
Routine Forge(ForgeLine line, ForgePace pace, Call piece, Handler<int> actionerr) {
    const auto showOutcome = [=](const GNetMessage& reply) {
        if (Calls::ReplyOf<Call>(reply).Succ == 1) {
            PlayEffect(line.Sound);
            API().SysMessage_Green("强化成功");
        } else if (!pace.DidNotTake.empty()) {
            API().SysMessage_Red(std::string(pace.DidNotTake));
        }
    };
    return Send(piece, {.OnSuccess = showOutcome, .Failed = "强化失败:", .OnFailure = actionerr});
}

// Chooses by the item's kind in the item table. The two rune kinds share one sound, and a kind not
// listed falls to the default.
std::string_view InsetSound(int itemid) {
    switch (static_cast<ItemInnerKind>(Tables().GetTableInt(TableDef::ITEM, itemid, TABItem::ItemKind))) {
        case ItemInnerKind::符文:
        case ItemInnerKind::命纹:
            return kRuneSound;
        case ItemInnerKind::镶嵌宝石:
            return kGemSound;
        default:
            return "";
    }
}

}  // namespace

Routine MyUserData::OnTryWearEquip(int curUseEquipIdx, int bagpos, int equipid) {
    // Looked up when the reply comes, so the sound follows the part of the body that the worn
    // piece belongs to.
    const auto playPartSound = [equipid] {
        PlayEffect(EquipPartsDef::GetPartDropSound(Tables().GetTableInt(TableDef::EQUIP, equipid, TABEquip::Parts)));
    };
    return Send(Calls::OnTryWearEquip{.Wear = 1, .BagPos = bagpos, .EquipID = equipid, .CurEquipIdx = curUseEquipIdx},
                {.Done = "装备成功", .OnSuccess = playPartSound, .Failed = "穿戴装备失败:", .FailsInRed = false});
}

Routine MyUserData::OnTryUnWearEquip(int curUseEquipIdx, int bagpos, int equipid) {
    // The piece goes back into the bag, so a full bag is refused before anything is sent.
    if (!EquipBag.CanDropNewEquip()) co_return API().SysMessage_Red(kBagFull);
    // The server may still find the bag full; its error 10011 shows the same text as the check
    // above.
    co_await Send(Calls::OnTryWearEquip{.Wear = 0, .BagPos = bagpos, .EquipID = equipid, .CurEquipIdx = curUseEquipIdx},
                  {.Failed = "脱装备失败:", .Errors = {kBadData, {10011, kBagFull}}});
}

// The callback gets the index that was asked for, not one from the reply, and only after success.
Routine MyUserData::OnSwitchCurUseEquip(int switchindex, Handler<int> successCallback) {
    return Send(Calls::OnTrySwitchCurUseEquip{.SwitchEquip = switchindex},
                {.Done = "切换成功", .OnSuccess = [=] { successCallback(switchindex); }, .Failed = "切换装备失败:"});
}

Routine MyUserData::OnUpdateEquipGetFlag(int bagpos, int equipid) {
    return Send(Calls::OnUpdateEquipGetFlag{.BPos = bagpos, .EquipID = equipid}, {.Failed = "更新失败:"});
}

// `lockflag` is not sent; it only picks the success text. It is the state before the change:
// nonzero means the piece was locked and is now unlocked. `Type` is fixed, so only pieces in the
// bag are reached.
Routine MyUserData::OnChangeEquipLockFlag(int bagpos, int equipid, int lockflag) {
    constexpr int kInBag = 1;
    return Send(Calls::OnLockOrUnLockEquipItem{.BPos = bagpos, .Type = kInBag, .EquipID = equipid},
                {.Done = lockflag != 0 ? "解锁成功" : "锁定成功", .Failed = "修改装备锁定状态失败:"});
}

Routine MyUserData::OnTryUpEquipAppendLv(int type, int bagpos, int equipid, Handler<int> actionerr) {
    return Forge(kRefine, kOneStep, Calls::OnUpEquipAppendLv{.BPos = bagpos, .Type = type, .EquipID = equipid},
                 actionerr);
}

// Differs from the single step in its call and its pace; the success text and the sound are the
// same.
Routine MyUserData::OnTryMaxEquipAppendLv(int type, int bagpos, int equipid, Handler<int> actionerr) {
    return Forge(kRefine, kToTheTop, Calls::OnMaxEquipAppendLv{.BPos = bagpos, .Type = type, .EquipID = equipid},
                 actionerr);
}

Routine MyUserData::OnTryUpEquipQuality(int type, int bagpos, int equipid, Handler<int> actionerr) {
    return Forge(kQuality, kOneStep, Calls::OnUpEquipQuality{.BPos = bagpos, .Type = type, .EquipID = equipid},
                 actionerr);
}

Routine MyUserData::OnTryMaxEquipQuality(int type, int bagpos, int equipid, Handler<int> actionerr) {
    return Forge(kQuality, kToTheTop, Calls::OnMaxEquipQuality{.BPos = bagpos, .Type = type, .EquipID = equipid},
                 actionerr);
}

Routine MyUserData::OnTryUpEquipGrade(int type, int bagpos, int equipid, Handler<int> actionerr) {
    return Forge(kGrade, kOneStep, Calls::OnUpEquipGrade{.BPos = bagpos, .Type = type, .EquipID = equipid}, actionerr);
}

Routine MyUserData::OnTryMaxEquipGrade(int type, int bagpos, int equipid, Handler<int> actionerr) {
    return Forge(kGrade, kToTheTop, Calls::OnMaxEquipGrade{.BPos = bagpos, .Type = type, .EquipID = equipid},
                 actionerr);
}

Routine MyUserData::OnTryRandomEquipAffix(int type, int bagpos, int equipid) {
    return Send(Calls::OnRandomEquipAffix{.BPos = bagpos, .Type = type, .EquipID = equipid},
                {.Done = "洗炼成功", .Sound = kRerollSound, .Failed = "洗炼失败:"});
}

Routine MyUserData::OnTryReplaceEquipAffix(int type, int bagpos, int equipid) {
    return Send(Calls::OnReplaceEquipAffix{.BPos = bagpos, .Type = type, .EquipID = equipid},
                {.Done = "替换成功", .Failed = "替换失败:"});
}

// The sound is looked up before sending, from the item and not from the slot. `equipindex` names
// the piece and `jewelindex` the socket on it.
Routine MyUserData::OnInsetBaoShi(int bpos, int itemid, int equipindex, int jewelindex) {
    return Send(Calls::OnInsetBaoShi{.BPos = bpos, .ItemID = itemid, .EIndex = equipindex, .JIndex = jewelindex},
                {.Sound = InsetSound(itemid), .Failed = "镶嵌失败:"});
}

// Needs no item id, since the two indexes already name the socket.
Routine MyUserData::OnPickUpBaoShi(int equipindex, int jewelindex) {
    return Send(Calls::OnPickUpBaoShi{.EIndex = equipindex, .JIndex = jewelindex}, {.Failed = "镶嵌失败:"});
}

Routine MyUserData::OnWearSuitEffectItem(std::string suitName, int slotID, int selectedItemID) {
    return Send(Calls::OnWearSuitEffectItem{.SName = suitName, .SlotID = slotID, .ItemID = selectedItemID},
                {.Sound = kGemSound, .Failed = "帝星镶嵌失败: {0}"});
}

Routine MyUserData::OnUnwearSuitEffectItem(std::string suitName, int slotID) {
    return Send(Calls::OnUnwearSuitEffectItem{.SName = suitName, .SlotID = slotID}, {.Failed = "帝星移除失败: {0}"});
}

// `action` gets the awards only on success; a failure shows its text and leaves the caller without
// an answer.
Routine MyUserData::OpenDynSuitEffectItem(int itemid, int count,
                                          Handler<const std::optional<AwardResultData>&> action) {
    using Call = Calls::OnOpenDynSuitEffectItem;
    return Send(Call{.ItemID = itemid, .Count = count},
                {.OnSuccess = [=](const GNetMessage& reply) { action(Calls::ReplyOf<Call>(reply).Awards); },
                 .Sound = kLevelUpSound,
                 .Failed = "帝星熔炼失败:"});
}

// `action` receives the `Money` of the reply and is not called when the sale fails.
Routine MyUserData::SellItem(std::string bkind, int bagpos, int id, int count, Handler<int> action) {
    using Call = Calls::SellItem;
    return Send(Call{.BKind = bkind, .BPos = bagpos, .ID = id, .Count = count},
                {.OnSuccess = [=](const GNetMessage& reply) { action(Calls::ReplyOf<Call>(reply).Money); },
                 .Failed = "出售失败:"});
}

// Sells by quality instead of by position: the list is sent as it is, and one `Money` value
// answers for the whole sale.
Routine MyUserData::OnTrySellEquipByQuality(std::vector<int> qualitys, Handler<int> action) {
    using Call = Calls::OnSellSelectEquipItem;
    return Send(Call{.Qualitys = qualitys},
                {.OnSuccess = [=](const GNetMessage& reply) { action(Calls::ReplyOf<Call>(reply).Money); },
                 .Failed = "一键出售失败:"});
}

Routine MyUserData::OnAlchemyCombine(AlchemyBoxCost acost, AlchemyHandler action) {
    using Call = Calls::OnAlchemyCombine;
    const auto handOver = [=](const GNetMessage& reply) {
        const Call::Reply combined = Calls::ReplyOf<Call>(reply);
        // A request that goes through can still hand over false, when the combination itself did
        // not succeed; the awards of the reply are passed on in both cases.
        action(combined.Success == 1, combined.Awards, combined.CostAwards);
    };
    return Send(Call{.ACost = acost}, {.OnSuccess = handOver, .Failed = "合成失败:", .OnFailure = [=] {
                                           // A failed request also answers, with false and neither
                                           // set of awards, so the caller need not wait for a
                                           // reply that won't come.
                                           action(false, std::nullopt, std::nullopt);
                                       }});
}

}  // namespace QZ::Game
