/*
 * Gathers the slot pictures of two suits, lays them into a skin that grows from call to call, and
 * sets that skin over the figure's default one on the skeleton. Weapon effects follow a side path:
 * they are made once per suit, kept by suit id, and from then on switched on and off. The public
 * fields must be filled before the first call, because the holders, the role and the view are read
 * when an effect is made. On destruction the bundle references of the cached sprites are given
 * back.
 */
#include "ui/figures/UISkeloChange.h"

#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Numbers.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

// An effect may mark with a child "ce" where its child "wqtx" belongs in the side view.
void PlaceForSideView(const SceneObject& effect) {
    const auto mark = effect.Find("ce");
    const auto shown = effect.Find("wqtx");
    // An effect without both children keeps the pose it was loaded with.
    if (!mark || !shown) return;
    shown->SetLocalPosition(mark->LocalPosition());
    shown->SetLocalRotation(mark->LocalRotation());
    shown->SetLocalScale(mark->LocalScale());
}

}  // namespace

REGISTER_COMPONENT(UISkeloChange);

void UISkeloChange::Declare(Fields& fields) {
    Component::Declare(fields);
    FIELDS(sa, isZheng, roleWork);
    // Optional, because a hand whose holder is missing is simply skipped when effects are made.
    OPTIONAL_FIELDS(weaponEffectParentObj, weapon2EffectParentObj);
}

void UISkeloChange::CombineSkelo(SuitType type1, int suitId1, SuitType type2, int suitId2, bool front) {
    // Without a skeleton nothing happens at all; the weapon's effects are not made either.
    if (!sa) return;
    SlotSprites sprites;
    ChangeSkelo(type1, suitId1, front, sprites);
    // Both suits write into the same map, so where they name the same part, the second one wins.
    ChangeSkelo(type2, suitId2, front, sprites);
    ChangeAllRenderSkelo(sprites);
}

void UISkeloChange::ChangeSkelo(SuitType type, int suitId, bool front, SlotSprites& sprites) {
    EffectNames effects;
    for (const auto& [kind, part, image] : SuitPictures::ModelOf(suitId)) {
        if (kind == SuitPictures::PictureKind(type, front)) sprites[part] = LoadSlotSprite(image);
        if (kind == RoleSkeloType::武器特效) effects[part] = image;
    }
    // Effects were gathered for either type but count for a weapon only. If weapon 5 is already
    // showing, a call that merely changes the cloth leaves its effects running.
    if (type == SuitType::Weapon && suitId != curShowWeaponId) AddWeaponEffect(suitId, effects);
}

std::shared_ptr<Sprite> UISkeloChange::LoadSlotSprite(const std::string& image) {
    // One lookup both finds the entry and reserves a new one. A picture that fails to load stays
    // in the map as null, so it is not tried again.
    const auto [cached, isNew] = clothSpriteDic.try_emplace(SuitPictures::ClothPath(image));
    if (isNew) cached->second = LoadManager::ResourcesLoad<Sprite>(cached->first);
    return cached->second;
}

void UISkeloChange::ChangeAllRenderSkelo(const SlotSprites& sprites) {
    const auto& figure = sa->Figure();
    // Dress works on customSkin itself, which is how slots changed by earlier calls survive. On
    // false the skeleton keeps the skin it has.
    if (!figure || !SuitPictures::Dress(*figure, sprites, customSkin)) return;
    Skin whole = figure->DefaultSkin();
    whole.AddAll(customSkin);
    // The player's look in use is repacked ahead, on a worker.
    std::optional<Skin> ahead =
        GlobalAPI::Exists() && API().IconMgr ? API().IconMgr->LookRepacked(whole) : std::nullopt;
    // If no repacked skin is ready, the repacking is done here, within the call.
    sa->SetSkin(ahead ? std::move(*ahead) : whole.Repacked("repacked skin"));
}

void UISkeloChange::AddWeaponEffect(int suitId, const EffectNames& nameDic) {
    // Must come before the id is set, since it resets curShowWeaponId to 0.
    DisableAllWeaponEffect();
    curShowWeaponId = suitId;
    // A suit made before is only switched on again, and nameDic is not read. A suit of which
    // nothing could be loaded has no entry, so the next call tries it afresh.
    if (const auto made = effectObjDic.find(suitId); made != effectObjDic.end()) {
        for (const auto& [key, effect] : made->second) {
            if (effect) effect->SetActive(true);
        }
        return;
    }

    const auto add = [&](const std::string& key, const Ref<SceneObject>& holder) {
        if (holder && nameDic.contains(key)) AddOneWeaponBoneEffect(suitId, key, nameDic.at(key), holder);
    };
    // An assassin has an effect for each hand. If the suit names only "wuqi_r", just the second
    // holder gets one.
    if (roleWork == UserWork::刺客) {
        add("wuqi_l", weaponEffectParentObj);
        add("wuqi_r", weapon2EffectParentObj);
    } else {
        add("wuqi", weaponEffectParentObj);
    }
}

// For callers that know only the suit: the names come from the equipment table instead of the
// suit's pictures.
void UISkeloChange::AddWeaponEffectById(int suitId) {
    EffectNames names;
    SqlTabEquipModel::AddEquipPart(SuitPictures::EquipOf(suitId), names);
    AddWeaponEffect(suitId, names);
}

void UISkeloChange::DisableAllWeaponEffect() {
    // With 0 here, ChangeSkelo will show the same weapon's effects again when it is next put on.
    // The objects themselves are kept, merely inactive.
    curShowWeaponId = 0;
    for (const auto& [suitId, effects] : effectObjDic) {
        for (const auto& [key, effect] : effects) {
            if (effect) effect->SetActive(false);
        }
    }
}

void UISkeloChange::AddOneWeaponBoneEffect(int suitId, const std::string& key, const std::string& particleName,
                                           const Ref<SceneObject>& parent) {
    const auto effect = LoadManager::LoadSceneobj("prefibs/weaponEffect/" + particleName, parent);
    if (!effect) return GameLog("加载武器特效： {}失败", particleName);
    effect->SetLocalPosition(Vec3(0));
    effect->SetLocalScale(1);
    effect->SetActive(true);
    // Decided once, when the effect is made: changing isZheng later does not move effects that
    // already exist.
    if (!isZheng) PlaceForSideView(*effect);
    // Reached only after a successful load. The suit's first entry is what marks it as made for
    // AddWeaponEffect.
    effectObjDic[suitId][key] = effect;
}

void UISkeloChange::PlayFightAnimation(const std::string& animationName, bool isLoop,
                                       Handler<const std::string&> action) {
    if (!sa) return;
    if (!sa->Play(animationName, isLoop)) {
        return GameLog("<color=red> Skelo: {} 没有找到动作：{}咋整滴？</color>", Object().Name(), animationName);
    }
    // Hooked up only once the motion has started, so a name the skeleton lacks is logged and never
    // calls back.
    if (action) sa->AtNextEnd([action, animationName] { action(animationName); });
}

void UISkeloChange::OnDestroy() {
    // During shutdown the application object or its resource manager may be gone before this
    // component.
    if (!GlobalAPI::Exists() || !API().ResMgr) return;
    for (const auto& [path, sprite] : clothSpriteDic) {
        // One release per path, matching the single load that the cache allows. Null entries hold
        // no reference and are passed over.
        if (sprite) API().ResMgr->DecReferenced(ResourcesManager::GetABInfo(path).BundleName());
    }
}

}  // namespace QZ::Game
