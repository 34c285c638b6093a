// The calls of the heroine's skills, talents, class, stamina and looks.
#pragma once

#include <vector>

#include "player/records/UserAddPoint.h"
#include "protocol/SharedErrors.h"

namespace QZ::Game::Calls {

// The active skills, in their slots; the reply has them as the server keeps them.
struct OnTestSetSkills : PlayerCall<"OnTestSetSkills"> {
    Key<std::vector<int>, "Skills"> Skills;
    struct Reply {
        Key<std::vector<int>, "Data"> Data;
    };
};

// The skills of the three-lane tower.
struct UnLockTempleSkill : PlayerCall<"UnLockTempleSkill"> {
    Key<int, "SkillID"> SkillID;
    struct Reply {
        Key<std::vector<int>, "UnLockTSkills"> UnLockTSkills;
    };
    static constexpr Errors kErrors{kBadData, {10011, "已经解锁"}, kNoGold, kNoDiamonds};
};

struct SetTempleSkills : PlayerCall<"SetTempleSkills"> {
    Key<std::vector<int>, "TSkills"> TSkills;
    struct Reply {
        Key<std::vector<int>, "TSkills"> TSkills;
    };
};

// The talent points as the player placed them.
struct OnAddPoint : PlayerCall<"OnAddPoint"> {
    Key<UserAddPoint, "APData"> APData;
};

struct OnSwitchWork : PlayerCall<"OnSwitchWork"> {
    Key<int, "Work"> Work;
    static constexpr Errors kErrors{
        {10011, "职业未开放"}, {10012, "相同职业无法转换"}, {10013, "等级不足"}, kNoDiamonds};
};

// Stamina for an item of the bag.
struct OnAddPhysicalByItem : PlayerCall<"OnAddPhysicalByItem"> {
    Key<int, "ItemID"> ItemID;
    Key<int, "Count"> Count;
    static constexpr Errors kErrors{kBadData, {10011, "魔能已满"}, {10021, "物品不足"}};
};

// A look of one of the four trees (mounts, wings, clothes, weapons), by its node: activating it, or using one that is
// active.
template <Name F, const Errors& E>
struct LookCall : PlayerCall<F> {
    Key<int, "TreeID"> TreeID;
    static constexpr const Errors& kErrors = E;
};

inline constexpr RequestError kWrongClass{10014, "职业不符"};
inline constexpr RequestError kNotYetReached{10012, "尚未达成条件"};

inline constexpr Errors kActiveRideErrors{kBadData, {10011, "该坐骑已经激活"}, kNotYetReached, kNoMaterials};
inline constexpr Errors kActiveWindErrors{kBadData, {10011, "该翅膀已经激活"}, kNotYetReached, kNoMaterials};
inline constexpr Errors kActiveClothErrors{kBadData, {10011, "该时装已经激活"}, kNotYetReached, kNoMaterials};
inline constexpr Errors kActiveWeaponErrors{
    {10011, "该武器已经装备"}, kWrongClass, kBadData, kNotYetReached, kNoMaterials};
inline constexpr Errors kUseErrors{kBadData, {10011, "已经装备"}, {10012, "尚未激活"}};
inline constexpr Errors kUseClothErrors{kWrongClass, kBadData, {10011, "已经装备"}, {10012, "尚未激活"}};

using OnActiveRide = LookCall<"OnActiveRide", kActiveRideErrors>;
using OnActiveWind = LookCall<"OnActiveWind", kActiveWindErrors>;
using OnActiveModelCloth = LookCall<"OnActiveModelCloth", kActiveClothErrors>;
using OnActiveModelWeapon = LookCall<"OnActiveModelWeapon", kActiveWeaponErrors>;
using OnUseRide = LookCall<"OnUseRide", kUseErrors>;
using OnUseWind = LookCall<"OnUseWind", kUseErrors>;
using OnUseModelCloth = LookCall<"OnUseModelCloth", kUseClothErrors>;
using OnUseModelWeapon = LookCall<"OnUseModelWeapon", kUseErrors>;

}  // namespace QZ::Game::Calls
