// The set of resources of which a scene or a dialog's scenery is made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "staticdata/cache/StaticInfo.h"
#include "tables/declarations/Enums.h"
#include "tables/values/ResourceVO.h"

namespace QZ::Game {

struct CombineResStaticInfo : StaticInfo<CombineResStaticInfo> {
    static constexpr std::string_view kTable = TableDef::COMBINERES;
    explicit CombineResStaticInfo(int id);

    // The first of its type, or the empty text.
    std::string GetBackGroundResourcesPath() const;
    std::string GetWeatherGroupSysName() const;
    void ForAllResourcesPath(ResType type, const std::function<void(const std::string& path)>& action) const;

    int IKey;
    Game::ResCombineType ResCombineType;
    std::vector<CombineResVO> ResList;
};

}  // namespace QZ::Game
