// The calls of the constellation, astrology, star souls and potency.
#pragma once

#include <string>

#include "player/records/AstrologicalData.h"
#include "player/records/UserPotencyData.h"
#include "protocol/SharedErrors.h"

namespace QZ::Game::Calls {

// Rolls a constellation, which waits in "ReplaceSys" until it is taken or dropped.
struct OnTryRandomConstellation : PlayerCall<"OnTryRandomConstellation"> {
    struct Reply {
        Key<std::string, "ReplaceSys"> ReplaceSys;
    };
    static constexpr Errors kErrors{{10010, "钻石不足"}};
};

// With a "ReplaceFlag" of 1 the rolled constellation is taken, with 0 dropped. The servers spell it "Relpace". These
// are the errors of taking it; dropping it lists none.
struct OnTryRelpaceConstellation : PlayerCall<"OnTryRelpaceConstellation"> {
    Key<int, "ReplaceFlag"> ReplaceFlag;
    struct Reply {
        Key<std::string, "ConSkey"> ConSkey;
    };
    static constexpr Errors kErrors{{10010, "星座替换数据为空"}};
};

// Of the calls that change the astrology, which answer with the whole of it.
struct AstrologyReply {
    Key<AstrologicalData, "ASData"> ASData;
};

// A reply that lacks a key of the constellation, or holds it of another kind, leaves it as the client has it.
struct OnGetAstrologyData : PlayerCall<"OnGetAstrologyData"> {
    struct Reply {
        MaybeKey<std::string, "ConSkey"> ConSkey;
        MaybeKey<std::string, "ReplaceSys"> ReplaceSys;
        Key<AstrologicalData, "ASData"> ASData;
    };
};

struct OnCheckResetAsFreeTime : PlayerCall<"OnCheckResetAsFreeTime"> {
    using Reply = AstrologyReply;
};

struct OnTryAstrology : PlayerCall<"OnTryAstrology"> {
    Key<int, "Grade"> Grade;
    using Reply = AstrologyReply;
    static constexpr Errors kErrors{
        {10010, "数据有误"}, {10012, "数据有误"}, {10014, "金币不足"}, {10017, "数据有误"}, {10018, "背包已满"}};
};

struct OnTryActiveSpecialCrystal : PlayerCall<"OnTryActiveSpecialCrystal"> {
    using Reply = AstrologyReply;
    static constexpr Errors kErrors{{10010, "钻石不足"}};
};

// Wearing and taking off differ in "Wear", 1 or 0. Taking off sends no "EquipPos": "BagPos" is then the position
// worn. These are the errors of wearing; taking off tells a full bag by 10012.
struct OnEquipStarSoul : PlayerCall<"OnEquipStarSoul"> {
    Key<int, "Wear"> Wear;
    Key<int, "BagPos"> BagPos;
    MaybeKey<int, "EquipPos"> EquipPos;
    static constexpr Errors kErrors{kBadData, {10012, "数据错误"}, {10013, "佩戴部位错误"}};
};

// A star soul at "BPos" of the bag that "Type" tells: fed star souls, or an item, or its lock toggled (its "Type" is
// always 1).
template <Name F, const Errors& E>
struct StarSoulCall : PlayerCall<F> {
    Key<int, "BPos"> BPos;
    Key<int, "Type"> Type;
    Key<int, "StarSoulID"> StarSoulID;
    static constexpr const Errors& kErrors = E;
};

inline constexpr Errors kFeedStarSoulErrors{kBadData, {10011, "星魂已达最大等级"}, {10012, "星魂经验表有误"}};
inline constexpr Errors kStarSoulByItemErrors{kBadData,
                                              {10011, "只有橙色星魂可升级"},
                                              {10012, "混沌类型不可升级"},
                                              {10013, "星魂已达最大等级"},
                                              {10014, "消耗材料错误"},
                                              {10015, "材料不足"}};
inline constexpr Errors kStarSoulLockErrors{kBadData, {10040, "请先卸下星魂"}, {10050, "类型错误"}};

using OnUpStarSoulItemLv = StarSoulCall<"OnUpStarSoulItemLv", kFeedStarSoulErrors>;
using OnUpStarSoulItemLvByItem = StarSoulCall<"OnUpStarSoulItemLvByItem", kStarSoulByItemErrors>;
using OnLockOrUnLockStarItem = StarSoulCall<"OnLockOrUnLockStarItem", kStarSoulLockErrors>;

// Of the calls that change the potency, which answer with the whole of it.
struct PotencyReply {
    Key<UserPotencyData, "PotencyData"> PotencyData;
};

struct OnPotencyChartItemUplevel : PlayerCall<"OnPotencyChartItemUplevel"> {
    Key<int, "PageID"> PageID;
    Key<int, "ChartID"> ChartID;
    using Reply = PotencyReply;
    static constexpr Errors kErrors{kBadData,
                                    {10011, "数据错误"},
                                    {10012, "数据错误"},
                                    {10014, "已达最大等级"},
                                    {10016, "材料不足"},
                                    {10020, "未满足激活条件"}};
};

struct OnPotencyAwaken : PlayerCall<"OnPotencyAwaken"> {
    Key<int, "PageID"> PageID;
    using Reply = PotencyReply;
    static constexpr Errors kErrors{kBadData, {10011, "数据错误"}, {10012, "数据错误"}};
};

}  // namespace QZ::Game::Calls
