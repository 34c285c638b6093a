/*
 * Loads a model in a coroutine under this component's own object, collects the UISpriteResolver
 * components found in it, and flips them together between the labels x1 and x2. RandomEquip works
 * on the cached list, so before the load has finished it changes only the stored name.
 */
#include "features/roles/RoleInfoViewPlayerShow.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "platform/scene/Fields.h"
#include "ui/figures/UISpriteResolver.h"

namespace QZ::Game {

REGISTER_COMPONENT(RoleInfoViewPlayerShow);

void RoleInfoViewPlayerShow::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    HANDLERS(LoadModel, RandomEquip);
}

// On the game, so that a loading figure does not hold up the screen that hides it.
void RoleInfoViewPlayerShow::LoadModel() { API().StartRoutine(LoadModelOn(this)); }

Routine RoleInfoViewPlayerShow::LoadModelOn(Ref<RoleInfoViewPlayerShow> show) {
    if (!show || show->ModelObj) co_return;
    const Ref<SceneObject> parent = &show->Object();
    co_await LoadManager::AsyncLoadSceneobj(kModelPath, parent, [show](const Ref<SceneObject>& model) {
        // The component may be gone by the time the load ends; the model then has nobody to hold
        // it and is destroyed.
        if (!show) return model->Destroy();
        model->SetActive(true);
        model->SetName("PlayerModel");
        show->ModelObj = model;
        show->ReCalcResolverArr();
    });
}

void RoleInfoViewPlayerShow::ReCalcResolverArr() {
    ResolverList.clear();
    if (ModelObj) ResolverList = ModelObj->GetAllInChildren<UISpriteResolver>();
}

void RoleInfoViewPlayerShow::RandomEquip() {
    // Nothing is drawn at random: x1 becomes x2, and any other value becomes x1.
    PartShowName = PartShowName == "x1" ? "x2" : "x1";
    for (const auto& resolver : ResolverList)
        if (resolver) resolver->SetCategoryAndLabel(resolver->Object().Name(), PartShowName);
}

}  // namespace QZ::Game
