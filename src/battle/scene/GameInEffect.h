// The scene effects' own parts: the life of an effect, the root that carries a fighter's effects, and a flying drop.
#pragma once

#include <functional>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "tables/values/DropResult.h"

namespace QZ::Game {

// Counts an effect's life down and hands the effect back to the scene's pool when it is over.
class GameInEffect : public QZ3DVelk {
public:
    // Seconds; the remaining life starts at the whole.
    void SetLifeTime(float seconds) { LifeTime = RemainTime = seconds; }
    // Back to the pool of whichever scene is running.
    void DestroyNow();

    void Declare(Fields& fields) override;

    float LifeTime = 0;
    float RemainTime = 0;

private:
    void OnUpdate() override;
};

// Marks the object under which a fighter's effects hang.
class GameInEffectRoot : public QZ3DVelk {};

// A drop that flies from where it fell to a point of the interface, and then is gone.
class GameInDropItem : public QZ3DVelk {
public:
    // `scaleHead` grows the drop as it rises.
    void Make(const DropResult& drop, Vec3 from, Vec3 to, bool scaleHead);

    const DropResult& Drop() const { return mDrop; }

private:
    Routine Fly(Vec3 from, Vec3 to, bool scaleHead);

    DropResult mDrop;
};

}  // namespace QZ::Game
