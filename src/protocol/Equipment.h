// The calls that wear, forge, socket, sell and combine equipment.
// With a "Type" of 1, "BPos" is a slot of the bag; with 2 it is a position in the worn set.
#pragma once

#include <string>
#include <vector>

#include "player/records/AlchemyBoxCost.h"
#include "player/records/AwardResultData.h"
#include "protocol/SharedErrors.h"

namespace QZ::Game::Calls {

// Wearing and taking off differ in "Wear", 1 or 0, and in what "BagPos" addresses: a slot of the bag, or a position in
// the worn set. These are the errors of wearing; taking off tells a full bag by 10011.
struct OnTryWearEquip : PlayerCall<"OnTryWearEquip"> {
    Key<int, "Wear"> Wear;
    Key<int, "BagPos"> BagPos;
    Key<int, "EquipID"> EquipID;
    Key<int, "CurEquipIdx"> CurEquipIdx;
    static constexpr Errors kErrors{kBadData, {10011, "装备部位错误"}, {10012, "无法穿戴该职业装备"}};
};

struct OnTrySwitchCurUseEquip : PlayerCall<"OnTrySwitchCurUseEquip"> {
    Key<int, "SwitchEquip"> SwitchEquip;
    static constexpr Errors kErrors{kBadData, {10011, "数据错误"}};
};

// Takes the "new" mark off a piece.
struct OnUpdateEquipGetFlag : PlayerCall<"OnUpdateEquipGetFlag"> {
    Key<int, "BPos"> BPos;
    Key<int, "EquipID"> EquipID;
};

// Toggles the lock. "Type" is always 1.
struct OnLockOrUnLockEquipItem : PlayerCall<"OnLockOrUnLockEquipItem"> {
    Key<int, "BPos"> BPos;
    Key<int, "Type"> Type;
    Key<int, "EquipID"> EquipID;
    static constexpr Errors kErrors{kBadData, {10040, "请先卸下装备"}, {10050, "材料不足"}};
};

// One step of the forge, which costs materials, or all the steps at once for diamonds. "Succ" tells whether it took.
template <Name F, const Errors& E>
struct ForgeCall : PlayerCall<F> {
    Key<int, "BPos"> BPos;
    Key<int, "Type"> Type;
    Key<int, "EquipID"> EquipID;
    struct Reply {
        Key<int, "Succ"> Succ;
    };
    static constexpr const Errors& kErrors = E;
};

inline constexpr Errors kRefineStepErrors{kBadData, {10011, "已达最大精炼等级"}, kNoMaterials};
inline constexpr Errors kRefineTopErrors{kBadData, {10011, "已达最大精炼等级"}, {10012, "钻石不足"}};
inline constexpr Errors kQualityStepErrors{kBadData, {10011, "已达最大品质"}, kNoMaterials};
inline constexpr Errors kQualityTopErrors{kBadData, {10011, "已达最大品质"}, {10012, "钻石不足"}};
inline constexpr Errors kGradeStepErrors{kBadData, {10011, "已达最大档次"}, kNoMaterials};
inline constexpr Errors kGradeTopErrors{kBadData, {10011, "已达最大档次"}, {10012, "钻石不足"}};

using OnUpEquipAppendLv = ForgeCall<"OnUpEquipAppendLv", kRefineStepErrors>;
using OnMaxEquipAppendLv = ForgeCall<"OnMaxEquipAppendLv", kRefineTopErrors>;
using OnUpEquipQuality = ForgeCall<"OnUpEquipQuality", kQualityStepErrors>;
using OnMaxEquipQuality = ForgeCall<"OnMaxEquipQuality", kQualityTopErrors>;
using OnUpEquipGrade = ForgeCall<"OnUpEquipGrade", kGradeStepErrors>;
using OnMaxEquipGrade = ForgeCall<"OnMaxEquipGrade", kGradeTopErrors>;

// New affixes wait on the piece until the second call accepts them.
struct OnRandomEquipAffix : PlayerCall<"OnRandomEquipAffix"> {
    Key<int, "BPos"> BPos;
    Key<int, "Type"> Type;
    Key<int, "EquipID"> EquipID;
    static constexpr Errors kErrors{kBadData, {10011, "只有紫色品质装备可以洗炼"}, kNoMaterials};
};

struct OnReplaceEquipAffix : PlayerCall<"OnReplaceEquipAffix"> {
    Key<int, "BPos"> BPos;
    Key<int, "Type"> Type;
    Key<int, "EquipID"> EquipID;
    static constexpr Errors kErrors{kBadData, {10011, "尚未洗炼"}, kNoMaterials};
};

// "BaoShi" is a gem. "EIndex" is a position in the worn set, and "JIndex" its socket, from 1 to 6.
inline constexpr Errors kGemErrors{
    {10011, "宝石错误"}, {10012, "宝石错误"}, {10013, "宝石错误"}, {10014, "镶嵌位置错误"}};

struct OnInsetBaoShi : PlayerCall<"OnInsetBaoShi"> {
    // The gem's slot in the item bag.
    Key<int, "BPos"> BPos;
    Key<int, "ItemID"> ItemID;
    Key<int, "EIndex"> EIndex;
    Key<int, "JIndex"> JIndex;
    static constexpr const Errors& kErrors = kGemErrors;
};

struct OnPickUpBaoShi : PlayerCall<"OnPickUpBaoShi"> {
    Key<int, "EIndex"> EIndex;
    Key<int, "JIndex"> JIndex;
    static constexpr const Errors& kErrors = kGemErrors;
};

struct OnWearSuitEffectItem : PlayerCall<"OnWearSuitEffectItem"> {
    Key<std::string, "SName"> SName;
    Key<int, "SlotID"> SlotID;
    Key<int, "ItemID"> ItemID;
};

struct OnUnwearSuitEffectItem : PlayerCall<"OnUnwearSuitEffectItem"> {
    Key<std::string, "SName"> SName;
    Key<int, "SlotID"> SlotID;
};

struct OnOpenDynSuitEffectItem : PlayerCall<"OnOpenDynSuitEffectItem"> {
    Key<int, "ItemID"> ItemID;
    Key<int, "Count"> Count;
    struct Reply {
        Key<AwardResultData, "Awards"> Awards;
    };
};

// "BKind" is the bag's key in the push "OnUserBag": "EBag", "IBag" or "SSBag".
struct SellItem : PlayerCall<"SellItem"> {
    Key<std::string, "BKind"> BKind;
    Key<int, "BPos"> BPos;
    Key<int, "ID"> ID;
    Key<int, "Count"> Count;
    // The gold gained.
    struct Reply {
        Key<int, "Money"> Money;
    };
    static constexpr Errors kErrors{{10009, "无法出售该类型物品"},
                                    kBadData,
                                    {10011, "请先卸下再出售"},
                                    {10012, "出售价格有误"},
                                    {10500, "已锁定，无法出售"}};
};

// Sells every unlocked piece of the bag of these qualities.
struct OnSellSelectEquipItem : PlayerCall<"OnSellSelectEquipItem"> {
    // The servers spell it "Qualitys".
    Key<std::vector<int>, "Qualitys"> Qualitys;
    using Reply = SellItem::Reply;
    static constexpr Errors kErrors{kBadData};
};

struct OnAlchemyCombine : PlayerCall<"OnAlchemyCombine"> {
    Key<AlchemyBoxCost, "ACost"> ACost;
    // Whether the combination took, what it made and what it consumed.
    struct Reply {
        Key<int, "Success"> Success;
        Key<AwardResultData, "Awards"> Awards;
        Key<AwardResultData, "CostAwards"> CostAwards;
    };
    static constexpr Errors kErrors{kBadData, kNoGold, kNoDiamonds};
};

}  // namespace QZ::Game::Calls
