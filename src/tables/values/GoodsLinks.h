// Which table holds the things of each kind that is given, dropped or paid.
#pragma once

#include <string>

#include "tables/values/CellEnums.h"
#include "tables/values/CellText.h"

namespace QZ::Game {

// The system name in `key`, as a link to the table of that kind. Drops, costs and item scripts number kinds alike.
const std::string& GoodsKey(const CellText& key, int kind);

template <class Kind>
const std::string& GoodsKey(const CellText& key, Kind kind) {
    return GoodsKey(key, static_cast<int>(kind));
}

}  // namespace QZ::Game
