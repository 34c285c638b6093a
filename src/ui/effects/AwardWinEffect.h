// The lasting light behind awards just won, which the get-award screen, a chest's award and a story task's award
// share: loaded once under the object that holds it, and renewed each time an award shows there again.
#pragma once

#include "app/Game.h"
#include "platform/base/Math.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

namespace QZ::Game {

class QZUIEffect;

class AwardWinEffect : public Component {
public:
    static constexpr char kName[] = "zdsl";
    static constexpr int kMilliseconds = 60'000'000;
    static constexpr float kScale = 96;

    // Lights it under `root`, at `place` there; the load and the renewal run on the application's routines.
    static void ShowUnder(const Ref<SceneObject>& root, Vec3 place = Vec3(0));

    const Ref<QZUIEffect>& Effect() const { return mEffect; }

private:
    Routine Show();
    void OnLoaded(Ref<QZUIEffect> effect);

    Vec3 mPlace{0};
    Ref<QZUIEffect> mEffect;
};

}  // namespace QZ::Game
