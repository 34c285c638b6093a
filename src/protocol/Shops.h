// The calls of the shop, the referral codes ("Src") and the reservations ("DingZhi").
#pragma once

#include <string>
#include <string_view>

#include "foundation/records/ValueBag.h"
#include "player/records/AwardResultData.h"
#include "player/records/SrcStateDB.h"
#include "player/records/UserShopLimitData.h"
#include "protocol/SharedErrors.h"

namespace QZ::Game::Calls {

// The shop's link adds the role's "UID" to each of its calls.
struct GetBuyCount : GroupCall<"GAMESERVER_SHOP", "GetBuyCount"> {
    struct Reply {
        Key<UserShopLimitData, "Limit"> Limit;
    };
};

struct OnShopBuy : PlayerCall<"OnShopBuy"> {
    Key<int, "ShopID"> ShopID;
    Key<int, "Count"> Count;
    // The goods bought.
    struct Reply {
        Key<AwardResultData, "Awards"> Awards;
    };
    static constexpr Errors kErrors{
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
};

inline constexpr RequestError kNoAccount{10011, "请先绑定账号"};

// The player's own code and counts, and the code that she has entered, if any.
struct OnGetSrc : PlayerCall<"OnGetSrc"> {
    struct Reply {
        Key<SrcStateDB, "SSDB"> SSDB;
        MaybeKey<std::string, "BindSrc"> BindSrc;
    };
};

// Enters another player's code, or a gift code. "SID" is sent only by a player who has one. A gift goes to the bag
// with "Award", or to the mailbox, which the key "IsEmail" tells, of whatever value.
struct OnBindSrc : PlayerCall<"OnBindSrc"> {
    static constexpr std::string_view kMailed = "IsEmail";
    Key<std::string, "Src"> Src;
    MaybeKey<std::string, "SID"> SID;
    struct Reply {
        MaybeKey<std::string, "BindSrc"> BindSrc;
        Key<AwardResultData, "Award"> Award;
    };
    static constexpr Errors kErrors{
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
};

// Has the server make the player's own code. The pair means nothing, but the servers have always been sent it.
struct OnApplySrc : PlayerCall<"OnApplySrc"> {
    Key<std::string, "A"> A;
    struct Reply {
        Key<SrcStateDB, "SSDB"> SSDB;
    };
    static constexpr Errors kErrors{kNoAccount};
};

// Claims the reward for that many referred players.
struct OnGetSrcShareAward : PlayerCall<"OnGetSrcShareAward"> {
    Key<int, "ACount"> ACount;
    struct Reply {
        Key<SrcStateDB, "SSDB"> SSDB;
        Key<AwardResultData, "Award"> Award;
    };
    static constexpr Errors kErrors{kNoAccount, {10012, "条件未达成，重登录可刷新最新状态"}, {10013, "奖励已经领取"}};
};

// The number of reservations of each goal, and with a "FindFlag" of 1 also the player's state of each, by its ID.
struct OnGetAllDingZhi : PlayerCall<"OnGetAllDingZhi"> {
    Key<int, "FindFlag"> FindFlag;
    struct Reply {
        Key<QZBase::MemoryStreamIntDic, "Counts"> Counts;
        Key<QZBase::MemoryStreamIntDic, "States"> States;
    };
};

struct OnMakeDingZhi : PlayerCall<"OnMakeDingZhi"> {
    Key<int, "RecID"> RecID;
};

}  // namespace QZ::Game::Calls
