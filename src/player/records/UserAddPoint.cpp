/*
 * Reckons the talent points of a role from its level and its rescues.
 */
#include "player/records/UserAddPoint.h"

#include <algorithm>

#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

int UserAddPoint::MaxPoint(int level, std::optional<int> tripSaves) {
    const int fromLevels = level * TableDef::UserPointPerLevel;
    if (!tripSaves) return fromLevels;
    int each = Tables().GetParameter<int>("次元旅行_天赋加点数量");
    // A parameter of 0 or less means the built-in value, so it cannot switch the bonus off.
    if (each <= 0) each = TableDef::UserTripAddPoint;
    int most = Tables().GetParameter<int>("次元旅行_天赋加点最大次数");
    if (most <= 0) most = 500;
    // With 3 points each and a cap of 500, 600 rescues bring 1500.
    return fromLevels + each * std::min(*tripSaves, most);
}

}  // namespace QZ::Game
