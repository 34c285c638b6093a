/*
 * Declares the loose flag values as fields, and passes a state's name on to the watcher that sits
 * on an animator's object.
 */
#include "ui/effects/AnimatorFlag.h"

namespace QZ::Game {

REGISTER_COMPONENT(AnimatorFlag);

void AnimatorFlag::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(IFlag1, IFlag2, IFlag3, IFlag4, IFlag5, FFlag1, FFlag2, FFlag3, FFlag4, FFlag5);
    FIELDS(SFlag1, SFlag2, SFlag3, SFlag4, SFlag5);
}

void QZAnimatorUtils::AddAnimationOverEvent(const Ref<Animator>& animator, std::string name) {
    // An empty name never reaches the watcher.
    if (!animator || name.empty()) return;
    if (auto* watcher = animator->Object().Peek<AnimationStateWatcher>()) watcher->BeginCheckStateOver(std::move(name));
}

}  // namespace QZ::Game
