// An alchemy recipe.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "staticdata/cache/StaticInfo.h"

namespace QZ::Game {

struct AlchemyBoxStaticInfo : StaticInfo<AlchemyBoxStaticInfo> {
    // kind:key:count:proportion
    struct CostVO {
        int Kind = 0;  // a `DEFBagKind`
        std::string SysName;
        int Count = 0;
        int CostProportion = 0;

        bool operator==(const CostVO&) const = default;

        // None unless all four fields are there and well-formed.
        static std::optional<CostVO> Create(std::string_view text);
    };

    static constexpr std::string_view kTable = TableDef::AlchemyBox;
    static constexpr int kRateScale = 100000;
    explicit AlchemyBoxStaticInfo(int id);

    // The chance that the box shows, in whole per cent and never below 1.
    int ShownPercent() const { return Proportion < kRateScale / 100 ? 1 : Proportion / (kRateScale / 100); }

    int IKey;
    std::string SKey;
    int Proportion;  // the chance of success, out of kRateScale
    int Flag = 0;    // not read: the screens take the flags from the table
    std::vector<CostVO> CostList;
    std::string DropSys;
};

}  // namespace QZ::Game
