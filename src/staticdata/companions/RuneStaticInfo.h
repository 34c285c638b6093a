// A rune that the companions of one part can carry.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "staticdata/cache/StaticInfo.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

// kind,min,max
struct RuneStaticInfoRandomAttr {
    int AttrKind = 0;
    int MinValue = 0;
    int MaxValue = 0;

    // None with fewer than three fields.
    static std::optional<RuneStaticInfoRandomAttr> MakeByStr(std::string_view text);
    // The minimum at rate 0, the maximum at 1.
    int AttrValue(float rate) const;
};

struct RuneStaticInfo : StaticInfo<RuneStaticInfo, Refresh::Never> {
    static constexpr std::string_view kTable = TableDef::Rune;
    explicit RuneStaticInfo(int id);

    void ForAllRandomAttr(const std::function<void(int index, const RuneStaticInfoRandomAttr& attr)>& action) const;

    int HelperPart;
    ItemQuality Quality;
    std::vector<ItemGroupVO> CostList;
    std::vector<RuneStaticInfoRandomAttr> AttrList;
    std::vector<std::string> BuffList;

    bool ResetIsItemCostRequired;  // the item is paid, not the currency
    CurrencyType ResetCurrency;
    std::string ResetCostItemName;
    int ResetCurrencyCount;

    bool PickIsItemCostRequired;
    CurrencyType PickCurrency;
    std::string PickCostItemName;
    int PickCurrencyCount;
};

}  // namespace QZ::Game
