/*
 * Turns one potency row into typed values. The row constructor hands the chart and condition texts
 * to the two small constructors, which split them at colons into a key and two numbers.
 * GetAllChartIDs works from the parsed charts and reads no table.
 */
#include "staticdata/growth/PotencyStaticInfo.h"

#include "staticdata/cache/RowReader.h"

namespace QZ::Game {

ChartSysAndPos::ChartSysAndPos(std::string_view text) {
    const auto fields = FieldsOf(text, ':', 3);
    Sys = fields[0].Str();
    PosX = fields[1].Float();
    PosY = fields[2].Float();
}

PotencyActiveCondition::PotencyActiveCondition(std::string_view text) {
    const auto fields = FieldsOf(text, ':', 3);
    LastSys = fields[0].Str();
    NeedCount = fields[1].Int();
    NeedLevel = fields[2].Int();
}

PotencyStaticInfo::PotencyStaticInfo(int id) : Ikey(id) {
    const RowReader row(kTable, id);
    SerialNum = row.Int(TABPotency::SerialNum);
    PotencyChartList = row.Entries<ChartSysAndPos>(TABPotency::Charts);
    ActiveCondition = PotencyActiveCondition(row.Str(TABPotency::Condition));
}

std::vector<int> PotencyStaticInfo::GetAllChartIDs() const {
    std::vector<int> ids;
    // The ids are converted anew on each call, so callers own the returned list.
    for (const ChartSysAndPos& chart : PotencyChartList) ids.push_back(QZBase::StringEx::ToInt(chart.Sys));
    return ids;
}

}  // namespace QZ::Game
