// Dresses a skeleton in a cloth suit and a weapon suit, shows the weapon's effects, and plays its fight motions.
// What each suit dresses a figure in, SuitPictures says.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/resources/SuitPictures.h"
#include "platform/animation/Skeleton.h"
#include "platform/base/Strings.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

inline std::string_view EnumNames(UserWork) { return "any warrior mage priest assassin scholar"; }

class UISkeloChange : public Component {
public:
    using SlotSprites = SuitPictures::SlotSprites;
    // Effect templates by the hand's key: "wuqi", or for an assassin "wuqi_l" and "wuqi_r".
    using EffectNames = std::map<std::string, std::string>;

    // `front` picks the pictures of the front or the side view. A slot that neither suit names keeps what it shows.
    void CombineSkelo(SuitType type1, int suitId1, SuitType type2, int suitId2, bool front);

    // Shows that suit's effects in place of any other's. They are made once.
    void AddWeaponEffect(int suitId, const EffectNames& nameDic);
    void AddWeaponEffectById(int suitId);
    void DisableAllWeaponEffect();

    // `action` runs once, when the next motion ends: this one, or one that has taken its place.
    void PlayFightAnimation(const std::string& animationName, bool isLoop, Handler<const std::string&> action = {});
    std::string_view CurrentAnimation() const { return sa ? sa->CurrentClip() : ""; }

    void Declare(Fields& fields) override;

    Ref<Skeleton> sa;
    bool isZheng = false;  // seen from the front
    UserWork roleWork = UserWork::全职业;
    Ref<SceneObject> weaponEffectParentObj;
    Ref<SceneObject> weapon2EffectParentObj;  // an assassin's right hand

private:
    void OnDestroy() override;

    void ChangeSkelo(SuitType type, int suitId, bool front, SlotSprites& sprites);
    std::shared_ptr<Sprite> LoadSlotSprite(const std::string& image);
    void ChangeAllRenderSkelo(const SlotSprites& sprites);
    void AddOneWeaponBoneEffect(int suitId, const std::string& key, const std::string& particleName,
                                const Ref<SceneObject>& parent);

    // Every slot picture changed so far.
    Skin customSkin{"custom skin"};
    // By suit, then by the hand's key.
    std::map<int, std::map<std::string, Ref<SceneObject>>> effectObjDic;
    int curShowWeaponId = 0;
    // By resource path. Each that is not null holds a reference of its bundle.
    StringMap<std::shared_ptr<Sprite>> clothSpriteDic;
};

}  // namespace QZ::Game
