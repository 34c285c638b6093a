// The kinds that battles, bags and screens share, with their names, pictures and sounds.
// A name comes in the player's language. A value that is not listed gives the empty text, unless it says otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Math.h"
#include "staticdata/constants/EnumOrInt.h"
#include "tables/declarations/Enums.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

// The kind of a bag, drop or award entry.
struct DEFBagKind {
    enum : int {
        Null = 0,
        Item = 1,
        Equip = 2,
        Helper = 3,
        Ride = 4,
        Pet = 5,
        StarSoul = 6,
        HeadFrame = 7,
        DropGroup = 101,
        DropTab = 241,
        ShopTab = 242,
        SuitTab = 243,
    };
};

// The numbers of `ItemInnerKind`.
struct DEFItemTabKind {
    enum : int { ComItem, RuneItem, JewelItem, HelperFragment, LuckyBag, MingWenItem, DynamicSuitEffectItem };
};

// The numbers of `CurrencyType`.
struct DEFCurrency {
    enum : int {
        Null = 0,
        Gold = 1,
        Diamonds = 2,
        Physical = 3,
        HelperFragment = 11,
        LadderMedal = 12,
        SweepTicket = 13
    };

    // The system name of the item that stands for the currency.
    static std::string GetCurrencyItem(EnumOrInt<CurrencyType> type);
    static std::string GetCurrencyShowName(EnumOrInt<CurrencyType> type);
    static std::string GetCurrencyIcon(EnumOrInt<CurrencyType> type);

    // "9999", "10.0K", "12.3M"
    static std::string MakeShortCountStr(std::int64_t count);
    // "999", "1K", "1.5K"
    static std::string MakeMoreShortCountStr(std::int64_t count);
    // "999", "1.2k", "2.5w"
    static std::string MakePowerShortCountStr(int count);
};

struct DEFDamageKind {
    static constexpr bool IsDamageKind(DamageKind kind) {
        return kind >= DamageKind::致命一击 && kind <= DamageKind::魔法伤害;
    }
    // Whether it can miss.
    static constexpr bool IsMissDmgKind(DamageKind kind) { return IsDamageKind(kind); }
    // Whether defence reduces it.
    static constexpr bool IsDefentDmgKind(DamageKind kind) {
        return IsDamageKind(kind) && kind != DamageKind::致命一击;
    }
    // Whether the mana shield absorbs it.
    static constexpr bool IsMPDefentDmgKind(DamageKind kind) {
        return IsDamageKind(kind) && kind != DamageKind::损失魔法;
    }
};

// The numbers of `HelperParts`.
struct DEFHelperParts {
    // clang-format off
    enum : int {
        Part1 = 1, Part2, Part3, Part4, Part5, Part6, Part7, Part8,
        Part9, Part10, Part11, Part12, Part13, Part14, Part15, Part16,
    };
    // clang-format on

    static std::string GetPartName(EnumOrInt<HelperParts> part);
};

struct DEFLadder {
    // The power from which each group starts.
    static constexpr int 战斗力分组_铜牌 = 0;           // bronze
    static constexpr int 战斗力分组_银牌 = 1'000'000;   // silver
    static constexpr int 战斗力分组_金牌 = 2'400'000;   // gold
    static constexpr int 战斗力分组_钻石 = 5'000'000;   // diamond
    static constexpr int 战斗力分组_传奇 = 10'000'000;  // legend
    static constexpr int LadderBaseScore = 1200;
    static constexpr int DailyChallengeCount = 12;

    // The price of the next purchase of attempts after `bought` of the day: the base price grows by `stepPercent`
    // (clamped to 0 … 100) with each purchase, the factor in single precision, truncated: 100 at 30 % is 129.
    static int BuyPrice(int basePrice, int stepPercent, int bought);

    // From 1 (bronze) to 5 (legend).
    static int CalcLadderRankGroup(int power);
    static std::string GetRankGroupName(int group);
};

// The numbers of `ItemQuality`.
struct DEFQuality {
    enum : int { Null, White, Green, Blue, Golden, Orange, Violet };

    // Transparent for what is no quality.
    static platform::Color GetQualityColor(EnumOrInt<ItemQuality> quality);
    static std::string GetQualityShowName(EnumOrInt<ItemQuality> quality);
    // Not translated.
    static std::string GetHelperShowQualityLable(EnumOrInt<ItemQuality> quality);
    // The translated text in the quality's colour tag; green for what is no quality.
    static std::string MakeQualityColorStrEx(EnumOrInt<ItemQuality> quality, std::string_view content);
};

// The numbers of `UserWork`.
struct DEFUserWork {
    enum : int { 全职业, 战士, 法师, 牧师, 刺客, 学士 };

    static std::string GetWorkImg(EnumOrInt<UserWork> work);
    // The warrior's for what is no class.
    static std::string GetDefWorkHead(EnumOrInt<UserWork> work);
    static std::string GetDefWorkHalfBody(EnumOrInt<UserWork> work);
};

// The numbers of `EquipParts`.
struct EquipPartsDef {
    // clang-format off
    enum : int {
        衣服 = 1, 头盔, 护肩, 腰带, 护腿, 护臂, 手套, 鞋子, 背饰, 项链, 戒指, 耳环, 武器, 时装,
        金佩 = 18, 银佩,
    };
    // clang-format on

    static std::string GetPartShowName(EnumOrInt<EquipParts> part);
    // The name of the part's gem socket.
    static std::string GetPartHoleShowName(EnumOrInt<EquipParts> part);
    // The picture of the empty slot; a stone for what is no part.
    static std::string GetPartIcon(EnumOrInt<EquipParts> part);
    static std::string GetPartDropSound(EnumOrInt<EquipParts> part);
};

}  // namespace QZ::Game
