/*
 * Keeps one lasting light on each root object: the first call adds the component and loads the
 * effect, and calls after the load restart its lifetime.
 */
#include "ui/effects/AwardWinEffect.h"

#include "app/GlobalAPI.h"
#include "ui/effects/UIEffectManager.h"

namespace QZ::Game {

void AwardWinEffect::ShowUnder(const Ref<SceneObject>& root, Vec3 place) {
    if (!root) return;
    const auto light = root->GetOrAdd<AwardWinEffect>();
    light->mPlace = place;
    API().StartRoutine(light->Show());
}

Routine AwardWinEffect::Show() {
    if (!mEffect)
        co_await API().UIEffMgr->AsyncLoadEffect(kName, {this, &AwardWinEffect::OnLoaded}, Object(), true,
                                                 kMilliseconds);
    // The object may have died during the load, or no effect may have come; otherwise the lifetime
    // starts again at 60,000 seconds.
    if (IsAlive() && mEffect) mEffect->ResetEffectTime(kMilliseconds);
}

void AwardWinEffect::OnLoaded(Ref<QZUIEffect> effect) {
    if (!effect) return;
    mEffect = effect;
    effect->Object().SetLocalPosition(mPlace);
    effect->Object().SetLocalScale(kScale);
}

}  // namespace QZ::Game
