/*
 * Turns attribute kinds and their values into display text. One table gives the known kinds their
 * label and percent flag; lookups go through Find, and labels then pass through TabLan::Str. A
 * kind without a row counts as unnamed and not as a percentage.
 */
#include "tables/values/ALLAttrDef.h"

#include <algorithm>
#include <string_view>

#include "tables/store/TabLan.h"

namespace QZ::Game {

namespace {

struct NamedKind {
    int Kind;
    std::string_view Name;
    bool Percent = false;
};

constexpr bool kPercent = true;

// Rows may stand in any order, since the search is by Kind. The label is separate from the
// identifier: 吸蓝 shows as 吸魔.
constexpr NamedKind kNamedKinds[] = {
    {ALLAttrDef::力量, "力量"},
    {ALLAttrDef::耐力, "耐力"},
    {ALLAttrDef::智力, "智力"},
    {ALLAttrDef::敏捷, "敏捷"},
    {ALLAttrDef::幸运, "幸运"},
    {ALLAttrDef::生命, "生命"},
    {ALLAttrDef::魔法, "魔法"},
    {ALLAttrDef::物攻, "物攻"},
    {ALLAttrDef::物防, "物防"},
    {ALLAttrDef::命中, "命中"},
    {ALLAttrDef::闪避, "闪避"},
    {ALLAttrDef::暴击, "暴击"},
    {ALLAttrDef::攻速, "攻速", kPercent},
    {ALLAttrDef::魔攻, "魔攻"},
    {ALLAttrDef::魔防, "魔防"},
    {ALLAttrDef::物理受伤加成, "承受物理伤害", kPercent},
    {ALLAttrDef::魔法受伤加成, "承受魔法伤害", kPercent},
    {ALLAttrDef::移动速度, "移动速度", kPercent},
    {ALLAttrDef::抗晕, "抗晕", kPercent},
    {ALLAttrDef::抗冰, "抗冰", kPercent},
    {ALLAttrDef::抗毒, "抗毒", kPercent},
    {ALLAttrDef::抗封, "抗封", kPercent},
    {ALLAttrDef::打击恢复, "打击恢复", kPercent},
    {ALLAttrDef::伤害减免, "伤害减免", kPercent},
    {ALLAttrDef::攻击加成, "攻击加成", kPercent},
    {ALLAttrDef::魔法抵消, "魔法抵消", kPercent},
    {ALLAttrDef::吸血, "吸血"},
    {ALLAttrDef::吸蓝, "吸魔"},
    {ALLAttrDef::反伤, "反伤"},
    {ALLAttrDef::状态, "状态"},
    {ALLAttrDef::装攻百分比, "装攻百分比", kPercent},
    {ALLAttrDef::装防百分比, "装防百分比", kPercent},
    {ALLAttrDef::寻宝值, "寻宝值", kPercent},
    {ALLAttrDef::无形的, "无形的", kPercent},
    {ALLAttrDef::无极属性, "无极的"},
    {ALLAttrDef::体力恢复速度, "魔能恢复", kPercent},
    {ALLAttrDef::特定寻宝值, ""},
};

const NamedKind* Find(int kind) {
    const NamedKind* found = std::ranges::find(kNamedKinds, kind, &NamedKind::Kind);
    return found == std::end(kNamedKinds) ? nullptr : found;
}

}  // namespace

std::vector<int> ALLAttrDef::BaseList() {
    // This is not numeric order: 命中 (10) comes before 物攻 (8).
    return {力量, 耐力, 智力, 敏捷, 幸运, 生命, 魔法, 命中, 闪避, 暴击, 攻速, 物攻, 物防, 魔攻, 魔防};
}

std::vector<int> ALLAttrDef::ResistanceList() { return {抗晕, 抗冰, 抗毒, 抗封}; }

bool ALLAttrDef::HasName(int kind) { return Find(kind) != nullptr; }

std::string ALLAttrDef::String(int kind) {
    const NamedKind* named = Find(kind);
    if (!named) return TabLan::Str("未知属性");
    // 特定寻宝值 has a row with an empty label, so HasName is true for it, yet its text is empty rather
    // than 未知属性.
    return named->Name.empty() ? std::string() : TabLan::Str(named->Name);
}

std::string ALLAttrDef::AttrValueShow(DefPercent percent, int kind, int value) {
    // Either condition is enough for the sign, and the number is not scaled: a 固定值 of 5 gives "5%"
    // for 攻速 but "5" for 力量.
    return std::to_string(value) + (percent == DefPercent::百分比 || IsPercent(kind) ? "%" : "");
}

std::string ALLAttrDef::AttrAndValueShow(DefPercent percent, int kind, int value) {
    // A negative value brings its own minus, so -3 ends in "-3", while 0 ends in "+0".
    return String(kind) + (value >= 0 ? "+" : "") + AttrValueShow(percent, kind, value);
}

bool ALLAttrDef::IsPercent(int kind) {
    const NamedKind* named = Find(kind);
    return named && named->Percent;
}

}  // namespace QZ::Game
