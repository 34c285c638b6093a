// The dressing of a class rig: body pictures swapped by category and label, and up to four attached models (weapon,
// second weapon, wings, mount). The main screen's event card shows another player's look with it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "platform/animation/SpriteSwap.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

enum class GameInActorPartKind { Weapon = 1, Wind = 2, Ride = 3, Weapon2 = 4 };
inline std::string_view EnumNames(GameInActorPartKind) { return "_ Weapon Wind Ride Weapon2"; }

// Holds one attached model of a rig.
class GameInActorPart : public QZ3DVelk {
public:
    void LoadModel(const std::string& model);
    Routine LoadPartModel(std::string model);
    const Ref<SceneObject>& Model() const { return mObjModel; }

    void Declare(Fields& fields) override;

    GameInActorPartKind PartKind = GameInActorPartKind::Weapon;

private:
    std::string KindName() const;

    Ref<SceneObject> mObjModel;
};

class GameInActorAvatar : public QZ3DVelk {
public:
    using Dressing = std::map<std::string, std::string>;

    void OnInitAll();
    // Nothing happens for warriors, mages and assassins.
    void SetAllPart(const Dressing* dic, UserWork work);
    void SetPortionPart(const Dressing* dic, UserWork work, EquipAdvancedTreeType etree);
    void SwapWorkPart(const std::string& category, const std::string& skin, UserWork work);
    void SwapPart(const std::string& category, const std::string& skin);
    void SetDefaultWeapon(UserWork work);
    void SetDefaultWeaponExture(UserWork work);
    void SetDefaultWind(UserWork work);
    void SetDefaultRide(UserWork work);

    std::shared_ptr<Wardrobe> SLData() const { return MainSpriteLibrary ? MainSpriteLibrary->wardrobe : nullptr; }
    const std::vector<Ref<SpriteSlot>>& AllParts() const { return mAllPartList; }
    void Declare(Fields& fields) override;

    Ref<SpriteLibrary> MainSpriteLibrary;
    Ref<GameInActorPart> APWeapon;
    Ref<GameInActorPart> APWeaponExture;
    Ref<GameInActorPart> APWind;
    Ref<GameInActorPart> APRide;

private:
    void OnWake() override { OnInitAll(); }
    // A class outside 1 to 5 is logged and becomes the player's own.
    static UserWork CheckWork(UserWork work);
    void ShowAllSlots(const Dressing& dic);
    static void SetPartModel(const Ref<GameInActorPart>& part, const std::string& model);

    std::map<std::string, Ref<SpriteSlot>> mAllPartDic;
    std::vector<Ref<SpriteSlot>> mAllPartList;
};

}  // namespace QZ::Game
