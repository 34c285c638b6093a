/*
 * Finds star souls in the bag by id, and lists the unlocked ones in ascending order of level and
 * quality.
 */
#include "player/records/UserStarSoulBag.h"

#include <algorithm>
#include <tuple>

namespace QZ::Game {

bool StarSoulBagData::Sort(const StarSoulBagData& a, const StarSoulBagData& b) {
    return std::tie(a.StarItem->Level, a.StarItem->Quality) < std::tie(b.StarItem->Level, b.StarItem->Quality);
}

UserStarSoulBag::Found UserStarSoulBag::GetItemAndPosByStarSoulID(int id) const {
    return FindValid([id](const StarSoulItem& soul) { return soul.StarSoulID == id; });
}

std::vector<StarSoulBagData> UserStarSoulBag::GetAllUnLockItem() const {
    std::vector<StarSoulBagData> souls;
    ForAllValid([&](int pos, const ItemPtr& soul) {
        // The position is stored with the soul, because sorting loses the order of the bag.
        if (soul->LockFlag != 1) souls.push_back({soul, pos});
    });
    // Souls equal in level and quality stay in the order in which the walk met them.
    std::ranges::stable_sort(souls, StarSoulBagData::Sort);
    return souls;
}

}  // namespace QZ::Game
