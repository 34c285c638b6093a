// A node of the trees along which outfits, weapons, mounts and wings advance.
#pragma once

#include <vector>

#include "staticdata/cache/StaticInfo.h"
#include "staticdata/items/ItemGroupStaticInfo.h"

namespace QZ::Game {

struct EquipAdvancedStaticInfo : StaticInfo<EquipAdvancedStaticInfo> {
    static constexpr std::string_view kTable = TableDef::EQUIPADVANCED;
    explicit EquipAdvancedStaticInfo(int id);

    int IKey;
    int EquipID;
    int NeedID;     // what must be owned first; 0 at the root
    int Work;       // a `DEFUserWork`
    int EquipType;  // an `EquipAdvancedTreeType`
    std::vector<ItemGroupVO> CostList;
};

}  // namespace QZ::Game
