// A row of the companion table.
#pragma once

#include <string>
#include <vector>

#include "staticdata/cache/StaticInfo.h"
#include "tables/declarations/Enums.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

struct HelperStaticInfo : StaticInfo<HelperStaticInfo> {
    // affix,value
    struct HAffix {
        explicit HAffix(std::string_view text);

        std::string AffixSys;
        float AffixData = 0;
    };

    // kind:quality:level:append level:grade level[:affix,value]...: the state in which one source hands her out
    struct HCustomized {
        explicit HCustomized(std::string_view text);

        HelperCustomizedKind Kind{};
        ItemQuality Quality{};
        int Level = 0;
        int AppendLevel = 0;
        int GradeLevel = 0;
        std::vector<HAffix> AffixList;  // at most six
    };

    static constexpr std::string_view kTable = TableDef::HELPER;
    explicit HelperStaticInfo(int id);

    int IKey;
    std::string SKey;
    int Level;
    HelperParts Part;
    ItemQuality Quality;
    int AppendLevel;
    int GradeLevel;
    std::string Suit;
    int Price;
    std::string BaseAttrSys;  // a row of the growth table
    std::string BuffSys;
    std::vector<HAffix> DefAffixList;
    std::vector<HCustomized> CustomizedAffixList;
};

}  // namespace QZ::Game
