// A line in the list of an item's attributes.
#pragma once

#include <string>

#include "tables/values/ALLAttrDef.h"

namespace QZ::Game {

struct AttrShow {
    int AttrKind = 0;
    int Value = 0;
    // An affix's own wording, which is shown in place of the kind.
    std::string Des{};

    // Whether the formless bonus colours this line.
    bool ShowAsWuXing() const { return AttrKind == ALLAttrDef::无形的 || ALLAttrDef::IsWuXingEnhance(AttrKind); }
    // Whether a kind without a slot gets a line with its value.
    static bool IsAttrExShow(int kind) { return kind == ALLAttrDef::寻宝值 || kind == ALLAttrDef::体力恢复速度; }

    bool operator==(const AttrShow&) const = default;
};

}  // namespace QZ::Game
