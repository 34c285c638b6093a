/*
 * Decodes a rune's row: its costs, buffs, random attributes and the prices of a reset and a pick,
 * which share one cell format. A cached rune is not read again when its table changes, because the
 * type is declared with Refresh::Never.
 */
#include "staticdata/companions/RuneStaticInfo.h"

#include <algorithm>

#include "platform/base/Numbers.h"
#include "staticdata/cache/RowReader.h"
#include "staticdata/items/CurrencyCost.h"

namespace QZ::Game {

std::optional<RuneStaticInfoRandomAttr> RuneStaticInfoRandomAttr::MakeByStr(std::string_view text) {
    const auto fields = CellText(text).Split(',');
    if (!fields.Has(3)) return std::nullopt;
    // Keeps 0 <= min <= max, so AttrValue never works with a negative span: "3,-5,-9" gives 0 and
    // 0, "3,8,5" gives 8 and 8.
    const int min = std::max(fields[1].Int(1), 0);
    return RuneStaticInfoRandomAttr{fields[0].Int(), min, std::max(fields[2].Int(1), min)};
}

int RuneStaticInfoRandomAttr::AttrValue(float rate) const {
    // The rate is not clamped here. From 10 to 20, a rate of 0.5 gives 15.
    return MinValue + platform::ToInt(static_cast<float>(MaxValue - MinValue) * rate);
}

RuneStaticInfo::RuneStaticInfo(int id) {
    const RowReader row(kTable, id);
    HelperPart = row.Int(TABRune::UsePart);
    Quality = row.Enum<ItemQuality>(TABRune::Quality);
    CostList = ItemGroupVO::AnalyzeItemStr(row.Str(TABRune::Cost));
    // Rejected pieces leave no gap, so the index that ForAllRandomAttr passes on counts accepted
    // attributes, not pieces of the cell.
    AttrList = row.Accepted(TABRune::Attr, RuneStaticInfoRandomAttr::MakeByStr);
    BuffList = row.Names(TABRune::Buff, platform::EmptyPieces::Drop);

    const auto reset = ReadCurrencyCost(row.Text(TABRune::ResetCost));
    ResetIsItemCostRequired = reset.IsItemCostRequired;
    ResetCurrency = reset.CurrencyKind;
    ResetCostItemName = reset.ItemName;
    ResetCurrencyCount = reset.Amount;

    const auto pick = ReadCurrencyCost(row.Text(TABRune::PickCost));
    PickIsItemCostRequired = pick.IsItemCostRequired;
    PickCurrency = pick.CurrencyKind;
    PickCostItemName = pick.ItemName;
    PickCurrencyCount = pick.Amount;
}

void RuneStaticInfo::ForAllRandomAttr(const std::function<void(int, const RuneStaticInfoRandomAttr&)>& action) const {
    // Calling an empty std::function would throw.
    if (!action) return;
    for (int index = 0; index < std::ssize(AttrList); ++index) action(index, AttrList[index]);
}

}  // namespace QZ::Game
