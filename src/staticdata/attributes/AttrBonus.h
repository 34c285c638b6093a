// What a suit or a constellation grants: attributes, buffs and a description.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "staticdata/attributes/ComStrAttr.h"

namespace QZ::Game {

// percent:kind:value,...|buff,...|description key
class AttrBonus {
public:
    explicit AttrBonus(std::string_view text);

    // A description alone does not count.
    bool HasData() const { return !BuffList.empty() || !AttrList.empty(); }
    // In the player's language; empty when there is none.
    std::string ShowDes() const;

    std::vector<std::string> BuffList;  // may hold empty names
    std::vector<AttrData> AttrList;

protected:
    // The attributes, then the descriptions of the buffs.
    std::string Describe(std::string_view separator) const;

private:
    std::string mDesKey;
};

}  // namespace QZ::Game
