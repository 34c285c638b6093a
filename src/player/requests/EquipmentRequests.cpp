// The requests that wear, forge, socket, sell and combine equipment.
#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "player/MyUserData.h"
#include "player/records/AlchemyBoxCost.h"
#include "player/requests/UserRequest.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

constexpr char kBagFull[] = "装备背包已满，清理一下吧！";
constexpr char kGemSound[] = "事件音效_09物品_宝石_使用+掉落";
constexpr char kRuneSound[] = "事件音效_09物品_神纹_使用+掉落";

const std::vector<RequestError> kGemErrors = {
    {10011, "宝石错误"}, {10012, "宝石错误"}, {10013, "宝石错误"}, {10014, "镶嵌位置错误"}};

// One of the three ways in which the forge improves a piece.
struct ForgeLine {
    std::string_view AtTheTop;
    std::string_view Sound;
};
constexpr ForgeLine kRefine{"已达最大精炼等级", kLevelUpSound};
constexpr ForgeLine kQuality{"已达最大品质", ""};
constexpr ForgeLine kGrade{"已达最大档次", ""};

// One step, which costs materials and may not take, or all the steps at once for diamonds.
struct ForgePace {
    RequestError CannotPay;
    std::string_view DidNotTake;
};
constexpr ForgePace kOneStep{kNoMaterials, "再接再厉"};
constexpr ForgePace kToTheTop{{10012, "钻石不足"}, ""};

KeyValues Piece(int type, int bagpos, int equipid) { return {{"BPos", bagpos}, {"Type", type}, {"EquipID", equipid}}; }

Routine Forge(std::string function, ForgeLine line, ForgePace pace, KeyValues piece, Handler<int> actionerr) {
    const auto showOutcome = [=](const GNetMessage& reply) {
        if (reply.Get<int>("Succ") == 1) {
            PlayEffect(line.Sound);
            API().SysMessage_Green("强化成功");
        } else if (!pace.DidNotTake.empty()) {
            API().SysMessage_Red(std::string(pace.DidNotTake));
        }
    };
    return Send({.Function = function,
                 .Args = piece,
                 .OnSuccess = showOutcome,
                 .Failed = "强化失败:",
                 .Errors = {kBadData, {10011, line.AtTheTop}, pace.CannotPay},
                 .OnFailure = actionerr});
}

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
    const auto playPartSound = [equipid] {
        PlayEffect(EquipPartsDef::GetPartDropSound(Tables().GetTableInt(TableDef::EQUIP, equipid, TABEquip::Parts)));
    };
    return Send({.Function = "OnTryWearEquip",
                 .Args = {{"Wear", 1}, {"BagPos", bagpos}, {"EquipID", equipid}, {"CurEquipIdx", curUseEquipIdx}},
                 .Done = "装备成功",
                 .OnSuccess = playPartSound,
                 .Failed = "穿戴装备失败:",
                 .Errors = {kBadData, {10011, "装备部位错误"}, {10012, "无法穿戴该职业装备"}},
                 .FailsInRed = false});
}

Routine MyUserData::OnTryUnWearEquip(int curUseEquipIdx, int bagpos, int equipid) {
    if (!EquipBag.CanDropNewEquip()) co_return API().SysMessage_Red(kBagFull);
    co_await Send({.Function = "OnTryWearEquip",
                   .Args = {{"Wear", 0}, {"BagPos", bagpos}, {"EquipID", equipid}, {"CurEquipIdx", curUseEquipIdx}},
                   .Failed = "脱装备失败:",
                   .Errors = {kBadData, {10011, kBagFull}}});
}

Routine MyUserData::OnSwitchCurUseEquip(int switchindex, Handler<int> successCallback) {
    return Send({.Function = "OnTrySwitchCurUseEquip",
                 .Args = {{"SwitchEquip", switchindex}},
                 .Done = "切换成功",
                 .OnSuccess = [=] { successCallback(switchindex); },
                 .Failed = "切换装备失败:",
                 .Errors = {kBadData, {10011, "数据错误"}}});
}

Routine MyUserData::OnUpdateEquipGetFlag(int bagpos, int equipid) {
    return Send(
        {.Function = "OnUpdateEquipGetFlag", .Args = {{"BPos", bagpos}, {"EquipID", equipid}}, .Failed = "更新失败:"});
}

Routine MyUserData::OnChangeEquipLockFlag(int bagpos, int equipid, int lockflag) {
    constexpr int kInBag = 1;
    return Send({.Function = "OnLockOrUnLockEquipItem",
                 .Args = Piece(kInBag, bagpos, equipid),
                 .Done = lockflag != 0 ? "解锁成功" : "锁定成功",
                 .Failed = "修改装备锁定状态失败:",
                 .Errors = {kBadData, {10040, "请先卸下装备"}, {10050, "材料不足"}}});
}

Routine MyUserData::OnTryUpEquipAppendLv(int type, int bagpos, int equipid, Handler<int> actionerr) {
    return Forge("OnUpEquipAppendLv", kRefine, kOneStep, Piece(type, bagpos, equipid), actionerr);
}

Routine MyUserData::OnTryMaxEquipAppendLv(int type, int bagpos, int equipid, Handler<int> actionerr) {
    return Forge("OnMaxEquipAppendLv", kRefine, kToTheTop, Piece(type, bagpos, equipid), actionerr);
}

