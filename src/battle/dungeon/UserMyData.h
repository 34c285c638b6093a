// The player's own fighting record of one battle, as the server sends it, and the parts of the player record
// that the player's fighter shares.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "player/records/PetItem.h"
#include "player/records/UserDynamicSuit.h"
#include "player/records/UserEquipEquipList.h"
#include "player/records/UserHelperEquipList.h"
#include "player/records/UserPotencyData.h"
#include "player/records/UserStarSoulEquipList.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Game {

struct UserMyData {
    int UID = 0;
    int Level = 0;
    int Work = 0;
    int AttrGrowthKind = 0;
    int AttrTransKind = 0;
    int RideTreeID = 0;
    int WindTreeID = 0;
    int ModelClothTreeID = 0;
    int ModelWeaponTreeID = 0;
    std::optional<UserEquipEquipList> EquipList;
    std::optional<UserHelperEquipList> HelperList;
    std::vector<int> UseSkillList;
    std::vector<int> TempleSkillList;
    platform::Bytes AttrData;
    std::optional<FightPetItem> FPet1;
    std::optional<FightPetItem> FPet2;
    int CK = 0;

    ActorAttr CreateAAttr() const {
        ActorAttr attr;
        attr.FromBytesArr(AttrData);
        return attr;
    }

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, Level);
        tag(3, Work);
        tag(4, AttrGrowthKind);
        tag(5, AttrTransKind);
        tag(6, RideTreeID);
        tag(7, WindTreeID);
        tag(8, ModelClothTreeID);
        tag(9, ModelWeaponTreeID);
        tag(11, EquipList);
        tag(12, HelperList);
        tag(13, UseSkillList);
        tag(14, TempleSkillList);
        tag(20, AttrData);
        tag(41, FPet1);
        tag(42, FPet2);
        tag(51, CK);
    }
};

// What the player's fighter takes of the player record: the role's name and id, and the growth objects it shares.
struct DungeonRoleData {
    int UID = 0;
    std::string Nick;
    std::shared_ptr<UserStarSoulEquipList> StarSoulEquipList;
    std::shared_ptr<UserPotencyData> PotencyData;
    std::shared_ptr<UserDynamicSuit> DynamicSuits;
};

}  // namespace QZ::Game
