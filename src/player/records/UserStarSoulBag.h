// The bag of the star souls that are not worn.
#pragma once

#include "player/records/ComUserBag.h"
#include "player/records/StarSoulItem.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

struct StarSoulBagData {
    std::shared_ptr<StarSoulItem> StarItem;
    int BagPos = -1;

    // Whether `a` comes first: the lower level, then the lower quality. Both hold a star soul.
    static bool Sort(const StarSoulBagData& a, const StarSoulBagData& b);
};

class UserStarSoulBag : public ComUserBag<StarSoulItem> {
public:
    struct BagCount {
        int Current;
        int Max;
    };

    int MaxCapacity() const { return NormalCount; }
    BagCount GetBagCount() const { return {ValidCount(), NormalCount}; }
    // By the last count, so also before there was one.
    bool CanDropNewEquip() const { return HasStarCount < NormalCount; }
    // Counts the star souls of a bag that has just arrived.
    void ConvertDataToT() { HasStarCount = HeldCount(); }

    // Even beyond the capacity, which the caller checks.
    bool AddItemToBag(ItemPtr item) { return AddToFreeSlot(std::move(item)); }

    Found GetItemAndPosByStarSoulID(int id) const;
    ItemPtr GetItemByStarSoulID(int id) const { return GetItemAndPosByStarSoulID(id).Item; }
    bool IsHasEquip(int id) const { return GetItemByStarSoulID(id) != nullptr; }
    // What may be devoured, the least valuable first.
    std::vector<StarSoulBagData> GetAllUnLockItem() const;

    void Tags(QZBase::RecordTags& tag) {
        ComUserBag::Tags(tag);
        tag(101, NormalCount);
    }

    int NormalCount = TableDef::StarSoulNormalCount;
    int HasStarCount = -1;
};

}  // namespace QZ::Game