Routine MyUserData::OnTryUpEquipQuality(int type, int bagpos, int equipid, Handler<int> actionerr) {
    return Forge("OnUpEquipQuality", kQuality, kOneStep, Piece(type, bagpos, equipid), actionerr);
}

Routine MyUserData::OnTryMaxEquipQuality(int type, int bagpos, int equipid, Handler<int> actionerr) {
    return Forge("OnMaxEquipQuality", kQuality, kToTheTop, Piece(type, bagpos, equipid), actionerr);
}

Routine MyUserData::OnTryUpEquipGrade(int type, int bagpos, int equipid, Handler<int> actionerr) {
    return Forge("OnUpEquipGrade", kGrade, kOneStep, Piece(type, bagpos, equipid), actionerr);
}

Routine MyUserData::OnTryMaxEquipGrade(int type, int bagpos, int equipid, Handler<int> actionerr) {
    return Forge("OnMaxEquipGrade", kGrade, kToTheTop, Piece(type, bagpos, equipid), actionerr);
}

Routine MyUserData::OnTryRandomEquipAffix(int type, int bagpos, int equipid) {
    return Send({.Function = "OnRandomEquipAffix",
                 .Args = Piece(type, bagpos, equipid),
                 .Done = "洗炼成功",
                 .Sound = kRerollSound,
                 .Failed = "洗炼失败:",
                 .Errors = {kBadData, {10011, "只有紫色品质装备可以洗炼"}, kNoMaterials}});
}

Routine MyUserData::OnTryReplaceEquipAffix(int type, int bagpos, int equipid) {
    return Send({.Function = "OnReplaceEquipAffix",
                 .Args = Piece(type, bagpos, equipid),
                 .Done = "替换成功",
                 .Failed = "替换失败:",
                 .Errors = {kBadData, {10011, "尚未洗炼"}, kNoMaterials}});
}

Routine MyUserData::OnInsetBaoShi(int bpos, int itemid, int equipindex, int jewelindex) {
    return Send({.Function = "OnInsetBaoShi",
                 .Args = {{"BPos", bpos}, {"ItemID", itemid}, {"EIndex", equipindex}, {"JIndex", jewelindex}},
                 .Sound = InsetSound(itemid),
                 .Failed = "镶嵌失败:",
                 .Errors = kGemErrors});
}

Routine MyUserData::OnPickUpBaoShi(int equipindex, int jewelindex) {
    return Send({.Function = "OnPickUpBaoShi",
                 .Args = {{"EIndex", equipindex}, {"JIndex", jewelindex}},
                 .Failed = "镶嵌失败:",
                 .Errors = kGemErrors});
}

Routine MyUserData::OnWearSuitEffectItem(std::string suitName, int slotID, int selectedItemID) {
    return Send({.Function = "OnWearSuitEffectItem",
                 .Args = {{"SName", suitName}, {"SlotID", slotID}, {"ItemID", selectedItemID}},
                 .Sound = kGemSound,
                 .Failed = "帝星镶嵌失败: {0}"});
}

Routine MyUserData::OnUnwearSuitEffectItem(std::string suitName, int slotID) {
    return Send({.Function = "OnUnwearSuitEffectItem",
                 .Args = {{"SName", suitName}, {"SlotID", slotID}},
                 .Failed = "帝星移除失败: {0}"});
}

Routine MyUserData::OpenDynSuitEffectItem(int itemid, int count,
                                          Handler<const std::optional<AwardResultData>&> action) {
    return Send({.Function = "OnOpenDynSuitEffectItem",
                 .Args = {{"ItemID", itemid}, {"Count", count}},
                 .OnSuccess = [=](const GNetMessage& reply) { action(reply.Get<AwardResultData>("Awards")); },
                 .Sound = kLevelUpSound,
                 .Failed = "帝星熔炼失败:"});
}

Routine MyUserData::SellItem(std::string bkind, int bagpos, int id, int count, Handler<int> action) {
    return Send({.Function = "SellItem",
                 .Args = {{"BKind", bkind}, {"BPos", bagpos}, {"ID", id}, {"Count", count}},
                 .OnSuccess = [=](const GNetMessage& reply) { action(reply.Get<int>("Money")); },
                 .Failed = "出售失败:",
                 .Errors = {{10009, "无法出售该类型物品"},
                            kBadData,
                            {10011, "请先卸下再出售"},
                            {10012, "出售价格有误"},
                            {10500, "已锁定，无法出售"}}});
}

Routine MyUserData::OnTrySellEquipByQuality(std::vector<int> qualitys, Handler<int> action) {
    return Send({.Function = "OnSellSelectEquipItem",
                 .Args = {{"Qualitys", qualitys}},
                 .OnSuccess = [=](const GNetMessage& reply) { action(reply.Get<int>("Money")); },
                 .Failed = "一键出售失败:",
                 .Errors = {kBadData}});
}

Routine MyUserData::OnAlchemyCombine(AlchemyBoxCost acost, AlchemyHandler action) {
    const auto handOver = [=](const GNetMessage& reply) {
        action(reply.Get<int>("Success") == 1, reply.Get<AwardResultData>("Awards"),
               reply.Get<AwardResultData>("CostAwards"));
    };
    return Send({.Function = "OnAlchemyCombine",
                 .Args = {{"ACost", acost}},
                 .OnSuccess = handOver,
                 .Failed = "合成失败:",
                 .Errors = {kBadData, kNoGold, kNoDiamonds},
                 .OnFailure = [=] { action(false, std::nullopt, std::nullopt); }});
}

}  // namespace QZ::Game
