/*
 * Answers each press with a ripple taken from a pool. The root takes or clones a ripple, places it
 * and shows it; OnEnable then resets it and OnUpdate grows it until it hides itself. Hiding
 * triggers OnDisable, which hands the ripple back to the root through its Root reference. Ripples
 * that overlap are therefore separate objects, and the pool holds idle ones.
 */
#include "ui/effects/QZFullScreenClickRoot.h"

#include "platform/animation/SceneRandom.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Pointer.h"
#include "ui/widgets/AutoSizeRoot.h"

namespace QZ::Game {
namespace {

constexpr Color kRippleColors[] = {Color::FromBytes(229, 0, 251), Color::FromBytes(69, 240, 26),
                                   Color::FromBytes(35, 199, 255), Color::FromBytes(249, 219, 19),
                                   Color::FromBytes(250, 110, 18)};

}  // namespace

REGISTER_COMPONENT(QZFullScreenClickEffect);
REGISTER_COMPONENT(QZFullScreenClickRoot);

void QZFullScreenClickEffect::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ShowSec, Img);
}

void QZFullScreenClickEffect::OnEnable() {
    // The lower bound keeps the division by ShowSec in OnUpdate valid.
    mDisableSec = ShowSec = std::max(ShowSec, 0.1f);
    Img->SetColor(kRippleColors[SceneRandom(std::size(kRippleColors))]);
    // Starts at nothing, so a reused ripple does not flash at its last size.
    Img->Object().SetLocalScale(0);
}

void QZFullScreenClickEffect::OnUpdate() {
    // Unscaled, or the touches made while the game is paused would all ripple when it goes on.
    mDisableSec -= Time::UnscaledDelta();
    const float grown = (ShowSec - mDisableSec) / ShowSec;
    // Stays opaque until about 0.55 of the growth, then fades to 0.3 at full size, where the
    // ripple is hidden.
    Img->SetAlpha(Clamp01(1.3f - grown * grown));
    Img->Object().SetLocalScale(grown * StaticScale);
    if (mDisableSec <= 0) SetShow(false);
}

void QZFullScreenClickEffect::OnDisable() {
    if (Root) Root->OnEffDisable(this);
}

Ref<QZFullScreenClickEffect> QZFullScreenClickRoot::GetCreateEff() {
    Ref<QZFullScreenClickEffect> ripple;
    if (!mEffPool.empty()) {
        ripple = mEffPool.front();
        mEffPool.pop_front();
    }
    // A pooled reference may be empty if its ripple has been destroyed; a new one is cloned then.
    if (ripple) return ripple;
    ripple = Clone(*Eff, Object());
    ripple->Object().SetName("ClickEff");
    ripple->Root = this;
    return ripple;
}

void QZFullScreenClickRoot::OnEffDisable(const Ref<QZFullScreenClickEffect>& eff) {
    // Entered at most once, or two touches could be given the same ripple.
    if (std::ranges::count(mEffPool, eff) == 0) mEffPool.push_back(eff);
}

void QZFullScreenClickRoot::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Eff, IsInUse);
}

void QZFullScreenClickRoot::OnUpdate() {
    if (!IsInUse || !Pointer::WentDown()) return;
    const auto ripple = GetCreateEff();
    // Dividing by the root's world scale cancels it: an auto scale of 1 under a world scale of 0.5
    // gives 2.
    ripple->StaticScale = AutoSizeRoot::CalcAutoScale() / Object().WorldScale().x;
    ripple->Object().SetLocalPosition({ScreenToLocal(Object(), Pointer::Position()), 0});
    ripple->SetShow(true);
}

}  // namespace QZ::Game
