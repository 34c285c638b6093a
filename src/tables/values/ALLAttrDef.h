// The kinds of attribute, what class each belongs to and how it is shown.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "tables/values/CellEnums.h"

namespace QZ::Game {

struct ALLAttrDef {
    // Plain integers, because cells, records and vectors are all indexed by them.
    enum : int {
        Null = 0,

        // The slots of an `ActorAttr`.
        力量 = 1,           // strength
        耐力 = 2,           // endurance
        智力 = 3,           // intelligence
        敏捷 = 4,           // agility
        幸运 = 5,           // luck
        生命 = 6,           // life
        魔法 = 7,           // mana
        物攻 = 8,           // physical attack
        物防 = 9,           // physical defence
        命中 = 10,          // hit
        闪避 = 11,          // dodge
        暴击 = 12,          // critical
        攻速 = 13,          // attack speed
        魔攻 = 14,          // magic attack
        魔防 = 15,          // magic defence
        物理受伤加成 = 18,  // physical damage taken
        魔法受伤加成 = 19,  // magic damage taken
        移动速度 = 20,      // movement speed
        抗晕 = 31,          // stun resistance
        抗冰 = 32,          // freeze resistance
        抗毒 = 33,          // poison resistance
        抗封 = 34,          // seal resistance
        打击恢复 = 41,      // recovery on hit
        伤害减免 = 42,      // damage reduction
        攻击加成 = 43,      // attack bonus
        魔法抵消 = 44,      // magic offset
        属性总数 = 50,      // the number of slots

        // Kept outside the slots, by buffs, affixes and items.
        吸血 = 101,          // life steal
        吸蓝 = 102,          // mana steal
        反伤 = 103,          // damage reflection
        状态 = 104,          // state
        装攻百分比 = 105,    // equipment attack percentage
        装防百分比 = 106,    // equipment defence percentage
        寻宝值 = 107,        // treasure-hunt value
        无形的 = 108,        // intangible
        无极属性 = 109,      // boundless attribute
        体力恢复速度 = 110,  // stamina recovery speed
        特定寻宝值 = 111,    // specific treasure-hunt value
        危险度 = 201,        // danger

        // What a battle trigger can refer to.
        战斗触发_当前血量 = 1001,  // current life
        战斗触发_当前魔法 = 1002,  // current mana
        战斗触发_伤害 = 1003,      // the damage dealt
    };

    // In the order in which screens list them.
    static std::vector<int> BaseList();
    static std::vector<int> ResistanceList();

    static bool HasName(int kind);
    // In the player's language.
    static std::string String(int kind);
    static std::string AttrKindShow(int kind) { return String(kind); }
    // "5" or "5%"
    static std::string AttrValueShow(DefPercent percent, int kind, int value);
    // "攻速+5%"
    static std::string AttrAndValueShow(DefPercent percent, int kind, int value);

    // Whether the kind's values are percentage points.
    static bool IsPercent(int kind);
    template <class Kind>
        requires std::is_enum_v<Kind>
    static bool IsPercent(Kind kind) {
        return IsPercent(static_cast<int>(kind));
    }
    static constexpr bool IsAtk(int kind) { return kind == 物攻 || kind == 魔攻; }
    static constexpr bool IsDef(int kind) { return kind == 物防 || kind == 魔防; }
    static constexpr bool IsAtkOrDef(int kind) { return IsAtk(kind) || IsDef(kind); }
    // Whether an equipment line of this kind can be shown as enhanced by the five elements.
    static constexpr bool IsWuXingEnhance(int kind) { return kind >= 力量 && kind <= 魔防 && kind != 攻速; }
    // Whether a change is announced to the player.
    static constexpr bool IsShowAttrChange(int kind) {
        return kind >= 生命 && kind != 物理受伤加成 && kind != 魔法受伤加成;
    }
    // Whether the common attribute lists leave it out.
    static constexpr bool IsComHideAttrType(int kind) { return kind >= 属性总数; }
};

}  // namespace QZ::Game
