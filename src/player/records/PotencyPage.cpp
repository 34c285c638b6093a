/*
 * Adds up what a potency page gives to a fighter, and derives the page's level from its charts.
 * `ForAllEx` decodes the charts out of `PotencyItemDic`, and the totals, the level and the
 * activation test are steps passed to it. Bonuses are added to the caller's containers, which are
 * not cleared first. Storing a chart leaves `Level` as it was until `RefrashPotencyPageLevel` is
 * called.
 */
#include "player/records/PotencyPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "player/records/AttrRules.h"
#include "staticdata/growth/ConstellationStaticInfo.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

void PotencyChartItem::CalcAttr(ActorAttr& attr, ActorAttrFloat& percent, std::vector<std::string>& buffs,
                                ActorAttrEx* attrEx) const {
    const std::string stem = TableDef::GetTableString(TableDef::PotencyChart, ID, TABPotencyChart::AttrSys);
    // The set's key is the chart's stem and its level: a stem "abc" at level 3 looks up "abc_3".
    // Without such a set the chart adds nothing.
    const auto& bonus = ConstellationAttrStaticInfo::Get(fmt::format("{}_{}", stem, Level)).ConstelltionAttrs;
    if (!bonus) return;
    for (const AttrData& entry : bonus->AttrList) AttrRules::AddEntry(entry, attr, percent, attrEx);
    AttrRules::AddKnownBuffs(*bonus, buffs);
}

bool PotencyPage::AddPotencyChartItemToDic(const PotencyChartItem& item) {
    if (item.ID < 1) return false;
    PotencyItemDic.Set(item.ID, item);
    return true;
}

std::optional<PotencyChartItem> PotencyPage::GetChartItemByID(int id) const {
    return PotencyItemDic.HasKey(id) ? PotencyItemDic.Get<PotencyChartItem>(id) : std::nullopt;
}

void PotencyPage::ForAllEx(const std::function<bool(int, const PotencyChartItem&)>& step) const {
    for (const int id : PotencyItemDic.GetAllKey()) {
        // An entry that does not decode as a chart is passed over; only a step that returns false
        // ends the walk.
        if (const auto chart = GetChartItemByID(id); chart && !step(id, *chart)) return;
    }
}

void PotencyPage::CalcAttr(ActorAttr& attr, ActorAttrFloat& percent, std::map<int, float>& awakenFixed,
                           std::vector<std::string>& buffs, ActorAttrEx* attrEx) const {
    ForAllEx([&](int, const PotencyChartItem& chart) {
        chart.CalcAttr(attr, percent, buffs, attrEx);
        return true;
    });
    if (const auto& awakening = ConstellationAttrStaticInfo::Get(AwarkenSys).ConstelltionAttrs)
        AddAttrToDic(*awakening, percent, awakenFixed, buffs);
}

void PotencyPage::AddAttrToDic(const ConstelltionAttrDB& awakening, ActorAttrFloat& percent,
                               std::map<int, float>& awakenFixed, std::vector<std::string>& buffs) {
    for (const AttrData& entry : awakening.AttrList) {
        if (AttrRules::IsFixed(entry)) {
            // Only the fixed values go to a map of their own; the percentages join those of the
            // charts in `percent`.
            awakenFixed[entry.AttrKind] += static_cast<float>(entry.AttrValue);
        } else {
            percent.Add(entry.AttrKind, AttrRules::Fraction(entry.AttrValue));
        }
    }
    AttrRules::AddKnownBuffs(awakening, buffs);
}

void PotencyPage::RefrashPotencyPageLevel(std::vector<int> allCharts, int minLevel) {
    ForAllEx([&](int id, const PotencyChartItem& chart) {
        // `allCharts` is a copy that serves as a checklist, and what is left on it was never
        // stored. With {1, 2, 3} wanted and charts 1 and 2 stored, 3 remains and the level is 0.
        // With all three stored at 4, 6 and 5 and a `minLevel` of 10, it is 4. A stored chart
        // outside the list still lowers the minimum.
        std::erase(allCharts, id);
        minLevel = std::min(minLevel, chart.Level);
        return true;
    });
    Level = allCharts.empty() ? minLevel : 0;
}

bool PotencyPage::JudgeActiveCondition(int needCount, int needLevel) const {
    int count = 0;
    ForAllEx([&](int, const PotencyChartItem& chart) {
        if (chart.Level >= needLevel) ++count;
        // Stops the walk once enough charts are found. A `needCount` of 0 is met even by a page
        // without charts.
        return count < needCount;
    });
    return count >= needCount;
}

}  // namespace QZ::Game
