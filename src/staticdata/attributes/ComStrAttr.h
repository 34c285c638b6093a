// A list of attribute bonuses, such as a gem gives.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "tables/values/CellEnums.h"

namespace QZ::Game {

struct AttrData {
    DefPercent Percent = DefPercent::固定值;
    int AttrKind = 0;
    int AttrValue = 0;

    bool operator==(const AttrData&) const = default;
};

// percent,kind,value|... An entry that is not three numbers is left out.
struct ComStrAttr {
    using Attr = AttrData;
    using Action = std::function<void(DefPercent percent, int kind, int value)>;

    explicit ComStrAttr(std::string_view text);

    void ForAll(const Action& action) const;

    std::vector<Attr> AttrList;
};

}  // namespace QZ::Game
