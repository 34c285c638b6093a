// What the game adds to animators.
#pragma once

#include <string>
#include <string_view>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "platform/animation/Animator.h"

namespace QZ::Game {

// Free values for clips and templates to set.
class AnimatorFlag : public QZ3DVelk {
public:
    void Declare(Fields& fields) override;

    int IFlag1 = 0, IFlag2 = 0, IFlag3 = 0, IFlag4 = 0, IFlag5 = 0;
    float FFlag1 = 0, FFlag2 = 0, FFlag3 = 0, FFlag4 = 0, FFlag5 = 0;
    std::string SFlag1, SFlag2, SFlag3, SFlag4, SFlag5;
};

// A component with this interface reports when a state of the animator beside it has played and ended.
class AnimationStateWatcher {
public:
    virtual void BeginCheckStateOver(std::string name) = 0;

protected:
    ~AnimationStateWatcher() = default;
};

namespace QZAnimatorUtils {

// Does nothing unless the animator's object has such a watcher.
void AddAnimationOverEvent(const Ref<Animator>& animator, std::string name);

}  // namespace QZAnimatorUtils
}  // namespace QZ::Game
