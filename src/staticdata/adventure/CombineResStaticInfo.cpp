/*
 * Parses one row's resource list once, in the constructor, and then answers lookups on it by
 * resource type. The two getters stop at the first entry of a fixed type, while
 * `ForAllResourcesPath` visits each match in list order.
 */
#include "staticdata/adventure/CombineResStaticInfo.h"

#include <algorithm>

#include "staticdata/cache/RowReader.h"

namespace QZ::Game {

CombineResStaticInfo::CombineResStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    ResCombineType = row.Enum<Game::ResCombineType>(TABCombineRes::ResKind);
    ResList = CombineResVO::Analyze(row.Text(TABCombineRes::ResList));
}

std::string CombineResStaticInfo::GetBackGroundResourcesPath() const {
    const auto first = std::ranges::find(ResList, ResType::背景图, &CombineResVO::RType);
    return first == ResList.end() ? std::string() : first->GetResourcesPath();
}

std::string CombineResStaticInfo::GetWeatherGroupSysName() const {
    const auto first = std::ranges::find(ResList, ResType::随机天气组, &CombineResVO::RType);
    // The bare name, not a path as for the background: it is the key of a weather group.
    return first == ResList.end() ? std::string() : first->RName;
}

void CombineResStaticInfo::ForAllResourcesPath(ResType type,
                                               const std::function<void(const std::string&)>& action) const {
    // An empty `std::function` would throw when called.
    if (!action) return;
    for (const CombineResVO& resource : ResList) {
        if (resource.RType == type) action(resource.GetResourcesPath());
    }
}

}  // namespace QZ::Game
