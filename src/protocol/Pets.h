// The calls that field, support, raise and dismiss battle pets.
// "BPos" is a slot of the bag, or like "Pos" a battle position: -1001 or -1002.
#pragma once

#include <string>

#include "player/records/AwardResultData.h"
#include "protocol/SharedErrors.h"

namespace QZ::Game::Calls {

inline constexpr RequestError kBadPet{10051, "战援数据错误"};

// Fielding and taking off differ in "Wear", 1 or 0; taking off sends no "BagPos", and only it can find the bag full.
struct OnWearPet : PlayerCall<"OnWearPet"> {
    static constexpr RequestError kBagFull{10103, "战援背包已满"};
    Key<int, "Wear"> Wear;
    Key<int, "Pos"> Pos;
    MaybeKey<int, "BagPos"> BagPos;
};

// Has a companion of the bag support a pet. A "HelperID" of 0 frees the position. Its one error's text depends on
// the position, which the request tells.
struct OnWearPetHelper : PlayerCall<"OnWearPetHelper"> {
    static constexpr int kWrongKind = 10055;
    Key<int, "WearPos"> WearPos;
    Key<int, "HelperID"> HelperID;
};

struct OnLevelUpPet : PlayerCall<"OnLevelUpPet"> {
    Key<int, "BPos"> BPos;
    Key<int, "PetID"> PetID;
    Key<int, "Level"> Level;
    static constexpr Errors kErrors{
        kBadData, {10011, "战援已经达到最大等级"}, {10012, "战援不可以降级"}, kNoMaterials, kBadPet};
};

// "ToCount" is the number of raises to reach, not the spirit.
struct OnSpiritualUpPet : PlayerCall<"OnSpiritualUpPet"> {
    Key<int, "BPos"> BPos;
    Key<int, "PetID"> PetID;
    Key<int, "ToCount"> ToCount;
    static constexpr Errors kErrors{
        kBadData, {10011, "战援已经无法再提灵"}, {10012, "战援灵性不可以降低"}, kNoMaterials, kBadPet};
};

struct OnRandomPetSkill : PlayerCall<"OnRandomPetSkill"> {
    Key<int, "BPos"> BPos;
    Key<int, "PetID"> PetID;
    Key<int, "SPos"> SPos;
    static constexpr Errors kErrors{
        kBadData, {10011, "战援技能位置错误"}, {10012, "固有技能无法重置"}, kNoMaterials, kBadPet};
};

// "BKind" is "PIbag" for a pet in the bag, and "PEbag" for one in battle. The refund comes back as "Awards".
struct TryDismissPetBagItem : PlayerCall<"TryDismissPetBagItem"> {
    Key<std::string, "BKind"> BKind;
    Key<int, "BPos"> BPos;
    Key<int, "ID"> ID;
    Key<int, "Count"> Count;
    struct Reply {
        Key<AwardResultData, "Awards"> Awards;
    };
    static constexpr Errors kErrors{{10009, "无法出售该类型物品"},
                                    kBadData,
                                    {10011, "升级返还有误"},
                                    {10012, "灵性返还有误"},
                                    {10013, "请先卸下再遣散"}};
};

}  // namespace QZ::Game::Calls
