/*
 * Reads a bonus cell and sums its attribute entries by kind into a fixed total and a fraction.
 * `FixedValue` and `Percent` see only what `BuildCache` last summed, and neither `Init` calls it,
 * so it must run after the entries change.
 */
#include "tables/values/TabSuitPartValue.h"

#include <fmt/ranges.h>

#include "tables/values/ALLAttrDef.h"

namespace QZ::Game {

namespace {

float TotalOf(const std::map<int, float>& totals, int kind) {
    const auto total = totals.find(kind);
    return total == totals.end() ? 0 : total->second;
}

}  // namespace

bool DBStringAttrList::VO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    // `Has` alone would accept a fourth field; this rejects the entry.
    if (!fields.HasExactly(3)) return false;
    *this = {fields[0].Enum(DefPercent::固定值), fields[1].Int(), fields[2].Int()};
    return true;
}

void DBStringAttrList::BuildCache() {
    mFixedValue.clear();
    mPercentageValue.clear();
    for (const VO& entry : VOList) {
        const auto value = static_cast<float>(entry.AValue);
        // A 百分比 entry of 15 adds 0.15 to the fraction, but adds 15 to the fixed total if its kind
        // is itself a percentage.
        if (ALLAttrDef::IsPercent(entry.AKind) || entry.Percent == DefPercent::固定值) {
            mFixedValue[entry.AKind] += value;
        } else if (entry.Percent == DefPercent::百分比) {
            mPercentageValue[entry.AKind] += value / 100;
        }
    }
}

float DBStringAttrList::FixedValue(int kind) const { return TotalOf(mFixedValue, kind); }

float DBStringAttrList::Percent(int kind) const { return TotalOf(mPercentageValue, kind); }

bool TabSuitPartValue::Init(const CellText& text) {
    AttrData.Clear();
    BuffSysList.clear();
    ShowDes.clear();
    const auto fields = text.Split('|');
    if (!fields.HasExactly(3)) return false;

    AttrData.Init(fields[0]);
    for (const CellText& buff : fields[1].Split(',')) BuffSysList.push_back(buff.Key("SqlTabBuff"));
    // `MakeStr` writes this one empty name as an empty field, just as it would an empty list.
    if (BuffSysList.empty()) BuffSysList.emplace_back();
    ShowDes = fields[2].Str();
    return true;
}

std::string TabSuitPartValue::MakeStr() const {
    return fmt::format("{}|{}|{}", AttrData.MakeStr(), fmt::join(BuffSysList, ","), ShowDes);
}

}  // namespace QZ::Game
