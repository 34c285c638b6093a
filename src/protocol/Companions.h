// The calls that field, raise, re-roll, recruit and collect companions, and those of the battle pets.
// With a "Type" of 1, "BPos" is a slot of the bag; with 2 it is an index in the battle team.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/records/ValueBag.h"
#include "player/records/AwardResultData.h"
#include "player/records/HelperItem.h"
#include "protocol/SharedErrors.h"

namespace QZ::Game::Calls {

inline constexpr RequestError kBadTable{10012, "表数据错误"};
inline constexpr RequestError kWrongProfession{10013, "佣兵职业错误"};
inline constexpr RequestError kWrongCurrency{10023, "货币类型错误"};
inline constexpr RequestError kNoItems{10024, "物品不足"};
inline constexpr RequestError kWrongBag{10050, "错误的背包类型"};

// Wearing and taking off differ in "Wear", 1 or 0, and in what "BPos" addresses: a slot of the bag, or the team's
// index. Only wearing tells a companion who supports a pet.
struct OnEquipHelper : PlayerCall<"OnEquipHelper"> {
    static constexpr RequestError kSupporting{10012, "当前援助正在援助战援"};
    Key<int, "Wear"> Wear;
    Key<int, "BPos"> BPos;
};

// The collection award of a companion whom the player owns, once; "OnCollectionList" then names her.
struct OnGetCollectionAward : PlayerCall<"OnGetCollectionAward"> {
    static constexpr RequestError kClaimed{10010, "奖励已经领取了"};
    // Not owned, or she has no award.
    static constexpr RequestError kNoAward{10011, "数据错误"};
    Key<int, "HelperID"> HelperID;
    static constexpr Errors kErrors{kClaimed, kNoAward};
};

// A call about the companion at a place of the bag or the team.
template <Name F, const Errors& E, class R = NoKeys>
struct CompanionCall : PlayerCall<F> {
    Key<int, "HelperID"> HelperID;
    Key<int, "Type"> Type;
    Key<int, "BPos"> BPos;
    using Reply = R;
    static constexpr const Errors& kErrors = E;
};

// The same with the level to reach.
template <Name F, const Errors& E>
struct CompanionLevelCall : PlayerCall<F> {
    Key<int, "HelperID"> HelperID;
    Key<int, "Type"> Type;
    Key<int, "BPos"> BPos;
    Key<int, "Level"> Level;
    static constexpr const Errors& kErrors = E;
};

// The same with one of her runes.
template <Name F, const Errors& E>
struct CompanionRuneCall : PlayerCall<F> {
    Key<int, "HelperID"> HelperID;
    Key<int, "Type"> Type;
    Key<int, "BPos"> BPos;
    Key<int, "RuneID"> RuneID;
    static constexpr const Errors& kErrors = E;
};

inline constexpr Errors kResetErrors{
    kBadData, {10011, "佣兵等级为1，无需重塑"}, {10012, "材料不足"}, {10050, "数据错误"}};
inline constexpr Errors kLevelErrors{
    kBadData,           {10011, "佣兵已经达到最大等级"}, {10012, "佣兵无法升级到更低的等级"}, {10013, ""}, kNoMaterials,
    {10050, "升级失败"}};
inline constexpr Errors kTrainingErrors{
    kBadData,           {10011, "佣兵已调教到最大等级"}, {10012, "等级错误"}, kNoMaterials, {10022, "特训失败"},
    {10050, "调教失败"}};
inline constexpr Errors kAffixRollErrors{kBadData, kNoMaterials, kWrongBag};
inline constexpr Errors kAffixUseErrors{kBadData, kWrongBag};
inline constexpr Errors kRuneActivationErrors{
    kBadData, {10011, "请先去除铭文"}, kBadTable, kWrongProfession, {10014, "佣兵品质太低"}, kNoMaterials, kWrongBag};
inline constexpr Errors kRuneRollErrors{kBadData,    {10011, "尚未激活铭文"}, kBadTable, kWrongProfession, kNoGold,
                                        kNoDiamonds, kWrongCurrency,          kNoItems,  kWrongBag};
inline constexpr Errors kRunePickErrors{
    kBadData, {10011, "尚未激活神符之语"}, kBadTable, kNoGold, kNoDiamonds, kWrongCurrency, kNoItems, kWrongBag};

// The reset refunds her materials.
struct RefundReply {
    Key<AwardResultData, "Award"> Award;
};
using OnResetHelperItem = CompanionCall<"OnResetHelperItem", kResetErrors, RefundReply>;
using OnLvUpHelperItem = CompanionLevelCall<"OnLvUpHelperItem", kLevelErrors>;
// The training.
using OnAppendLvUpHelperItem = CompanionLevelCall<"OnAppendLvUpHelperItem", kTrainingErrors>;

// The candidate waits until the second call accepts it.
struct CandidateReply {
    Key<HelperItem, "HItem"> HItem;
};
using OnRandomAffixHelperItem = CompanionCall<"OnRandomAffixHelperItem", kAffixRollErrors, CandidateReply>;
using OnUseAffixHelperItem = CompanionCall<"OnUseAffixHelperItem", kAffixUseErrors>;

using OnActiveHelperRune = CompanionRuneCall<"OnActiveHelperRune", kRuneActivationErrors>;
using OnRandomHelperRune = CompanionRuneCall<"OnRandomHelperRune", kRuneRollErrors>;
using OnPickHelperRune = CompanionRuneCall<"OnPickHelperRune", kRunePickErrors>;

// A draw from the pool "SysID": the draws left today, and the cards drawn.
template <Name F>
struct DrawCall : PlayerCall<F> {
    Key<int, "SysID"> SysID;
    struct Reply {
        Key<int, "CardTimes"> CardTimes;
        Key<AwardResultData, "Awards"> Awards;
    };
    static constexpr Errors kErrors{kBadData,
                                    {10011, "数据错误"},
                                    {10012, "活动尚未开始"},
                                    {10013, "活动已经结束"},
                                    {10014, "今日剩余解救次数不足"},
                                    kNoDiamonds,
                                    {10025, "扣除物品失败"},
                                    {10041, "预备援助背包空间不足"}};
};
using OnHelperPrizeDrawOne = DrawCall<"OnHelperPrizeDrawOne">;
using OnHelperPrizeDrawTen = DrawCall<"OnHelperPrizeDrawTen">;

// A companion drawn a second time: with a "Replace" of 1 she gives the owned one her values, with 0 she becomes
// material. "ReplaceKey" names her among the pending ones.
struct OnReplaceHelperData : PlayerCall<"OnReplaceHelperData"> {
    Key<int, "ReplaceKey"> ReplaceKey;
    Key<std::uint8_t, "Replace"> Replace;
};

// 20008 tells that the records kept are still the latest.
struct OnGetCardRecordList : PlayerCall<"OnGetCardRecordList"> {
    static constexpr int kUnchanged = 20008;
    // `HelperCardRecordData`s, by their places.
    struct Reply {
        Key<QZBase::MemoryStreamIntDic, "CardRecordDataList"> CardRecordDataList;
    };
    static constexpr Errors kErrors{{kUnchanged, ""}};
};

// Turns the tokens of that item into the companion.
struct OnFragmentToHelper : PlayerCall<"OnFragmentToHelper"> {
    Key<int, "ItemID"> ItemID;
    struct Reply {
        Key<AwardResultData, "Awards"> Awards;
    };
    static constexpr Errors kErrors{kBadData,
                                    {10011, "数据错误"},
                                    {10012, "数据错误"},
                                    {10013, "合成失败"},
                                    {10021, "信物不足"},
                                    {10050, "战援背包已满"}};
};

}  // namespace QZ::Game::Calls
