// How a cell names a thing that is given, dropped or paid.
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

// kind,key,count
struct GoodsVO {
    DropKind DKind{};
    std::string SysName;
    int Count = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(',', DKind, SysName, Count); }
};

}  // namespace QZ::Game
