// A number or word that jumps out of a fighter, swells, drifts up and fades.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"

namespace QZ::Game {

class DamageText : public QZVelk {
public:
    // Near that local position, for four fifths of `time`; never over `under`, its fighter's name and bars.
    void Play(std::string text, Vec3 position, float time, Ref<SceneObject> under = nullptr);
    void SetColor(Color color) const;
    // Called once for each play, so that the owner can hide and reuse it.
    void SetStopCallBack(Handler<DamageText&> action) { CallBack = std::move(action); }

private:
    void OnUpdate() override;
    void KeepInsideParent() const;

    Handler<DamageText&> CallBack;
    Ref<SceneObject> mUnder;
    Vec2 mPosChange{0};
    float mTime = 0;
    float mMaxTime = 0;
    bool mIsPlay = false;
};

}  // namespace QZ::Game
