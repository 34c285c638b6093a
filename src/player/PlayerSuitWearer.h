// The player as the suits see her: what she wears in the set in use, and what she owns.
#pragma once

#include "player/MyUserData.h"
#include "staticdata/items/SuitStaticInfo.h"

namespace QZ::Game {

class PlayerSuitWearer final : public SuitWearer {
public:
    explicit PlayerSuitWearer(const MyUserData& user) : mUser(user) {}

    std::vector<WornEquip> WornEquips() const override {
        std::vector<WornEquip> worn;
        for (const auto& piece : mUser.EquipList.WornPieces()) worn.push_back({piece->EquipID, piece->Suit});
        return worn;
    }
    std::vector<int> WornHelperIDs() const override {
        std::vector<int> ids;
        for (const auto& slot : mUser.HelperEquip.AllList)
            if (slot.HasData()) ids.push_back(slot.ItemData->HelperID);
        return ids;
    }
    bool IsHasEquip(int equipId) const override { return static_cast<bool>(mUser.GetEquipAndPosByID(equipId)); }
    bool IsHelperInBag(int helperId) const override { return mUser.IsHelperInBag(helperId); }

private:
    const MyUserData& mUser;
};

}  // namespace QZ::Game
