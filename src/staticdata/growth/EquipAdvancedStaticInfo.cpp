/*
 * Reads one advancement row into a tree node, turning the keys of the equipment and of its
 * prerequisite into integer IDs and the cost text into a list.
 */
#include "staticdata/growth/EquipAdvancedStaticInfo.h"

#include "staticdata/cache/RowReader.h"

namespace QZ::Game {

EquipAdvancedStaticInfo::EquipAdvancedStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    EquipID = QZBase::StringEx::ToInt(row.Str(TABEquipAdvanced::EquipSys));
    NeedID = QZBase::StringEx::ToInt(row.Str(TABEquipAdvanced::Need));
    Work = row.Int(TABEquipAdvanced::UserWork);
    EquipType = row.Int(TABEquipAdvanced::EquipType);
    CostList = ItemGroupVO::AnalyzeItemStr(row.Str(TABEquipAdvanced::Cost));
}

}  // namespace QZ::Game
